// The main window's own commands (help, site, windows) and the Preview bar.
#include <wx/menu.h>

#include "shell/gui/MainFrame.h"

wxAuiToolBar* CMainFrame::RebuildPreviewBar()
{
    return nullptr;
}

void CMainFrame::UpdateActiveDocument() {}

void CMainFrame::AppendSiteMenu(wxMenu*) {}

void CMainFrame::AppendToolsItems(wxMenu*) {}

wxMenu* CMainFrame::BuildWindowMenu()
{
    return new wxMenu;
}

wxMenu* CMainFrame::BuildHelpMenu()
{
    return new wxMenu;
}

void CMainFrame::BindFrameCommands() {}
