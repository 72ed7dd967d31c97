// The main window's docking panels: the Html Tree and the Inventory.
#include "shell/gui/MainFrame.h"

wxWindow* CMainFrame::CreateHtmlTreePanel()
{
    return nullptr;
}

wxWindow* CMainFrame::CreateInventoryPanel()
{
    return nullptr;
}

void CMainFrame::RefreshInventory() {}

void CMainFrame::RebuildHtmlTree() {}

void CMainFrame::SyncTreeSelection(CInputView*) {}

void CMainFrame::BindPanelCommands() {}
