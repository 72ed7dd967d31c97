// The view as a drop target: HTML dropped from a selection drag (moved
// within the page, or copied), and the codes of the id format (a command
// to run, or a registered picture and link).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/DragDrop.h"
#include "view/InputView.h"

namespace {

// Null counts as unmarked, so callers can pass a node's missing element or an unset current
// element.
bool HasDragMark(const CElement* element)
{
    return element && (element->GetMarkWord() & CViewDragDrop::kDragMarkBit) != 0;
}

// A format element (B, FONT, A ...) whose whole content is dragged goes
// with it: it takes the drag mark too, so that a move leaves no empty
// format element behind. Children are looked at before their parents.
void MarkWhollyDraggedWrappers(CTreeNode* root)
{
    // The walk order puts a parent before its children. Read backwards, it settles inner wrappers
    // first: with a FONT inside a B, the FONT is marked before the B asks whether its child
    // carries the mark.
    std::vector<CTreeNode*> order;
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        order.push_back(n);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        CElement* e = (*it)->GetElement();
        // A wrapper without children has to be skipped here: the loop below would not run, and
        // `whole` would stay true for an element that was never dragged.
        if (!e || !(*it)->GetFirstChild() || !e->IsTagIn(kInlineWrapperTags))
            continue;
        bool whole = true;
        for (CTreeNode* c = (*it)->GetFirstChild(); c && whole; c = c->GetNextSibling()) {
            const CElement* child = c->GetElement();
            // A marked text run may be dragged only in part, so its offsets must span the text: in
            // a run of 5 bytes, 0 to 5 is whole, 1 to 5 is not and keeps the wrapper.
            const auto [from, to] = child ? child->Selection().OrderedOffsets() : std::pair{0, 0};
            whole = HasDragMark(child) &&
                    (!child->IsTextRun() || (from <= 0 && to >= static_cast<int>(child->GetText().size())));
        }
        if (whole)
            e->SetMarkWord(e->GetMarkWord() | CViewDragDrop::kDragMarkBit);
    }
}

} // namespace

// Compares documents, not views, so a drag from another view on the same document is internal too.
// The source view is set only between BeginSelectionDrag and EndSelectionDrag; HTML snippet and
// code drags therefore count as external and are copied.
bool CViewDragDrop::IsInternalDrag() const
{
    return s_pDragSourceView && m_view.GetDocument() &&
           s_pDragSourceView->GetDocument() == m_view.GetDocument();
}

int CViewDragDrop::OnDragEnter(const DropData& data, int keyState, CPoint point)
{
    return OnDragOver(data, keyState, point);
}

// Also settles m_bDropMoves, which DropHtml reads later. OnDrop ignores its own key state, so the
// Ctrl state seen by the last call that gets past the early returns decides between move and copy.
int CViewDragDrop::OnDragOver(const DropData& data, int keyState, CPoint point)
{
    if (!data.hasHtml && !data.hasCode)
        return DROP_EFFECT_NONE;
    const bool internal = IsInternalDrag();
    if (internal && m_view.Mouse().HitTestSelectionForDrag(point))
        return DROP_EFFECT_NONE;
    if (m_view.m_screen.m_pWindowLink)
        m_view.m_screen.m_pWindowLink->TakeFocus();
    m_view.PlaceCaretAtDropPoint(point);
    m_bDropMoves = internal && !(keyState & CInputView::MOUSE_CTRL);
    return m_bDropMoves ? DROP_EFFECT_MOVE : DROP_EFFECT_COPY;
}

void CViewDragDrop::OnDragLeave() {}

// A code wins when the data holds both formats. The result is 1 even when the drop is refused
// further down.
int CViewDragDrop::OnDrop(const DropData& data, int, CPoint point)
{
    if (data.hasCode)
        DropCode(data);
    else if (data.hasHtml)
        DropHtml(data.html, point);
    return 1;
}

void CViewDragDrop::DropCode(const DropData& data)
{
    // Text that does not start with a number gives 0, which the next test rejects. The upper bound
    // there keeps the casts to int exact where long is wider than int.
    const long code = std::strtol(data.codeText.c_str(), nullptr, 10);
    // Only a drag this process runs brings a code it listed: a number
    // dropped by another program runs nothing.
    if (code <= 0 || code > 0x7FFFFFFF || !data.fromThisProcess || !IsRunningCodeDrag(static_cast<int>(code)))
        return;
    if (code <= kDragCommandLimit) {
        if (m_view.m_screen.m_pWindowLink)
            m_view.m_screen.m_pWindowLink->PostCommand(static_cast<int>(code));
        return;
    }
    // Codes between the command limit and the payload base belong to neither group and do nothing.
    // From the base upwards, the distance to it is the payload's index.
    if (code < kDragPayloadBase)
        return;
    std::string payload;
    if (!FindDragPayload(static_cast<int>(code - kDragPayloadBase), &payload))
        return;
    // Only the first semicolon separates image from link: "a.png;x;y" gives "a.png" and "x;y". A
    // payload without one inserts nothing.
    const size_t semicolon = payload.find(';');
    if (semicolon != std::string::npos)
        InsertLinkedImage(payload.substr(0, semicolon), payload.substr(semicolon + 1));
}

