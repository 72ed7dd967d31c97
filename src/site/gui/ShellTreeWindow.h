// The local folder tree's window: a multi-selection tree window holding
// the CShellTree core. It keeps Ctrl+A and Delete, shows the tree's menu
// on a right press, the wait cursor while folders are read, and posts
// ID_SHELLTREE_SELCHANGED (2023) to its parent after each selection
// change. Derived windows start drags in OnBeginDrag; the selection list
// is open to the drag through Tree().Selection().List().
#pragma once

#include "site/ShellTree.h"
#include "site/gui/SelectionTreeWindow.h"

class CShellTreeWindow : public CSelectionTreeWindow, protected IShellTreeHost {
public:
    CShellTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize,
                     CShellNamespace places = CShellNamespace(ShellPlaces::FromEnvironment()));

    // Fills the tree (see CShellTree::Populate).
    void Populate(int filter, const std::string& startPath);

    CShellTree& Tree() { return m_core; }

protected:
    bool OnTreeKey(TreeKey key, bool ctrl, bool shift) override;
    void OnItemExpanding(TreeItemHandle item) override { m_core.OnItemExpanding(item); }

    // IShellTreeHost
    int IconOf(const ShellItem& item, bool open) override;
    void BeginWait() override { BeginWaitCursor(); }
    void EndWait() override { EndWaitCursor(); }
    void SelectionChanged() override { NotifySelectionChanged(); }

private:
    void OnRightDown(wxMouseEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    void OnMenuCommand(wxCommandEvent& event);

    CShellTree m_core;
};
