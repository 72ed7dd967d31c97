// The site link tree.
#include "site/SiteLinkTree.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/StringTable.h"
#include "site/SiteLinkTreeModel.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/StringIds.h"
#include "util/Utf8.h"

namespace {

// The items of start (or the first top-level item) and its subtree,
// preorder, each with its depth below the top level.
template <typename Visit>
void WalkSubtree(const ITreeControl& tree, TreeItemHandle start, int startDepth, bool laterSiblings,
                 Visit&& visit)
{
    // An explicit stack replaces recursion, so deep trees cost no call depth. The sibling is
    // pushed before the child, so the child comes off first and the order is preorder. Links are
    // read after visit returns, so visit must not delete the item; returning false ends the whole
    // walk.
    std::vector<std::pair<TreeItemHandle, int>> pending;
    if (start)
        pending.emplace_back(start, startDepth);
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        if (!visit(item, depth))
            return;
        // Siblings of start itself only when asked; every child's siblings.
        if (depth > startDepth || laterSiblings)
            if (TreeItemHandle next = tree.GetNextSibling(item))
                pending.emplace_back(next, depth);
        if (TreeItemHandle child = tree.GetFirstChild(item))
            pending.emplace_back(child, depth + 1);
    }
}

} // namespace

CSiteLinkTree::CSiteLinkTree(ITreeControl& tree) : m_tree(tree) {}

std::string CSiteLinkTree::ItemText(const std::string& address, const std::string& name)
{
    if (name.empty())
        return address;
    return "[" + LoadString(IDS_LINK_NAME_WORD) + ": " + name + "] " + address;
}

std::string CSiteLinkTree::DisplayLabel(std::string_view text)
{
    std::string out;
    // Valid UTF-8 runs are copied as they are, and each byte that breaks one is encoded as a
    // character by itself. Stepping to end + 1 passes that byte, so the loop always advances.
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = Utf8ValidPrefixEnd(text, pos);
        out.append(text.substr(pos, end - pos));
        if (end >= text.size())
            break;
        AppendUtf8(out, static_cast<unsigned char>(text[end]));
        pos = end + 1;
    }
    return out;
}

std::string CSiteLinkTree::GetText(TreeItemHandle item) const
{
    // m_texts holds just the items whose label differs from their real text; for the others the
    // label is the text.
    auto it = m_texts.find(item);
    return it != m_texts.end() ? it->second : m_tree.GetItemText(item);
}

std::string CSiteLinkTree::Store() const
{
    return StoreSiteLinkTree(m_tree, [this](TreeItemHandle item) { return GetText(item); });
}

void CSiteLinkTree::DeleteSubtree(TreeItemHandle item)
{
    // A null item means the whole tree.
    if (!item) {
        m_texts.clear();
        m_tree.DeleteChildren(nullptr);
        return;
    }
    // The stored texts go while the items still exist, since the walk follows the tree's links. An
    // entry left behind would give a wrong text if the control used the handle again for a new
    // item.
    if (!m_texts.empty())
        WalkSubtree(m_tree, item, 0, false, [this](TreeItemHandle below, int) {
            m_texts.erase(below);
            return true;
        });
    m_tree.DeleteItem(item);
}

int CSiteLinkTree::CompareTexts(const std::string& a, const std::string& b)
{
    return CLinkTreeModel::CompareTexts(a, b);
}

void CSiteLinkTree::SetImage(TreeItemHandle item, int image)
{
    m_tree.SetItemImage(item, image);
    m_tree.SetItemSelectedImage(item, image);
}

TreeItemHandle CSiteLinkTree::InsertSorted(TreeItemHandle parent, const std::string& text, int image)
{
    // after ends as the last child that does not sort behind text, or null when text belongs
    // first. Equal texts therefore keep their order of insertion. The loop stops at the first
    // greater child, so it relies on the list being sorted already, as it is when items are added
    // through here.
    TreeItemHandle after = nullptr;
    for (TreeItemHandle child = m_tree.GetFirstChild(parent); child; child = m_tree.GetNextSibling(child)) {
        if (CompareTexts(GetText(child), text) > 0)
            break;
        after = child;
    }
    return InsertAfter(parent, after, text, image);
}

