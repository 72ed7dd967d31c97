// The main window's own commands: help and web pages, the site commands,
// the frameset template, Close All, and the active page's record.
#include <pwd.h>
#include <unistd.h>

#include <wx/menu.h>

#include <algorithm>

#include <iterator>
#include <utility>
#include <vector>

#include "commands/SourceEditor.h"
#include "model/RazoruDoc.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "platform/ProgramLauncher.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/RazoruApp.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"
#include "view/gui/InputViewWindow.h"
#include "dialogs/TipOfDayWindow.h"
#include "view/InputView.h"
#include "view/gui/WebPreviewPane.h"
#include "text/ThemeFile.h"
#include "wizards/NewPageWizard.h"
#include "wizards/ThemePropertiesDlg.h"

namespace {

constexpr unsigned kStrNoBrowser = IDS_NO_BROWSER;
constexpr unsigned kStrFrameTemplateMissing = IDS_FRAME_TEMPLATE_MISSING;

// The web commands, the string that holds each one's default address and
// the setting that may replace it ("Web Addresses" section).
struct WebCommand {
    int command;
    unsigned defaultAddress;
    const char* setting;
};
// A row's position is also its index in m_webAddresses and the argument of OnWebAddress, so the
// rows and that array must stay in step.
constexpr WebCommand kWebCommands[3] = {
    {ID_HELP_MAKER_ONLINE, IDS_MAKER_SITE_ADDRESS, "MakerSite"},
    {ID_HELP_PRODUCT_ONLINE, IDS_PRODUCT_SITE_ADDRESS, "ProductSite"},
    {ID_HELP_FREE_WEB_SITE, IDS_FREE_WEB_SITE_ADDRESS, "FreeWebSite"},
};

// BindFrameCommands binds each of these to ForwardToSitePanel, so a command added here must be one
// that the site panel is meant to receive.
constexpr int kForwardedSiteCommands[] = {
    ID_SITE_REPORT,      ID_SITE_REFRESH,     ID_SITE_REFRESH_HTML,   ID_SITE_REFRESH_IMAGES, ID_SITE_REFRESH_ALL,
    ID_SITE_REPORT_LINKS, ID_SITE_OPEN_WITH,  ID_SITE_NEW_FOLDER,     ID_SITE_COPY_FILES,     ID_SITE_DELETE,
    ID_SITE_RENAME,      ID_SITE_REPORT_LINKERS, ID_SITE_OPEN_DOCUMENT,
};

// Tools > Web Page Wizard: the New Page Wizard with the program's page
// defaults; "&Show this at startup" goes to "File"/"Wizard" on Finish and
// on Cancel.
void RunWebPageWizard(CRazoruApp& app)
{
    NewPageWizardSetup setup;
    setup.colors = {app.m_crPageBack, app.m_crPageText, app.m_crLink, app.m_crALink, app.m_crVLink};
    for (const CRazoruApp::PageLayout& layout : app.m_pageLayouts)
        setup.frameTemplates.push_back(layout.frameFile);
    setup.themeSamplePage = ThemeFilePath(RunThemeFolders(), kThemeSamplePage);
    setup.standardFontName = app.m_strStandardFontName;
    setup.defaultFontSize = app.m_nDefaultFontSize;
    setup.appletFolder = app.GetProgramFilePath(1, false);
    // getpwuid gives null when the user has no entry, and the name then stays as the setup made
    // it. The result lies in static storage, so the name is copied at once.
    if (const passwd* user = getpwuid(getuid()))
        setup.userName = user->pw_name ? user->pw_name : "";
    RunNewPageWizard(setup, app.m_bWizard);
}

} // namespace

