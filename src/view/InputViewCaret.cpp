// The caret: the one place that creates, sizes, moves, shows and hides the
// platform caret (through the view's caret host), the caret at a drag
// point, at an element's start or end, after layout, and the split of a
// text run at its caret.
#include <algorithm>

#include "elements/FrameElements.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

// Keeps UpdateCaret from running inside itself (through the caret point
// conversion and element operations), whichever view it started in.
bool g_bUpdatingCaret = false;

constexpr int kMinCaretHeight = 5;

// The text before a byte column, cut back to a character boundary.
std::string_view BytesBefore(std::string_view text, int column)
{
    // A negative column counts as 0 and one beyond the end as the whole text, so a stale column
    // cannot make substr throw.
    return text.substr(0, Utf8FloorBoundary(text, std::clamp<size_t>(std::max(column, 0), 0, text.size())));
}

int CharCount(std::string_view text)
{
    return static_cast<int>(Utf8CharCount(text));
}

// Blocks whose caret goes to their first object when they hold objects.
bool IsObjectHostTag(int tag)
{
    return tag == TAG_DIR || tag == TAG_OL || tag == TAG_P || tag == TAG_TD || tag == TAG_TH || tag == TAG_UL;
}

} // namespace

// True only in a frameset document, when the frame showing this view still has the placeholder
// page. The const_cast is there because the lookup takes a non-const view.
bool CInputView::IsFrameOfViewEmpty() const
{
    if (!m_pDocument || !m_pDocument->m_bFrameset)
        return false;
    const auto* frame =
        dynamic_cast<const CFrameElement*>(m_pDocument->FindFrameOfView(const_cast<CInputView*>(this)));
    return frame && frame->GetPagePath() == kPlaceholderPageName;
}

// Gives a caret height where there is no line to take it from; without a document it is 0.
int CInputView::LetterHeight(CElement* element)
{
    return m_pDocument ? m_pDocument->MeasureText("A", element, 1, this).cy : 0;
}

