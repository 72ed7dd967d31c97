// The Site tab's window side: the site tree control's events (opening
// folders, double-click and Enter, label editing, the right-click menu,
// drags into the page, Delete and F5) handed to the core, and the site
// commands the panel receives.
#pragma once

#include <functional>
#include <memory>

#include <wx/dataobj.h>
#include <wx/treectrl.h>

#include "site/SiteFileTree.h"

class CWxTreeControl;

class CSiteFileTreeWindow {
public:
    // ctrl shows tree; host is the panel that receives the posted site
    // commands.
    CSiteFileTreeWindow(wxTreeCtrl* ctrl, CWxTreeControl& tree, wxWindow* host);

    CSiteFileTree& Core() { return m_core; }
    // The window that owns the right-click menu (its commands go there).
    std::function<wxWindow*()> m_menuOwner;
    // The Site tab is the one shown.
    std::function<bool()> m_siteTabShown;

    // Runs a site command (under the wait cursor where it scans); false
    // for one the tree does not run.
    bool RunCommand(int command);
    // What dragging item into the page offers ("RUD_FORMAT" with the HTML
    // of a link or picture), or null for an item that starts no drag.
    std::unique_ptr<wxDataObjectComposite> DragData(TreeItemHandle item);

private:
    void OnMenu(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnKey(wxTreeEvent& event);

    wxTreeCtrl* m_pCtrl;
    CWxTreeControl& m_tree;
    wxWindow* m_pHost;
    CSiteFileTree m_core;
};
