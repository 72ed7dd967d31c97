#include "shell/gui/VivadovApp.h"

#include <csignal>
#include <cstdlib>

#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/settings.h>
#include <wx/stdpaths.h>

#include "commands/SaveEmbeddedFilesDlg.h"
#include "commands/SharedDialogs.h"
#include "commands/ViewTools.h"
#include "dialogs/TipOfDayWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "html/SaveDoc.h"
#include "model/RazoruDoc.h"
#include "platform/FileNamePrompt.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/gui/FileSettingsStore.h"
#include "platform/gui/SystemFontFaces.h"
#include "platform/gui/WxFolderPrompt.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/AppFileDialogs.h"
#include "shell/InstanceMessage.h"
#include "shell/RazoruApp.h"
#include "shell/StartupCommandLine.h"
#include "shell/gui/AppOpenPages.h"
#include "shell/gui/ContextMenuWindow.h"
#include "shell/gui/InstanceLink.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PicsOpener.h"
#include "shell/gui/RemoteAccessDlg.h"
#include "document/OpeningRemotePage.h"
#include "document/PageFileStamps.h"
#include "shell/gui/SplashDlg.h"
#include "shell/gui/WxFileDialogs.h"
#include "shell/gui/WxProgramLauncher.h"
#include "view/gui/InputViewPrintout.h"
#include "platform/PagePreviewService.h"
#include "shell/gui/AppWizardHost.h"
#include "shell/gui/WxFilePreview.h"
#include "wizards/LayoutPage.h"
#include "wizards/SpellCheckCommand.h"
#include "wizards/WizardCommands.h"
#include "site/gui/SiteWindows.h"
#include "wizards/gui/DatabaseWizardWindows.h"
#include "wizards/gui/WizardWindows.h"

namespace {

const char* const kRecentSection = "Recent File List";
constexpr int kRecentFiles = 4;
// How long a second copy waits for the first to take its page.
constexpr int kHandOverMs = 20000;

} // namespace

VivadovApp::VivadovApp() = default;
VivadovApp::~VivadovApp() = default;

