#include "shell/gui/MainFrame.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "commands/AutoListPopup.h"
#include "commands/SourceEditor.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/PageFrameRules.h"
#include "shell/RazoruApp.h"
#include "shell/ToolBarTables.h"
#include "shell/gui/MainFrameBars.h"
#include "shell/gui/MenuReport.h"
#include "shell/gui/VivadovApp.h"
#include "shell/gui/WindowEvents.h"
#include "view/InputView.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

// How long the first status text of a run waits for the window to draw.
constexpr long kFirstDrawWaitMs = 2000;

wxString StringOr(unsigned id, const char* fallback)
{
    return wxString::FromUTF8(LoadStringOr(id, fallback));
}

// Each item's help text, which the status bar shows while the item is
// highlighted: its command's description.
void DescribeItems(wxMenu& menu)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu()) {
            DescribeItems(*sub);
            continue;
        }
        if (item->IsSeparator() || !item->GetHelp().empty())
            continue;
        item->SetHelp(wxString::FromUTF8(CommandDescription(CommandOfWindowId(item->GetId()))));
    }
}

} // namespace

CMainFrame::CMainFrame(wxDocManager* manager, CRazoruApp& app)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, StringOr(IDS_APP_TITLE, "Vivadov"), wxDefaultPosition,
                          wxSize(900, 650)),
      m_app(app)
{
    g_pMainFrame = this;
    SetStatusNotice(this);
    BuildMenus();
    // The View menu's own View Source handler is bound after the table's,
    // so that it answers first.
    BindPageCommands();
    BindViewCommands();
    BindPrintCommands();
    BindFrameMenuCommands();
    CreateAutoList();
    BuildShortcuts();
    BuildStatusBar();
    // Toolbars and docking panels are added as AUI panes around the page
    // area; the manager makes the MDI client window, the page area, its
    // centre pane itself.
    m_auiManager.SetManagedWindow(this);
    BindBarCommands();
    BindPanelCommands();
    BindFrameCommands();
    BindTransferCommands();
    CreateBars();
    SetMenuImages();
    m_auiManager.Update();

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_MENU, &CMainFrame::OnExit, this, WindowIdOf(ID_APP_EXIT));
    Bind(wxEVT_SIZE, &CMainFrame::OnMoveOrSize, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMoveOrSize, this);
    // Back from another program: the active page's file may have changed.
    Bind(wxEVT_ACTIVATE, [](wxActivateEvent& event) {
        if (event.GetActive())
            if (auto* app = dynamic_cast<VivadovApp*>(wxTheApp))
                app->CallAfter([app] { app->OfferReloadOfActivePage(); });
        event.Skip();
    });
    // The insert pane follows the insert mode whatever toggled it, as the
    // status bar's other indicators do: checked whenever input is done.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        UpdateInsertPane();
        UpdateTitle();
        KeepStatusTextCurrent();
        UpdateWindowMenu();
        FocusNewActivePage();
        event.Skip();
    });
    StartMenuReport(*this);
}

CMainFrame::~CMainFrame()
{
    m_auiManager.UnInit();
    DestroyAutoList();
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    SetStatusNotice(nullptr);
    // The run ends with its main window, even while a hidden top-level
    // window (a dialog kept for reuse) still exists.
    if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

const SourceColorTable& CMainFrame::GetColorTable() const
{
    return m_app.m_sourceColorTable;
}

void CMainFrame::BuildMenus()
{
    auto* file = new wxMenu;
    file->Append(WindowIdOf(ID_FILE_NEW), "&New\tCtrl+N");
    file->Append(WindowIdOf(ID_FILE_OPEN), "&Open...\tCtrl+O");
    file->Append(WindowIdOf(ID_FILE_CLOSE), "&Close\tCtrl+W");
    file->Append(WindowIdOf(ID_FILE_SAVE), "&Save\tCtrl+S");
    file->Append(WindowIdOf(ID_FILE_SAVE_AS), "Save &As...\tCtrl+Shift+S");
    file->Append(WindowIdOf(ID_FILE_RELOAD), "&Reload\tF5");
    AppendSiteMenu(file);
    file->AppendSeparator();
    file->Append(WindowIdOf(ID_FILE_PAGE_SETUP), "Page Set&up...");
    AppendPrintItems(file);
    file->AppendSeparator();
    file->Append(WindowIdOf(ID_APP_EXIT), "E&xit\tCtrl+Q");
    if (wxFileHistory* history = GetDocumentManager()->GetFileHistory()) {
        history->UseMenu(file);
        history->AddFilesToMenu(file);
    }
    wxMenu* help = BuildHelpMenu();
    help->Append(WindowIdOf(ID_APP_ABOUT), "&About Vivadov...");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    wxMenu* edit = BuildEditMenu();
    AppendPropertyItems(edit);
    bar->Append(edit, "&Edit");
    wxMenu* view = BuildViewMenu();
    AppendBarMenus(view);
    auto* tools = new wxMenu;
    AppendToolsItems(tools);
    AppendCustomizeItem(tools);
    bar->Append(view, "&View");
    bar->Append(BuildInsertMenu(), "&Insert");
    bar->Append(BuildFormatMenu(), "F&ormat");
    bar->Append(BuildTableMenu(), "T&able");
    bar->Append(BuildFrameMenu(), "F&rame");
    bar->Append(tools, "&Tools");
    bar->Append(BuildWindowMenu(), "&Window");
    bar->Append(help, "&Help");
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        DescribeItems(*bar->GetMenu(i));
    SetMenuBar(bar);
}

void CMainFrame::BuildStatusBar()
{
    wxStatusBar* status = CreateStatusBar(4, wxSTB_DEFAULT_STYLE, WindowIdOf(ID_STATUS_BAR));
    status->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        m_bStatusDrawn = true;
        event.Skip();
    });
    const int widths[4] = {-1, 50, 50, 50};
    status->SetStatusWidths(4, widths);
    status->SetStatusText("CAP", 1);
    status->SetStatusText("NUM", 2);
    UpdateStatusText();
    UpdateInsertPane();
}