TreeItemHandle CSiteLinkTree::InsertAfter(TreeItemHandle parent, TreeItemHandle after,
                                          const std::string& text, int image, bool last)
{
    const std::string label = DisplayLabel(text);
    // With last set, after is ignored and the item goes to the end of the list.
    TreeItemHandle item = last ? m_tree.AppendItem(parent, label) : m_tree.InsertItem(parent, after, label);
    if (!item)
        return nullptr;
    // The original bytes are kept only when DisplayLabel had to change them, so that comparing,
    // searching and storing use the real text and not the shown one.
    if (label != text)
        m_texts[item] = text;
    SetImage(item, image);
    return item;
}

TreeItemHandle CSiteLinkTree::CopySubtree(TreeItemHandle item, TreeItemHandle parent)
{
    // The subtree is read whole first, so that copies landing inside it
    // are never copied again.
    struct Entry {
        std::string text;
        int image;
        // Index into entries of the parent's entry, or kNone for the root of the copy. A parent is
        // always entered before its children, so its copy has been attempted by the time they need
        // it.
        size_t parentIndex;
    };
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<Entry> entries;
    std::vector<std::pair<TreeItemHandle, size_t>> pending{{item, kNone}};
    while (!pending.empty()) {
        const auto [source, parentIndex] = pending.back();
        pending.pop_back();
        entries.push_back({GetText(source), m_tree.GetItemImage(source), parentIndex});
        const size_t index = entries.size() - 1;
        // Children pushed last to first come off the stack in order.
        std::vector<TreeItemHandle> children;
        for (TreeItemHandle child = m_tree.GetFirstChild(source); child; child = m_tree.GetNextSibling(child))
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, index);
    }
    std::vector<TreeItemHandle> copies(entries.size(), nullptr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        TreeItemHandle under = entry.parentIndex == kNone ? parent : copies[entry.parentIndex];
        // When a parent could not be copied, its descendants are skipped; a null under would put
        // them at the top level instead.
        if (entry.parentIndex != kNone && !under)
            continue;
        copies[i] = InsertSorted(under, entry.text, entry.image);
    }
    return copies.empty() ? nullptr : copies.front();
}

void CSiteLinkTree::DeleteAll()
{
    DeleteSubtree(nullptr);
}

bool CSiteLinkTree::FindItemByText(const std::string& text, TreeItemHandle start) const
{
    // The search covers start, its later siblings and everything below them. Texts must match
    // exactly; CompareTexts plays no part. In an empty tree start stays null and the result is
    // false.
    if (!start)
        start = m_tree.GetFirstChild(nullptr);
    bool found = false;
    WalkSubtree(m_tree, start, 0, true, [&](TreeItemHandle item, int) {
        found = GetText(item) == text;
        return !found;
    });
    return found;
}

void CSiteLinkTree::RemoveRepeatedSiblings(TreeItemHandle item)
{
    if (!item)
        item = m_tree.GetFirstChild(nullptr);
    if (!item)
        return;
    // The work is done on a model read from the tree, and Apply then carries the differences back,
    // so unchanged items keep their handles.
    CLinkTreeModel model;
    const auto root = model.ReadSubtree(m_tree, item, [this](TreeItemHandle i) { return GetText(i); });
    model.RemoveRepeatedSiblings(root);
    Apply(model);
}

bool CSiteLinkTree::MergeRepeatedPages()
{
    const TreeItemHandle first = m_tree.GetFirstChild(nullptr);
    if (!first)
        return true;
    CLinkTreeModel model;
    const auto root = model.ReadSubtree(m_tree, first, [this](TreeItemHandle i) { return GetText(i); });
    // False when the visit limit ended the merging early. What was merged up to then is still
    // applied.
    const bool whole = model.MergeRepeatedPages(root, kMaxMergeVisits);
    Apply(model);
    return whole;
}

