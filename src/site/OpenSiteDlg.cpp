/*
 * Lets the user settle on a local site folder and passes it to the rest of the program through the
 * OpenSiteEffects callbacks. Typing, browsing and a remote download all end in m_strSite, which
 * the IDOK branch of OnCommand tidies, checks with EnsureSiteFolder, stores in the recent list and
 * then announces. A download also leaves a record in m_pDownload, from which OK writes the upload
 * log. Callbacks that are not set are skipped.
 */
#include "site/OpenSiteDlg.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/FileNamePrompt.h"
#include "platform/FolderPrompt.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "site/SiteDownloadDlgs.h"
#include "site/UploadLog.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"

namespace fs = std::filesystem;

namespace {

// A folder named by an absolute path; a relative one names none, as it
// would depend on the process's current folder.
bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::path(path).is_absolute() && fs::is_directory(path, ec);
}

} // namespace

COpenSiteDlg::COpenSiteDlg(std::string currentSite, RecentList& localSites, OpenSiteEffects effects)
    : m_strCurrentSite(std::move(currentSite)), m_localSites(localSites), m_effects(std::move(effects))
{
}

std::string COpenSiteDlg::DefaultSiteFolder()
{
    // The name comes from the user database entry for the real user id, not from the environment.
    const passwd* user = getpwuid(getuid());
    if (!user || !user->pw_name || !*user->pw_name)
        return {};
    return CFolders().UserDataFolder() + "/" + user->pw_name;
}

bool COpenSiteDlg::RememberSite(const std::string& site, RecentList& list)
{
    constexpr int kMostSites = kRecentListSize - 1;
    if (site.empty() || std::find(list.entries.begin(), list.entries.end(), site) != list.entries.end())
        return false;
    // The count is brought into range before it serves as an index: -1 becomes 0, and a count
    // above the list size ends as a full list.
    const int count = std::clamp(list.count, 0, kRecentListSize);
    if (count >= kMostSites)
        return false;
    list.entries[static_cast<size_t>(count)] = site;
    list.count = count + 1;
    return true;
}

void COpenSiteDlg::OnInitDialog()
{
    m_strSite = m_strCurrentSite;
    if (m_strSite.empty())
        m_strSite = DefaultSiteFolder();
    std::vector<std::string> sites;
    for (const std::string& entry : m_localSites.entries)
        if (!entry.empty())
            sites.push_back(entry);
    m_controls.items[IDC_SITE] = sites;
    m_controls.focus = IDC_SITE;
    UpdateData(false);
}

void COpenSiteDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_SITE, m_strSite);
}

bool COpenSiteDlg::EnsureSiteFolder()
{
    // An empty text passes because it stands for closing the site.
    if (m_strSite.empty() || IsFolder(m_strSite))
        return true;
    if (GetPromptService().MessageBox(LoadString(IDS_CREATE_MISSING_SITE), PromptButtons::YesNo,
                                      PromptIcon::Question, {}, IDYES) != IDYES)
        return false;
    // Only an absolute folder is made: a relative one would land wherever
    // the process happens to be.
    std::error_code ec;
    if (fs::path(m_strSite).is_absolute())
        fs::create_directories(m_strSite, ec);
    // This second test catches a failed creation as well as a relative path. The emptied text with
    // a true result lets OK carry on as it does for a blank field.
    if (!IsFolder(m_strSite))
        m_strSite.clear();
    return true;
}

int COpenSiteDlg::OnRemoteDownload()
{
    UpdateData(true);
    CDownloadSiteDlg download(m_strCurrentSite, m_localSites, m_pFtpAddresses, m_pSettings);
    bool ok = false;
    std::shared_ptr<SiteDownloadRecord> record = RunRemoteSiteDownload(download, ok);
    // Without a record the site text and the list stay as they are.
    if (!record)
        return 0;
    m_pDownload = record;
    m_strSite = record->localFolder;
    std::vector<std::string>& entries = m_controls.items[IDC_SITE];
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const std::string& entry) { return ascii::EqualsNoCase(entry, m_strSite); }))
        entries.push_back(m_strSite);
    // The new folder must be in the control before OnCommand(IDOK) runs, because that reads the
    // field back and would otherwise restore the old text. A download that did not end by itself
    // only shows its folder and leaves the dialog open.
    UpdateData(false);
    return ok ? OnCommand(IDOK) : 0;
}

int COpenSiteDlg::OnCommand(int id)
{
    if (id == IDC_REMOTE_DOWNLOAD)
        return OnRemoteDownload();
    if (id == IDC_BROWSE) {
        UpdateData(true);
        std::string folder;
        if (!GetFolderPrompt().BrowseForFolder(kFolderChooserTitle, "", folder) || folder.empty())
            return 0;
        m_strSite = folder;
        std::vector<std::string>& entries = m_controls.items[IDC_SITE];
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const std::string& entry) { return ascii::EqualsNoCase(entry, folder); }))
            entries.push_back(folder);
        UpdateData(false);
        return 0;
    }
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    if (!UpdateData(true))
        return 0;
    m_strSite = ascii::Trim(StripQuotes(m_strSite));
    if (!EnsureSiteFolder()) {
        m_controls.focus = IDC_SITE;
        return 0;
    }
    // A blank, known or surplus site is simply not added; the result does not affect opening it.
    RememberSite(m_strSite, m_localSites);
    if (m_effects.setSiteFolder)
        m_effects.setSiteFolder(m_strSite);
    // The files the download fetched count as sent to its address, so a
    // later upload there sends only what changed here.
    if (!m_strSite.empty() && m_pDownload && !m_pDownload->remoteAddress.empty()) {
        const std::vector<std::string> fetched = m_pDownload->Fetched();
        // If nothing was fetched, no log is written.
        if (!fetched.empty())
            WriteUploadLog(m_strSite, m_pDownload->remoteAddress, fetched);
    }
    if (m_effects.showSite)
        m_effects.showSite();
    if (!m_strSite.empty() && m_effects.setLastFolder) {
        std::string folder = m_strSite;
        // "/w/site" is passed on as "/w/site/", and a folder that already ends in a separator
        // stays unchanged.
        if (folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        for (const unsigned kind : {FILE_KIND_LINK, FILE_KIND_PICTURE, FILE_KIND_PAGE})
            m_effects.setLastFolder(kind, folder);
    }
    return IDOK;
}