bool VivadovApp::OnInit()
{
    // The command line is read here (not by wxCmdLineParser): switches are
    // written "-RESET" or "/RESET", which that parser would refuse.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    SetAppName("vivadov");
    SetAppDisplayName("Vivadov");
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i].utf8_string());
    const StartupCommandLine line = ParseStartupCommandLine(args);

    // Messages for the user go through the prompt service; the toolkit's own
    // log lines go to standard error instead of message boxes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    m_pFolders = std::make_unique<CFolders>();
    SetPromptService(&m_promptService);
    SetDialogRunner(&WxDialogRunner());
    // Copies over existing files ask through the Overwrite dialog
    // (commands/SharedDialogs.cpp).
    SetOverwriteQuestion(&OverwriteDialogQuestion());
    // A page saved into another folder offers the files it refers to.
    CSaveDoc::s_EmbeddedFilesDialog = RunSaveEmbeddedFilesDlg;
    SetClipboard(&m_clipboard);
    SetContextMenuHost(&WxContextMenuHost());
    InstallViewTools();
    // Format > Theme and the New sheet's windows stand with the wizards.
    InstallWizardCommands();
    RegisterWizardWindows(WxDialogRunner());
    RegisterDatabaseWizardWindows(WxDialogRunner());
    RegisterSiteWindows(WxDialogRunner());
    UseSystemFontFaces();

    // The single-instance lock comes before anything else a run does.
    // Another copy running: hand it the page (waiting while that copy is
    // still starting) and stop.
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    m_pLink = std::make_unique<CInstanceLink>(InstanceRuntimeFolder(runtimeDir, m_pFolders->StateFolder()));
    if (m_pLink->IsAnotherRunning()) {
        const std::string page = AbsolutePageForRequest(line.file, wxGetCwd().utf8_string());
        if (m_pLink->HandOver(page, kHandOverMs))
            return false;
    }
    if (line.regServer)
        return false;
    // Requests of later copies are taken from now on; pages they hand over
    // while this copy starts are opened once it has started.
    if (m_pLink->HoldsLock())
        m_pLink->Listen([this](const std::string& page) { return AnswerOtherInstance(page); });

    m_pApp = std::make_unique<CRazoruApp>();
    CRazoruApp& app = *m_pApp;
    app.m_strProgramFolder = m_pFolders->DataFolder() + "/";
    app.m_strCacheFolder = m_pFolders->CacheFolder() + "/";
    // Themes the user saves go to the user's Theme folder (the data folder
    // stays read-only); readers look there first.
    app.m_strUserThemeFolder = m_pFolders->UserDataFolder() + "/Theme";
    auto store = std::make_unique<CFileSettingsStore>(CFileSettingsStore::DefaultPath(*m_pFolders));
    if (store->GetLoadError())
        GetPromptService().MessageBox("The settings file " + store->GetPath() + " cannot be read (" +
                                          store->GetLoadError().message() +
                                          "); defaults are used and the file is left as it is.",
                                      PromptButtons::OK, PromptIcon::Warning);
    app.SetSettingsStore(std::move(store));
    // The spell check's language is the setting's (empty: the locale's).
    SpellCheckSettings().language = [&app] {
        const ISettingsStore* settings = app.GetSettingsStore();
        return settings ? settings->GetString(kSpellSettingsSection, kSpellLanguageKey) : std::string();
    };
    app.m_bOffscreenSwitch = 0;
    app.ParseStartupSwitches(line.switchLine);

    app.SetProgramLauncher(std::make_unique<CWxProgramLauncher>());
    // A followed link's page opens as a document of its own.
    app.m_OpenPageHook = [this](const std::string& path) -> CRazoruDoc* {
        auto* page = wxDynamicCast(OpenPage(path), CPageDocument);
        return page ? page->GetRazoruDoc() : nullptr;
    };
    m_pFileDialogWindows = std::make_unique<CWxFileDialogWindows>(app);
    app.SetFileDialogWindows(m_pFileDialogWindows.get());
    m_pFileNamePrompt = std::make_unique<CAppFileNamePrompt>(app);
    SetFileNamePrompt(m_pFileNamePrompt.get());
    static CWxFolderPrompt folderPrompt;
    SetFolderPrompt(&folderPrompt);
    app.m_MakeRemoteStatusHook = [this]() -> std::unique_ptr<IRemoteStatus> {
        return std::make_unique<CRemoteAccessWindow>(GetTopWindow());
    };
    // Pictures are read and written through the toolkit's image handlers:
    // without them only BMP files would open.
    wxInitAllImageHandlers();
    InstallPictureServices(app);
    app.m_TableMessageHook = [](const std::string& text) {
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
    };
    app.InitSettings();
    // Engraved placeholder labels take the theme's button colours.
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    app.m_crButtonHighlight = RGB(highlight.Red(), highlight.Green(), highlight.Blue());
    app.m_crButtonShadow = RGB(shadow.Red(), shadow.Green(), shadow.Blue());
    const std::string& data = m_pFolders->DataFolder();
    app.LoadUsEntityTable(data);
    app.LoadLatinEntityTable(data);
    app.LoadColorNameTable(data);

    // Pages fetched while start-up opens the first page go into this run's
    // folder, which the run log takes over later.
    app.m_strTempFolder = m_pFolders->TempFolder();
    app.m_strTempPrefix = LoadStringOr(136, "RUD");

    m_pDocManager = new CPageDocManager(kRecentFiles);
    new wxDocTemplate(m_pDocManager, "Page", "*.htm;*.html", "", "htm", "Page Document", "Page View",
                      CLASSINFO(CPageDocument), CLASSINFO(CPageView));
    LoadRecentFiles();
    app.m_bPlainNewDone = 0;
    m_pPagePreviews = MakePagePreviewService(app);
    SetPagePreviewService(m_pPagePreviews.get());
    m_pWizardHost =
        std::make_unique<CAppWizardHost>(app, *m_pFolders, *m_pDocManager, [this] { NewPlainPage(); });
    SetWizardHost(m_pWizardHost.get());
    // The site panel's link upkeep reaches the open pages through these.
    static std::unique_ptr<CAppOpenPages> openPages;
    openPages = std::make_unique<CAppOpenPages>(*m_pDocManager);
    SetOpenPages(openPages.get());

    auto* frame = new CMainFrame(m_pDocManager, app);
    SetTopWindow(frame);
    app.m_CurrentSiteFolderHook = [frame] { return frame->GetSiteFolder(); };
    BindCommands();
    m_pSplash = new CSplashDlg(frame, true, [this] { CloseSplash(); });
    m_pSplash->Show();

    frame->RestorePlacement();
    app.m_ReopenAutoSavedHook = [this](const AutoSaveEntry& entry) {
        auto* doc = wxDynamicCast(OpenPage(entry.copy), CPageDocument);
        if (!doc)
            return false;
        ForgetRecentFile(entry.copy);
        // The page stands under its own path with unsaved changes; saving
        // writes it to its own place.
        CRazoruDoc* core = doc->GetRazoruDoc();
        core->SetPathName(entry.page);
        core->SetLocalPath(entry.page);
        core->m_strBaseLocation = CRazoruDoc::BaseLocationOf(entry.page);
        // Its file as it is now: a later change by another program is
        // asked about before a save replaces it.
        StampPageFile(*core);
        doc->SetTitle(wxString::FromUTF8(core->GetTitle()));
        doc->SetFilename(wxString::FromUTF8(entry.page), true);
        m_pDocManager->AddFileToHistory(wxString::FromUTF8(entry.page));
        doc->Modify(true);
        // A fresh copy in this run's folder at once, not after the first
        // autosave interval: a crash soon after still finds the text.
        core->AutoSave();
        return true;
    };
    const auto startRunLog = [this, &app] {
        if (m_pLink->HoldsLock())
            app.UpdateRunLog(true, *m_pFolders);
        else // the copy that holds the run log does not answer: leave its log alone
            app.ReportRunLogUnusable(LoadStringOr(IDS_OTHER_COPY_SILENT, "Another copy of Vivadov is running and does not answer."));
    };
    if (!line.file.empty()) {
        // The pages a previous run left unsaved are offered first: the
        // page asked for opens after them and stays the active one, with
        // the keyboard in it.
        startRunLog();
        // A file that cannot be opened has been reported over the main
        // window; the program then ends.
        if (!OpenPage(AbsolutePageForRequest(line.file, wxGetCwd().utf8_string()))) {
            frame->Destroy();
            return false;
        }
    } else {
        NewPlainPage();
        startRunLog();
    }

    // A termination request (session end, `kill`, Ctrl+C in a terminal)
    // ends the run as File > Exit does, without asking (SignalEnd.cpp).
    // The toolkit's handler only notes the signal; EndOnSignal runs from
    // the event loop.
    for (int signal : {SIGTERM, SIGINT})
        SetSignalHandler(signal, [](int) { static_cast<VivadovApp*>(wxTheApp)->EndOnSignal(); });

    // One greeting at most, and none over pages this start opened: the
    // keys typed next belong to them.
    const bool opensPages = !line.file.empty() || !m_handedPages.empty() || app.m_bReloadedAfterCrash;
    const StartupGreeting greeting =
        ChooseStartupGreeting(opensPages, app.m_bFirstTime != 0, app.m_bShowTipDay != 0, app.m_bWizard != 0);
    CloseSplash();
    if (greeting == StartupGreeting::TipOfTheDay)
        ShowTipOfTheDay(frame, app.m_strProgramFolder, app.m_nNumTipDay, app.m_bShowTipDay);
    // The New Page Wizard as its menu command runs it.
    if (greeting == StartupGreeting::NewPageWizard)
        frame->CallAfter([frame] {
            wxCommandEvent run(wxEVT_MENU, WindowIdOf(ID_WEB_PAGE_WIZARD));
            frame->ProcessWindowEvent(run);
        });
    app.m_bIdleRefreshOn = 1;
    m_bStarted = true;
    for (const std::string& page : m_handedPages)
        CallAfter([this, page] { OpenPage(page); });
    m_handedPages.clear();
    return true;
}