void CSiteLinkTree::Apply(CLinkTreeModel& model)
{
    using Index = CLinkTreeModel::Index;
    // An item stays where it is when its node kept its parent and that
    // parent stayed too; the others are made anew in their new places, as a
    // copy would be, and the items they came from go.
    std::vector<char> stays(model.Size(), 0);
    // Deletion waits until the new items are in place. An item stays only if its parent stays, and
    // so on up to the top, so deleting one of these with its subtree never takes a kept item
    // along.
    std::vector<TreeItemHandle> gone;
    for (Index i = 0; i < model.Size(); ++i)
        if (model.At(i).removed && model.At(i).handle)
            gone.push_back(model.At(i).handle);
    struct Step {
        Index node;
        size_t position; // in its parent's list
    };
    std::vector<Step> pending;
    const std::vector<Index>& top = model.ChildrenOf(CLinkTreeModel::kNone);
    // Pushed last to first, so nodes come off first to last and parents before children. When a
    // node is placed, its parent and its previous sibling already have their final handles.
    for (size_t i = top.size(); i-- > 0;)
        pending.push_back({top[i], i});
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        CLinkTreeModel::Node& node = model.At(step.node);
        const bool parentStays = node.parent == CLinkTreeModel::kNone || stays[node.parent];
        if (node.handle && node.parent == node.originalParent && parentStays) {
            stays[step.node] = 1;
            if (node.image != node.originalImage)
                SetImage(node.handle, node.image);
        } else {
            if (node.handle)
                gone.push_back(node.handle);
            const std::vector<Index>& siblings = model.ChildrenOf(node.parent);
            const TreeItemHandle parent =
                node.parent == CLinkTreeModel::kNone ? nullptr : model.At(node.parent).handle;
            // The sibling before it in the model gives the place. At position 0 there is none, and
            // null puts the item first.
            const TreeItemHandle after =
                step.position ? model.At(siblings[step.position - 1]).handle : nullptr;
            // The new handle replaces the old one in the node, so that its children and its next
            // sibling attach to the new item.
            node.handle = InsertAfter(parent, after, node.text, node.image);
        }
        for (size_t i = node.children.size(); i-- > 0;)
            pending.push_back({node.children[i], i});
    }
    // The list can hold an item and one of its descendants. Deleting the first removes the second
    // too, hence the check before each deletion.
    for (TreeItemHandle item : gone)
        if (m_tree.ItemExists(item))
            DeleteSubtree(item);
}

void CSiteLinkTree::Build(const CLinkTreeModel& model)
{
    using Index = CLinkTreeModel::Index;
    // Every item appended under its parent, parents first, in order.
    std::vector<std::pair<Index, TreeItemHandle>> pending;
    const std::vector<Index>& top = model.ChildrenOf(CLinkTreeModel::kNone);
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        pending.emplace_back(*it, nullptr);
    while (!pending.empty()) {
        const auto [index, parent] = pending.back();
        pending.pop_back();
        const CLinkTreeModel::Node& node = model.At(index);
        const TreeItemHandle item = InsertAfter(parent, nullptr, node.text, node.image, true);
        // Without an item its children are skipped, as a null parent would list them at the top
        // level.
        if (!item)
            continue;
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            pending.emplace_back(*it, item);
    }
}

int CSiteLinkTree::ChildCount(TreeItemHandle item) const
{
    // Counts direct children only; for a null item, the top-level ones.
    int count = 0;
    for (TreeItemHandle child = m_tree.GetFirstChild(item); child; child = m_tree.GetNextSibling(child))
        ++count;
    return count;
}

int CSiteLinkTree::Depth(TreeItemHandle item) const
{
    // A top-level item has depth 0, and so does null.
    int depth = 0;
    for (TreeItemHandle up = item ? m_tree.GetParent(item) : nullptr; up; up = m_tree.GetParent(up))
        ++depth;
    return depth;
}

TreeFileError CSiteLinkTree::Load(std::string_view bytes, bool replace)
{
    using Index = CLinkTreeModel::Index;
    // Everything is read, sorted and merged in this model. The shown tree is not touched before
    // DeleteAll, so the early returns leave it as it was.
    CLinkTreeModel model;
    if (!replace)
        model.ReadAll(m_tree, [this](TreeItemHandle i) { return GetText(i); });
    // Nodes from this index on come from the stream; the ones below it were in the tree before.
    const auto existing = static_cast<Index>(model.Size());
    const Index under = model.FirstTop();
    const size_t listed = model.ChildrenOf(under).size();
    bool tooMany = false;
    const TreeFileError error = model.ReadStream(bytes, under, kMaxTreeItems, tooMany);
    if (tooMany)
        return TreeFileError::TooManyItems;
    // Nothing was read, so the present tree stays, even when it was to be replaced.
    if (model.Size() == existing)
        return error;
    // Each item read goes before the first sibling that sorts after it:
    // lists read whole are sorted keeping equal texts in order; the items
    // read into a list that held some already are put in one by one.
    model.NumberTexts();
    model.SortChildren(existing);
    if (listed == 0) {
        model.SortList(under);
    } else {
        std::vector<Index>& list = model.ChildrenOf(under);
        // The new items are copied out before the list is cut back. With listed = 2 and a list of
        // a, d, c, b, added is c, b and the list returns to a, d; inserting c and then b gives a,
        // b, c, d when the texts sort in that order.
        const std::vector<Index> added(list.begin() + static_cast<std::ptrdiff_t>(listed), list.end());
        list.resize(listed);
        for (const Index item : added)
            model.InsertSorted(under, item);
    }
    bool whole = true;
    // Repeats are removed and merged only after a complete read. A stream that broke off is shown
    // as far as it was read, sorted but not merged.
    if (error == TreeFileError::None) {
        model.RemoveRepeatedSiblings(model.FirstTop());
        whole = model.MergeRepeatedPages(model.FirstTop(), kMaxMergeVisits);
    }
    DeleteAll();
    Build(model);
    if (error == TreeFileError::None && !whole)
        return TreeFileError::MergedInPart;
    return error;
}

