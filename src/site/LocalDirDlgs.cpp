/*
 * Runs two dialogs over local folders: one picks a folder and remembers it, the other walks a
 * folder tree and hands its files, with their remote addresses, to an upload callback. Both keep
 * values in one static LocalDirRunValues that DoDataExchange ties to the controls, so
 * UpdateData(true) has to run before typed values are used and UpdateData(false) after they are
 * changed. On OK the upload dialog checks its input, looks up a stored password, walks the tree,
 * and only then updates the recent addresses and the stored log-in. The walk depends on
 * m_strLocalRoot, which RemoteAddressOf cuts from each path.
 */
#include "site/LocalDirDlgs.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/CredentialStore.h"
#include "platform/FolderPrompt.h"
#include "platform/Internet.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "site/FtpTransfer.h"
#include "util/AsciiText.h"
#include "util/StringIds.h"

namespace fs = std::filesystem;

namespace {

// The server and port an FTP address typed with or without "ftp://" names;
// false when it names none.
bool FtpServerOf(const std::string& address, std::string& server, int& port)
{
    ParsedUrl url;
    if (!ParseInternetUrl(address, url) &&
        (address.find("://") != std::string::npos || !ParseInternetUrl("ftp://" + address, url)))
        return false;
    // An address of another service can parse well and still be refused here.
    if (url.service != InternetService::Ftp || url.server.empty())
        return false;
    server = url.server;
    port = url.port;
    return true;
}

bool IsFolder(const std::string& path)
{
    // The error_code overload makes an unreadable or missing path count as no folder instead of
    // throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Runs the folder browser from start; true with the folder chosen.
bool BrowseFolder(std::string& start, std::string& chosen)
{
    std::string folder;
    // A cancelled browse leaves both start and chosen as they were.
    if (!GetFolderPrompt().BrowseForFolder(kFolderChooserTitle, start, folder) || folder.empty())
        return false;
    start = folder;
    chosen = folder;
    return true;
}

} // namespace

// The values are created on the first call and live until the process ends. Callers get a
// reference, so a change made by one dialog is seen by the other.
LocalDirRunValues& LocalDirValues()
{
    static LocalDirRunValues values;
    return values;
}

// --- Select Local Directory ---------------------------------------------------

void CSelectLocalDirDlg::OnInitDialog()
{
    LocalDirRunValues& values = LocalDirValues();
    const std::vector<std::string> listed = RecentComboEntries(m_localDirs.entries, false);
    if (!listed.empty()) {
        m_controls.items[IDC_LOCAL_DIRECTORY] = listed;
        // A folder kept from earlier in the run wins over the recent list; the first entry only
        // fills an empty field.
        if (values.localDirectory.empty())
            values.localDirectory = listed.front();
    }
    UpdateData(false);
    m_controls.focus = IDC_LOCAL_DIRECTORY;
}

void CSelectLocalDirDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_LOCAL_DIRECTORY, LocalDirValues().localDirectory);
}

int CSelectLocalDirDlg::OnCommand(int id)
{
    LocalDirRunValues& values = LocalDirValues();
    if (id == IDC_CHOOSE_DIRECTORY) {
        // The choice replaces the dialog's only field, so typed text need not be read first.
        if (BrowseFolder(values.lastBrowsedOf251, values.localDirectory))
            UpdateData(false);
        return 0;
    }
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    UpdateData(true);
    const std::string& typed = values.localDirectory;
    std::vector<std::string>& shown = m_controls.items[IDC_LOCAL_DIRECTORY];
    // Case is ignored, so "/w/Site" is not added when "/w/site" is listed.
    const bool listed = std::any_of(shown.begin(), shown.end(), [&](const std::string& entry) {
        return ascii::EqualsNoCase(entry, typed);
    });
    if (!typed.empty() && !listed) {
        shown.push_back(typed);
        AddRecentComboEntry(typed, m_localDirs.count, m_localDirs.entries);
    }
    return IDOK;
}

// --- Upload Web Site ---------------------------------------------------------

CUploadWebSiteDlg::CUploadWebSiteDlg(RecentList& uploadDirs, RecentList& localDirs, FileUploader upload)
    : m_uploadDirs(uploadDirs), m_localDirs(localDirs), m_upload(std::move(upload))
{
}

void CUploadWebSiteDlg::OnInitDialog()
{
    LocalDirRunValues& values = LocalDirValues();
    m_strLocalAddress = m_strLocalRoot;
    // Typed log-in data reaches the shared values even when only the folder browser was used. If
    // that dialog was left without an upload, this keeps the data from showing up in the next one.
    if (!values.rememberPassword) {
        values.userName.clear();
        values.password.clear();
    }
    const std::vector<std::string> addresses = RecentComboEntries(m_uploadDirs.entries, false);
    m_controls.items[IDC_FTP_ADDRESS] = addresses;
    if (!addresses.empty())
        m_strFtpAddress = addresses.front();
    const std::vector<std::string> folders = RecentComboEntries(m_localDirs.entries, false);
    m_controls.items[IDC_LOCAL_ADDRESS] = folders;
    // The caller's site folder takes precedence over the recent folders.
    if (m_strLocalAddress.empty() && !folders.empty())
        m_strLocalAddress = folders.front();
    UpdateData(false);
    m_controls.focus = IDC_FTP_ADDRESS;
}