// Adds two submenus to the File menu, which then owns them. Upload Site is greyed by its update
// handler in BindFrameCommands while no site folder is set.
void CMainFrame::AppendSiteMenu(wxMenu* file)
{
    auto* site = new wxMenu;
    site->Append(WindowIdOf(ID_OPEN_SITE), "&Open Site...");
    site->Append(WindowIdOf(ID_UPLOAD_SITE), "&Upload Site...");
    auto* transfers = new wxMenu;
    transfers->Append(WindowIdOf(ID_UPLOAD_FILE), "&Upload a File...");
    transfers->Append(WindowIdOf(ID_DOWNLOAD_FILE), "&Download a File...");
    transfers->Append(WindowIdOf(ID_FTP_BROWSE), "&FTP browse...");
    // The active page's FTP browser (greyed without a page).
    transfers->Append(WindowIdOf(ID_FTP_BROWSE_DIALOG), "&Browse an FTP Site...", "Using FTP to browse site");
    // The active page's Site Link Structure window (greyed without a page).
    transfers->Append(WindowIdOf(ID_DOWNLOAD_SITE), "Download a &Web or FTP Site...");
    file->AppendSeparator();
    file->AppendSubMenu(site, "&Web Site");
    file->AppendSubMenu(transfers, "File &Transfers");
}

void CMainFrame::AppendToolsItems(wxMenu* tools)
{
    tools->Append(WindowIdOf(ID_WEB_PAGE_WIZARD), "Web Page &Wizard...");
    tools->Append(WindowIdOf(ID_TOOLS_FORM_WIZARD), "&Form Wizard", "Generate a Form using the Wizard");
    tools->Append(WindowIdOf(ID_TOOLS_DATABASE_WIZARD), "&Database Wizard",
                  "Generate a Database using the Wizard");
    tools->Append(WindowIdOf(ID_TOOLS_APPLET_WIZARD), "&Applet Wizard", "Create an Applet using the Wizard");
    tools->AppendSeparator();
    tools->Append(WindowIdOf(ID_TOOLS_SPELL_CHECK), "&Spell Check...", "Spell Check");
    tools->Append(WindowIdOf(ID_TOOLS_THUMBNAIL_WIZARD), "&Thumbnail Wizard...",
                  "Make thumbnails of pictures using the Wizard");
    tools->Append(WindowIdOf(ID_TOOLS_PAGE_ANALYSIS), "Page Anal&ysis...", "Analyze the page");
    tools->AppendSeparator();
    AppendOptionsItem(tools);
}

// Keeps the menu in m_pWindowMenu, because UpdateWindowMenu later appends the list of open pages
// below Close All. Until this has run, UpdateWindowMenu does nothing. The caller takes over the
// menu.
wxMenu* CMainFrame::BuildWindowMenu()
{
    auto* window = new wxMenu;
    window->Append(wxID_MDI_WINDOW_NEXT, "&Next Page\tCtrl+PgDn");
    window->Append(wxID_MDI_WINDOW_PREV, "&Previous Page\tCtrl+PgUp");
    window->AppendSeparator();
    window->Append(WindowIdOf(ID_WINDOW_CLOSE_ALL), "Close &All");
    m_pWindowMenu = window;
    return window;
}

namespace {

// The Window menu's entries of the open pages, one identifier each.
constexpr int kPageListFirst = 7000;
// Both ends count, so 7000 to 7008 gives nine entries and the number in front of a title stays a
// single digit.
constexpr int kPageListLast = 7008;

// The open pages in tab order.
std::vector<wxMDIChildFrame*> OpenPages(wxMDIParentFrame& frame)
{
    // Children of the client window that are not page frames are passed over. Without a client
    // window the list is empty.
    std::vector<wxMDIChildFrame*> pages;
    if (wxMDIClientWindowBase* client = frame.GetClientWindow())
        for (wxWindow* child : client->GetChildren())
            if (auto* page = wxDynamicCast(child, wxMDIChildFrame))
                pages.push_back(page);
    return pages;
}

} // namespace