int VivadovApp::AnswerOtherInstance(const std::string& page)
{
    // While starting, the window is about to show: the page waits.
    if (!m_bStarted) {
        if (!page.empty())
            m_handedPages.push_back(page);
        return 2;
    }
    CMainFrame* main = g_pMainFrame;
    const int answer = main ? main->AnswerOtherInstance() : 1;
    if (answer == 2 && !page.empty())
        CallAfter([this, page] { OpenPage(page); });
    return answer;
}

int VivadovApp::OnExit()
{
    if (m_pApp && m_bStarted) {
        SaveRecentFiles();
        if (!m_pApp->SaveSettings())
            wxLogError("The settings could not be saved.");
        // After a signal, pages autosaved instead of asked about stay
        // listed for the next start, as after a crash.
        if (!m_bEndedBySignal || !m_pApp->HasAutoSaveEntries())
            m_pApp->UpdateRunLog(false, *m_pFolders);
        else
            m_pFolders->KeepTempFolder();
        m_pApp->DeleteRunBackups();
    }
    SetWizardHost(nullptr);
    SetOpenPages(nullptr);
    SetPagePreviewService(nullptr);
    m_pWizardHost.reset();
    m_pPagePreviews.reset();
    delete m_pDocManager;
    m_pDocManager = nullptr;
    m_pLink.reset();
    SetFileNamePrompt(nullptr);
    SetFolderPrompt(nullptr);
    CSaveDoc::s_EmbeddedFilesDialog = nullptr;
    m_pFileNamePrompt.reset();
    m_pFileDialogWindows.reset();
    m_pApp.reset();
    SetPromptService(nullptr);
    SetClipboard(nullptr);
    SetContextMenuHost(nullptr);
    return wxApp::OnExit();
}