// First settles the mode, then the caret's height and position in page coordinates, and only then
// talks to the host. A height of 0 asks for one to be worked out from the current element. Nothing
// happens during layout, in preview, without focus or without a host.
void CInputView::UpdateCaret(int mode, int height)
{
    ICaretHost* host = m_caret.m_pCaretHost;
    if (m_screen.m_layingOut || m_screen.m_previewMode || !m_pDocument || !host || !m_caret.m_hasFocus)
        return;
    CElement* current = GetCurrentElement();
    // A pending recreation overrides the requested mode, even a request to hide. A selected
    // current element turns it into hiding, since selection and caret are not shown together.
    if (m_caret.m_caretRecreate || mode == CARET_RECREATE)
        mode = current && current->IsSelected() ? CARET_HIDE : CARET_RECREATE;
    else if (mode == CARET_UPDATE && !current)
        return;
    if (g_bUpdatingCaret)
        return;
    if (m_pDocument->GetInputView() && m_pDocument->GetInputView() != this)
        return;
    if (IsFrameOfViewEmpty())
        mode = CARET_HIDE;
    // There must be no return between here and the end of the method: the flag is shared by all
    // views, and leaving it set would stop every later caret update.
    g_bUpdatingCaret = true;
    CPageTree* tree = m_pDocument->GetPageTree();

    // The caret does not stay on a block that holds objects. Its first object becomes current and
    // also replaces the height the caller passed.
    if (current && tree && IsObjectHostTag(current->GetTagCode()) && current->GetTreeNode() &&
        tree->HasObjectContent(current->GetTreeNode())) {
        if (CElement* object = tree->FindFirstObject(current->GetTreeNode())) {
            SetCurrentElement(object, true);
            PlaceCaretInElement(object, 1);
            height = object->GetLineRect(this, 0, false).Height();
            current = object;
        }
    }

    if (current) {
        const CRect piece = current->GetLineRect(this, current->GetCaretLine(), false);
        // Outside the body the caret is two pixels shorter than the line piece, so a piece 20 high
        // gives 18.
        if (height == 0)
            height = current->GetTagCode() == TAG_BODY ? LetterHeight(current) : piece.Height() - 2;
        if (current->GetLineCount() > 0) {
            // These are references, so the corrected position is stored for later calls. With a
            // piece from 100 to 120 and a height of 18, y = 110 would end at 128 and is moved up
            // to 102.
            int& x = m_caret.m_caretX;
            int& y = m_caret.m_caretY;
            // The upper limit is never below the left edge, because std::clamp requires ordered
            // limits.
            x = std::clamp(x, piece.left, std::max(piece.left, piece.right));
            if (y > piece.bottom)
                y = piece.bottom;
            else if (y < piece.top)
                y = piece.top;
            else if (y + height > piece.bottom)
                y = piece.bottom - height;
        }
        height = std::max(height, kMinCaretHeight);
    } else if (mode != CARET_UPDATE) {
        // With no current element the height comes from whatever lies under the stored point: a
        // letter's height for the body or for no hit, otherwise the first line of the element
        // found.
        const CPoint caret(m_caret.m_caretX, m_caret.m_caretY);
        CElement* under = tree ? m_pDocument->HitTestElement(this, caret, kCaretHitMode, false) : nullptr;
        if (!under) {
            CElement* body = GetPaneBodyElement();
            height = LetterHeight(body);
        } else if (under->GetTagCode() == TAG_BODY) {
            height = LetterHeight(under);
        } else if (under->GetTagCode() == TAG_P && tree->HasObjectContent(under->GetTreeNode())) {
            CElement* stop = under;
            int line = 0;
            // If no flow item follows the point, the caret goes to the start of the paragraph's
            // first line.
            if (tree->StepForward(this, false, &stop, CPageTree::STEP_FLOW_ITEM, &line, caret, false, false, 0) !=
                CPageTree::STEP_FOUND) {
                under->SetCaret(0, 0, 0);
                const CRect first = under->GetLineRect(this, 0, false);
                m_caret.m_caretX = first.left;
                m_caret.m_caretY = first.top;
            }
        } else {
            height = under->GetLineRect(this, 0, false).Height();
        }
    }

    if (mode == CARET_UPDATE || mode == CARET_RECREATE) {
        // Repeated because the branch without a current element can arrive here with a height of
        // 0.
        height = std::max(height, kMinCaretHeight);
        m_caret.m_caretHeight = height;
        bool created = false;
        // The host caret has a fixed size, so a new height needs a new caret. The old one is
        // hidden first, and the shown flag is cleared so that the new one gets its own ShowCaret
        // below.
        if (m_caret.m_caretRecreate || m_caret.m_caretCreatedHeight != height) {
            if (m_caret.m_caretShown)
                host->HideCaret();
            host->CreateSolidCaret(host->GetCaretWidth(), height);
            m_caret.m_caretCreatedHeight = height;
            m_caret.m_caretShown = false;
            m_caret.m_caretRecreate = false;
            created = true;
        }
        const CPoint origin = GetPageOrigin();
        // Subtracting the page origin turns page coordinates into view coordinates. The caret is
        // drawn no further left or up than the flow margins, but the stored position keeps its
        // value.
        const CPoint device(std::max(m_caret.m_caretX, m_lineTable.m_flowLeft) - origin.x,
                            std::max(m_caret.m_caretY, m_lineTable.m_flowTop) - origin.y);
        // A new caret is placed; an existing one moves only when it must.
        if (created || host->GetCaretPos() != device)
            host->SetCaretPos(device);
        // The flag pairs each ShowCaret with one HideCaret, so repeated updates do not stack calls
        // on the host.
        if (!m_caret.m_caretShown) {
            host->ShowCaret();
            m_caret.m_caretShown = true;
        }
    } else if (mode == CARET_HIDE && !m_caret.m_caretRecreate && m_caret.m_caretShown) {
        host->HideCaret();
        m_caret.m_caretShown = false;
    }
    g_bUpdatingCaret = false;
}

