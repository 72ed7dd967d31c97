// The Group tab's listing of a page: its pictures, applets, links, scripts
// and components, each kind flat under a group of its own. An element is
// listed in the first group that reaches it: a group's walk passes over
// what an earlier group listed, with everything inside it.
#pragma once

#include <array>
#include <vector>

class CTreeNode;

struct HtmlGroup {
    const char* caption;
    int tag;
};
inline constexpr int kHtmlGroupCount = 5;
using HtmlGroupLists = std::array<std::vector<CTreeNode*>, kHtmlGroupCount>;

// The groups in the order the tab shows them.
const std::array<HtmlGroup, kHtmlGroupCount>& HtmlGroups();
// The group listing elements of tag, or -1.
int HtmlGroupOf(int tag);
// The group node is listed under, or -1: its tag's group, unless an
// element above it (below root) belongs to an earlier group.
int ListedGroupOf(const CTreeNode* node, const CTreeNode* root);
// Every group's elements below root, in document order.
HtmlGroupLists CollectHtmlGroups(CTreeNode* root);