void VivadovApp::CloseSplash()
{
    if (!m_pSplash)
        return;
    m_pSplash->Destroy();
    m_pSplash = nullptr;
}

wxDocument* VivadovApp::OpenPage(const std::string& path, bool asUntitled)
{
    CRazoruApp& app = *m_pApp;
    app.m_bOpeningTemporary = asUntitled;
    CRazoruApp::CacheEntry entry;
    entry.remoteAddress = path;
    wxDocument* doc = nullptr;
    if (!app.FetchRemoteFile(entry, true, false, nullptr, true)) {
        if (!app.m_strLastFetchError.empty())
            GetPromptService().MessageBox("Cannot open " + StripUrlCredentials(path) + ": " + app.m_strLastFetchError + ".",
                                          PromptButtons::OK, PromptIcon::Error);
    } else if (entry.localCopy.empty()) {
        doc = m_pDocManager->CreateDocument(wxString::FromUTF8(entry.remoteAddress), wxDOC_SILENT);
        // The document manager lists only names it knows by their
        // extension; a page named otherwise is a recent file all the same.
        if (doc && !asUntitled)
            m_pDocManager->AddFileToHistory(wxString::FromUTF8(entry.remoteAddress));
        // A temporary copy (a downloaded file) is no recent file.
        if (doc && asUntitled)
            ForgetRecentFile(entry.remoteAddress);
    } else {
        // A fetched page: it stands under its address, its links resolve
        // against the address's folder, and Save asks for a local name.
        app.m_strActivePath = entry.remoteAddress;
        app.m_strActiveUrl.clear();
        app.m_bLoadingLocalFile = 0;
        {
            const COpeningRemotePage opening(entry.remoteAddress);
            doc = m_pDocManager->CreateDocument(wxString::FromUTF8(entry.localCopy), wxDOC_SILENT);
        }
        app.m_bLoadingLocalFile = 1;
        ForgetRecentFile(entry.localCopy);
        if (auto* page = wxDynamicCast(doc, CPageDocument)) {
            CRazoruDoc* core = page->GetRazoruDoc();
            // The page's links still reach the server with the log-in typed
            // into its address; its name, title and status text never show
            // the password.
            const std::string shown = StripUrlCredentials(entry.remoteAddress);
            core->SetRemoteAddress(entry.remoteAddress);
            core->SetPathName(shown);
            core->m_strBaseLocation = CRazoruDoc::BaseLocationOf(entry.remoteAddress);
            page->SetTitle(wxString::FromUTF8(core->GetTitle()));
            page->SetFilename(wxString::FromUTF8(shown), true);
        }
    }
    app.m_bOpeningTemporary = 0;
    if (auto* page = wxDynamicCast(doc, CPageDocument); page && asUntitled) {
        const std::string name = LoadStringOr(IDS_UNTITLED_PAGE, "Untitle.HTM");
        page->GetRazoruDoc()->SetPathName(name);
        page->SetTitle(wxString::FromUTF8(name));
        page->SetFilename(wxString::FromUTF8(name), true);
        page->Modify(true);
    }
    if (g_pMainFrame)
        g_pMainFrame->UpdateStatusText();
    return doc;
}

