// Deleting the selection: what is selected goes, a gap run keeps its place
// and takes the caret, and paragraphs and list items the selection ended
// in join the ones it started in.
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Element.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "text/Source.h"
#include "util/Utf8Boundary.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

namespace {

// The parts of a table that a selection through it empties but keeps: its
// row groups, rows and cells.
bool IsTableStructure(int tag)
{
    // TABLE is not in this list, because callers treat it by how much of it is selected: a fully
    // selected table goes whole, a partly selected one stays.
    return tag == TAG_TR || tag == TAG_TD || tag == TAG_TH || tag == TAG_THEAD || tag == TAG_TBODY ||
           tag == TAG_TFOOT;
}

// The nearest P around element, unless the whole P is selected.
CElement* PartlySelectedParagraph(CElement* element)
{
    CElement* p = element->FindEnclosing(kParagraphTag, true);
    // A wholly selected paragraph is deleted with its content, so nothing of it is left to join,
    // and null says so to the caller.
    if (p && p->IsSelected() && CPageTree::IsSubtreeFullySelected(p->GetTreeNode()))
        return nullptr;
    return p;
}

// Where the gap run goes: inside the first selected cell that the
// deletion empties, else before the first selected element.
CTreeNode* FirstPlace(CElement* first, bool* inside)
{
    *inside = false;
    CTreeNode* node = first->GetTreeNode();
    const int tag = first->GetTagCode();
    // For ordinary content, and for a fully selected table, the gap run goes before the element.
    // Only a selection that begins in table parts that stay needs the search for a cell.
    if (!IsTableStructure(tag) && !(tag == TAG_TABLE && !CPageTree::IsSubtreeFullySelected(node)))
        return node;
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e || !e->IsSelected() || (e->GetTagCode() != TAG_TD && e->GetTagCode() != TAG_TH))
            continue;
        // A cell that is empty or fully selected will have no content after the deletion, so the
        // gap run goes inside and gives the caret a place there.
        if (!n->GetFirstChild() || CPageTree::IsSubtreeFullySelected(n)) {
            *inside = true;
            return n;
        }
    }
    // No selected cell is emptied, so the place is before the first element, with inside still
    // false.
    return node;
}

} // namespace

