// A tree control in memory for the panels' tests: items get handles that
// are never reused, and every change is counted.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/TreeControl.h"

// Keeps a tree as a map from handle to Item, where each Item knows its parent and the ordered
// handles of its children, and a separate list holds the top level. Code that walks or changes the
// structure goes through ChildrenOf, which turns a null parent into the top-level list, so roots
// and nested items share one path. InsertItem and DeleteItem keep map, parent link and child list
// in step, and they alone move the change counter; the setters leave it as it is. Reading or
// setting an item by an unknown handle throws std::out_of_range from at().
class CMemoryTreeControl : public ITreeControl {
public:
    struct Item {
        std::string label;
        int image = -1;
        // Stored and handed back as given; deleting the item does not free it.
        void* data = nullptr;
        bool expanded = false;
        bool hasChildren = false;
        bool marked = false;
        bool bold = false;
        int selectedImage = -1;
        TreeItemHandle parent = nullptr;
        std::vector<TreeItemHandle> children;
    };

    bool IsWindow() const override { return m_bWindow; }
    TreeItemHandle InsertItem(TreeItemHandle parent, TreeItemHandle after, const std::string& label) override
    {
        ++m_nChanges;
        // The handle is a counter value cast to the pointer type, so it must not be dereferenced.
        // Counting up before use makes the first handle 1, which keeps null free to mean the top
        // level.
        auto h = reinterpret_cast<TreeItemHandle>(++m_nNext);
        auto& item = m_items[h];
        item = std::make_unique<Item>();
        item->label = label;
        item->parent = parent;
        auto& list = ChildrenOf(parent);
        // A null after puts the item in front of its siblings, otherwise it goes right behind
        // after: with children {1, 2} and after 1, the new item 3 gives {1, 3, 2}. A non-null
        // after must already be a child of parent, since the position found is stepped past.
        auto at = after ? std::find(list.begin(), list.end(), after) + 1 : list.begin();
        list.insert(at, h);
        return h;
    }
    void DeleteItem(TreeItemHandle item) override
    {
        // Deleting null or an item already gone does nothing and is not counted.
        if (!ItemExists(item))
            return;
        ++m_nChanges;
        // Children go first, while the item is still in the map for ChildrenOf to find. Each
        // descendant counts as its own change, so deleting an item with two leaf children adds 3.
        DeleteChildren(item);
        // The parent is read from the Item, so this must come before the map entry is erased.
        auto& list = ChildrenOf(m_items[item]->parent);
        list.erase(std::find(list.begin(), list.end(), item));
        if (m_selection == item)
            m_selection = nullptr;
        m_items.erase(item);
    }
    void DeleteChildren(TreeItemHandle item) override
    {
        // DeleteItem removes the front from this same list, so the list is fetched again on each
        // turn instead of being iterated. A null item empties the whole tree.
        while (!ChildrenOf(item).empty())
            DeleteItem(ChildrenOf(item).front());
    }
    bool ItemExists(TreeItemHandle item) const override { return item && m_items.count(item); }
    void SetItemImage(TreeItemHandle item, int image) override { m_items.at(item)->image = image; }
    int GetItemImage(TreeItemHandle item) const override { return m_items.at(item)->image; }
    void SetItemData(TreeItemHandle item, void* data) override { m_items.at(item)->data = data; }
    void* GetItemData(TreeItemHandle item) const override { return m_items.at(item)->data; }
    std::string GetItemText(TreeItemHandle item) const override { return m_items.at(item)->label; }
    void SetItemText(TreeItemHandle item, const std::string& label) override
    {
        m_items.at(item)->label = label;
    }
    TreeItemHandle GetFirstChild(TreeItemHandle parent) const override
    {
        const auto& list = ChildrenOf(parent);
        return list.empty() ? nullptr : list.front();
    }
    TreeItemHandle GetLastChild(TreeItemHandle parent) const override
    {
        const auto& list = ChildrenOf(parent);
        return list.empty() ? nullptr : list.back();
    }
    TreeItemHandle GetNextSibling(TreeItemHandle item) const override
    {
        const auto& list = ChildrenOf(m_items.at(item)->parent);
        auto it = std::find(list.begin(), list.end(), item);
        // The last sibling has no next one and gives null.
        return it == list.end() || it + 1 == list.end() ? nullptr : *(it + 1);
    }
    TreeItemHandle GetParent(TreeItemHandle item) const override { return m_items.at(item)->parent; }
    bool IsExpanded(TreeItemHandle item) const override { return m_items.at(item)->expanded; }
    void Expand(TreeItemHandle item) override { m_items.at(item)->expanded = true; }
    void Collapse(TreeItemHandle item) override { m_items.at(item)->expanded = false; }
    void SelectItem(TreeItemHandle item) override { m_selection = item; }
    TreeItemHandle GetSelection() const override { return m_selection; }
    void SetItemHasChildren(TreeItemHandle item, bool has) override { m_items.at(item)->hasChildren = has; }
    bool ItemHasChildren(TreeItemHandle item) const override
    {
        const Item& it = *m_items.at(item);
        // The flag lets an item claim children before they are inserted; real children count even
        // when the flag is off.
        return it.hasChildren || !it.children.empty();
    }
    void SetItemSelectedImage(TreeItemHandle item, int image) override
    {
        m_items.at(item)->selectedImage = image;
    }
    void SetItemBold(TreeItemHandle item, bool bold) override { m_items.at(item)->bold = bold; }
    void EnsureVisible(TreeItemHandle item) override { m_visible = item; }
    void SetItemMarked(TreeItemHandle item, bool marked) override { m_items.at(item)->marked = marked; }
    bool IsItemMarked(TreeItemHandle item) const override { return m_items.at(item)->marked; }
    bool IsBold(TreeItemHandle item) const { return m_items.at(item)->bold; }
    // The items marked, in tree order.
    std::vector<TreeItemHandle> Marked(TreeItemHandle parent = nullptr) const
    {
        std::vector<TreeItemHandle> out;
        // An item comes before its descendants, and those before its next sibling: with A(B) and C
        // all marked, the result is A, B, C.
        for (TreeItemHandle h : ChildrenOf(parent)) {
            if (m_items.at(h)->marked)
                out.push_back(h);
            for (TreeItemHandle below : Marked(h))
                out.push_back(below);
        }
        return out;
    }
    // The item last scrolled into view.
    TreeItemHandle m_visible = nullptr;

