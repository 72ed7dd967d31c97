// A tree control as the panels fill it. Items are opaque handles (null:
// none) that are never reused while the control lives, so a handle kept
// after its item went is told from a live one by ItemExists. The top level
// may hold several items.
#pragma once

#include <string>

using TreeItemHandle = void*;

class ITreeControl {
public:
    virtual ~ITreeControl() = default;
    // The control's window still exists.
    virtual bool IsWindow() const { return true; }
    // A new item under parent (null: the top level) right after `after`
    // (null: in first place).
    virtual TreeItemHandle InsertItem(TreeItemHandle parent, TreeItemHandle after, const std::string& label) = 0;
    // A new item after every child of parent.
    virtual TreeItemHandle AppendItem(TreeItemHandle parent, const std::string& label)
    {
        return InsertItem(parent, GetLastChild(parent), label);
    }
    // Deletes the item with every item below it.
    virtual void DeleteItem(TreeItemHandle item) = 0;
    // Deletes the children of item (null: every item).
    virtual void DeleteChildren(TreeItemHandle item) = 0;
    virtual bool ItemExists(TreeItemHandle item) const = 0;

    virtual void SetItemImage(TreeItemHandle item, int image) = 0;
    virtual int GetItemImage(TreeItemHandle item) const = 0;
    virtual void SetItemData(TreeItemHandle item, void* data) = 0;
    virtual void* GetItemData(TreeItemHandle item) const = 0;
    virtual std::string GetItemText(TreeItemHandle item) const = 0;
    virtual void SetItemText(TreeItemHandle item, const std::string& label) = 0;

    // Children of parent (null: the top level) in order.
    virtual TreeItemHandle GetFirstChild(TreeItemHandle parent) const = 0;
    virtual TreeItemHandle GetLastChild(TreeItemHandle parent) const = 0;
    virtual TreeItemHandle GetNextSibling(TreeItemHandle item) const = 0;
    // Null for a top-level item.
    virtual TreeItemHandle GetParent(TreeItemHandle item) const = 0;

    virtual bool IsExpanded(TreeItemHandle item) const = 0;
    virtual void Expand(TreeItemHandle item) = 0;
    virtual void Collapse(TreeItemHandle item) = 0;
    // Null clears the selection.
    virtual void SelectItem(TreeItemHandle item) = 0;
    virtual TreeItemHandle GetSelection() const = 0;
    // Repaints the control.
    virtual void Refresh() {}

    // The previous sibling (null: none).
    virtual TreeItemHandle GetPrevSibling(TreeItemHandle item) const
    {
        TreeItemHandle before = nullptr;
        for (TreeItemHandle child = GetFirstChild(GetParent(item)); child && child != item;
             child = GetNextSibling(child))
            before = child;
        return before;
    }
    // The has-children mark: the expand button shows before the children
    // are read, and goes when a reading finds none.
    virtual void SetItemHasChildren(TreeItemHandle, bool) {}
    virtual bool ItemHasChildren(TreeItemHandle item) const { return GetFirstChild(item) != nullptr; }
    // The image shown while the item is the caret (an open folder).
    virtual void SetItemSelectedImage(TreeItemHandle, int) {}
    virtual void SetItemBold(TreeItemHandle, bool) {}
    // Scrolls the item into view, opening its parents.
    virtual void EnsureVisible(TreeItemHandle) {}
    // A multi-selection tree highlights several items: an item's mark is
    // its highlight, apart from the caret (SelectItem, GetSelection). Setting
    // a mark sends no selection change.
    virtual void SetItemMarked(TreeItemHandle, bool) {}
    virtual bool IsItemMarked(TreeItemHandle) const { return false; }
};
