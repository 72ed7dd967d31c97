// The panels' tree control interface over a wxTreeCtrl, and the image list
// of the Html tree's item icons (small drawings of our own, one per icon
// index of the tag table).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "platform/TreeControl.h"

class CWxTreeControl : public ITreeControl {
public:
    // Works on ctrl (made with a hidden root: the top level is its
    // children); the control may be destroyed before this object.
    explicit CWxTreeControl(wxTreeCtrl* ctrl);
    ~CWxTreeControl() override;

    bool IsWindow() const override { return m_pCtrl != nullptr; }
    TreeItemHandle InsertItem(TreeItemHandle parent, TreeItemHandle after, const std::string& label) override;
    TreeItemHandle AppendItem(TreeItemHandle parent, const std::string& label) override;
    void DeleteItem(TreeItemHandle item) override;
    void DeleteChildren(TreeItemHandle item) override;
    bool ItemExists(TreeItemHandle item) const override;
    void SetItemImage(TreeItemHandle item, int image) override;
    int GetItemImage(TreeItemHandle item) const override;
    void SetItemData(TreeItemHandle item, void* data) override;
    void* GetItemData(TreeItemHandle item) const override;
    std::string GetItemText(TreeItemHandle item) const override;
    void SetItemText(TreeItemHandle item, const std::string& label) override;
    TreeItemHandle GetFirstChild(TreeItemHandle parent) const override;
    TreeItemHandle GetLastChild(TreeItemHandle parent) const override;
    TreeItemHandle GetNextSibling(TreeItemHandle item) const override;
    TreeItemHandle GetParent(TreeItemHandle item) const override;
    bool IsExpanded(TreeItemHandle item) const override;
    void Expand(TreeItemHandle item) override;
    void Collapse(TreeItemHandle item) override;
    void SelectItem(TreeItemHandle item) override;
    TreeItemHandle GetSelection() const override;
    void Refresh() override;
    void SetItemHasChildren(TreeItemHandle item, bool has) override;
    bool ItemHasChildren(TreeItemHandle item) const override;
    void SetItemSelectedImage(TreeItemHandle item, int image) override;
    void SetItemBold(TreeItemHandle item, bool bold) override;
    void EnsureVisible(TreeItemHandle item) override;
    // In a wxTR_MULTIPLE control the highlight of an item is its mark, and
    // the caret is the control's focused item: SelectItem moves the caret
    // alone (marks stay, no handler is called) and setting a mark leaves the
    // caret where it is. The toolkit's selection events these calls cause
    // never reach the caret handler.
    void SetItemMarked(TreeItemHandle item, bool marked) override;
    bool IsItemMarked(TreeItemHandle item) const override;
    // Called when the control itself moves the caret (the keyboard), with
    // the new caret item (null: none). Not called for SelectItem or marks.
    void OnCaretMoved(std::function<void(TreeItemHandle)> handler);

    // The handle of a control item (null for none or the hidden root), and
    // the control item of a handle.
    TreeItemHandle HandleOf(const wxTreeItemId& id) const;
    wxTreeItemId IdOf(TreeItemHandle item) const;

    // The Html tree's icons: one 16-pixel drawing per icon index.
    static wxImageList* MakeHtmlTreeImages();

private:
    class ItemData;
    wxTreeItemId ParentId(TreeItemHandle parent) const;
    // Lets go of the control and its items.
    void Detach();
    bool IsMultiple() const;
    // Makes id the control's focused item keeping every highlight.
    void MoveFocus(const wxTreeItemId& id);
    // A new item under parent: after every child with last, else right
    // after `after` (null: in first place).
    TreeItemHandle AddItem(TreeItemHandle parent, TreeItemHandle after, const std::string& label, bool last);

    // The toolkit finds an item's next sibling by searching its parent's
    // children from the first: a walk over a wide level keeps its place
    // here instead, one per parent, forgotten whenever items come or go.
    struct SiblingWalk {
        wxTreeItemId current;
        wxTreeItemIdValue cookie = nullptr;
        size_t count = 0; // the parent's children when the walk was made
    };
    mutable std::unordered_map<void*, SiblingWalk> m_walks;

    wxTreeCtrl* m_pCtrl;
    std::unordered_map<TreeItemHandle, wxTreeItemId> m_items;
    std::uintptr_t m_nNext = 0;
    std::shared_ptr<CWxTreeControl*> m_pAlive;
    // Above zero while this object changes highlights or the focused item:
    // the toolkit's selection events of that time are ours.
    int m_nQuiet = 0;
    std::function<void(TreeItemHandle)> m_onCaretMoved;
};