void VivadovApp::ForgetRecentFile(const std::string& path)
{
    wxFileHistory* history = m_pDocManager->GetFileHistory();
    for (size_t i = 0; history && i < history->GetCount(); ++i)
        if (history->GetHistoryFile(i) == wxString::FromUTF8(path)) {
            history->RemoveFileFromHistory(i);
            return;
        }
}

wxDocument* VivadovApp::NewPlainPage()
{
    wxDocument* doc = m_pDocManager->CreateDocument(wxString(), wxDOC_NEW);
    m_pApp->m_bPlainNewDone = 1;
    m_pApp->m_bNewPageCommand = 0;
    return doc;
}

void VivadovApp::BindCommands()
{
    Bind(wxEVT_MENU, &VivadovApp::OnFileNew, this, WindowIdOf(ID_FILE_NEW));
    Bind(wxEVT_MENU, &VivadovApp::OnFileOpen, this, WindowIdOf(ID_FILE_OPEN));
    Bind(wxEVT_MENU, &VivadovApp::OnFileClose, this, WindowIdOf(ID_FILE_CLOSE));
    Bind(wxEVT_MENU, &VivadovApp::OnFileSave, this, WindowIdOf(ID_FILE_SAVE));
    Bind(wxEVT_MENU, &VivadovApp::OnFileSaveAs, this, WindowIdOf(ID_FILE_SAVE_AS));
    Bind(wxEVT_MENU, &VivadovApp::OnFileReload, this, WindowIdOf(ID_FILE_RELOAD));
    Bind(wxEVT_MENU, &VivadovApp::OnNewPage, this, WindowIdOf(ID_NEW_PAGE));
    Bind(wxEVT_MENU, &VivadovApp::OnAppAbout, this, WindowIdOf(ID_APP_ABOUT));
    Bind(wxEVT_MENU, &VivadovApp::OnPageSetup, this, WindowIdOf(ID_FILE_PAGE_SETUP));
}

void VivadovApp::OnFileNew(wxCommandEvent&)
{
    // The first File > New of a run makes a blank page; later ones show
    // the sheet "New", whose Layout page opens its page itself.
    if (!m_pApp->m_bPlainNewDone) {
        NewPlainPage();
        return;
    }
    int frameNumber = 0;
    bool framePage = false;
    if (RunNewPageSheet(frameNumber, framePage) != IDOK)
        return;
    m_pApp->m_bNewPageCommand = 1;
    if (!framePage)
        return;
    // The Frame page: a frameset template, or a plain page.
    if (frameNumber > 0 && g_pMainFrame) {
        m_pApp->m_nFrameTemplate = frameNumber;
        wxCommandEvent open(wxEVT_MENU, WindowIdOf(ID_OPEN_FRAME_TEMPLATE));
        open.SetEventObject(g_pMainFrame);
        g_pMainFrame->ProcessWindowEvent(open);
    } else {
        m_pDocManager->CreateDocument(wxString(), wxDOC_NEW);
    }
    if (g_pMainFrame)
        g_pMainFrame->UpdateStatusText();
}

void VivadovApp::OnFileOpen(wxCommandEvent&)
{
    m_pApp->m_strActivePath.clear();
    m_pApp->m_strActiveUrl.clear();
    // A page file, or a web address the dialog has fetched already (the
    // download cache hands its copy to OpenPage).
    CRazoruApp::CacheEntry chosen;
    if (!m_pApp->PromptForFileOrUrl(chosen, LoadString(IDS_OPEN_TITLE), kOfnFileMustExist, FILE_KIND_PAGE, false, ""))
        return;
    m_pApp->m_strActivePath = chosen.remoteAddress;
    OpenPage(chosen.remoteAddress);
}

void VivadovApp::OnFileClose(wxCommandEvent&)
{
    if (wxDocument* doc = m_pDocManager->GetCurrentDocument())
        m_pDocManager->CloseDocument(doc);
}

void VivadovApp::OnFileSave(wxCommandEvent&)
{
    if (wxDocument* doc = m_pDocManager->GetCurrentDocument())
        doc->Save();
}

