// File > Web Site: Open Site and Upload Site.
#include "dialogs/RectReport.h"
#include "shell/RazoruApp.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PanelKeys.h"
#include "site/OpenSiteDlg.h"
#include "site/UploadSiteDlg.h"
#include "util/CommandIds.h"

void CMainFrame::BindSiteDialogCommands()
{
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnOpenSite(); }, WindowIdOf(ID_OPEN_SITE));
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnUploadSite(); }, WindowIdOf(ID_UPLOAD_SITE));
    // Window tests find the site panel's items and the Inventory's rows
    // in the file VIVADOV_FRAME_RECTS names.
    ReportControlRectsOnIdle(*this, "VIVADOV_FRAME_RECTS");
}

void CMainFrame::OnOpenSite()
{
    OpenSiteEffects effects;
    effects.setSiteFolder = [this](const std::string& folder) { m_strSiteFolder = folder; };
    effects.setLastFolder = [this](unsigned kind, const std::string& folder) {
        m_app.SetLastFolder(kind, folder);
    };
    effects.showSite = [this] {
        if (!m_pHtmlTreePanel)
            return;
        static_cast<CHtmlTreePanel*>(m_pHtmlTreePanel)->ShowSiteTree();
        PostMenuCommand(m_pHtmlTreePanel, ID_SITE_REPORT);
    };
    COpenSiteDlg dialog(m_strSiteFolder, m_app.Recent(CAppHoldings::RecentListId::LocalSite),
                        std::move(effects));
    dialog.m_pFtpAddresses = &m_app.Recent(CAppHoldings::RecentListId::FtpAddress);
    dialog.m_pSettings = m_app.GetSettingsStore();
    dialog.DoModal();
}

void CMainFrame::OnUploadSite()
{
    // The command is offered only while a site is open.
    if (m_strSiteFolder.empty())
        return;
    CUploadSiteDlg dialog(m_strSiteFolder, &m_app.Recent(CAppHoldings::RecentListId::UploadDir));
    dialog.DoModal();
}
