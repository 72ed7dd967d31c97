// File > File Transfers: Upload a File, Download a File and FTP browse.
#include "model/RazoruDoc.h"
#include "shell/AppFileTransferHost.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/VivadovApp.h"
#include "site/FileTransferDlg.h"
#include "site/FileTransferDlgs.h"
#include "util/CommandIds.h"

namespace {

// Returns the host by value, so each handler below keeps its own for the length of one dialog. The
// callback captures nothing and looks the application up when a page is to be opened.
CAppFileTransferHost MakeHost(CRazoruApp& app)
{
    return CAppFileTransferHost(app, [](const std::string& path, bool temporaryCopy) {
        // In a run whose application object is of another type the cast gives null, and the
        // callback opens nothing.
        if (auto* program = dynamic_cast<VivadovApp*>(wxTheApp))
            program->OpenPage(path, temporaryCopy);
    });
}

} // namespace

void CMainFrame::BindTransferCommands()
{
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnUploadFile(); }, WindowIdOf(ID_UPLOAD_FILE));
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnDownloadFile(); }, WindowIdOf(ID_DOWNLOAD_FILE));
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnFileTransfer(); }, WindowIdOf(ID_FTP_BROWSE));
    BindSiteDialogCommands();
}

void CMainFrame::OnUploadFile()
{
    // The active page, when it has a file of its own on this computer.
    std::string pagePath;
    // With no active page, or one that cannot be saved in place, pagePath stays empty and the
    // dialog opens all the same.
    if (CPageDocument* page = ActivePageDocument(); page && page->GetRazoruDoc()->CanSaveInPlace())
        pagePath = page->GetRazoruDoc()->GetPathName();
    // Declared before the dialog, which is handed it, so the host is destroyed after the dialog.
    CAppFileTransferHost host = MakeHost(m_app);
    CUploadFileDlg dialog(host, pagePath);
    dialog.DoModal();
}

void CMainFrame::OnDownloadFile()
{
    CAppFileTransferHost host = MakeHost(m_app);
    CDownloadFileDlg dialog(host);
    dialog.DoModal();
}

void CMainFrame::OnFileTransfer()
{
    CFileTransferDlg dialog(&m_app.Recent(CRazoruApp::RecentListId::FtpAddress));
    dialog.DoModal();
}