// Builds the labels the menu should have, compares them with the ones it was last built from, and
// rebuilds the list when they differ. Calling it again with nothing changed therefore leaves the
// menu alone.
void CMainFrame::UpdateWindowMenu()
{
    if (!m_pWindowMenu)
        return;
    const std::vector<wxMDIChildFrame*> pages = OpenPages(*this);
    const wxMDIChildFrame* active = GetActiveChild();
    // One entry a page, "&1 index.htm", up to the id range's end; the
    // active page's entry ends in a tab so that a change of page shows.
    std::vector<wxString> labels;
    // With twelve open pages the list shows the first nine; the others can still be reached with
    // Next Page and Previous Page.
    const size_t shown = std::min<size_t>(pages.size(), kPageListLast - kPageListFirst + 1);
    for (size_t i = 0; i < shown; ++i) {
        wxString title = pages[i]->GetTitle();
        // A single ampersand would mark a shortcut letter, so a title such as "R&D" is written
        // "R&&D" to be shown as it is.
        title.Replace("&", "&&");
        // With a.htm and b.htm open and b.htm active, the labels are "&1 a.htm" and "&2 b.htm"
        // plus a tab. Going to a.htm moves the tab, so the comparison below sees a change although
        // the titles are the same.
        labels.push_back(wxString::Format("&%zu %s", i + 1, title) + (pages[i] == active ? "\t" : ""));
    }
    if (labels == m_windowMenuPages)
        return;
    // The whole id range is tried, since the old list may have had fewer entries than there are
    // ids. FindItem guards Destroy against ids not in the menu.
    for (int id = kPageListFirst; id <= kPageListLast; ++id)
        if (m_pWindowMenu->FindItem(id))
            m_pWindowMenu->Destroy(id);
    const size_t count = m_pWindowMenu->GetMenuItemCount();
    // The separator is last once the page entries are gone, so this must follow the loop above. It
    // is removed just when the old list had pages, because it was added for them.
    if (!m_windowMenuPages.empty() && count > 0 && m_pWindowMenu->FindItemByPosition(count - 1)->IsSeparator())
        m_pWindowMenu->Destroy(m_pWindowMenu->FindItemByPosition(count - 1));
    // Stored before the test for an empty list, so that closing the last page is remembered too
    // and the next call finds nothing to do.
    m_windowMenuPages = labels;
    if (labels.empty())
        return;
    m_pWindowMenu->AppendSeparator();
    for (size_t i = 0; i < labels.size(); ++i) {
        wxString label = labels[i];
        // The menu would read the text after a tab as a keyboard shortcut, so the mark of the
        // active page is taken out before the label is used.
        label.Replace("\t", "");
        wxMenuItem* item = m_pWindowMenu->AppendCheckItem(kPageListFirst + static_cast<int>(i), label);
        // Labels and pages were filled with the same index, so pages[i] is the page of this entry.
        item->Check(pages[i] == active);
    }
}

// Acts once per change of the active page and gives that page the keyboard if nothing else has it.
void CMainFrame::FocusNewActivePage()
{
    const wxMDIChildFrame* active = GetActiveChild();
    if (active == m_pFocusedPage)
        return;
    // Remembered before the focus is looked at, so a page is tried once even if the focus stays
    // elsewhere. The pointer is merely compared here, as its page may be closed by the next call.
    m_pFocusedPage = active;
    // A page closed or a tab chosen leaves the keyboard nowhere: typing
    // goes on in the page now shown.
    const wxWindow* focus = wxWindow::FindFocus();
    auto* frame = dynamic_cast<const CBaseVariableFrame*>(active);
    // The focus moves when no window has it or the bare client window does. A focus in a panel,
    // for example, is left where it is.
    if (frame && frame->GetFocusWindow() && (!focus || focus == GetClientWindow()))
        frame->GetFocusWindow()->SetFocus();
}

// Moves by step through the open pages and goes round at both ends. With fewer than two pages it
// does nothing. When the active page is not in the list, counting starts from the first one.
void CMainFrame::ActivateNeighbourPage(int step)
{
    const std::vector<wxMDIChildFrame*> pages = OpenPages(*this);
    if (pages.size() < 2)
        return;
    const auto at = std::find(pages.begin(), pages.end(), GetActiveChild());
    const int count = static_cast<int>(pages.size());
    const int index = at == pages.end() ? 0 : static_cast<int>(at - pages.begin());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With three pages, index 0 and step -1: -1 % 3 is -1, plus 3 is 2, and 2 % 3 is 2,
    // the last page.
    ActivatePage(pages[static_cast<size_t>(((index + step) % count + count) % count)]);
}

