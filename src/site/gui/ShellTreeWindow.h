// The local folder tree's window: a multi-selection wxTreeCtrl holding the
// CShellTree core. It takes the left and right button itself (the
// toolkit's own multi-selection never runs), keeps Ctrl+A and Delete,
// shows the tree's menu, the wait cursor while folders are read, and
// posts ID_SHELLTREE_SELCHANGED (2023) to its parent after each selection
// change. Derived windows start drags in OnBeginDrag.
#pragma once

#include <wx/treectrl.h>

#include "site/ShellTree.h"
#include "site/gui/SelectionTreeMouse.h"
#include "site/gui/WxTreeControl.h"

class CShellTreeWindow : public wxTreeCtrl, protected IShellTreeHost {
public:
    CShellTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize,
                     CShellNamespace places = CShellNamespace(ShellPlaces::FromEnvironment()));
    ~CShellTreeWindow() override;

    // Fills the tree (see CShellTree::Populate).
    void Populate(int filter, const std::string& startPath);

    CShellTree& Tree() { return m_core; }
    CWxTreeControl& Control() { return m_control; }
    // The item whose label or icon lies under a client point, or null.
    TreeItemHandle ItemAt(const wxPoint& point) const { return m_mouse.ItemAt(point); }

protected:
    // The left button went down on item and the pointer moved with it held
    // far enough for a drag. True when a drag started: the press then
    // does not move the caret. The selection list is open to the drag
    // through Tree().Selection().List().
    virtual bool OnBeginDrag(TreeItemHandle /*item*/, const wxPoint& /*point*/) { return false; }

    // IShellTreeHost
    int IconOf(const ShellItem& item, bool open) override;
    void BeginWait() override;
    void EndWait() override;
    void SelectionChanged() override;

private:
    void OnRightDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnExpanding(wxTreeEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    void OnMenuCommand(wxCommandEvent& event);

    CWxTreeControl m_control;
    CShellTree m_core;
    // The left button, as in every multi-selection tree.
    CSelectionTreeMouse m_mouse;
    int m_nWait = 0;
};
