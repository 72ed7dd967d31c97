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
    TreeItemHandle AppendItem(TreeItemHandle parent, const std::string& label)
    {
        return InsertItem(parent, GetLastChild(parent), label);
    }
    // Deletes the item with every item below it.
    virtual void DeleteItem(TreeItemHandle item) = 0;
    virtual void DeleteChildren(TreeItemHandle item) = 0;
    virtual bool ItemExists(TreeItemHandle item) const = 0;

    virtual void SetItemImage(TreeItemHandle item, int image) = 0;
    virtual int GetItemImage(TreeItemHandle item) const = 0;
    virtual void SetItemData(TreeItemHandle item, void* data) = 0;
    virtual void* GetItemData(TreeItemHandle item) const = 0;
    virtual std::string GetItemText(TreeItemHandle item) const = 0;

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
};