    // Labels of the children of parent (null: the top level).
    std::vector<std::string> Labels(TreeItemHandle parent) const
    {
        std::vector<std::string> out;
        for (TreeItemHandle h : ChildrenOf(parent))
            out.push_back(m_items.at(h)->label);
        return out;
    }
    // The item of parent's children with the label (the first), or null.
    TreeItemHandle Find(TreeItemHandle parent, const std::string& label) const
    {
        for (TreeItemHandle h : ChildrenOf(parent))
            if (m_items.at(h)->label == label)
                return h;
        return nullptr;
    }
    // The whole tree as "LABEL(child child ...)" lines in order.
    std::string Dump(TreeItemHandle parent = nullptr) const
    {
        std::string out;
        // Roots A, with children B and C, and D give "A(B C) D". A leaf gets no brackets.
        for (TreeItemHandle h : ChildrenOf(parent)) {
            if (!out.empty())
                out += ' ';
            out += m_items.at(h)->label;
            if (!ChildrenOf(h).empty())
                out += "(" + Dump(h) + ")";
        }
        return out;
    }
    // Counts the items of all levels, not just the top one.
    size_t Count() const { return m_items.size(); }

    // Public so that a test can make IsWindow() answer false.
    bool m_bWindow = true;
    int m_nChanges = 0;

private:
    std::vector<TreeItemHandle>& ChildrenOf(TreeItemHandle parent)
    {
        return parent ? m_items.at(parent)->children : m_top;
    }
    const std::vector<TreeItemHandle>& ChildrenOf(TreeItemHandle parent) const
    {
        return parent ? m_items.at(parent)->children : m_top;
    }
    // Owns the Items; the child lists, parent fields and selection hold only handles into it.
    std::map<TreeItemHandle, std::unique_ptr<Item>> m_items;
    std::vector<TreeItemHandle> m_top;
    TreeItemHandle m_selection = nullptr;
    // The last handle given out. Deleting does not lower it, which is what keeps a stale handle
    // from naming a later item.
    std::uintptr_t m_nNext = 0;
};