wxString CMainFrame::HelpStatusText()
{
    wxString text = StringOr(IDS_READY_HELP, "For Help, press F1");
    // The page of the active frame; the document manager forgets its
    // current page when a page that failed to open is dropped.
    wxDocument* doc = GetDocumentManager()->GetCurrentDocument();
    if (auto* child = wxDynamicCast(GetActiveChild(), wxDocMDIChildFrame))
        doc = child->GetDocument();
    // A new page has a made-up name ("unnamed1") until it is saved.
    if (doc && doc->GetDocumentSaved() && !doc->GetFilename().empty())
        text += " <" + doc->GetFilename() + ">";
    return text;
}

void CMainFrame::UpdateStatusText()
{
    m_shownHelpText = HelpStatusText();
    SetStatusText(m_shownHelpText, 0);
}

void CMainFrame::KeepStatusTextCurrent()
{
    const wxStatusBar* status = GetStatusBar();
    if (!status || status->GetStatusText(0) != m_shownHelpText)
        return;
    if (HelpStatusText() != m_shownHelpText)
        UpdateStatusText();
}

void CMainFrame::UpdateInsertPane()
{
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    const CInputView* view = ActiveView();
    const CSourceEditor* source = view && view->InSourceMode()
                                ? SourceEditorOf(*view)
                                : nullptr;
    const bool insert = source ? source->m_bInsertMode != 0 : m_app.m_bInsertMode != 0;
    const wxString text = insert ? StringOr(IDS_INDICATOR_INS, "INS") : StringOr(IDS_INDICATOR_OVR, "OVR");
    if (status->GetStatusText(3) != text)
        status->SetStatusText(text, 3);
}

void CMainFrame::UpdateTitle()
{
    // The active page's tab label names the window, as the title bar of a
    // one-page editor would.
    const wxMDIChildFrame* child = GetActiveChild();
    const wxString title = wxString::FromUTF8(
        MakeMainWindowTitle(child ? child->GetTitle().utf8_string() : std::string(),
                            LoadStringOr(IDS_APP_TITLE, "Vivadov")));
    if (GetTitle() != title)
        SetTitle(title);
}

void CMainFrame::BeginBusy()
{
    ++m_nOpening;
    wxBeginBusyCursor();
}

void CMainFrame::ShowStatus(const std::string& text)
{
    SetStatusText(wxString::FromUTF8(text), 0);
    // The program stays busy until the step ends: draw the text now. A
    // window shown a moment ago (a page opened at start-up) is drawn whole
    // first.
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    if (m_bStatusDrawn)
        status->Update();
    else
        HandleWindowEventsUntil([this] { return m_bStatusDrawn; }, kFirstDrawWaitMs);
}

void CMainFrame::ShowNotice(const std::string& text)
{
    if (m_nOpening > 0)
        m_strOpeningNotice = text;
    else
        SetStatusText(wxString::FromUTF8(text), 0);
}

void CMainFrame::EndBusy()
{
    wxEndBusyCursor();
    UpdateStatusText();
    if (m_nOpening == 1 && !m_strOpeningNotice.empty()) {
        SetStatusText(wxString::FromUTF8(m_strOpeningNotice), 0);
        m_strOpeningNotice.clear();
    }
    if (--m_nOpening == 0 && m_bCloseAfterOpening) {
        m_bCloseAfterOpening = false;
        CallAfter([this] { Close(); });
    }
}

int CMainFrame::AnswerOtherInstance()
{
    if (IsIconized()) {
        Iconize(false);
        Raise();
        return 2;
    }
    if (!IsShown())
        return 1;
    Raise();
    return 2;
}

void CMainFrame::RestorePlacement()
{
    const CRazoruApp::WindowPlacement placement = m_app.ReadWindowPlacement();
    const CRect& r = placement.normal;
    if (r.right > r.left && r.bottom > r.top) {
        m_normalRect = wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        SetSize(m_normalRect);
    }
    switch (placement.show) {
    case CRazoruApp::ShowCommand::Maximized:
        Maximize();
        break;
    case CRazoruApp::ShowCommand::MinimizedNoActivate:
        Iconize();
        break;
    case CRazoruApp::ShowCommand::Normal:
        break;
    }
    Show();
}

void CMainFrame::OnMoveOrSize(wxEvent& event)
{
    if (IsShown() && !IsMaximized() && !IsIconized())
        m_normalRect = GetRect();
    event.Skip();
}

void CMainFrame::OnExit(wxCommandEvent&)
{
    Close();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The window handles size and paint events while a page opens; a close
    // request among them is carried out once the page is open.
    if (m_nOpening > 0 && event.CanVeto()) {
        m_bCloseAfterOpening = true;
        event.Veto();
        return;
    }
    wxRect normal = m_normalRect;
    if (!IsMaximized() && !IsIconized())
        normal = GetRect();
    if (!normal.IsEmpty())
        m_app.SaveWindowPlacement(CRect(normal.x, normal.y, normal.GetRight() + 1, normal.GetBottom() + 1),
                                  IsIconized(), IsMaximized());
    SaveBars();
    m_app.m_bWizardAtStartUp = 1;
    // The document frame's own close asks to save modified pages.
    event.Skip();
}
