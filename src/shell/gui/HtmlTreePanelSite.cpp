// The site panel's Site tab: the site tree's window and what it asks of
// the program (the main window's site folder, the filter setting, opening
// files, choosing files to insert).
#include <wx/filedlg.h>

#include "commands/ProgramListDlgs.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/VivadovApp.h"
#include "shell/gui/WxFileDialogs.h"
#include "site/SitePanelTabs.h"
#include "site/gui/SiteFileTreeWindow.h"
#include "site/gui/WxTreeControl.h"
#include "util/StringIds.h"

namespace {

// Looks the application up anew on each call and gives null when the cast fails, so the hooks
// below test the result before using it.
CRazoruApp* SiteApp()
{
    return dynamic_cast<CRazoruApp*>(AppHoldings());
}

// The folder Insert Files starts in: the one the picture dialogs keep.
constexpr unsigned kPictureFolderKind = 132;

} // namespace

// Needs m_pSiteCtrl and m_pSiteTree to exist already, since both go to the new window at once. The
// hooks run later and look up the main window, the application and m_pSitePanel only when called.
void CHtmlTreePanel::MakeSiteTree()
{
    m_pSiteWindow = std::make_unique<CSiteFileTreeWindow>(m_pSiteCtrl, *m_pSiteTree, this);
    // Without a main window, the top-level window around this panel owns the menu.
    m_pSiteWindow->m_menuOwner = [this]() -> wxWindow* {
        return g_pMainFrame ? static_cast<wxWindow*>(g_pMainFrame) : wxGetTopLevelParent(this);
    };
    m_pSiteWindow->m_siteTabShown = [this] { return GetCurrentTab() == kTabSite; };
    CSiteFileTree& site = m_pSiteWindow->Core();
    // An empty string stands for no site folder, also when there is no main window.
    site.m_getSiteFolder = [] { return g_pMainFrame ? g_pMainFrame->GetSiteFolder() : std::string(); };
    site.m_clearSiteFolder = [] {
        if (g_pMainFrame)
            g_pMainFrame->SetSiteFolder({});
    };
    // Without the application the filter reads as 0, and m_setFilter below then drops the new
    // value.
    site.m_getFilter = [] {
        const CRazoruApp* app = SiteApp();
        return app ? app->m_nFileType : 0;
    };
    site.m_setFilter = [](int filter) {
        if (CRazoruApp* app = SiteApp())
            app->m_nFileType = filter;
    };
    site.m_updateActiveDocument = [this] { return m_pSitePanel->UpdateActiveDocument(); };
    // The tab is shown before the focus moves, because a tree on a hidden page cannot take the
    // keyboard.
    site.m_showSiteTab = [this] {
        ShowTab(kTabSite);
        m_pSiteCtrl->SetFocus();
    };
    site.m_openDocument = [](const std::string& path) {
        if (auto* program = dynamic_cast<VivadovApp*>(wxTheApp))
            program->OpenPage(path);
    };
    site.m_openWith = [](const std::string& path) {
        CRazoruApp* app = SiteApp();
        if (!app)
            return;
        // The callback opens a page in this program rather than through the launcher. It captures
        // nothing and finds the program again when it runs.
        RunOpenWith(app->GetProgramListPath(), path, true, app->GetProgramLauncher(),
                    [](const std::string& page) {
                        if (auto* program = dynamic_cast<VivadovApp*>(wxTheApp))
                            program->OpenPage(page);
                    });
    };
    site.m_chooseFiles = [this] {
        std::vector<std::string> files;
        CRazoruApp* app = SiteApp();
        // A null folder gives the dialog an empty start folder, which leaves the choice to
        // wxWidgets.
        const std::string* folder = app ? app->GetLastFolder(kPictureFolderKind) : nullptr;
        wxFileDialog dialog(wxGetTopLevelParent(this), "Select Files",
                            folder ? wxString::FromUTF8(*folder) : wxString(), wxString(),
                            ToWxWildcard(LoadString(IDS_SITE_INSERT_FILTER)),
                            wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
        // Cancel returns an empty list, so the caller needs no separate result for it.
        if (dialog.ShowModal() != wxID_OK)
            return files;
        wxArrayString paths;
        // With wxFD_MULTIPLE the choice has to be read with GetPaths, as GetPath serves single
        // selection only.
        dialog.GetPaths(paths);
        for (const wxString& path : paths)
            files.push_back(path.utf8_string());
        return files;
    };
}
