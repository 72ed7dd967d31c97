// File > Web Site: Open Site and Upload Site.
#include "shell/gui/MainFrame.h"
#include "util/CommandIds.h"

void CMainFrame::BindSiteDialogCommands()
{
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnOpenSite(); }, WindowIdOf(ID_OPEN_SITE));
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnUploadSite(); }, WindowIdOf(ID_UPLOAD_SITE));
}

void CMainFrame::OnOpenSite()
{
}

void CMainFrame::OnUploadSite()
{
}
