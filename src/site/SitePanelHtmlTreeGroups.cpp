// The site panel's Group tab: the refresh that puts the page's groups in
// the tree. Items that still stand for the same element are kept, so that
// an edit that adds no picture, link or script changes nothing in the tree
// and what the user opened stays open.
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "site/SitePanelHtmlTree.h"

namespace {

// Phases of the Group tab's refresh.
enum : int {
    GROUPS_WALK = 0,  // each group's elements are noted, a run at a time
    GROUPS_ROOT,      // the root item is bound to the page
    GROUPS_NEXT,      // the next group with elements
    GROUPS_MATCH,     // its group item is found or made
    GROUPS_ITEMS,     // its items put in line with its elements
    GROUPS_DROP_REST, // items after the last group are deleted
    GROUPS_DONE,
};

int TreeIconOf(int tag)
{
    TagTableEntry row;
    return LookupTagRow(AppTagTables(), tag, row) ? row.treeIcon : 0;
}

} // namespace

bool CSitePanelDlg::IsGroupItem(TreeItemHandle item, int group) const
{
    return item && !m_tree.GetItemData(item) &&
           m_tree.GetItemText(item) == HtmlGroups()[static_cast<size_t>(group)].caption;
}

bool CSitePanelDlg::IsLaterGroupItem(TreeItemHandle item, int group) const
{
    for (int later = group + 1; later < kHtmlGroupCount; ++later)
        if (IsGroupItem(item, later))
            return true;
    return false;
}

bool CSitePanelDlg::StepGroups()
{
    // Nodes looked at per step of the walk.
    constexpr int kWalkRun = 256;
    GroupRefresh& g = m_group;
    switch (g.phase) {
    case GROUPS_WALK:
        // The page's items are forgotten on the way: only the groups'
        // elements get items again.
        for (int i = 0; i < kWalkRun && g.next; ++i, g.next = CPageTree::NextInOrder(g.next, g.root)) {
            g.next->SetHtmlTreeItem(nullptr);
            if (const int group = ListedGroupOf(g.next, g.root); group >= 0)
                g.lists[static_cast<size_t>(group)].push_back(g.next);
        }
        if (!g.next)
            g.phase = GROUPS_ROOT;
        return true;
    case GROUPS_ROOT: {
        TreeItemHandle first = m_tree.GetFirstChild(nullptr);
        while (TreeItemHandle extra = first ? m_tree.GetNextSibling(first) : nullptr)
            m_tree.DeleteItem(extra);
        if (!first) {
            first = m_tree.InsertItem(nullptr, nullptr, "Html");
            g.fresh = true;
        } else if (m_tree.GetItemData(first) != g.root) {
            // Another page's tree.
            m_tree.DeleteChildren(first);
            g.fresh = true;
        } else if (TreeItemHandle child = m_tree.GetFirstChild(first); child && m_tree.GetItemData(child)) {
            // The Html tab's items: the groups list anew.
            g.fresh = true;
        }
        m_tree.SetItemData(first, g.root);
        m_tree.SetItemImage(first, TreeIconOf(TAG_HTML));
        g.root->SetHtmlTreeItem(first);
        g.rootItem = first;
        g.groupCursor = m_tree.GetFirstChild(first);
        g.phase = GROUPS_NEXT;
        return true;
    }
    case GROUPS_NEXT:
        // Groups without elements get no item.
        do
            ++g.group;
        while (g.group < kHtmlGroupCount && g.lists[static_cast<size_t>(g.group)].empty());
        g.phase = g.group < kHtmlGroupCount ? GROUPS_MATCH : GROUPS_DROP_REST;
        return true;
    case GROUPS_MATCH: {
        TreeItemHandle at = g.groupCursor;
        if (IsGroupItem(at, g.group)) {
            g.groupItem = at;
            g.groupCursor = m_tree.GetNextSibling(at);
        } else if (at && !IsLaterGroupItem(at, g.group)) {
            // An emptied group, or an item of the Html tab.
            g.groupCursor = m_tree.GetNextSibling(at);
            m_tree.DeleteItem(at);
            return true;
        } else {
            const HtmlGroup& group = HtmlGroups()[static_cast<size_t>(g.group)];
            g.groupItem = m_tree.InsertItem(g.rootItem, g.lastGroup, group.caption);
            m_tree.SetItemImage(g.groupItem, TreeIconOf(group.tag));
            m_tree.SetItemData(g.groupItem, nullptr);
        }
        const std::vector<CTreeNode*>& nodes = g.lists[static_cast<size_t>(g.group)];
        g.wanted.clear();
        g.wanted.insert(nodes.begin(), nodes.end());
        g.index = 0;
        g.itemCursor = m_tree.GetFirstChild(g.groupItem);
        g.lastPlaced = nullptr;
        g.phase = GROUPS_ITEMS;
        return true;
    }
    case GROUPS_ITEMS: {
        const std::vector<CTreeNode*>& nodes = g.lists[static_cast<size_t>(g.group)];
        TreeItemHandle at = g.itemCursor;
        if (g.index < nodes.size()) {
            CTreeNode* node = nodes[g.index];
            if (at && m_tree.GetItemData(at) == node) {
                node->SetHtmlTreeItem(at);
                g.lastPlaced = at;
                g.itemCursor = m_tree.GetNextSibling(at);
                ++g.index;
            } else if (at && !g.wanted.count(m_tree.GetItemData(at))) {
                // The item of an element that left the group.
                g.itemCursor = m_tree.GetNextSibling(at);
                m_tree.DeleteItem(at);
            } else {
                g.lastPlaced = CPageTree::InsertHtmlTreeItem(node, m_tree, g.groupItem, g.lastPlaced,
                                                             CPageTree::HtmlTreeLabel(node, true));
                ++g.index;
            }
            return true;
        }
        if (at) {
            g.itemCursor = m_tree.GetNextSibling(at);
            m_tree.DeleteItem(at);
            return true;
        }
        g.lastGroup = g.groupItem;
        g.phase = GROUPS_NEXT;
        return true;
    }
    case GROUPS_DROP_REST:
        if (TreeItemHandle rest = g.groupCursor) {
            g.groupCursor = m_tree.GetNextSibling(rest);
            m_tree.DeleteItem(rest);
            return true;
        }
        if (g.fresh)
            m_tree.Collapse(g.rootItem);
        m_tree.Refresh();
        g.phase = GROUPS_DONE;
        return true;
    default:
        break;
    }
    return false;
}
