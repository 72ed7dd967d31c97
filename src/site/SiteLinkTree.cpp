// The site link tree.
#include "site/SiteLinkTree.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/StringTable.h"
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
    auto it = m_texts.find(item);
    return it != m_texts.end() ? it->second : m_tree.GetItemText(item);
}

std::string CSiteLinkTree::Store() const
{
    return StoreSiteLinkTree(m_tree, [this](TreeItemHandle item) { return GetText(item); });
}

void CSiteLinkTree::DeleteSubtree(TreeItemHandle item)
{
    if (!item) {
        m_texts.clear();
        while (TreeItemHandle top = m_tree.GetFirstChild(nullptr))
            m_tree.DeleteItem(top);
        return;
    }
    if (!m_texts.empty())
        WalkSubtree(m_tree, item, 0, false, [this](TreeItemHandle below, int) {
            m_texts.erase(below);
            return true;
        });
    m_tree.DeleteItem(item);
}

int CSiteLinkTree::CompareTexts(const std::string& a, const std::string& b)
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

void CSiteLinkTree::SetImage(TreeItemHandle item, int image)
{
    m_tree.SetItemImage(item, image);
    m_tree.SetItemSelectedImage(item, image);
}

TreeItemHandle CSiteLinkTree::InsertSorted(TreeItemHandle parent, const std::string& text, int image)
{
    TreeItemHandle after = nullptr;
    for (TreeItemHandle child = m_tree.GetFirstChild(parent); child; child = m_tree.GetNextSibling(child)) {
        if (CompareTexts(GetText(child), text) > 0)
            break;
        after = child;
    }
    const std::string label = DisplayLabel(text);
    TreeItemHandle item = m_tree.InsertItem(parent, after, label);
    if (!item)
        return nullptr;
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
    std::vector<TreeItemHandle> pending{item};
    while (!pending.empty()) {
        const TreeItemHandle parent = pending.back();
        pending.pop_back();
        std::vector<TreeItemHandle> children;
        for (TreeItemHandle child = m_tree.GetFirstChild(parent); child;
             child = m_tree.GetNextSibling(child)) {
            const std::string text = GetText(child);
            for (TreeItemHandle later = m_tree.GetNextSibling(child); later;) {
                const TreeItemHandle next = m_tree.GetNextSibling(later);
                if (m_tree.GetItemImage(later) == kListedElsewhere && GetText(later) == text)
                    DeleteSubtree(later);
                later = next;
            }
            children.push_back(child);
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    }
}

bool CSiteLinkTree::MergePass()
{
    struct Occurrence {
        TreeItemHandle item;
        int depth;
    };
    // The index: the items of each text, texts in the order first met.
    std::vector<std::vector<Occurrence>> records;
    std::unordered_map<std::string, size_t> byText;
    const TreeItemHandle first = m_tree.GetFirstChild(nullptr);
    WalkSubtree(m_tree, first, 0, false, [&](TreeItemHandle item, int depth) {
        auto [at, added] = byText.try_emplace(GetText(item), records.size());
        if (added)
            records.emplace_back();
        records[at->second].push_back({item, depth});
        return true;
    });
    for (const auto& occurrences : records) {
        TreeItemHandle shallowest = nullptr;
        int best = 10000;
        TreeItemHandle full = nullptr;
        for (const Occurrence& occurrence : occurrences) {
            if (occurrence.depth < best) {
                best = occurrence.depth;
                shallowest = occurrence.item;
            }
            if (m_tree.GetItemImage(occurrence.item) != kListedElsewhere)
                full = occurrence.item;
        }
        if (!full || !shallowest || full == shallowest)
            continue;
        SetImage(shallowest, m_tree.GetItemImage(full));
        SetImage(full, kListedElsewhere);
        if (!m_tree.GetFirstChild(full))
            continue;
        std::vector<TreeItemHandle> children;
        for (TreeItemHandle child = m_tree.GetFirstChild(full); child; child = m_tree.GetNextSibling(child))
            children.push_back(child);
        for (TreeItemHandle child : children)
            CopySubtree(child, shallowest);
        for (TreeItemHandle child : children)
            DeleteSubtree(child);
        return true;
    }
    return false;
}

void CSiteLinkTree::MergeRepeatedPages()
{
    while (MergePass()) {
    }
}

int CSiteLinkTree::ChildCount(TreeItemHandle item) const
{
    int count = 0;
    for (TreeItemHandle child = m_tree.GetFirstChild(item); child; child = m_tree.GetNextSibling(child))
        ++count;
    return count;
}

int CSiteLinkTree::Depth(TreeItemHandle item) const
{
    int depth = 0;
    for (TreeItemHandle up = item ? m_tree.GetParent(item) : nullptr; up; up = m_tree.GetParent(up))
        ++depth;
    return depth;
}

TreeFileError CSiteLinkTree::Load(std::string_view bytes)
{
    const TreeItemHandle under = m_tree.GetFirstChild(nullptr);
    const TreeFileError error =
        ReadSiteLinkTree(bytes, under, [this](TreeItemHandle parent, const std::string& text, int image) {
            return InsertSorted(parent, text, image);
        });
    if (error == TreeFileError::None) {
        RemoveRepeatedSiblings();
        MergeRepeatedPages();
    }
    return error;
}

bool CSiteLinkTree::SaveFile(const std::string& path, std::string& message) const
{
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
    DeleteAll();
    switch (Load(bytes)) {
    case TreeFileError::None:
        return true;
    case TreeFileError::Truncated:
        message = "'" + path + "' ends early: only part of the tree was read.";
        return false;
    case TreeFileError::NotATreeFile:
        message = "'" + path + "' is not a site tree file: only part of the tree was read.";
        return false;
    }
    return false;
}

bool CSiteLinkTree::IsWithin(TreeItemHandle inner, TreeItemHandle outer) const
{
    for (TreeItemHandle up = inner; up; up = m_tree.GetParent(up))
        if (up == outer)
            return true;
    return false;
}

bool CSiteLinkTree::Drop(TreeItemHandle item, TreeItemHandle target, TreeItemHandle* moved)
{
    if (moved)
        *moved = nullptr;
    if (!m_tree.ItemExists(item) || (target && !m_tree.ItemExists(target)))
        return false;
    if (m_tree.GetParent(item) == target || (target && IsWithin(target, item)))
        return false;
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