namespace {

// One inserter serves all views, which is why the view is passed to it. Until one is set,
// InsertLinkedImage does nothing.
CViewDragDrop::LinkedImageInserter g_linkedImageInserter = nullptr;

} // namespace

void CViewDragDrop::SetLinkedImageInserter(LinkedImageInserter inserter)
{
    g_linkedImageInserter = inserter;
}

void CViewDragDrop::InsertLinkedImage(const std::string& image, const std::string& link)
{
    if (g_linkedImageInserter)
        g_linkedImageInserter(m_view, image, link);
}

void CViewDragDrop::DropHtml(const std::string& html, CPoint point)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    // Stays null for a drag from outside this document; nothing is then removed, whatever
    // m_bDropMoves holds.
    CInputView* source = IsInternalDrag() ? s_pDragSourceView : nullptr;
    CElement* current = m_view.GetCurrentElement();
    // A drop onto what is dragged changes nothing. A run dragged in part
    // takes a drop beside its dragged characters.
    if (source == &m_view) {
        // With bytes 2 to 4 of a run dragged, a caret at 1 or 4 is beside them, while 2 or 3 is
        // inside and the drop is refused.
        const auto [from, to] = current ? current->Selection().OrderedOffsets() : std::pair{0, 0};
        const bool beside = current && current->IsTextRun() && current->IsSelected() &&
                            (current->GetCaretOffset() < from || current->GetCaretOffset() >= to);
        if (m_view.Mouse().HitTestSelectionForDrag(point) || (HasDragMark(current) && !beside))
            return;
    }
    if (m_view.m_screen.m_pWindowLink)
        m_view.m_screen.m_pWindowLink->TakeFocus();
    if (current && current->GetTagCode() == TAG_TABLE)
        return;
    // Recorded before the first change, so that the step also covers a page skeleton built just
    // below.
    tree->RecordUndo(&m_view, UNDO_ACTION_PAGE, nullptr, 1);
    if (!current) {
        if (!m_view.GetDocument()->BuildPageSkeleton(&m_view, false) || !m_view.GetPaneBodyElement())
            return;
        current = m_view.GetPaneBodyElement();
        m_view.SetCurrentElement(current, true);
    }
    if (current->IsSelected()) {
        if (source && m_bDropMoves && current->IsTextRun() && HasDragMark(current)) {
            // Moved characters leave the run the drop goes into; copied
            // ones stay.
            const auto [from, to] = current->Selection().OrderedOffsets();
            std::string text = current->GetText();
            // The selection may reach past the text, so its end is clamped before the cut. Cutting
            // 2 to 4 from "abcdef" leaves "abef": a caret at 5 moves to 3, one at 1 stays.
            const int end = std::min<int>(to, static_cast<int>(text.size()));
            int caret = current->GetCaretOffset();
            if (from >= 0 && from < end) {
                text.erase(static_cast<size_t>(from), static_cast<size_t>(end - from));
                if (caret >= end)
                    caret -= end - from;
                else if (caret > from)
                    caret = from;
                current->SetText(text);
                current->ClearLineLengths();
                current->SetCaret(caret, caret, 0);
            }
            // The rest of this run must survive: with the mark still on, it would be up for
            // deletion below, and the test before that deletion would fail.
            current->SetMarkWord(current->GetMarkWord() & ~CViewDragDrop::kDragMarkBit);
        }
        current->SetSelected(false);
        // The old offsets counted characters that may just have been cut, so the range is rebuilt
        // from the caret.
        current->Selection() = CViewClipboard::RangeAtCaret(*current);
    }
    m_view.Clipboard().InsertFragmentAtCaret(html);

    // If the caret's element still carries the mark, it is itself due for deletion; the originals
    // then stay and the drop ends as a copy.
    if (source && m_bDropMoves && !HasDragMark(m_view.GetCurrentElement())) {
        // What was dragged leaves its place.
        if (source != &m_view)
            tree->RecordUndo(source, UNDO_ACTION_PAGE, nullptr, 1);
        CTreeNode* sourceRoot = source->GetDisplayedRoot() ? source->GetDisplayedRoot() : tree->GetRoot();
        // Must come before the deletion, since it judges wrappers by the marks on their children.
        MarkWhollyDraggedWrappers(sourceRoot);
        tree->DeleteMarkedLeaves(sourceRoot, CViewDragDrop::kDragMarkBit);
        if (source != &m_view) {
            // The source view's current element may be among those deleted, so the view lets go of
            // it.
            source->SetCurrentElement(nullptr, false);
            source->ClearSelection();
            source->SetModified(true);
            source->InvalidateElement(nullptr, true, false, false);
        }
    }
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    tree->ClearSelectionFlags(root, false);
    // The remembered first selected element is reset along with the flags, or it would name an
    // element that is no longer selected.
    m_view.m_caret.m_pFirstSelected = nullptr;
    m_view.m_caret.m_bFirstSelectedValid = false;
    m_view.SetCurrentElement(m_view.GetCurrentElement(), true);
    m_view.SetModified(true);
    m_view.InvalidateElement(m_view.GetCurrentElement(), true, false, false);
}
