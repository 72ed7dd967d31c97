// A site link tree held in memory for the work done on all of it at once:
// reading a ".tre" stream, sorting siblings, removing repeated siblings and
// merging repeated pages. The control is read once and written once, so
// the work costs what the tree holds instead of one walk of the control per
// item (a wide tree of a few thousand siblings took minutes that way).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TreeControl.h"
#include "site/SiteLinkTreeFile.h"

class CLinkTreeModel {
public:
    using Index = std::uint32_t;
    static constexpr Index kNone = UINT32_MAX;

    struct Node {
        std::string text;
        int image = 0;
        Index parent = kNone; // kNone: the top level
        std::vector<Index> children;
        // The control's item this node was read from (null: a new node),
        // and the parent it had there.
        TreeItemHandle handle = nullptr;
        Index originalParent = kNone;
        int originalImage = -1;
        bool removed = false;
        // Texts compared by number: nodes with equal texts share it.
        std::uint32_t textId = 0;
        // The children are known to stand sorted.
        bool sorted = false;
    };

    // Reads item (with its subtree) from the control, at the top level of
    // the model; returns its node. textOf gives each item's text.
    template <typename TextOf>
    Index ReadSubtree(const ITreeControl& control, TreeItemHandle item, TextOf&& textOf);
    // Reads every item of the control.
    template <typename TextOf> void ReadAll(const ITreeControl& control, TextOf&& textOf);

    // Reads a stream's items under parent (kNone: the top level), in file
    // order. More than maxItems items: nothing more is kept and tooMany is
    // set.
    TreeFileError ReadStream(std::string_view bytes, Index parent, size_t maxItems, bool& tooMany);

    Index Add(Index parent, std::string text, int image);
    std::vector<Index>& ChildrenOf(Index parent)
    {
        return parent == kNone ? m_top : m_nodes[parent].children;
    }
    const std::vector<Index>& ChildrenOf(Index parent) const
    {
        return parent == kNone ? m_top : m_nodes[parent].children;
    }
    Node& At(Index i) { return m_nodes[i]; }
    const Node& At(Index i) const { return m_nodes[i]; }
    size_t Size() const { return m_nodes.size(); }
    Index FirstTop() const { return m_top.empty() ? kNone : m_top.front(); }

    // Sorts the children of parent (kNone: the top level), equal texts
    // keeping their order.
    void SortList(Index parent);
    // SortList for every node from index from on (and the top level when
    // from is 0).
    void SortChildren(Index from = 0);
    // Puts child (in no list) under parent before the first sibling whose
    // text sorts after it.
    void InsertSorted(Index parent, Index child);

    // Below start, for each child in order: every later sibling with the
    // same text and image 2 goes with its subtree.
    void RemoveRepeatedSiblings(Index start);
    // Moves the expansion of every page below start to its shallowest
    // occurrence, pass after pass until a pass moves nothing. False when
    // it stopped because the passes had visited more than maxVisits
    // nodes (the tree is whole, merged only in part).
    bool MergeRepeatedPages(Index start, size_t maxVisits);

    // The order of texts the tree sorts siblings by: ASCII case ignored.
    static int CompareTexts(std::string_view a, std::string_view b);

    // Numbers the texts (equal texts one number) and ranks them in the
    // order siblings sort by, so that the work after compares numbers.
    // Texts added later are not ranked: call it again.
    void NumberTexts();

private:
    bool Before(Index a, Index b) const;
    // One merge pass; true when a subtree moved. visits grows by the nodes
    // walked.
    bool MergePass(Index start, size_t& visits);

    std::vector<Node> m_nodes;
    std::vector<Index> m_top;
    bool m_bTopSorted = false;
    size_t m_nTexts = 0;
    // The sort rank of each text number; empty until NumberTexts.
    std::vector<std::uint32_t> m_rank;
    size_t m_nNumbered = 0; // the nodes there were when NumberTexts ran
};

template <typename TextOf>
CLinkTreeModel::Index CLinkTreeModel::ReadSubtree(const ITreeControl& control, TreeItemHandle item,
                                                  TextOf&& textOf)
{
    const Index root = Add(kNone, textOf(item), control.GetItemImage(item));
    m_nodes[root].handle = item;
    // A work list, so that a deep tree costs no stack.
    std::vector<Index> pending{root};
    while (!pending.empty()) {
        const Index node = pending.back();
        pending.pop_back();
        for (TreeItemHandle child = control.GetFirstChild(m_nodes[node].handle); child;
             child = control.GetNextSibling(child)) {
            const Index added = Add(node, textOf(child), control.GetItemImage(child));
            m_nodes[added].handle = child;
            pending.push_back(added);
        }
    }
    return root;
}

template <typename TextOf> void CLinkTreeModel::ReadAll(const ITreeControl& control, TextOf&& textOf)
{
    for (TreeItemHandle top = control.GetFirstChild(nullptr); top; top = control.GetNextSibling(top))
        ReadSubtree(control, top, textOf);
}
