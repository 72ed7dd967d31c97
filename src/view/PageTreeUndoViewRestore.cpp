// The replays that put saved subtrees back into the view's page: the whole
// page, a block's children, one element's fields, and children removed or
// added under an anchor. A snapshot's nodes move into the page as they are.
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"
#include "view/InputView.h"

namespace {

// The saved element of a subtree snapshot: the only child of its root.
CTreeNode* SavedClone(const UndoStep& step)
{
    // Null both without a snapshot and for a root without children. The node still belongs to
    // step.snapshot, so it must not be used after the reset.
    CTreeNode* root = step.snapshot ? step.snapshot->GetRoot() : nullptr;
    return root ? root->GetFirstChild() : nullptr;
}

// The child of parent whose element has serial, or null.
CTreeNode* ChildWithSerial(CTreeNode* parent, int serial)
{
    // Looks at direct children only, so that the result can serve as a sibling position under
    // parent; the first match wins.
    for (CTreeNode* c = parent ? parent->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
        if (c->GetElement() && c->GetElement()->GetSerial() == serial)
            return c;
    return nullptr;
}

} // namespace

// Empties the live root, then moves the children of the saved page in. ReplayNewest must record
// the inverse page step before this call, since the old nodes are deleted here. A saved page
// without children gives a fresh skeleton instead.
void CPageTree::RestorePageFromSnapshot(CInputView* view, std::unique_ptr<CPageTree> snapshot, int currentSerial)
{
    CTreeNode* root = ViewRootNode(view);
    if (!root || !snapshot)
        return;
    while (CTreeNode* last = root->GetLastChild())
        DeleteNode(last, view);
    CTreeNode* page = snapshot->GetRoot() ? snapshot->GetRoot()->GetFirstChild() : nullptr;
    if (page && page->HasChildren())
        MoveNodes(root, page->GetFirstChild(), page->GetLastChild(), nullptr, true);
    else if (m_pDocument)
        m_pDocument->BuildPageSkeleton(view, false);
    // The document's HEAD and BODY are the restored ones from now on (the
    // old ones are gone).
    if (m_pDocument && root != m_pRoot && root->HasChildren())
        m_pDocument->BuildPageSkeleton(view, false);

    // Looked up only now, because the earlier BODY node was deleted with the old page. It is the
    // fallback when currentSerial is not positive or not found.
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* found = currentSerial > 0 ? FindNodeBySerial(currentSerial, root) : nullptr;
    CElement* current = found ? found->GetElement() : body ? body->GetElement() : nullptr;
    view->SetCurrentElement(current, true);
    snapshot.reset();
    PutCaretIntoParagraph(view, current);
}

// Swaps the block's children and leaves the block element itself as it is. The inverse was
// recorded by ReplayNewest while the old children were still there; if the block is no longer in
// the body, only the snapshot is released.
void CPageTree::RestoreBlock(CInputView* view, UndoStep& step)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* block = body ? FindNodeBySerial(step.savedSerial, body) : nullptr;
    if (block) {
        while (CTreeNode* last = block->GetLastChild())
            DeleteNode(last, view);
        CTreeNode* clone = SavedClone(step);
        if (clone && clone->HasChildren()) {
            MoveNodes(block, clone->GetFirstChild(), clone->GetLastChild(), nullptr, true);
            // The search starts in the block, widens to the body, and ends at the body element if
            // the serial is in neither.
            if (step.currentSerial != 0)
                MakeSerialCurrent(view, step.currentSerial, block, body->GetElement());
        } else {
            view->SetCurrentElement(block->GetElement(), true);
        }
    }
    step.snapshot.reset();
}

void CPageTree::RestoreElement(CInputView* view, UndoStep& step)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* clone = SavedClone(step);
    CTreeNode* live = body && clone ? FindNodeBySerial(clone->GetElement()->GetSerial(), body) : nullptr;
    if (live && live->GetElement()) {
        // Only the element's own data is overwritten; the live node keeps its place in the tree,
        // so no nodes move out of the snapshot.
        live->GetElement()->CopyFrom(*clone->GetElement());
        if (step.currentSerial != 0)
            MakeSerialCurrent(view, step.currentSerial, live->GetParent(), nullptr);
    }
    step.snapshot.reset();
}

