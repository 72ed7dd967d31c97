// A site link tree held in memory.
#include "site/SiteLinkTreeModel.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "util/AsciiText.h"

// Bytes compare as unsigned, so those above 127 sort after ASCII even where char is signed. A text
// that begins a longer one comes first: "page" before "Page2".
int CLinkTreeModel::CompareTexts(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(ascii::ToUpper(a[i]));
        const auto cb = static_cast<unsigned char>(ascii::ToUpper(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The index is the node's place in m_nodes and stays good, as nodes are not erased. A Node
// reference may not survive the next Add, which can move the vector; hence ChildrenOf is called
// after push_back.
CLinkTreeModel::Index CLinkTreeModel::Add(Index parent, std::string text, int image)
{
    const auto index = static_cast<Index>(m_nodes.size());
    Node node;
    node.text = std::move(text);
    node.image = image;
    node.parent = parent;
    node.originalParent = parent;
    node.originalImage = image;
    m_nodes.push_back(std::move(node));
    ChildrenOf(parent).push_back(index);
    (parent == kNone ? m_bTopSorted : m_nodes[parent].sorted) = false;
    return index;
}

TreeFileError CLinkTreeModel::ReadStream(std::string_view bytes, Index parent, size_t maxItems, bool& tooMany)
{
    tooMany = false;
    size_t added = 0;
    // The stream's parents are handles: a node's index plus one.
    const auto handleOf = [](Index index) {
        // Plus one because index 0 would become a null handle, which the reader takes for the top
        // level or a dropped item.
        return reinterpret_cast<TreeItemHandle>(std::uintptr_t(index) + 1);
    };
    return ReadSiteLinkTree(
        bytes, parent == kNone ? nullptr : handleOf(parent),
        [&](TreeItemHandle under, const std::string& text, int image) -> TreeItemHandle {
            // The limit counts this call's items, not nodes already held. Refusing an item does
            // not stop the reader, so the result can be None with tooMany set; the caller has to
            // look at both.
            if (added >= maxItems) {
                tooMany = true;
                return nullptr;
            }
            ++added;
            const Index at = under ? static_cast<Index>(reinterpret_cast<std::uintptr_t>(under) - 1) : kNone;
            return handleOf(Add(at, text, image));
        });
}

bool CLinkTreeModel::Before(Index a, Index b) const
{
    const Node& x = m_nodes[a];
    const Node& y = m_nodes[b];
    // Ranks hold only while no node was added since NumberTexts; otherwise the texts themselves
    // are compared, which gives the same order. A text changed through At needs NumberTexts run
    // again.
    if (m_rank.size() == m_nTexts && x.textId < m_nTexts && y.textId < m_nTexts &&
        m_nodes.size() == m_nNumbered)
        return m_rank[x.textId] < m_rank[y.textId];
    return CompareTexts(x.text, y.text) < 0;
}

void CLinkTreeModel::SortList(Index parent)
{
    bool& sorted = parent == kNone ? m_bTopSorted : m_nodes[parent].sorted;
    if (sorted)
        return;
    std::vector<Index>& list = ChildrenOf(parent);
    std::stable_sort(list.begin(), list.end(), [this](Index a, Index b) { return Before(a, b); });
    sorted = true;
}

void CLinkTreeModel::SortChildren(Index from)
{
    if (from == 0)
        SortList(kNone);
    for (auto i = static_cast<Index>(from); i < m_nodes.size(); ++i)
        SortList(i);
}

void CLinkTreeModel::InsertSorted(Index parent, Index child)
{
    std::vector<Index>& list = ChildrenOf(parent);
    // The child lands after siblings that compare equal, and a sorted list stays sorted, so the
    // sorted flag needs no change.
    const auto at =
        std::find_if(list.begin(), list.end(), [&](Index sibling) { return Before(child, sibling); });
    list.insert(at, child);
    m_nodes[child].parent = parent;
}

void CLinkTreeModel::NumberTexts()
{
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(m_nodes.size());
    std::vector<std::string_view> texts;
    for (Node& node : m_nodes) {
        // Equal here means byte for byte: "Home" and "home" get two numbers and are merged
        // separately, though they sort as one. The keys are views into the nodes, so m_nodes must
        // not grow while they are in use.
        const auto [at, added] = ids.try_emplace(node.text, static_cast<std::uint32_t>(ids.size()));
        if (added)
            texts.push_back(node.text);
        node.textId = at->second;
    }
    m_nTexts = ids.size();
    // Texts that compare equal (they differ in case only) share a rank.
    std::vector<std::uint32_t> order(m_nTexts);
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return CompareTexts(texts[a], texts[b]) < 0; });
    m_rank.assign(m_nTexts, 0);
    // Texts b, A, a have numbers 0, 1, 2; A and a get rank 0 and b gets rank 1.
    for (size_t i = 1; i < order.size(); ++i)
        m_rank[order[i]] =
            m_rank[order[i - 1]] + (CompareTexts(texts[order[i - 1]], texts[order[i]]) < 0 ? 1 : 0);
    m_nNumbered = m_nodes.size();
}

void CLinkTreeModel::RemoveRepeatedSiblings(Index start)
{
    if (start == kNone)
        return;
    if (m_nNumbered != m_nodes.size())
        NumberTexts();
    std::vector<char> seen(m_nTexts, 0);
    std::vector<Index> pending{start};
    while (!pending.empty()) {
        const Index node = pending.back();
        pending.pop_back();
        std::vector<Index>& children = m_nodes[node].children;
        std::vector<Index> kept;
        kept.reserve(children.size());
        for (const Index child : children) {
            Node& c = m_nodes[child];
            // With images 2, 0, 2 on one text the first two stay and the third goes. Only the top
            // of a dropped subtree is flagged; the nodes below it keep removed false.
            if (seen[c.textId] && c.image == 2) {
                c.removed = true;
                continue;
            }
            seen[c.textId] = 1;
            kept.push_back(child);
        }
        // Clears just the marks this list set, so one array serves every list without a full
        // reset.
        for (const Index child : kept)
            seen[m_nodes[child].textId] = 0;
        children = std::move(kept);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

bool CLinkTreeModel::MergePass(Index start, size_t& visits)
{
    // Only depths under 10000 can count as shallowest; a text found only deeper keeps kNone and is
    // skipped below.
    constexpr int kNoDepth = 10000;
    std::vector<Index> shallowest(m_nTexts, kNone);
    std::vector<int> best(m_nTexts, kNoDepth);
    std::vector<Index> full(m_nTexts, kNone);
    std::vector<char> met(m_nTexts, 0);
    std::vector<std::uint32_t> order;
    // Depth first, a node before its children, children in order.
    std::vector<std::pair<Index, int>> pending{{start, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        ++visits;
        const Node& n = m_nodes[node];
        const std::uint32_t t = n.textId;
        if (!met[t]) {
            met[t] = 1;
            order.push_back(t);
        }
        // Of equal depths the first met wins.
        if (depth < best[t]) {
            best[t] = depth;
            shallowest[t] = node;
        }
        // The last occurrence that is not a repeat is the full one.
        if (n.image != 2)
            full[t] = node;
        // Pushed in reverse so that the first child is popped first; the choice among equal depths
        // relies on it.
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
            pending.emplace_back(*it, depth + 1);
    }
    for (const std::uint32_t t : order) {
        const Index s = shallowest[t];
        const Index f = full[t];
        if (s == kNone || f == kNone || s == f)
            continue;
        // The shallowest occurrence takes over the image and the full one becomes a repeat. With
        // no children to move, no depth changes and the pass goes on to the next text.
        m_nodes[s].image = m_nodes[f].image;
        m_nodes[f].image = 2;
        if (m_nodes[f].children.empty())
            continue;
        // The full occurrence's children move under the shallowest, each
        // in sorted order, and so do their own children below them.
        std::vector<Index> moved = std::move(m_nodes[f].children);
        m_nodes[f].children.clear();
        for (const Index child : moved) {
            std::vector<Index> below{child};
            while (!below.empty()) {
                const Index b = below.back();
                below.pop_back();
                SortList(b);
                below.insert(below.end(), m_nodes[b].children.begin(), m_nodes[b].children.end());
            }
            // s cannot lie below f, because its depth is no greater, so the move cannot hang a
            // subtree under itself.
            InsertSorted(s, child);
        }
        // The depths gathered above are stale once a subtree has moved, so the next pass walks
        // again.
        return true;
    }
    return false;
}

bool CLinkTreeModel::MergeRepeatedPages(Index start, size_t maxVisits)
{
    if (start == kNone)
        return true;
    if (m_nNumbered != m_nodes.size())
        NumberTexts();
    size_t visits = 0;
    // The limit is tested only after a pass that moved something. With 100 nodes and maxVisits
    // 250, three such passes reach 300 visits and the answer is false.
    while (MergePass(start, visits))
        if (visits > maxVisits)
            return false;
    return true;
}