// The page must not be null. A page that is no CBaseVariableFrame, or has no focus window, is
// activated without moving the focus.
void CMainFrame::ActivatePage(wxMDIChildFrame* page)
{
    page->Activate();
    // Typing goes on in the page now shown.
    if (auto* frame = dynamic_cast<CBaseVariableFrame*>(page))
        if (wxWindow* window = frame->GetFocusWindow())
            window->SetFocus();
}

wxMenu* CMainFrame::BuildHelpMenu()
{
    auto* help = new wxMenu;
    help->Append(WindowIdOf(ID_TIP_OF_THE_DAY), "&Tip of the Day");
    help->Append(WindowIdOf(ID_HELP_CONTENTS), "&Contents");
    help->Append(WindowIdOf(ID_HELP_TUTORIAL), "&Tutorial...");
    help->AppendSeparator();
    help->Append(WindowIdOf(ID_HELP_MAKER_ONLINE), "&Morrowtek Online");
    help->Append(WindowIdOf(ID_HELP_PRODUCT_ONLINE), "&Vivadov Online");
    help->Append(WindowIdOf(ID_HELP_FREE_WEB_SITE), "&Free Web Site");
    help->AppendSeparator();
    return help;
}

// Binds the commands to the frame and reads the web addresses as it goes, so the settings store
// should be in place before this runs. A web address changed in the settings later is not picked
// up by these handlers.
void CMainFrame::BindFrameCommands()
{
    // Four help commands open the same contents page.
    for (const int command : {ID_HELP_CONTENTS, ID_HELP_FINDER, ID_HELP_DEFAULT, ID_CONTEXT_HELP})
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelpPage("contents.htm"); }, WindowIdOf(command));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelpPage("tutorial.htm"); }, WindowIdOf(ID_HELP_TUTORIAL));

    const ISettingsStore* store = m_app.GetSettingsStore();
    for (size_t i = 0; i < std::size(kWebCommands); ++i) {
        const WebCommand& web = kWebCommands[i];
        const std::string fallback = LoadString(web.defaultAddress);
        // The string table's address is used when there is no store, and is handed to the store as
        // the default for a missing setting.
        m_webAddresses[i] = store ? store->GetString("Web Addresses", web.setting, fallback) : fallback;
        // The handler keeps the index and not the address, so it reads m_webAddresses when the
        // command is chosen.
        Bind(wxEVT_MENU, [this, i](wxCommandEvent&) { OnWebAddress(static_cast<int>(i)); }, WindowIdOf(web.command));
        Bind(wxEVT_UPDATE_UI, [this, i](wxUpdateUIEvent& event) { event.Enable(!m_webAddresses[i].empty()); },
             WindowIdOf(web.command));
    }

    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { RunWebPageWizard(m_app); }, WindowIdOf(ID_WEB_PAGE_WIZARD));
    // Upload Site needs an open site.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!m_strSiteFolder.empty()); },
         WindowIdOf(ID_UPLOAD_SITE));
    // The FTP browser is a page's command: without a page it is greyed.
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(ActivePageDocument() != nullptr); },
        WindowIdOf(ID_FTP_BROWSE_DIALOG));
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(ActivePageDocument() != nullptr); },
        WindowIdOf(ID_DOWNLOAD_SITE));
    for (const int command : kForwardedSiteCommands)
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { ForwardToSitePanel(command); }, WindowIdOf(command));
    // The number is the value of m_nFileType at which the item is checked: at 2 the images item
    // has the mark and the other two have none.
    const std::pair<int, int> fileTypes[] = {
        {ID_SITE_REFRESH_HTML, 1}, {ID_SITE_REFRESH_IMAGES, 2}, {ID_SITE_REFRESH_ALL, 0}};
    // A lambda cannot capture a structured binding before C++20, so fileType is copied into a
    // capture named type.
    for (const auto& [command, fileType] : fileTypes)
        Bind(wxEVT_UPDATE_UI, [this, type = fileType](wxUpdateUIEvent& event) { event.Check(m_app.m_nFileType == type); },
             WindowIdOf(command));

    Bind(wxEVT_MENU, &CMainFrame::OnOpenFrameTemplate, this, WindowIdOf(ID_OPEN_FRAME_TEMPLATE));
    Bind(wxEVT_MENU, &CMainFrame::OnCloseAll, this, WindowIdOf(ID_WINDOW_CLOSE_ALL));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ActivateNeighbourPage(1); }, wxID_MDI_WINDOW_NEXT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ActivateNeighbourPage(-1); }, wxID_MDI_WINDOW_PREV);
    // The two identifiers follow each other in wxWidgets, previous first, so one range covers
    // both. They are enabled from two open pages on.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(OpenPages(*this).size() > 1); },
         wxID_MDI_WINDOW_PREV, wxID_MDI_WINDOW_NEXT);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            const std::vector<wxMDIChildFrame*> pages = OpenPages(*this);
            // Uses the same page order as UpdateWindowMenu: id 7002 gives index 2, the entry
            // labelled 3. If the number of pages has fallen since the menu was built, an index
            // past the end is ignored.
            const size_t index = static_cast<size_t>(event.GetId() - kPageListFirst);
            if (index < pages.size())
                ActivatePage(pages[index]);
        },
        kPageListFirst, kPageListLast);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateFramesetSource, this, WindowIdOf(ID_FRAMESET_SOURCE));
    Bind(wxEVT_MENU, &CMainFrame::OnPreviewProgram, this, ID_PREVIEW_PROGRAM_FIRST, ID_PREVIEW_PROGRAM_LAST);
    Bind(wxEVT_MENU, &CMainFrame::OnViewPreview, this, WindowIdOf(ID_VIEW_PREVIEW));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewPreview, this, WindowIdOf(ID_VIEW_PREVIEW));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditPreviewBar(); }, WindowIdOf(ID_EDIT_PREVIEW_BAR));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPreviewWith(); }, WindowIdOf(ID_PREVIEW_WITH));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(ActivePageDocument() != nullptr); },
         WindowIdOf(ID_PREVIEW_WITH));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnTipOfTheDay(); }, WindowIdOf(ID_TIP_OF_THE_DAY));
}