// Tries an exact hit first, which leaves the current element alone and lets UpdateCaret find the
// height. Failing that, the nearest element becomes current and supplies the height. With neither,
// the caret stays where it was.
void CInputView::PlaceCaretAtDropPoint(CPoint point)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !GetPaneBodyElement())
        return;
    tree->GetFirstSelected(this, false);
    int height = 0;
    CPoint caret;
    if (CElement* strict = m_pDocument->HitTestElement(this, point, kCaretHitMode, false)) {
        caret = m_pDocument->ComputeCaretPointInView(this, point, strict);
    } else if (CElement* near = m_pDocument->HitTestElement(this, point, kCaretHitMode, true)) {
        SetCurrentElement(near, true);
        caret = m_pDocument->ComputeCaretPointInView(this, point, near);
        height = GetCurrentElement() ? GetCurrentElement()->GetLineRect(this, 0, false).Height() : 0;
    } else {
        return;
    }
    m_caret.m_caretX = caret.x;
    m_caret.m_caretY = caret.y;
    UpdateCaret(CARET_RECREATE, height);
}

// Mode 1 means the element's start, mode 2 its end, and other values the column it already stores.
// Only the point is set here; callers use UpdateCaret to show it.
void CInputView::PlaceCaretInElement(CElement* element, int mode)
{
    if (!element)
        return;
    const bool textRun = IsTextRunTag(element->GetTagCode());
    CPoint caret;
    if (mode == 1) {
        element->SetCaret(0, 0, 0);
        caret = element->GetLineRect(this, 0, false).TopLeft();
    } else if (mode == 2 && !textRun) {
        // For anything but a text run, the end is the right side of its first line piece.
        // PlaceCaretAtStoredPosition likewise reads a non-zero offset as the right side.
        element->SetCaret(1, 1, 0);
        const CRect first = element->GetLineRect(this, 0, false);
        caret = CPoint(first.right, first.top);
    } else if (mode == 2) {
        const int last = std::max(element->GetLineCount() - 1, 0);
        const CRect piece = element->GetLineRect(this, last, false);
        if (!m_pDocument)
            return;
        // One pixel in from the right and one down from the top puts the point inside the last
        // piece, as a rectangle's right edge lies outside it.
        caret = m_pDocument->ComputeCaretPointInView(this, CPoint(piece.right - 1, piece.top + 1), element);
    } else {
        if (!m_pDocument)
            return;
        // The stored column counts bytes but the measuring call takes characters, so a two-byte
        // letter before the caret must count once.
        const int count = CharCount(BytesBefore(element->GetText(), element->GetCaretColumn()));
        caret = m_pDocument->CaretPointInFirstLine(this, count, element, false);
    }
    m_caret.m_caretX = caret.x;
    m_caret.m_caretY = caret.y;
}

// Gives the view a current element and a matching caret. With none it takes the first caret stop
// after the body; then, if there is still none or it lies outside the selection, it takes the
// element nearest the stored point. The final call derives the position again from the chosen
// element.
void CInputView::ResolveCaretElement()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !GetDisplayedRoot())
        return;
    if (!GetCurrentElement()) {
        // The page skeleton is built on demand, and the body is asked for again because it may
        // exist only after that.
        if (!GetPaneBodyElement())
            m_pDocument->BuildPageSkeleton(this, false);
        if (CElement* body = GetPaneBodyElement()) {
            CElement* stop = body;
            bool found = NextCaretElement(&stop, CPageTree::CARET_STOP_ANY) == 0;
            // A paragraph that holds objects hands the caret to what follows.
            while (found && stop->GetTagCode() == TAG_P && tree->HasObjectContent(stop->GetTreeNode()))
                found = NextCaretElement(&stop, CPageTree::CARET_STOP_ANY) == 0;
            if (found) {
                SetCurrentElement(stop, true);
                PlaceCaretInElement(stop, 1);
            }
        }
    }
    CElement* current = GetCurrentElement();
    const bool selection = tree->GetFirstSelected(this, false) != nullptr;
    if (!current || (selection && !current->IsSelected())) {
        // The stored y is the top edge of a line, so one pixel lower falls within that line and
        // not on the border with the one above.
        const CPoint below(m_caret.m_caretX, m_caret.m_caretY + 1);
        // While something is selected, only selected elements may be hit, so the caret cannot land
        // outside the selection.
        const int flags = kCaretHitMode | (selection ? CPageTree::kHitSelectedOnly : 0);
        CElement* under = m_pDocument->HitTestElement(this, below, flags, true);
        // A paragraph with children gives way to the next caret stop; if there is none, the
        // paragraph itself is used.
        if (under && under->GetTagCode() == TAG_P && under->GetTreeNode()->GetFirstChild()) {
            CElement* stop = under;
            if (NextCaretElement(&stop, CPageTree::CARET_STOP_ANY) == 0)
                under = stop;
        }
        if (under) {
            SetCurrentElement(under, true);
            const CPoint caret = m_pDocument->ComputeCaretPointInView(this, below, under);
            m_caret.m_caretX = caret.x;
            m_caret.m_caretY = caret.y;
        }
    }
    PlaceCaretAtStoredPosition();
}

