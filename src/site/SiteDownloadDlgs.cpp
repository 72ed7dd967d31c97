/*
 * Asks for a remote site and a local folder, then runs the download behind a progress dialog until
 * it ends or the user stops it. RunRemoteSiteDownload sets the order: the first dialog has to end
 * with OK before FillRecord moves its values and any FTP connection into a SiteDownloadRecord,
 * which the worker and the progress dialog then share. The progress dialog polls that record on
 * its timer, taking a waiting question first, then the done flag, then the two paths. Log-in, size
 * limits and the linked-files switch sit in one static SharedValues and so outlast a single
 * dialog.
 */
#include "site/SiteDownloadDlgs.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/FolderPrompt.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"
#include "site/FtpDialogs.h"
#include "site/OpenSiteDlg.h"
#include "site/OverwriteDlg.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOptionsSection = "DownloadOptions";

// A folder named by an absolute path.
bool IsFolder(const std::string& path)
{
    // With an error code passed in, is_directory answers false for a path it cannot examine
    // instead of throwing.
    std::error_code ec;
    return fs::path(path).is_absolute() && fs::is_directory(path, ec);
}

// A folder that does not exist yet, for a download to fill: beside the
// open site, or in the default site folder when none is open.
std::string NewDownloadFolder(const std::string& currentSite)
{
    std::string base = currentSite;
    // Closing slashes go first because parent_path of "/home/me/site/" is "/home/me/site", which
    // would put the download inside the open site. Without the slash the base becomes "/home/me".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    base = base.empty() ? COpenSiteDlg::DefaultSiteFolder() : fs::path(base).parent_path().string();
    if (base.empty())
        return {};
    std::error_code ec;
    // Tries "Downloaded site", then "Downloaded site 2" up to "Downloaded site 999". When all are
    // taken the result is empty and the folder field starts blank.
    for (int n = 1; n < 1000; ++n) {
        const std::string folder =
            (fs::path(base) / ("Downloaded site" + (n > 1 ? " " + std::to_string(n) : std::string())))
                .string();
        // symlink_status looks at a link itself, so a link whose target is gone still counts as a
        // taken name.
        if (!fs::exists(fs::symlink_status(folder, ec)))
            return folder;
    }
    return {};
}

std::vector<std::string> NonEmpty(const RecentList& list)
{
    std::vector<std::string> entries;
    for (const std::string& entry : list.entries)
        if (!entry.empty())
            entries.push_back(entry);
    return entries;
}

} // namespace

// --- Download Remote Web Site ---------------------------------------------------------

CDownloadSiteDlg::CDownloadSiteDlg(std::string currentSite, const RecentList& localSites,
                                   RecentList* ftpAddresses, ISettingsStore* settings)
    : m_strCurrentSite(std::move(currentSite)), m_localSites(localSites), m_pFtpAddresses(ftpAddresses),
      m_pSettings(settings)
{
}

CDownloadSiteDlg::SharedValues& CDownloadSiteDlg::Shared()
{
    static SharedValues values;
    return values;
}

void CDownloadSiteDlg::OnInitDialog()
{
    SharedValues& shared = Shared();
    // The switch still holds what the previous opening left. A log-in typed without it therefore
    // stays in memory until the next opening clears it here.
    if (!shared.rememberPassword) {
        shared.user.clear();
        shared.password.clear();
    }
    // Without a settings store the member defaults stand: options shown, subfolders off.
    if (m_pSettings) {
        m_bShowOptions = m_pSettings->GetInt(kOptionsSection, "ShowDownload", 1) != 0;
        m_bSubFolders = m_pSettings->GetInt(kOptionsSection, "DownloadSubDir", 0) != 0;
    }
    // Never the open site: a download mixed into its files could replace
    // the user's own.
    m_strLocal = NewDownloadFolder(m_strCurrentSite);
    m_controls.items[IDC_LOCAL] = NonEmpty(m_localSites);
    if (m_pFtpAddresses)
        m_controls.items[IDC_REMOTE] = NonEmpty(*m_pFtpAddresses);
    m_bAllFiles = 1;
    m_bHtmlFiles = 0;
    m_bImageFiles = 0;
    ShowKindChecks();
    ShowOptionsButton();
    m_controls.focus = IDC_REMOTE;
    // Copies the members to the controls, so it has to follow every assignment above.
    UpdateData(false);
}