void VivadovApp::OnFileSaveAs(wxCommandEvent&)
{
    if (wxDocument* doc = m_pDocManager->GetCurrentDocument())
        doc->SaveAs();
}

void VivadovApp::OnFileReload(wxCommandEvent&)
{
    auto* page = wxDynamicCast(m_pDocManager->GetCurrentDocument(), CPageDocument);
    if (!page)
        return;
    CRazoruDoc* core = page->GetRazoruDoc();
    std::string address;
    core->GetPagePath(address, false);
    std::string path = address.empty() ? core->GetPathName() : address;
    if (path.empty() || !core->m_bHasFile)
        return;
    // Reloading drops the page's changes: never without asking.
    if (!page->ConfirmDiscardForReload())
        return;
    ReloadPage(page);
}

void VivadovApp::ReloadPage(CPageDocument* page)
{
    CRazoruDoc* core = page->GetRazoruDoc();
    std::string address;
    core->GetPagePath(address, false);
    std::string path = address.empty() ? core->GetPathName() : address;
    page->Modify(false);
    const bool untitled = m_pApp->m_bOpeningTemporary != 0;
    if (!m_pDocManager->CloseDocument(page, true))
        return;
    OpenPage(path, untitled);
}

void VivadovApp::OfferReloadOfActivePage()
{
    if (m_bAskingReload || !m_bStarted || m_bEndedBySignal || !m_pDocManager)
        return;
    // Not over an open dialog: it is asked once the dialog is done.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return;
    auto* page = wxDynamicCast(m_pDocManager->GetCurrentDocument(), CPageDocument);
    CRazoruDoc* core = page ? page->GetRazoruDoc() : nullptr;
    if (!core || !ShouldOfferReload(*core))
        return;
    m_bAskingReload = true;
    const int answer = GetPromptService().MessageBox(
        core->GetPathName() + " has changed on disk since it was opened. Reload it?", PromptButtons::YesNo,
        PromptIcon::Question, {}, IDYES);
    m_bAskingReload = false;
    // The page may have gone or changed while the question was shown.
    if (page != wxDynamicCast(m_pDocManager->GetCurrentDocument(), CPageDocument) || !ShouldOfferReload(*core))
        return;
    if (answer == IDYES)
        ReloadPage(page);
    else
        DeclineReload(*core);
}

void VivadovApp::OnNewPage(wxCommandEvent&)
{
    m_pApp->m_bNewPageCommand = 1;
    m_pDocManager->CreateDocument(wxString(), wxDOC_NEW);
    if (g_pMainFrame)
        g_pMainFrame->UpdateStatusText();
}

void VivadovApp::OnAppAbout(wxCommandEvent&)
{
    CSplashDlg about(GetTopWindow(), false);
    about.ShowModal();
}

void VivadovApp::OnPageSetup(wxCommandEvent&)
{
    // Margins in thousandths of an inch are wx's millimetres here; the
    // margins are not kept, only the chosen printer.
    wxPrintData& printData = ApplicationPrintData();
    wxPageSetupDialogData data(printData);
    wxPageSetupDialog dialog(GetTopWindow(), &data);
    if (dialog.ShowModal() == wxID_OK)
        printData = dialog.GetPageSetupDialogData().GetPrintData();
}

void VivadovApp::LoadRecentFiles()
{
    wxFileHistory* history = m_pDocManager->GetFileHistory();
    const ISettingsStore* store = m_pApp->GetSettingsStore();
    if (!history || !store)
        return;
    for (int i = kRecentFiles; i >= 1; --i) {
        const std::string file = store->GetString(kRecentSection, "File" + std::to_string(i), "");
        if (!file.empty())
            history->AddFileToHistory(wxString::FromUTF8(file));
    }
}

void VivadovApp::SaveRecentFiles()
{
    wxFileHistory* history = m_pDocManager ? m_pDocManager->GetFileHistory() : nullptr;
    ISettingsStore* store = m_pApp->GetSettingsStore();
    if (!history || !store)
        return;
    store->DeleteSection(kRecentSection);
    for (size_t i = 0; i < history->GetCount(); ++i)
        store->WriteString(kRecentSection, "File" + std::to_string(i + 1), history->GetHistoryFile(i).utf8_string());
}