// Acts only for a text run inside a table cell that has been laid out into lines. The column is
// synchronised first because the position is computed from it.
void CInputView::FollowCaretAfterLayout()
{
    CElement* current = GetCurrentElement();
    if (!current || !current->IsTextRun() || current->GetLineCount() <= 0 || !CPageTree::EnclosingCell(current))
        return;
    CViewTyping::SyncCaretColumn(current);
    PlaceCaretAtStoredPosition();
}

// Turns the element's stored line and column into a page point and takes the height of the whole
// line piece. Nothing changes without a current element that has lines.
void CInputView::PlaceCaretAtStoredPosition()
{
    CElement* current = GetCurrentElement();
    if (!current || !m_pDocument || current->GetLineCount() <= 0)
        return;
    const CRect piece = current->GetLineRect(this, current->GetCaretLine(), false);
    if (IsTextRunTag(current->GetTagCode())) {
        // Measured with tabs expanded, because a tab is as wide as the spaces drawn for it.
        std::string expanded;
        current->GetTextTabsExpanded(expanded);
        // The column counts bytes; the measure counts characters.
        const std::string_view before = BytesBefore(expanded, current->GetCaretColumn());
        const int width =
            before.empty() ? 0 : m_pDocument->MeasureText(expanded, current, CharCount(before), this).cx;
        m_caret.m_caretX = piece.left + width;
    } else {
        // An object has just two caret places, before it at the left edge and after it at the
        // right.
        m_caret.m_caretX = current->GetCaretOffset() == 0 ? piece.left : piece.right;
    }
    m_caret.m_caretY = piece.top;
    m_caret.m_caretHeight = piece.Height();
}

// Returns the element that holds the caret afterwards: the new second run if the text was split,
// otherwise the one passed in. atStart may be null; it reports whether the caret stood at the very
// start, and is 0 for the body or a null element.
CElement* CInputView::SplitTextRunAtCaret(CElement* element, int* atStart)
{
    int start = 0;
    if (element && element->GetTagCode() == TAG_TEXT && m_pDocument && m_pDocument->GetPageTree()) {
        // Must be read before the split, which resets the caret to the start of the new run and
        // would make the answer always 1.
        start = element->GetCaretColumn() == 0 && element->GetCaretLine() == 0 ? 1 : 0;
        const size_t length = element->GetText().size();
        CTreeNode* node = element->GetTreeNode();
        m_pDocument->GetPageTree()->SplitTextAtSelection(node, true);
        // The run keeps the text before the caret; the rest went into a new
        // run after it, which takes the caret at its start.
        CTreeNode* next = node ? node->GetNextSibling() : nullptr;
        // A shorter text proves that the run was really cut. Without this check an existing
        // neighbour could be mistaken for the new run and take the caret.
        if (element->GetText().size() < length && next && next->GetElement()) {
            element = next->GetElement();
            element->SetCaret(0, 0, 0);
            SetCurrentElement(element, false);
        }
    } else if (element && element->GetTagCode() != TAG_BODY) {
        start = element->GetCaretOffset() == 0 ? 1 : 0;
    }
    if (atStart)
        *atStart = start;
    return element;
}
