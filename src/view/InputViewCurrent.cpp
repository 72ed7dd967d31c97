// The view's current element and the services around it: marking an
// element for layout, clearing the selection, inserting a new element at
// the caret, putting the caret near a point and the key-repeat test.
#include <algorithm>
#include <cstdlib>

#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

// Room around an element's boxes for its selection frame and handles.
constexpr int kMarkMargin = 4;

} // namespace

void CInputView::SetCurrentElement(CElement* element, bool updateFormat)
{
    m_caret.m_pCurrentElement = element;
    if (!updateFormat || !element || !m_pDocument)
        return;
    const int tag = element->GetTagCode();
    // A text run's format is what typing continues with; a laid-out block
    // or object lends its format only when the user moved onto it.
    const bool textRun = IsTextRunTag(tag);
    const bool movedOntoObject =
        m_caret.m_caretMoved && (element->GetLayoutFlags() & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)) != 0;
    if (textRun || movedOntoObject)
        m_pDocument->SetCharFormat(element->Format());
}

void CInputView::LayOutAgainForArrival()
{
    m_pass.m_needsLayout = true;
    InvalidatePageRect(CRect(0, 0, 100000, 100000));
}

bool CInputView::InvalidateElement(CElement* element, bool wholePage, bool clearSelection, bool updateNow)
{
    if (!wholePage && element)
        element->SetRelayout(true);
    // The next layout starts again at the block of the BODY that holds
    // element when it can; a layout something else asked for already lays
    // the whole page out.
    if (m_pass.m_needsLayout && !m_partial.HasChange())
        m_partial.wholePage = true;
    m_partial.MarkElementChanged(element);
    m_pass.m_needsLayout = true;
    if (clearSelection && element && element->IsSelected())
        ClearSelection();
    // The window lays the page out before its next paint and repaints what
    // the layout changed; a repaint of the element's line starts that paint.
    const CRect line = element ? element->GetLineRect(this, std::max(0, element->GetCaretLine()), false) : CRect();
    if (line.IsRectEmpty())
        InvalidateClientArea();
    else
        InvalidatePageRect(line);
    bool result = false;
    if (updateNow && m_screen.m_pWindowLink)
        result = m_screen.m_pWindowLink->UpdateNow();
    if (element && element == GetCurrentElement()) {
        const CRect box = element->GetLineRect(this, element->GetCaretLine(), false);
        if (m_pDocument)
            m_pDocument->SetModified(true);
        UpdateCaret(CARET_RECREATE, box.Height());
        result = false;
    }
    return result;
}

void CInputView::ClearSelection()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (tree && tree->GetFirstSelected(this, false)) {
        // The highlight and the handles are painted from the selected
        // marks: clear the marks, then repaint where they were.
        std::vector<CRect> marked;
        for (CElement* e = tree->GetFirstSelected(this, false); e; e = tree->GetNextSelected(this, false))
            for (int i = 0; i < e->GetLineCount(); ++i) {
                CRect box = e->GetLineRect(this, i, false);
                box.InflateRect(kMarkMargin, kMarkMargin);
                marked.push_back(box);
            }
        CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
        tree->ClearSelectionFlags(root, true);
        for (const CRect& box : marked)
            InvalidatePageRect(box);
    }
    m_caret.m_selectionAnchor = CPoint(-100000, -100000);
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
}

CElement* CInputView::InsertNewElement(CElement* makeCurrent, int tagCode, int where, bool relayout)
{
    if (!m_pDocument || !m_pDocument->GetPageTree())
        return nullptr;
    CElement* const remembered = GetCurrentElement();
    if (makeCurrent)
        SetCurrentElement(makeCurrent, false);
    CElement* current = GetCurrentElement();
    CPageTree* tree = m_pDocument->GetPageTree();
    if (!current || !GetDisplayedRoot() || GetDisplayedRoot() == tree->GetRoot()) {
        if (!m_pDocument->BuildPageSkeleton(this, false))
            return nullptr;
        SetCurrentElement(GetPaneBodyElement(), false);
        current = GetCurrentElement();
        where = PLACE_LAST_CHILD;
        if (!current)
            return nullptr;
    } else if (where == PLACE_BY_CARET) {
        if (current->GetTagCode() == TAG_BR) {
            where = PLACE_BEFORE;
        } else {
            const CRect box = current->GetLineRect(this, 0, false);
            where = m_caret.m_caretX >= (box.left + box.right) / 2 ? PLACE_AFTER : PLACE_BEFORE;
        }
    }
    const int tag = current->GetTagCode();
    if (tag == TAG_BODY || tag == TAG_P) {
        where = PLACE_LAST_CHILD;
    } else if (IsTextRunTag(tag)) {
        const int offset = current->GetCaretOffset();
        if (offset <= 0) {
            where = PLACE_BEFORE;
        } else if (offset >= static_cast<int>(current->GetText().size())) {
            where = PLACE_AFTER;
        } else {
            int atStart = 0;
            SplitTextRunAtCaret(current, &atStart);
            where = PLACE_AFTER;
        }
    }
    std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, tagCode);
    CElement* element = made.get();
    if (!element)
        return nullptr;
    CTreeNode* linked = nullptr;
    if (where == PLACE_LAST_CHILD) {
        linked = m_pDocument->AppendChild(current, std::move(made));
        if (linked)
            SetCurrentElement(element, false);
    } else if (where == PLACE_BEFORE) {
        linked = m_pDocument->InsertBefore(current, std::move(made));
    } else {
        linked = m_pDocument->InsertAfter(current, std::move(made));
    }
    if (!linked)
        return nullptr;
    if (relayout) {
        m_pass.m_needsLayout = true;
        InvalidateElement(remembered, true, true, false);
    }
    SetCurrentElement(remembered, false);
    return element;
}

CPoint CInputView::PlaceCaretNearPoint(CPoint point)
{
    CElement* element = m_pDocument ? m_pDocument->HitTestElement(this, point, kCaretHitMode, true) : nullptr;
    CRect bounds(99999, 99999, -99999, -99999);
    bool held = false;
    for (int i = 0; element && i < element->GetLineCount() && !held; ++i) {
        const CRect box = element->GetLineRect(this, i, false);
        if (box.top <= point.y && point.y <= box.bottom) {
            held = true;
            if (point.x < box.left || point.x >= box.right) {
                point.x = std::abs(point.x - box.left) < std::abs(point.x - box.right) ? box.left : box.right;
                point.y = box.top;
            }
        } else {
            bounds.left = std::min(bounds.left, box.left);
            bounds.top = std::min(bounds.top, box.top);
            bounds.right = std::max(bounds.right, box.right);
            bounds.bottom = std::max(bounds.bottom, box.bottom);
        }
    }
    if (!held && bounds.left <= bounds.right && bounds.top <= bounds.bottom) {
        point.x = std::clamp(point.x, bounds.left, bounds.right);
        point.y = std::clamp(point.y, bounds.top, bounds.bottom);
    }
    if (element) {
        SetCurrentElement(element, true);
        const CPoint caret = m_pDocument->ComputeCaretPointInView(this, point, element);
        m_caret.m_caretX = caret.x;
        m_caret.m_caretY = caret.y;
    }
    return point;
}

void CInputView::TrackKeyRepeat(bool keyDown, bool autoRepeat)
{
    m_caret.m_keyRepeating = keyDown && autoRepeat;
}
