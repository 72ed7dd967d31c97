// The server's folder tree window: a multi-selection wxTreeCtrl holding
// the CRemoteFolderTree core. It takes the left button itself (the
// toolkit's own multi-selection never runs), keeps Ctrl+A and Delete,
// shows the wait cursor while folders are listed, and posts
// ID_REMOTETREE_SELCHANGED (2245) to its parent after each selection
// change. Derived windows start drags in OnBeginDrag.
#pragma once

#include <wx/treectrl.h>

#include "site/RemoteFolderTree.h"
#include "site/gui/SelectionTreeMouse.h"
#include "site/gui/WxTreeControl.h"

class CRemoteFolderTreeWindow : public wxTreeCtrl, protected IRemoteTreeHost {
public:
    CRemoteFolderTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);
    ~CRemoteFolderTreeWindow() override;

    CRemoteFolderTree& Tree() { return m_core; }
    CWxTreeControl& Control() { return m_control; }
    // The item whose label or icon lies under a client point, or null.
    TreeItemHandle ItemAt(const wxPoint& point) const { return m_mouse.ItemAt(point); }

protected:
    // The left button went down on item and the pointer moved with it held
    // far enough for a drag. True when a drag started.
    virtual bool OnBeginDrag(TreeItemHandle /*item*/, const wxPoint& /*point*/) { return false; }

    // IRemoteTreeHost
    int FolderIcon(bool open) override;
    int FileIcon(const std::string& name) override;
    void BeginWait() override;
    void EndWait() override;
    void SelectionChanged() override;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnExpanding(wxTreeEvent& event);

    CWxTreeControl m_control;
    CRemoteFolderTree m_core;
    CSelectionTreeMouse m_mouse;
    int m_nWait = 0;
};
