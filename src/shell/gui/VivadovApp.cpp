#include "shell/gui/VivadovApp.h"

#include <csignal>
#include <cstdlib>

#include <wx/cmndata.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/stdpaths.h>

#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/gui/FileSettingsStore.h"
#include "shell/CommandIds.h"
#include "shell/InstanceMessage.h"
#include "shell/RazoruApp.h"
#include "shell/StartupCommandLine.h"
#include "shell/gui/InstanceLink.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PicsOpener.h"
#include "shell/gui/SplashDlg.h"
#include "shell/gui/WxProgramLauncher.h"

namespace {

const char* const kRecentSection = "Recent File List";
constexpr int kRecentFiles = 4;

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

    // Another copy running: hand it the page and stop when it showed itself.
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    m_pLink = std::make_unique<CInstanceLink>(InstanceRuntimeFolder(runtimeDir, m_pFolders->StateFolder()));
    if (m_pLink->IsAnotherRunning()) {
        const std::string page = AbsolutePageForRequest(line.file, wxGetCwd().utf8_string());
        if (m_pLink->SendToRunningCopy(page) == 2)
            return false;
    }
    if (line.regServer)
        return false;

    m_pApp = std::make_unique<CRazoruApp>();
    CRazoruApp& app = *m_pApp;
    app.m_strProgramFolder = m_pFolders->DataFolder() + "/";
    app.m_strCacheFolder = m_pFolders->CacheFolder() + "/";
    auto store = std::make_unique<CFileSettingsStore>(CFileSettingsStore::DefaultPath(*m_pFolders));
    if (store->GetLoadError())
        GetPromptService().MessageBox("The settings file " + store->GetPath() + " cannot be read (" +
                                          store->GetLoadError().message() +
                                          "); defaults are used and the file is left as it is.",
                                      PromptButtons::OK, PromptIcon::Warning);
    app.SetSettingsStore(std::move(store));
    app.m_bOffscreenSwitch = 0;
    app.ParseStartupSwitches(line.switchLine);

    app.SetProgramLauncher(std::make_unique<CWxProgramLauncher>());
    InstallPictureServices(app);
    app.m_TableMessageHook = [](const std::string& text) {
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
    };
    app.InitSettings();
    const std::string& data = m_pFolders->DataFolder();
    app.LoadUsEntityTable(data);
    app.LoadLatinEntityTable(data);
    app.LoadColorNameTable(data);

    m_pDocManager = new CPageDocManager(kRecentFiles);
    new wxDocTemplate(m_pDocManager, "Page", "*.htm;*.html", "", "htm", "Page Document", "Page View",
                      CLASSINFO(CPageDocument), CLASSINFO(CPageView));
    LoadRecentFiles();
    app.m_bPlainNewDone = 0;

    auto* frame = new CMainFrame(m_pDocManager, app);
    SetTopWindow(frame);
    BindCommands();
    m_pSplash = new CSplashDlg(frame, true, [this] { CloseSplash(); });
    m_pSplash->Show();

    frame->RestorePlacement();
    if (!line.file.empty()) {
        if (!OpenPage(line.file)) {
            frame->Destroy();
            return false;
        }
    } else {
        NewPlainPage();
    }

    app.m_ReopenAutoSavedHook = [this](const AutoSaveEntry& entry) {
        wxDocument* doc = OpenPage(entry.copy);
        if (!doc)
            return false;
        doc->SetFilename(wxString::FromUTF8(entry.page), true);
        doc->Modify(true);
        return true;
    };
    app.UpdateRunLog(true, *m_pFolders);

    m_pLink->Listen([this](const std::string& page) {
        CMainFrame* main = g_pMainFrame;
        const int answer = main ? main->AnswerOtherInstance() : 1;
        if (answer == 2 && !page.empty())
            CallAfter([this, page] { OpenPage(page); });
        return answer;
    });

    // A termination request (session end, `kill`) closes the main window as
    // its close box does: modified pages are offered for saving and the
    // settings are written.
    SetSignalHandler(SIGTERM, [](int) {
        if (wxWindow* top = wxTheApp->GetTopWindow())
            top->Close(false);
    });

    CloseSplash();
    app.m_bIdleRefreshOn = 1;
    m_bStarted = true;
    return true;
}

int VivadovApp::OnExit()
{
    if (m_pApp && m_bStarted) {
        SaveRecentFiles();
        if (!m_pApp->SaveSettings())
            wxLogError("The settings could not be saved.");
        m_pApp->UpdateRunLog(false, *m_pFolders);
    }
    delete m_pDocManager;
    m_pDocManager = nullptr;
    m_pLink.reset();
    m_pApp.reset();
    SetPromptService(nullptr);
    return wxApp::OnExit();
}

void VivadovApp::CloseSplash()
{
    if (!m_pSplash)
        return;
    m_pSplash->Destroy();
    m_pSplash = nullptr;
}

wxDocument* VivadovApp::OpenPage(const std::string& path)
{
    wxDocument* doc = m_pDocManager->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
    if (g_pMainFrame)
        g_pMainFrame->UpdateStatusText();
    return doc;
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
    Bind(wxEVT_MENU, &VivadovApp::OnNewPage, this, WindowIdOf(ID_NEW_PAGE));
    Bind(wxEVT_MENU, &VivadovApp::OnAppAbout, this, WindowIdOf(ID_APP_ABOUT));
    Bind(wxEVT_MENU, &VivadovApp::OnPageSetup, this, WindowIdOf(ID_FILE_PAGE_SETUP));
}

void VivadovApp::OnFileNew(wxCommandEvent&)
{
    // Later File > New commands show the "New" sheet of page layouts.
    NewPlainPage();
}

void VivadovApp::OnFileOpen(wxCommandEvent&)
{
    m_pApp->m_strActivePath.clear();
    m_pApp->m_strActiveUrl.clear();
    wxFileDialog dialog(GetTopWindow(), wxString::FromUTF8(LoadString(IDS_OPEN_TITLE)), wxString(), wxString(),
                        "All HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pApp->m_strActivePath = dialog.GetPath().utf8_string();
    OpenPage(m_pApp->m_strActivePath);
}

void VivadovApp::OnFileClose(wxCommandEvent&)
{
    if (wxDocument* doc = m_pDocManager->GetCurrentDocument())
        m_pDocManager->CloseDocument(doc);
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
    static wxPrintData printData;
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