void CPageTree::RestoreMarkedChildren(CInputView* view, UndoStep& step, int direction)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* anchor = body ? FindNodeBySerial(step.savedSerial, body) : nullptr;
    if (!anchor) {
        step.snapshot.reset();
        return;
    }
    // Null puts the children at the front: for -1, and also when the saved sibling is no longer
    // under the anchor.
    CTreeNode* after = step.prevChildSerial != -1 ? ChildWithSerial(anchor, step.prevChildSerial) : nullptr;
    // Old marks go first, so that the inverse step recorded below lists the restored children and
    // no others.
    ClearMarkBits(anchor, 1);
    CTreeNode* saved = SavedClone(step);
    if (saved && saved->HasChildren()) {
        for (CTreeNode* c = saved->GetFirstChild(); c; c = c->GetNextSibling())
            if (CElement* e = c->GetElement())
                e->SetMarkWord(1);
        MoveNodes(anchor, saved->GetFirstChild(), saved->GetLastChild(), after, after != nullptr);
        // Has to follow the move, because the recorder looks for marked children under the live
        // anchor. Undoing (direction 1) writes to the redo list, redoing to the undo list.
        RecordMarkedChildrenListStep(view, anchor, direction == 1 ? 1 : 2, 0);
        if (step.currentSerial != 0)
            MakeSerialCurrent(view, step.currentSerial, anchor, nullptr);
    } else {
        view->SetCurrentElement(anchor->GetElement(), true);
    }
    step.snapshot.reset();
}

void CPageTree::RemoveListedChildren(CInputView* view, UndoStep& step, int direction)
{
    CTreeNode* body = ViewBodyNode(view);
    CTreeNode* anchor = body ? FindNodeBySerial(step.savedSerial, body) : nullptr;
    CTreeNode* saved = SavedClone(step);
    if (!anchor || !anchor->HasChildren()) {
        step.snapshot.reset();
        return;
    }
    ClearMarkBits(anchor, 1);
    if (!saved || !saved->HasChildren()) {
        view->SetCurrentElement(anchor->GetElement(), true);
        step.snapshot.reset();
        return;
    }
    // Each listed child marks the first unmarked live child of its serial,
    // with its subtree.
    for (CTreeNode* s = saved->GetFirstChild(); s; s = s->GetNextSibling()) {
        const int serial = s->GetElement() ? s->GetElement()->GetSerial() : 0;
        for (CTreeNode* c = anchor->GetFirstChild(); c; c = c->GetNextSibling()) {
            CElement* e = c->GetElement();
            // Skipping marked children lets repeated serials pair off: if 9 is listed twice, the
            // second pass takes the second live 9.
            if (e && e->GetMarkWord() != 1 && e->GetSerial() == serial) {
                e->SetMarkWord(1);
                SetMarkBits(c, 1, 0);
                break;
            }
        }
    }
    // Records before the deletion, while the marked children can still be cloned with their
    // subtrees.
    RecordMarkedChildrenStep(view, anchor, direction == 1 ? 1 : 2, 0);
    // The marks reach down the subtrees, so this also catches a current element deep inside a
    // child; the view must let go of it before its node is deleted.
    if (CElement* current = view->GetCurrentElement(); current && current->GetMarkWord() == 1)
        view->SetCurrentElement(nullptr, false);
    // The next sibling is read first, as DeleteNode leaves c unusable.
    for (CTreeNode* c = anchor->GetFirstChild(); c;) {
        CTreeNode* next = c->GetNextSibling();
        if (c->GetElement() && c->GetElement()->GetMarkWord() == 1)
            DeleteNode(c, view);
        c = next;
    }
    // With a null fallback, a serial that is not found leaves the current element as it is.
    if (step.currentSerial != 0)
        MakeSerialCurrent(view, step.currentSerial, anchor, nullptr);
    step.snapshot.reset();
}