// Works in a fixed order: record undo, note the caret point, insert a gap run, delete the selected
// elements, join the paragraphs at both ends, place the caret, and last merge the list items. The
// gap run must be in the tree before anything is deleted, since the place it marks may vanish with
// the content. Null is returned when nothing was deleted, when the whole body was emptied, or when
// the gap run did not stay.
CElement* CViewDeletion::DeleteSelection(bool recordUndo)
{
    m_view.m_caret.m_inventoryRefreshPending = false;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree || m_view.m_screen.m_viewMode == CInputView::VIEWMODE_SOURCE)
        return nullptr;
    // Must come before the first change to the page, so that undo brings back the content as it
    // was.
    if (recordUndo)
        tree->RecordUndo(&m_view, UNDO_ACTION_PAGE, nullptr, 1);
    CElement* first = tree->GetFirstSelected(&m_view, false);
    if (!first)
        return nullptr;
    CElement* body = m_view.GetPaneBodyElement();
    m_view.m_caret.m_selectionAnchor = CPoint(-100000, -100000);
    // With everything selected there is no neighbour to keep a place for, so this path uses no gap
    // run. The body becomes current first, so the caret is not on a child that is about to go, and
    // the first child is read anew on each pass because the previous one has been deleted.
    if (body && body->GetTreeNode()->GetFirstChild() &&
        CPageTree::IsSubtreeFullySelected(body->GetTreeNode())) {
        CTreeNode* bodyNode = body->GetTreeNode();
        m_view.SetCurrentElement(body, true);
        while (CTreeNode* child = bodyNode->GetFirstChild())
            tree->DeleteNode(child, &m_view);
        body->SetSelected(false);
        body->SetCaret(0, 0, 0);
        m_view.SetModified(true);
        m_view.InvalidateElement(body, true, false, false);
        return nullptr;
    }

    // The caret point of the first selected element.
    if (IsTextRunTag(first->GetTagCode())) {
        const ElementRange& r = first->Selection();
        first->SetCaret(r.startColumn, r.startOffset, r.startLine);
    }
    const CRect firstBox = first->GetLineRect(&m_view, std::max(0, first->GetCaretLine()), false);
    const CPoint caretPoint = firstBox.TopLeft();
    m_view.m_caret.m_caretHeight = firstBox.Height();
    tree->InvalidateSelectionCache(&m_view);
    if (body)
        body->SetRelayout(true);
    // Asked again after the cache was dropped, so the steps below work with the first element of
    // the current selection.
    first = tree->GetFirstSelected(&m_view, false);
    if (!first)
        return nullptr;

    // The gap run keeps the place of the deleted content.
    bool inside = false;
    CTreeNode* place = FirstPlace(first, &inside);
    std::unique_ptr<CElement> made = CreateElementOfTag(m_view.GetDocument(), TAG_TEXT);
    if (!made)
        return nullptr;
    // The gap run takes over the format of the first selected element, so that text at the caret
    // keeps the look of what was there.
    made->Format() = first->Format();
    made->Format().fontSlot = -1;
    // A single no-break space keeps the run from being empty while the deletion goes on.
    // PlaceCaretAfterSelectionDelete compares against this same text to see that the run is
    // unchanged.
    made->SetText(std::string(kNoBreakSpace));
    made->SetLayoutFlags(LAYOUT_LAID_OUT);
    made->SetCaret(0, 0, 0);
    CElement* gap = made.get();
    // The raw pointer was taken above because ownership passes to the tree here. A failed
    // insertion ends the method before any selected element has been deleted.
    if (!(inside ? tree->AppendChild(place, std::move(made)) : tree->InsertBefore(std::move(made), place)))
        return nullptr;

    CElement* target = gap;
    // The target is the fallback place for the caret: the stop before the gap run when it is in
    // the same cell, else the element before it in the document.
    if (m_view.PrevCaretElement(&target, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND &&
        target != gap && CPageTree::ShareTableCell(target, gap)) {
        target = HandOverToLastStop(*tree, target);
    } else {
        target = PrevInDocument(gap);
    }
    CElement* firstBlock = PartlySelectedParagraph(first);
    CElement* lastBlock = nullptr;
    bool appletDeleted = false;
    m_view.m_commandMemory.m_bRedoAllowed = false;
    // The pointers go in by reference because the deletion may remove what they point to; they
    // come back replaced or null, not dangling.
    DeleteSelectedElements(target, firstBlock, lastBlock, appletDeleted);

    // A selection that ended in a later paragraph joins it to the earlier.
    if (lastBlock && lastBlock != firstBlock) {
        CTreeNode* later = lastBlock->GetTreeNode();
        CTreeNode* earlier = later->GetPrevSibling();
        if (earlier && earlier->GetTagCode() == TAG_P) {
            if (later->GetFirstChild())
                tree->MoveNodes(earlier, later->GetFirstChild(), later->GetLastChild(), nullptr, true);
            tree->DeleteNode(later, &m_view);
            lastBlock = nullptr;
        }
    }
    CElement* left = PlaceCaretAfterSelectionDelete(target, gap, caretPoint);

    if (appletDeleted)
        m_view.m_caret.m_inventoryRefreshPending = true;
    // A placeholder that is the only child of a RAZADI shows that the selection emptied it, so the
    // RAZADI is unwrapped and the placeholder stays.
    CElement* current = m_view.GetCurrentElement();
    if (current && current->IsPlaceholder())
        if (CTreeNode* parent = current->GetTreeNode()->GetParent();
            parent && parent->GetTagCode() == TAG_RAZADI && parent->GetFirstChild() == parent->GetLastChild())
            tree->UnwrapNode(parent, -1, &m_view);
    // Both paragraphs are still there when they stand in different list items, since the later one
    // had no P directly before it. Their items are merged only if they share a parent, that is,
    // belong to the same list.
    if (firstBlock && lastBlock && firstBlock->GetTreeNode() && lastBlock->GetTreeNode()) {
        CElement* firstItem = CPageTree::FindAncestorWithTags(firstBlock, TAG_LI);
        CElement* lastItem = CPageTree::FindAncestorWithTags(lastBlock, TAG_LI);
        if (firstItem && lastItem && firstItem != lastItem &&
            firstItem->GetParentElement() == lastItem->GetParentElement())
            tree->MergeListItems(firstItem, lastItem, &m_view);
    }
    if (m_view.m_caret.m_inventoryRefreshPending) {
        m_view.m_screen.m_nRefreshFlags |= 1;
        m_view.m_caret.m_inventoryRefreshPending = false;
    }
    return left;
}

