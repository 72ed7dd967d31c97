// The panels' tree control interface over a wxTreeCtrl, and the image list
// of the Html tree's item icons (small drawings of our own, one per icon
// index of the tag table).
#pragma once

#include <cstdint>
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
    void DeleteItem(TreeItemHandle item) override;
    void DeleteChildren(TreeItemHandle item) override;
    bool ItemExists(TreeItemHandle item) const override;
    void SetItemImage(TreeItemHandle item, int image) override;
    int GetItemImage(TreeItemHandle item) const override;
    void SetItemData(TreeItemHandle item, void* data) override;
    void* GetItemData(TreeItemHandle item) const override;
    std::string GetItemText(TreeItemHandle item) const override;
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

    wxTreeCtrl* m_pCtrl;
    std::unordered_map<TreeItemHandle, wxTreeItemId> m_items;
    std::uintptr_t m_nNext = 0;
    std::shared_ptr<CWxTreeControl*> m_pAlive;
};
