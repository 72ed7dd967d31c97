// The Site Link Structure window's reach into the application.
#include "shell/gui/SiteLinkTreeHost.h"

#include <wx/filedlg.h>
#include <wx/weakref.h>

#include "shell/AppFileTransferHost.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/RemoteAccessDlg.h"
#include "shell/gui/VivadovApp.h"
#include "site/RemoteConnection.h"
#include "site/gui/SiteLinkTreeWindow.h"

namespace {

// Gives the Site Link Structure window access to the application object. The lists and the
// selected index are handed out by reference, so what the window changes is the application's own
// state. The host keeps a plain reference to the application and must not be used after it is
// gone.
class CAppSiteLinkTreeHost : public ISiteLinkTreeHost {
public:
    // The transfer host opens pages through this callback; when the running application is not a
    // VivadovApp, the request does nothing.
    explicit CAppSiteLinkTreeHost(CRazoruApp& app)
        : m_app(app), m_transfers(app, [](const std::string& path, bool temporaryCopy) {
              if (auto* program = dynamic_cast<VivadovApp*>(wxTheApp))
                  program->OpenPage(path, temporaryCopy);
          })
    {
    }
    RecentStringList& LinkedAddresses() override
    {
        return m_app.Recent(CAppHoldings::RecentListId::Linked).entries;
    }
    int& LinkedIndex() override { return m_app.m_nLinkedSel; }
    RecentList& LocalDirs() override { return m_app.Recent(CAppHoldings::RecentListId::LocalDir); }
    RecentList& UploadDirs() override { return m_app.Recent(CAppHoldings::RecentListId::UploadDir); }
    FileUploader Uploader() override
    {
        // The uploader captures the application pointer and not this host, so it stays usable
        // after the host is replaced, as long as the application lives.
        CRazoruApp* app = &m_app;
        return [app](const std::string& local, const std::string& remote, std::string& user,
                     std::string& password) {
            return app->UploadPageWithFiles(local, remote, user, password, false, false);
        };
    }
    void SetFtpCredentials(const std::string& user, const std::string& password) override
    {
        m_app.m_strRemoteUser = user;
        m_app.m_strRemotePassword = password;
    }
    std::unique_ptr<IRemoteStatus> MakeStatusWindow() override
    {
        // Over the Site Link Structure window, which would hide it from
        // the user, with its progress and its Stop.
        if (m_pWindow)
            return std::make_unique<CRemoteAccessWindow>(m_pWindow.get());
        // Reached while no window is attached: before ShowSiteLinkTreeDlg sets m_pWindow, or after
        // the window is destroyed. The result is null when no hook is installed.
        return m_app.m_MakeRemoteStatusHook ? m_app.m_MakeRemoteStatusHook() : nullptr;
    }
    // The window this host serves.
    wxWeakRef<wxWindow> m_pWindow;
    bool FetchRemoteFile(const std::string& address, std::string& localCopy) override
    {
        return m_transfers.FetchRemoteFile(address, localCopy);
    }
    void OpenPage(const std::string& path) override { m_transfers.OpenPage(path, false); }
    void OpenInBrowser(const std::string& address) override { m_transfers.OpenInDefaultBrowser(address); }
    bool ChooseFile(bool save, const std::string& filter, const std::string& defaultExtension,
                    std::string& path) override
    {
        // The toolkit's filter has no closing "||".
        std::string wildcards = filter;
        // "Pages|*.htm||" becomes "Pages|*.htm"; an empty filter stays empty.
        while (!wildcards.empty() && wildcards.back() == '|')
            wildcards.pop_back();
        wxFileDialog dialog(wxTheApp->GetTopWindow(), save ? "Save As" : "Open", wxString(), wxString(),
                            wxString::FromUTF8(wildcards),
                            save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        (void)defaultExtension;
        // On cancel the caller's path is left untouched.
        if (dialog.ShowModal() != wxID_OK)
            return false;
        path = dialog.GetPath().utf8_string();
        return true;
    }

private:
    CRazoruApp& m_app;
    CAppFileTransferHost m_transfers;
};

} // namespace

CSiteLinkTreeWindow* ShowSiteLinkTreeDlg()
{
    // The weak reference turns null when the window is destroyed, so the next call builds a new
    // window and a new host.
    static wxWeakRef<CSiteLinkTreeWindow> window;
    static std::unique_ptr<CAppSiteLinkTreeHost> host;
    if (!window) {
        if (!g_pMainFrame || !theApp)
            return nullptr;
        // The host is made before the window, which takes it by reference. Assigning here destroys
        // the previous host, whose window is already gone.
        host = std::make_unique<CAppSiteLinkTreeHost>(*theApp);
        window = new CSiteLinkTreeWindow(g_pMainFrame, *host);
        // The window can be attached only once it exists; a status window requested during its
        // construction would come from the application's hook instead.
        host->m_pWindow = window.get();
        window->CentreOnParent();
    }
    window->Show();
    window->Raise();
    return window;
}
