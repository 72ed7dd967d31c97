// The wx application of the vivadov program: owner of the core application
// object, the document manager and the single-instance link; it runs the
// start-up sequence and the application's commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>

#include "platform/gui/WxClipboard.h"
#include "platform/gui/WxPrompt.h"

class CAppFileNamePrompt;
class CFolders;
class CWxFileDialogWindows;
class CInstanceLink;
class CAppWizardHost;
class IPagePreviewService;
class CRazoruApp;
class CSplashDlg;
class CPageDocument;
class wxDocManager;
class wxDocument;

class VivadovApp : public wxApp {
public:
    VivadovApp();
    ~VivadovApp() override;

    bool OnInit() override;
    int OnExit() override;

    // Opens a local page or a web address (fetched into the run's folder
    // first) as a visible document; null, after a message saying why, when
    // it could not be opened. asUntitled opens it as a modified page
    // without a name of its own.
    wxDocument* OpenPage(const std::string& path, bool asUntitled = false);
    // Closes the start-up splash window, when it is still shown.
    void CloseSplash();
    // Ends the run on SIGTERM or SIGINT as File > Exit does, without
    // asking: each modified page is autosaved and its copy stays listed in
    // the run log, so that the next start offers it again.
    void EndOnSignal();
    // When the active page has no unsaved changes and another program
    // changed its file, offers to read the file again (the window was
    // activated). Declined, it is not offered again until the file changes
    // once more.
    void OfferReloadOfActivePage();

private:
    // A later copy's request: 2 when this copy takes the page (opened now,
    // or once start-up ends), 1 when its window is hidden.
    int AnswerOtherInstance(const std::string& page);
    void BindCommands();
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFileClose(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveAs(wxCommandEvent& event);
    void OnFileReload(wxCommandEvent& event);
    // Closes the page and opens its file again.
    void ReloadPage(CPageDocument* page);
    void OnNewPage(wxCommandEvent& event);
    void OnAppAbout(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    // Creates a plain new page (the first File > New of a run).
    wxDocument* NewPlainPage();
    // Drops a file (a fetched or autosaved copy) from the recent files.
    void ForgetRecentFile(const std::string& path);
    void LoadRecentFiles();
    void SaveRecentFiles();

    std::unique_ptr<CFolders> m_pFolders;
    std::unique_ptr<CRazoruApp> m_pApp;
    std::unique_ptr<CInstanceLink> m_pLink;
    CWxPromptService m_promptService;
    // The file dialogs (shell/gui/WxFileDialogs.cpp) and the service that
    // reaches them.
    std::unique_ptr<CWxFileDialogWindows> m_pFileDialogWindows;
    std::unique_ptr<CAppFileNamePrompt> m_pFileNamePrompt;
    CWxClipboard m_clipboard;
    // The page previews and the wizards' host that windows below the shell
    // reach through their service slots.
    std::unique_ptr<IPagePreviewService> m_pPagePreviews;
    std::unique_ptr<CAppWizardHost> m_pWizardHost;
    wxDocManager* m_pDocManager = nullptr;
    CSplashDlg* m_pSplash = nullptr;
    bool m_bStarted = false;
    bool m_bEndedBySignal = false;
    bool m_bAskingReload = false;
    std::vector<std::string> m_handedPages; // handed over while starting
};

wxDECLARE_APP(VivadovApp);