void CMainFrame::OnTipOfTheDay()
{
    ShowTipOfTheDay(this, m_app.m_strProgramFolder, m_app.m_nNumTipDay, m_app.m_bShowTipDay);
}

// The program folder must end in a slash, since "help/" is joined straight to it. The path is
// turned into a URL for the browser. A missing launcher and a failed start give the same message.
void CMainFrame::OnHelpPage(const char* page)
{
    const std::string path = m_app.m_strProgramFolder + "help/" + page;
    IProgramLauncher* launcher = m_app.GetProgramLauncher();
    if (!launcher || !launcher->OpenInBrowser(PreviewUrlOf(path).utf8_string()))
        GetPromptService().MessageBox(LoadString(kStrNoBrowser), PromptButtons::OK, PromptIcon::Error);
}

// The index must be that of a row of kWebCommands, as it is not checked here. The menu item is
// greyed for an empty address, and the command does nothing if it comes all the same.
void CMainFrame::OnWebAddress(int index)
{
    const std::string& address = m_webAddresses[index];
    if (address.empty())
        return;
    IProgramLauncher* launcher = m_app.GetProgramLauncher();
    if (!launcher || !launcher->OpenInBrowser(address))
        GetPromptService().MessageBox(LoadString(kStrNoBrowser), PromptButtons::OK, PromptIcon::Error);
}

// The cast is unchecked, so m_pHtmlTreePanel must point to a CHtmlTreePanel or be null. Without a
// panel the command is dropped silently.
void CMainFrame::ForwardToSitePanel(int command)
{
    // The panel runs the commands it has; the rest wait for the Site tree.
    if (m_pHtmlTreePanel)
        static_cast<CHtmlTreePanel*>(m_pHtmlTreePanel)->RunSiteCommand(command);
}

