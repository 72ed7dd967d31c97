// The copies undo steps keep of a page and how they go back into it:
// childless copies of selected elements with their saved places, clones of
// marked children, serial lists, and the insertions by serial that put
// saved elements back.
#include "model/ElementFactory.h"
#include "model/PageTree.h"

namespace {

// Zero stands for a missing node as well as for a node without an element, so a saved serial of 0
// reads as no such neighbour.
int SerialOf(const CTreeNode* node)
{
    const CElement* e = node ? node->GetElement() : nullptr;
    return e ? e->GetSerial() : 0;
}

// Clones of anchor's children whose mark word has bit 0 set, under `under`.
void CloneMarkedChildren(const CElement* anchor, CPageTree* tree, CTreeNode* under, bool withDescendants)
{
    const CTreeNode* node = anchor ? anchor->GetTreeNode() : nullptr;
    if (!node || !tree || !under)
        return;
    for (CTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling()) {
        const CElement* child = c->GetElement();
        // Only bit 0 is tested. An unmarked child is passed over together with everything beneath
        // it, even when a deeper element is marked.
        if (!child || !(child->GetMarkWord() & 1))
            continue;
        if (withDescendants) {
            CPageTree::CloneSubtreeInto(child, tree, under);
        } else if (std::unique_ptr<CElement> clone = CPageTree::CopyForUndo(*child)) {
            // CloneSubtreeInto records the source on its clone by itself; CopyForUndo does not, so
            // the childless path does it here.
            clone->SetCloneSource(child);
            tree->AppendChild(under, std::move(clone));
        }
    }
}

} // namespace

// The copies go flat under rootNode in document order, whatever their depth in the page; their
// places survive only as the serials of parent and previous sibling. With children 20, 21 and 22
// under 12 and the last two selected, the copies save 12/20 and 12/21, and ReinsertSnapshotNodes
// puts 21 after 20, then 22 after 21.
void CPageTree::CopySelectedElementsInto(CPageTree* tree, CTreeNode* rootNode, CTreeNode* node)
{
    if (!tree || !rootNode || !node)
        return;
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e || !e->IsSelected() || e->IsVisited())
            continue;
        // The mark keeps overlapping calls from copying an element twice. Nothing here clears it,
        // so it must be off before a new round of copying.
        e->SetVisited(true);
        CTreeNode* copy = tree->AppendChild(rootNode, CopyForUndo(*e));
        if (!copy)
            continue;
        copy->SetSavedParentSerial(SerialOf(n->GetParent()));
        copy->SetSavedPrevSerial(SerialOf(n->GetPrevSibling()));
    }
}

void CPageTree::CloneMarkedChildrenInto(const CElement* anchor, CPageTree* tree, CTreeNode* under)
{
    CloneMarkedChildren(anchor, tree, under, true);
}

void CPageTree::CopyMarkedChildrenInto(const CElement* anchor, CPageTree* tree, CTreeNode* under)
{
    CloneMarkedChildren(anchor, tree, under, false);
}

// A node without an element adds a 0, so list positions match the steps of the walk; a null node
// gives an empty list.
std::vector<int> CPageTree::MakeSubtreeSerialList(const CTreeNode* node)
{
    std::vector<int> serials;
    for (const CTreeNode* n = node; n; n = NextInOrder(n, node))
        serials.push_back(SerialOf(n));
    return serials;
}

// An anchor without a parent is refused, as a top node can have no siblings. The element is held
// by value, so it is freed when no anchor is found.
CTreeNode* CPageTree::InsertAfterSerial(int serial, std::unique_ptr<CElement> element)
{
    CTreeNode* anchor = FindNodeBySerial(serial, m_pRoot);
    return anchor && anchor->GetParent() ? InsertAfter(std::move(element), anchor) : nullptr;
}

CTreeNode* CPageTree::InsertBeforeSerial(int serial, std::unique_ptr<CElement> element)
{
    CTreeNode* anchor = FindNodeBySerial(serial, m_pRoot);
    return anchor && anchor->GetParent() ? InsertBefore(std::move(element), anchor) : nullptr;
}

// The element goes ahead of the children already there: a saved previous serial of 0 means it was
// the first child.
CTreeNode* CPageTree::InsertUnderSerial(int serial, std::unique_ptr<CElement> element)
{
    CTreeNode* parent = FindNodeBySerial(serial, m_pRoot);
    if (!parent)
        return nullptr;
    if (CTreeNode* first = parent->GetFirstChild())
        return InsertBefore(std::move(element), first);
    return AppendChild(parent, std::move(element));
}

void CPageTree::ReinsertSnapshotNodes(CPageTree& snapshot)
{
    // The copies come out in document order, so a copy's saved parent or
    // previous sibling, when it was deleted too, is back before it.
    struct Place {
        int parent;
        int prev;
    };
    // The places are read before FreeNodes takes the snapshot apart, and nodes without an element
    // are left out so that both lists pair up by index.
    std::vector<Place> places;
    CTreeNode* root = snapshot.GetRoot();
    for (CTreeNode* n = root; n; n = NextInOrder(n, root))
        if (n->GetElement())
            places.push_back({n->GetSavedParentSerial(), n->GetSavedPrevSerial()});
    std::vector<std::unique_ptr<CElement>> elements = snapshot.FreeNodes(root);
    for (size_t i = 0; i < elements.size() && i < places.size(); ++i) {
        if (places[i].prev != 0)
            InsertAfterSerial(places[i].prev, std::move(elements[i]));
        else
            InsertUnderSerial(places[i].parent, std::move(elements[i]));
    }
}

// Only the contents of elements still in the page are restored, matched by serial; a saved element
// with no live partner is skipped and no node is added or moved.
void CPageTree::CopyBackSnapshotElements(const CPageTree& snapshot)
{
    CTreeNode* root = snapshot.GetRoot();
    for (CTreeNode* n = root; n; n = NextInOrder(n, root)) {
        const CElement* saved = n->GetElement();
        CTreeNode* live = saved ? FindNodeBySerial(saved->GetSerial(), m_pRoot) : nullptr;
        if (live && live->GetElement())
            live->GetElement()->CopyFrom(*saved);
    }
}