void CViewDeletion::DeleteSelectedElements(CElement*& target, CElement*& firstBlock, CElement*& lastBlock,
                                           bool& appletDeleted)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    // The list is held as a copy, because the tree changes while the loop runs.
    const std::vector<CElement*> selected = m_view.Clipboard().SelectedElements();
    if (!selected.empty())
        lastBlock = PartlySelectedParagraph(selected.back());
    // Elements that left the tree (their pointers are not read again).
    std::unordered_set<const CElement*> gone;
    for (CElement* e : selected) {
        // The order of the two tests matters: an element in gone may already be destroyed, so it
        // is looked up by address before IsSelected reads it.
        if (gone.contains(e) || !e->IsSelected())
            continue;
        CTreeNode* node = e->GetTreeNode();
        const int tag = e->GetTagCode();
        // Table parts stay, and so do tables and lists that are only partly selected. They lose
        // just their selected mark.
        if (IsTableStructure(tag) || ((tag == TAG_TABLE || tag == TAG_UL || tag == TAG_OL) &&
                                      !CPageTree::IsSubtreeFullySelected(node))) {
            e->SetSelected(false);
            continue;
        }
        // Looked up before the deletion, while the subtree can still be searched.
        appletDeleted =
            appletDeleted || tag == TAG_APPLET || CPageTree::FindDescendantWithTags(node, TAG_APPLET);
        // The parent and the addresses of all elements under node are noted first, because node
        // may not be readable after the next call.
        CTreeNode* parent = node->GetParent();
        std::vector<const CElement*> before;
        for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
            before.push_back(n->GetElement());
        tree->DeleteEmptiedSelection(node, &m_view);
        // What is left of node (it stays while it holds something).
        bool survived = false;
        // Compares addresses among the parent's children and does not read node, which may be
        // freed. Without a parent, node counts as gone.
        for (CTreeNode* c = parent ? parent->GetFirstChild() : nullptr; c && !survived;
             c = c->GetNextSibling())
            survived = c == node;
        // What was in the subtree before and is not there now has left the tree. If three elements
        // were noted and one is kept, the other two go into gone, and later passes skip them.
        std::unordered_set<const CElement*> kept;
        if (survived)
            for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
                kept.insert(n->GetElement());
        for (const CElement* b : before)
            if (!kept.contains(b))
                gone.insert(b);
        // Wrappers emptied by this deletion are removed too. They are given gone as well, so that
        // the checks on target and the two blocks below cover them, and the parent handed back
        // serves as the new target.
        parent = DeleteEmptiedWrappers(*tree, parent, &m_view, &gone);
        if (gone.contains(target))
            target = parent ? parent->GetElement() : nullptr;
        if (gone.contains(firstBlock))
            firstBlock = nullptr;
        if (gone.contains(lastBlock))
            lastBlock = nullptr;
    }
}