// The active child frame's document goes before the manager's current one, which is used when no
// document child frame is active. The result is null when there is no document or it is not a
// CPageDocument, so callers must test it.
CPageDocument* CMainFrame::ActivePageDocument() const
{
    wxDocument* doc = GetDocumentManager()->GetCurrentDocument();
    if (auto* child = wxDynamicCast(GetActiveChild(), wxDocMDIChildFrame))
        doc = child->GetDocument();
    return wxDynamicCast(doc, CPageDocument);
}

void CMainFrame::OnOpenFrameTemplate(wxCommandEvent&)
{
    const int chosen = m_app.m_nFrameTemplate;
    std::string path;
    // An index outside the layouts leaves the path empty. That gives no page and ends in the same
    // message as a template that cannot be opened.
    if (chosen >= 0 && chosen < static_cast<int>(m_app.m_pageLayouts.size()))
        path = m_app.m_pageLayouts[chosen].frameFile;
    // Opened straight through the document manager: the template is no
    // recent file of the user's.
    auto* page = path.empty() ? nullptr
                              : wxDynamicCast(GetDocumentManager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT),
                                              CPageDocument);
    if (!page) {
        GetPromptService().MessageBox(LoadStringOr(kStrFrameTemplateMissing, "Frame symbol file missing."));
        return;
    }
    // The page takes a fresh name in place of the template's, in the core document as well as in
    // the wxWidgets one, so the two agree on what it is called.
    const std::string name = m_app.NextNewPageName();
    CRazoruDoc* core = page->GetRazoruDoc();
    core->SetPathName(name);
    core->SetLocalPath(name);
    // Save asks where to write the new page.
    core->m_bHasFile = false;
    page->SetTitle(wxString::FromUTF8(name));
    page->SetFilename(wxString::FromUTF8(name), true);
    // Marked as changed although nothing was typed, so that closing the page asks whether to save
    // it.
    page->Modify(true);
    UpdateStatusText();
}

// Works in two rounds: first the questions, then the closing. Nothing is closed until the
// questions are through without a cancel.
void CMainFrame::OnCloseAll(wxCommandEvent&)
{
    wxDocManager* manager = GetDocumentManager();
    // Every page with a window is asked first; one refusal closes nothing
    // (and a page whose changes were to go keeps them).
    std::vector<CPageDocument*> dropChanges;
    for (wxDocument* doc : manager->GetDocumentsVector()) {
        auto* page = wxDynamicCast(doc, CPageDocument);
        wxView* view = doc->GetFirstView();
        if (!page || !view || !view->GetFrame())
            continue;
        const int answer = page->AskSaveModified();
        if (answer == IDCANCEL)
            return;
        // A No is noted and not yet carried out. If the first page gets No and the second Cancel,
        // the method returns and the first page still counts as modified.
        if (answer == IDNO)
            dropChanges.push_back(page);
    }
    // With the modified mark cleared, CloseDocuments does not ask about these pages a second time.
    for (CPageDocument* page : dropChanges)
        page->Modify(false);
    // Closing asks no more; a page that still will not close stays open.
    manager->CloseDocuments(false);
    RebuildHtmlTree();
    RefreshInventory();
    UpdateActiveDocument();
    UpdateStatusText();
}

// Copies the active page's core document and path to the application object. m_pActiveDoc is a
// plain pointer into the page, so this must run again after pages close, as OnCloseAll does.
// Without a page the pointer is null and the path empty; the URL is cleared in both cases.
void CMainFrame::UpdateActiveDocument()
{
    CPageDocument* page = ActivePageDocument();
    m_app.m_pActiveDoc = page ? page->GetRazoruDoc() : nullptr;
    m_app.m_strActivePath = page ? page->GetRazoruDoc()->GetPathName() : std::string();
    m_app.m_strActiveUrl.clear();
}