void CDownloadSiteDlg::DoDataExchange(CDataExchange& dx)
{
    // The shared values are bound directly. Each transfer from the controls changes them at once,
    // even if the dialog is cancelled later.
    SharedValues& shared = Shared();
    dx.Text(IDC_REMOTE, m_strRemote);
    dx.Text(IDC_LOCAL, m_strLocal);
    dx.Text(IDC_USER, shared.user);
    dx.Text(IDC_PASSWORD, shared.password);
    DDX_CheckedInt(dx, IDC_MAX_SIZE, shared.maximumKb, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_MIN_SIZE, shared.minimumKb, IDS_ENTER_INTEGER);
    dx.Check(IDC_LINKED, shared.linkedFiles);
    dx.Check(IDC_REMEMBER, shared.rememberPassword);
    dx.Check(IDC_SUBFOLDERS, m_bSubFolders);
    dx.Check(IDC_ALL_FILES, m_bAllFiles);
    dx.Check(IDC_HTML_FILES, m_bHtmlFiles);
    dx.Check(IDC_IMAGE_FILES, m_bImageFiles);
}

void CDownloadSiteDlg::ShowKindChecks()
{
    // Disabling leaves both check values as they are; OK ignores them while "all files" is on.
    EnableControl(IDC_HTML_FILES, !m_bAllFiles);
    EnableControl(IDC_IMAGE_FILES, !m_bAllFiles);
}

void CDownloadSiteDlg::ShowOptionsButton()
{
    m_controls.text[IDC_OPTIONS] =
        LoadString(m_bShowOptions ? IDS_HIDE_DOWNLOAD_OPTIONS : IDS_SHOW_DOWNLOAD_OPTIONS);
}

void CDownloadSiteDlg::FillRecord(SiteDownloadRecord& record)
{
    const SharedValues& shared = Shared();
    record.remoteAddress = m_strRemote;
    record.localFolder = m_strLocal;
    record.user = shared.user;
    record.password = shared.password;
    record.minimumSizeKb = shared.minimumKb;
    record.maximumSizeKb = shared.maximumKb;
    record.linkedFiles = shared.linkedFiles != 0;
    record.subFolders = m_bSubFolders != 0;
    record.fileKinds = m_nFileKinds;
    // The moves leave the dialog without a session or connection, so only the first call after an
    // OK can pass them on. For a web address both are null.
    record.session = std::move(m_pSession);
    record.connection = std::move(m_pConnection);
}

int CDownloadSiteDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_ALL_FILES:
        // ShowKindChecks reads m_bAllFiles, so the new check state has to reach the member first.
        UpdateData(true);
        ShowKindChecks();
        return 0;
    case IDC_DIRECTORY: {
        // Typed values are taken in before browsing; otherwise the UpdateData(false) below would
        // overwrite them with older member values.
        if (!UpdateData(true))
            return 0;
        std::string folder;
        if (GetFolderPrompt().BrowseForFolder(kFolderChooserTitle, "", folder) && !folder.empty()) {
            m_strLocal = folder;
            UpdateData(false);
        }
        return 0;
    }
    case IDC_OPTIONS:
        m_bShowOptions = !m_bShowOptions;
        // Stored at once, so the choice is kept even when the dialog is cancelled.
        if (m_pSettings)
            m_pSettings->WriteInt(kOptionsSection, "ShowDownload", m_bShowOptions);
        ShowOptionsButton();
        return 0;
    case IDOK:
        break;
    default:
        return CDialogCore::OnCommand(id);
    }

    if (!UpdateData(true))
        return 0;
    if (m_pSettings) {
        m_pSettings->WriteInt(kOptionsSection, "ShowDownload", m_bShowOptions);
        m_pSettings->WriteInt(kOptionsSection, "DownloadSubDir", m_bSubFolders);
    }
    m_strRemote = StripQuotes(m_strRemote);
    if (m_pFtpAddresses && !m_strRemote.empty()) {
        // Only this stripped form enters the recent list; m_strRemote itself stays whole for
        // connecting.
        const std::string shown = StripUrlCredentials(m_strRemote);
        RecentList& list = *m_pFtpAddresses;
        // The count serves as an index below, so a stored value outside the array's range is
        // clamped first.
        const int count = std::clamp(list.count, 0, kRecentListSize);
        // An address already listed is not added again, and a list whose count has reached
        // kRecentListSize - 1 takes no more.
        if (std::find(list.entries.begin(), list.entries.end(), shown) == list.entries.end() &&
            count < kRecentListSize - 1) {
            list.entries[static_cast<size_t>(count)] = shown;
            list.count = count + 1;
        }
    }
    if (!m_strLocal.empty() && !IsFolder(m_strLocal)) {
        if (GetPromptService().MessageBox(LoadString(IDS_CREATE_MISSING_SITE), PromptButtons::YesNo,
                                          PromptIcon::Question, {}, IDYES) == IDYES) {
            std::error_code ec;
            if (fs::path(m_strLocal).is_absolute())
                fs::create_directories(m_strLocal, ec);
            // Testing the folder again covers a relative path, a failed creation and a file in the
            // way alike. The cleared folder does not keep the dialog open; RunRemoteSiteDownload
            // later returns no record for it.
            if (!IsFolder(m_strLocal))
                m_strLocal.clear();
        } else {
            m_strLocal.clear();
        }
    }
    // Pages and pictures together give 1 | 2 = 3. With neither checked the value stays 0, the same
    // as all files.
    m_nFileKinds = 0;
    if (!m_strLocal.empty() && !m_bAllFiles)
        m_nFileKinds = (m_bHtmlFiles ? 1 : 0) | (m_bImageFiles ? 2 : 0);
    // These need no FTP connection, so the dialog ends here with both pointers null.
    if (IsWebSiteAddress(m_strRemote) || m_strRemote.empty())
        return IDOK;

    const SharedValues& shared = Shared();
    CFtpConnectingDlg connecting;
    connecting.m_strAddress = m_strRemote;
    connecting.m_strUser = shared.user;
    connecting.m_strPassword = shared.password;
    if (connecting.DoModal() == IDOK) {
        m_pSession = std::move(connecting.m_pSession);
        m_pConnection = std::move(connecting.m_pConnection);
    }
    if (m_pSession && m_pConnection)
        return IDOK;
    // A half-made pair is of no use: the connection is released before its session, and the dialog
    // stays open for another try.
    m_pConnection.reset();
    m_pSession.reset();
    GetPromptService().MessageBox(LoadString(IDS_FTP_CONNECT_FAILED), PromptButtons::OK, PromptIcon::Error);
    m_controls.focus = IDC_REMOTE;
    return 0;
}

// --- Download Progress ----------------------------------------------------------------

CDownloadProgressDlg::CDownloadProgressDlg(std::shared_ptr<SiteDownloadRecord> record)
    : m_pRecord(std::move(record))
{
}

CDownloadProgressDlg::~CDownloadProgressDlg()
{
    // Finished and OnCommand may have closed the requests already, so Close has to bear repeated
    // calls.
    m_pRecord->requests.Close();
}

void CDownloadProgressDlg::OnInitDialog()
{
    m_controls.text[IDC_SOURCE] = "";
    m_controls.text[IDC_TARGET] = "";
    UpdateData(false);
}