bool CSiteLinkTree::SaveFile(const std::string& path, std::string& message) const
{
    // The error code tests true when it holds an error, so this branch is the failure.
    if (const std::error_code error = WriteFileAtomically(path, Store())) {
        message = "The tree could not be saved to '" + path + "':\n" + error.message();
        return false;
    }
    return true;
}

bool CSiteLinkTree::LoadFile(const std::string& path, std::string& message)
{
    std::string bytes;
    if (const std::error_code error = ReadWholeFile(path, bytes)) {
        message = "'" + path + "' could not be read:\n" + error.message();
        return false;
    }
    // False does not mean that the old tree is still there. An unreadable file and TooManyItems
    // leave it alone, but after Truncated, NotATreeFile or MergedInPart the tree holds what was
    // read, provided that was at least one item.
    switch (Load(bytes, true)) {
    case TreeFileError::None:
        return true;
    case TreeFileError::Truncated:
        message = "'" + path + "' ends early: only part of the tree was read.";
        return false;
    case TreeFileError::NotATreeFile:
        message = "'" + path + "' is not a site tree file: only part of the tree was read.";
        return false;
    case TreeFileError::TooManyItems:
        message = "'" + path + "' holds more than " + std::to_string(kMaxTreeItems) +
                  " items, more than this window shows: it was not loaded.";
        return false;
    case TreeFileError::MergedInPart:
        message = "'" + path +
                  "' holds so many repeated pages that some of them are still listed in full in "
                  "more than one place.";
        return false;
    }
    return false;
}

bool CSiteLinkTree::IsWithin(TreeItemHandle inner, TreeItemHandle outer) const
{
    // An item counts as within itself. A null outer gives false, since the loop ends before null
    // is compared.
    for (TreeItemHandle up = inner; up; up = m_tree.GetParent(up))
        if (up == outer)
            return true;
    return false;
}

bool CSiteLinkTree::Drop(TreeItemHandle item, TreeItemHandle target, TreeItemHandle* moved)
{
    // Cleared first, so each way out with false leaves the caller a null handle.
    if (moved)
        *moved = nullptr;
    if (!m_tree.ItemExists(item) || (target && !m_tree.ItemExists(target)))
        return false;
    // Refuses a drop where the item already is, which includes a top-level item dropped on the top
    // level (both null), and a drop into its own subtree, where deleting the original would take
    // the copy with it.
    if (m_tree.GetParent(item) == target || (target && IsWithin(target, item)))
        return false;
    // The copy is made before the original is deleted, so a failed copy leaves the item in its
    // place. The moved item has a new handle, and handles kept from the old subtree are no longer
    // valid.
    TreeItemHandle copy = CopySubtree(item, target);
    if (!copy)
        return false;
    DeleteSubtree(item);
    if (moved)
        *moved = copy;
    return true;
}

bool CSiteLinkTree::OnDoubleClick(TreeItemHandle item, int x, int y)
{
    // Only a leaf is handled: an item with children gives false and the owner is not told. For a
    // leaf the result is true even when there is no owner.
    if (!item || m_tree.GetFirstChild(item))
        return false;
    if (m_pOwner)
        m_pOwner->OnTreeLeafDoubleClick(x, y);
    return true;
}

void CSiteLinkTree::OnRightDown(int x, int y, unsigned flags)
{
    if (m_pOwner)
        m_pOwner->OnTreeRightDown(x, y, flags);
}