// Gives the caret to the target first and then to the gap run, and settles whether the gap run
// stays. It stays if the following text merges into it or if no neighbour can take the caret;
// otherwise it is deleted and null is returned.
CElement* CViewDeletion::PlaceCaretAfterSelectionDelete(CElement* target, CElement* gap, CPoint caretPoint)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    // The caret first goes to the target: it gives the caret point when
    // the gap run does not stay.
    if (target && target->GetLayoutFlags() == LAYOUT_SKIPPED) {
        CElement* next = target;
        target = m_view.NextCaretElement(&next, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND ? next
                                                                                                    : nullptr;
        if (target)
            PutCaretAtStart(target);
    } else if (target && target->GetTagCode() == TAG_P) {
        target = HandOverToFirstStop(*tree, target);
        PutCaretAtStart(target);
    } else if (target) {
        PutCaretAtEnd(target);
    }
    // An empty RAZADI is removed and not used for the caret. Its node is kept in a local variable,
    // since target changes before the deletion; the next stop is tried first, then the previous
    // one.
    if (target && target->GetTagCode() == TAG_RAZADI && !target->GetTreeNode()->GetFirstChild()) {
        CElement* stop = target;
        CTreeNode* node = target->GetTreeNode();
        target = nullptr;
        if (m_view.NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND) {
            target = stop;
            PutCaretAtStart(target);
        } else if (stop = node->GetElement();
                   m_view.PrevCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND) {
            target = stop;
            PutCaretAtEnd(target);
        }
        tree->DeleteNode(node, &m_view);
    }
    // The body is the last resort when no target is left.
    if (!target)
        target = m_view.GetPaneBodyElement();
    m_view.SetCurrentElement(target, true);
    m_view.SetModified(true);
    m_view.m_pass.m_needsLayout = true;
    m_view.m_caret.m_caretX = caretPoint.x;
    m_view.m_caret.m_caretY = caretPoint.y;

    // The gap run takes the caret; a list item it alone holds goes.
    m_view.SetCurrentElement(gap, true);
    gap->SetCaret(0, 0, 0);
    if (CTreeNode* li = tree->FindAncestorByTag(gap->GetTreeNode(), TAG_LI)) {
        CTreeNode* stop = tree->FirstDescendantWithFlags(li, 10);
        // The item is unwrapped when the search finds nothing in it, or finds the gap run as both
        // its first and its last hit.
        if (!stop || (stop == gap->GetTreeNode() && tree->LastDescendantWithFlags(li, 10) == stop))
            tree->UnwrapNode(li, -1, &m_view);
    }
    // The space is taken out before the merge, so that any text found in the run afterwards must
    // have come from the following run.
    if (gap->GetText() == kNoBreakSpace)
        gap->SetText({});
    tree->MergeWithNextTextRun(gap->GetTreeNode(), &m_view);
    // Text was merged in, so the run is now real content and the caret stands before its first
    // character. After NormalizeViewBody the pointer is only compared, and it is returned only if
    // it is still the current element.
    if (!gap->GetText().empty()) {
        gap->SetCaret(0, 0, 0);
        tree->NormalizeViewBody(&m_view, &m_view);
        return m_view.GetCurrentElement() == gap ? gap : nullptr;
    }
    // Nothing was merged, so the space goes back in and the run can hold a line if it has to stay.
    gap->SetText(std::string(kNoBreakSpace));
    // A neighbour in the same cell (and paragraph) takes the caret.
    CElement* ownP = gap->FindEnclosing(kParagraphTag, false);
    // A neighbour in another cell or paragraph does not count: going there would take the caret
    // off the emptied line. If the gap run is in no paragraph, only the cell matters.
    auto near = [&](CElement* e) {
        return CPageTree::ShareTableCell(e, gap) && (!ownP || e->FindEnclosing(kParagraphTag, true) == ownP);
    };
    CElement* neighbour = gap;
    bool atEnd = false;
    // The following stop is preferred, with the caret at its start; the previous one is used with
    // the caret at its end. The search back begins again at gap, because the first step may have
    // moved neighbour.
    if (m_view.NextCaretElement(&neighbour, CPageTree::STEP_FLOW_ITEM) != CPageTree::STEP_FOUND ||
        !near(neighbour)) {
        neighbour = gap;
        atEnd = m_view.PrevCaretElement(&neighbour, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND &&
                near(neighbour);
        if (!atEnd)
            neighbour = nullptr;
    }
    if (neighbour) {
        m_view.SetCurrentElement(neighbour, true);
        if (atEnd)
            PutCaretAtEnd(neighbour);
        else
            PutCaretAtStart(neighbour);
        // The caret is drawn where the neighbour puts it once laid out, not
        // at the start of the deleted text.
        m_view.m_caret.m_caretResolvePending = true;
        // The parent is read before the gap run is deleted, as it is needed to clear wrappers that
        // held nothing else. Setting gap to null makes the caller return null and not a dead
        // pointer.
        CTreeNode* gapParent = gap->GetTreeNode()->GetParent();
        tree->DeleteNode(gap->GetTreeNode(), &m_view);
        DeleteEmptiedWrappers(*tree, gapParent, &m_view, nullptr);
        gap = nullptr;
    } else {
        // The gap run stays as the caret's place on an emptied line.
        gap->SetPlaceholder(true);
    }
    tree->NormalizeViewBody(&m_view, &m_view);
    CElement* current = m_view.GetCurrentElement();
    // If the current element has children, the caret moves down to the first descendant the search
    // finds. Table parts are left as they are.
    if (current && !IsTableStructure(current->GetTagCode()) && current->GetTreeNode() &&
        current->GetTreeNode()->GetFirstChild())
        if (CTreeNode* first = tree->FirstDescendantWithFlags(current->GetTreeNode(), 10)) {
            m_view.SetCurrentElement(first->GetElement(), true);
            PutCaretAtStart(first->GetElement());
        }
    return gap;
}

void CViewDeletion::EraseSelection()
{
    // The result is not needed here: the gap run may be gone, so the repaint asks the view for its
    // current element.
    DeleteSelection(true);
    m_view.InvalidateElement(m_view.GetCurrentElement(), true, false, true);
}