void CDownloadProgressDlg::ShowMessage() const
{
    const std::string message = m_pRecord->Message();
    if (!message.empty())
        GetPromptService().MessageBox(message, PromptButtons::OK, PromptIcon::Error);
}

int CDownloadProgressDlg::Finished()
{
    SiteDownloadRecord& record = *m_pRecord;
    // Closed before the message box, which holds this thread until the user answers it.
    record.requests.Close();
    ShowMessage();
    const bool whole = record.Message().empty() && !record.stoppedByUser.load();
    return whole ? IDOK : IDCANCEL;
}

void CDownloadProgressDlg::AnswerQuestion()
{
    CWorkerRequests::Kind kind;
    std::string path;
    std::promise<int> answer;
    if (!m_pRecord->requests.Take(kind, path, answer))
        return;
    // Set before DoModal, because ticks keep arriving while the question is open and would
    // otherwise start a second one.
    m_bAsking = true;
    // The file as the local folder names it.
    std::string shown = fs::path(path).lexically_relative(m_pRecord->localFolder).string();
    // With local folder "/home/me/copy", "/home/me/copy/img/a.gif" is shown as "img/a.gif". A path
    // outside the folder comes out starting with ".." and is shown whole.
    if (shown.empty() || shown.starts_with(".."))
        shown = path;
    COverwriteDlg prompt;
    prompt.m_strMessage = shown + " is in the local folder already and differs from the file on the site.\n"
                                  "Replace it with the downloaded file?";
    prompt.DoModal();
    m_bAsking = false;
    // Fulfils the promise taken from the request, which is what releases a thread waiting on its
    // future.
    answer.set_value(prompt.m_nChoice);
}

int CDownloadProgressDlg::OnTimerTick()
{
    // The question's own window lets the timer run: one question at a time.
    if (m_bAsking)
        return 0;
    AnswerQuestion();
    if (m_pRecord->done.load(std::memory_order_acquire))
        return Finished();
    std::string source;
    std::string target;
    m_pRecord->GetCurrent(source, target);
    m_controls.text[IDC_SOURCE] = StripUrlCredentials(source);
    m_controls.text[IDC_TARGET] = target;
    return 0;
}

int CDownloadProgressDlg::OnCommand(int id)
{
    if (id != IDOK && id != IDCANCEL)
        return CDialogCore::OnCommand(id);
    SiteDownloadRecord& record = *m_pRecord;
    // Enter on a finished download is its OK; otherwise both stop it.
    if (record.done.load(std::memory_order_acquire)) {
        // Finished runs for Cancel too, so a failure message is still shown, but Cancel returns
        // IDCANCEL even after a complete download.
        const int result = Finished();
        return id == IDOK ? result : IDCANCEL;
    }
    // Closing first frees a worker that is waiting for an answer; left waiting, it could not
    // notice the Cancel and the loop below would use up its full 4 seconds.
    record.requests.Close();
    record.Cancel();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCancelWaitMs);
    while (!record.done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A worker still running is given up: it keeps the record, and with
    // it the connection, alive until it ends.
    record.done.store(true, std::memory_order_release);
    return IDCANCEL;
}

// --- Open Site's remote download --------------------------------------------------------

std::shared_ptr<SiteDownloadRecord> RunRemoteSiteDownload(CDownloadSiteDlg& dialog, bool& ok)
{
    ok = false;
    if (dialog.DoModal() != IDOK || dialog.m_strRemote.empty() || dialog.m_strLocal.empty())
        return nullptr;
    auto record = std::make_shared<SiteDownloadRecord>();
    // The record has to be complete before StartSiteDownload, as the worker shares it from then
    // on.
    dialog.FillRecord(*record);
    StartSiteDownload(record);
    CDownloadProgressDlg progress(record);
    // The record is returned after a stopped or failed download as well, so callers must look at
    // ok, not just at the pointer.
    ok = progress.DoModal() == IDOK;
    return record;
}