void CUploadWebSiteDlg::DoDataExchange(CDataExchange& dx)
{
    // The log-in and the check box outlast the dialog in the shared values, while the two
    // addresses belong to this dialog object.
    LocalDirRunValues& values = LocalDirValues();
    dx.Text(IDC_FTP_ADDRESS, m_strFtpAddress);
    dx.Text(IDC_USER_NAME, values.userName);
    dx.Text(IDC_PASSWORD, values.password);
    dx.Check(IDC_REMEMBER_PASSWORD, values.rememberPassword);
    dx.Text(IDC_LOCAL_ADDRESS, m_strLocalAddress);
}

int CUploadWebSiteDlg::OnCommand(int id)
{
    if (id == IDC_DIRECTORY) {
        // The UpdateData(false) below rewrites all five fields, so what the user has typed must be
        // read first or it would be lost.
        UpdateData(true);
        if (BrowseFolder(LocalDirValues().lastBrowsedOf252, m_strLocalAddress))
            UpdateData(false);
        return 0;
    }
    if (id == IDOK)
        return OnOK();
    return CDialogCore::OnCommand(id);
}

int CUploadWebSiteDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    LocalDirRunValues& values = LocalDirValues();
    // The root has to be the very folder that is walked, because remote addresses are made by
    // cutting it from the file paths.
    m_strLocalRoot = m_strLocalAddress;
    // Without a server nothing can go anywhere: say so and let the user
    // type one (an empty user name logs in anonymously).
    if (m_strFtpAddress.empty()) {
        GetPromptService().MessageBox(LoadString(IDS_NO_UPLOAD_LOGIN), PromptButtons::OK,
                                      PromptIcon::Warning);
        m_controls.focus = IDC_FTP_ADDRESS;
        return 0;
    }
    if (!IsFolder(m_strLocalRoot)) {
        GetPromptService().MessageBox("The local address <" + m_strLocalRoot + "> is not a folder.",
                                      PromptButtons::OK, PromptIcon::Warning);
        m_controls.focus = IDC_LOCAL_ADDRESS;
        return 0;
    }
    std::string server;
    int port = 0;
    // A stored password is looked up by server, port and user name, so an anonymous log-in has no
    // key.
    const bool keyed = !values.userName.empty() && FtpServerOf(m_strFtpAddress, server, port);
    // The store is asked only when the password field is empty, so a typed password wins.
    if (keyed && values.rememberPassword && values.password.empty())
        CCredentialStore::Get().Find(server, port, values.userName, values.password);

    // The walk finishes before the code below runs, and the uploader may have changed the user
    // name and password by then.
    UploadFolderFiles(m_strLocalRoot);

    // The list never holds a user name or password typed into the address.
    const std::string listedAddress = StripUrlCredentials(m_strFtpAddress);
    const std::vector<std::string>& shown = m_controls.items[IDC_FTP_ADDRESS];
    const bool listed = std::any_of(shown.begin(), shown.end(), [&](const std::string& entry) {
        return ascii::StartsWithNoCase(entry, listedAddress);
    });
    if (!listed)
        AddRecentComboEntry(listedAddress, m_uploadDirs.count, m_uploadDirs.entries);
    if (values.rememberPassword) {
        // The user name may have changed in the Password dialog.
        if (!values.userName.empty() && !values.password.empty() &&
            FtpServerOf(m_strFtpAddress, server, port))
            CCredentialStore::Get().Remember(server, port, values.userName, values.password);
    } else {
        // This has to wait until after the walk, which takes the log-in from these values for each
        // file.
        values.password.clear();
        values.userName.clear();
    }
    return IDOK;
}

std::string CUploadWebSiteDlg::RemoteAddressOf(const std::string& path) const
{
    const size_t at = m_strLocalRoot.empty() ? std::string::npos : path.find(m_strLocalRoot);
    if (at == std::string::npos)
        return {};
    // With root "/w/site" and address "host/www", the path "/w/site/img/a.gif" leaves
    // "/img/a.gif", loses its slash and becomes "host/www/img/a.gif".
    std::string relative = path.substr(at + m_strLocalRoot.size());
    if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\'))
        relative.erase(0, 1);
    std::string address = m_strFtpAddress;
    if (address.empty() || (address.back() != '/' && address.back() != '\\'))
        address += '/';
    return address + relative;
}

void CUploadWebSiteDlg::UploadFolderFiles(const std::string& folder)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // A read error ends the loop without throwing; the entries gathered so far are still sent.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // In name order, so that a run sends the same files in the same order.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    // The uploader gets references to these values, so a log-in the user corrects for one file is
    // used for the following files, including those in sub-folders.
    LocalDirRunValues& values = LocalDirValues();
    for (const fs::directory_entry& entry : entries) {
        const std::string path = entry.path().string();
        // A link to a folder is not walked: it could lead back up the tree.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            UploadFolderFiles(path);
            continue;
        }
        // Backup copies, upload logs and temporary files are the editor's.
        if (!entry.is_regular_file(ec) || IsEditorOwnFile(entry.path().filename().string()))
            continue;
        const std::string remote = RemoteAddressOf(path);
        // Calling an empty std::function would throw, so without an uploader the walk sends
        // nothing.
        if (!remote.empty() && m_upload)
            m_upload(path, remote, values.userName, values.password);
    }
}
