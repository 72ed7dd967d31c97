// The Html Tree panel's items of the page tree: one level listed at a
// time, per-tag flat lists, and forgetting the items of a subtree.
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "platform/TreeControl.h"

namespace {

bool Cancelled(const std::atomic<int>* cancel)
{
    // A null pointer means the walk can't be cancelled. Relaxed order is enough because only the
    // flag's own value is read here.
    return cancel && cancel->load(std::memory_order_relaxed) != 0;
}

int TreeIconOf(int tag)
{
    TagTableEntry row;
    return LookupTagRow(AppTagTables(), tag, row) ? row.treeIcon : 0;
}

} // namespace

void* CPageTree::InsertHtmlTreeItem(CTreeNode* node, ITreeControl& tree, void* parent, void* after,
                                    const std::string& label)
{
    TreeItemHandle item = tree.InsertItem(parent, after, label);
    node->SetHtmlTreeItem(item);
    tree.SetItemImage(item, TreeIconOf(node->GetTagCode()));
    // HasHtmlTreeItem compares this back pointer with the node; without it the node would count as
    // unlisted and be inserted again.
    tree.SetItemData(item, node);
    return item;
}

bool CPageTree::HasHtmlTreeItem(const CTreeNode* node, const ITreeControl& tree)
{
    void* item = node->GetHtmlTreeItem();
    // A stored handle alone proves nothing: the item must still exist, checked before its data is
    // read, and must point back at this node.
    return item && tree.ItemExists(item) && tree.GetItemData(item) == node;
}

// Returns false only when the child is already listed, which ends the caller's loop; a child
// skipped for lack of an element or label returns true.
bool CPageTree::AddHtmlTreeItem(CTreeNode* child, ITreeControl& tree, void* parent)
{
    if (HasHtmlTreeItem(child, tree))
        return false;
    const CElement* e = child->GetElement();
    if (!e || e->IsPlaceholder())
        return true;
    const std::string label = HtmlTreeLabel(child, false);
    if (!label.empty())
        InsertHtmlTreeItem(child, tree, parent, tree.GetLastChild(parent), label);
    return true;
}

// An empty result, given for a null node or one without an element, makes callers insert no item.
std::string CPageTree::HtmlTreeLabel(const CTreeNode* node, bool scriptLabel)
{
    const CElement* e = node ? node->GetElement() : nullptr;
    if (!e)
        return {};
    switch (e->GetTagCode()) {
    case TAG_TEXT:
        return "Text";
    case TAG_COMMENT:
        return "Comment";
    case TAG_SCRIPT:
        if (scriptLabel)
            return "Script";
        break;
    default:
        break;
    }
    return e->GetTagName();
}

void CPageTree::AddHtmlTreeItems(CTreeNode* node, ITreeControl& tree, void* parent, const std::atomic<int>* cancel)
{
    if (!node || Cancelled(cancel))
        return;
    for (CTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!tree.IsWindow() || Cancelled(cancel) || !AddHtmlTreeItem(child, tree, parent))
            return;
    }
}

void CPageTree::AddTagItemsToTree(CTreeNode* node, ITreeControl& tree, void* parent, int tag)
{
    if (!node)
        return;
    // Depth first without recursion: a deep page must not exhaust the stack.
    CTreeNode* child = node->GetFirstChild();
    while (child) {
        // Taken before the insertion below, so a node listed just now still has its children
        // searched, while one listed earlier is skipped with its subtree.
        const bool listed = HasHtmlTreeItem(child, tree);
        if (!listed && child->GetTagCode() == tag) {
            const std::string label = HtmlTreeLabel(child, true);
            if (!label.empty())
                InsertHtmlTreeItem(child, tree, parent, tree.GetLastChild(parent), label);
        }
        if (!listed && child->GetFirstChild()) {
            child = child->GetFirstChild();
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling, stopping at node. If B is the last
        // child of A and C follows A, the walk goes from B up to A, then to C.
        while (child && child != node && !child->GetNextSibling())
            child = child->GetParent();
        child = child && child != node ? child->GetNextSibling() : nullptr;
    }
}

// Resets only the handles kept in the nodes, node itself included; the control's items are not
// touched.
void CPageTree::ClearTreeItems(CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        n->SetHtmlTreeItem(nullptr);
}
