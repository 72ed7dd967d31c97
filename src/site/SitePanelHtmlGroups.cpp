// The Group tab's listing of a page.
#include "site/SitePanelHtmlGroups.h"

#include "model/PageTree.h"
#include "model/TagTable.h"

const std::array<HtmlGroup, kHtmlGroupCount>& HtmlGroups()
{
    static const std::array<HtmlGroup, kHtmlGroupCount> kGroups = {{
        {"Image Group", TAG_IMG},
        {"Applet Group", TAG_APPLET},
        {"Hyperlink Group", TAG_A},
        {"Script Group", TAG_SCRIPT},
        {"Vivadov Component Group", TAG_RAZADI},
    }};
    return kGroups;
}

int HtmlGroupOf(int tag)
{
    const auto& groups = HtmlGroups();
    for (int g = 0; g < kHtmlGroupCount; ++g)
        if (groups[static_cast<size_t>(g)].tag == tag)
            return g;
    return -1;
}

int ListedGroupOf(const CTreeNode* node, const CTreeNode* root)
{
    if (!node || node == root || !node->GetElement())
        return -1;
    const int group = HtmlGroupOf(node->GetTagCode());
    if (group < 0)
        return -1;
    // An earlier group's element above it lists it already, with its
    // content: a SCRIPT inside a link stays out of the Script Group, a
    // picture inside a link is still a picture.
    for (const CTreeNode* above = node->GetParent(); above && above != root; above = above->GetParent()) {
        const int aboveGroup = above->GetElement() ? HtmlGroupOf(above->GetTagCode()) : -1;
        if (aboveGroup >= 0 && aboveGroup < group)
            return -1;
    }
    return group;
}

HtmlGroupLists CollectHtmlGroups(CTreeNode* root)
{
    HtmlGroupLists lists;
    for (CTreeNode* n = root ? CPageTree::NextInOrder(root, root) : nullptr; n;
         n = CPageTree::NextInOrder(n, root))
        if (const int group = ListedGroupOf(n, root); group >= 0)
            lists[static_cast<size_t>(group)].push_back(n);
    return lists;
}
