// Upload file and Download file.
#include "site/FileTransferDlgs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/FileNamePrompt.h"
#include "platform/Internet.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"

namespace {

// Each char passes to tolower as unsigned char, because a negative char value there is undefined
// behaviour.
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The text after the last '/' or '\' of a local path.
std::string FileNameOf(const std::string& path)
{
    // A path without a separator comes back whole, and one that ends in a separator gives an empty
    // name, as "/home/me/" does.
    const size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? path : path.substr(last + 1);
}

// The end of "scheme://" in text (0: none), so that a cut never falls
// inside it and drops the server.
size_t SchemeEnd(const std::string& text)
{
    const size_t at = text.find("://");
    return at == std::string::npos ? 0 : at + 3;
}

// text with its first "%s" replaced by value.
std::string WithValue(std::string text, const std::string& value)
{
    // Only the first "%s" is filled, so a text with two of them is completed by nesting two calls.
    // A text without one comes back unchanged.
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// Copies from to to through a temporary file beside to, which replaces to
// only when whole; the old file stays on failure.
std::error_code CopyReplacing(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    // When both names lead to the same file there is nothing to copy, and that counts as success.
    // A target that doesn't exist yet isn't equivalent, and the copy goes on; copy_file then sets
    // error anew.
    std::error_code error;
    if (fs::equivalent(from, to, error))
        return {};
    // The partial file stands in the target's own folder, so the rename needn't cross file systems
    // and can replace the old file in one step.
    const std::string partial = to + ".part";
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(partial, to, error);
    // The clean-up reports into its own error_code, so that the caller still gets the error that
    // stopped the copy or the rename.
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
    }
    return error;
}

// The open dialog (an existing page) or the save dialog for pages; true
// with the choice in path.
bool PromptForPage(std::string& path, bool existing)
{
    FileNameRequest request;
    request.filterId = FILE_KIND_PAGE;
    request.openDialog = existing;
    request.proposedName = path;
    std::string chosen;
    // An accepted dialog with an empty name counts as cancelled; path keeps its old value in both
    // cases.
    if (!GetFileNamePrompt().PromptForFileName(request, chosen) || chosen.empty())
        return false;
    path = chosen;
    return true;
}

} // namespace

std::string ComposeRemoteFileName(const std::string& local, const std::string& remote)
{
    std::string composed = remote;
    // The search starts at 1, so a separator that is the first character doesn't lead to a cut.
    // Backslashes are looked at only when no such '/' is found.
    if (composed.find('/', 1) != std::string::npos) {
        const size_t last = composed.rfind('/');
        // "ftp://host" names a server, not a file: it stays whole.
        if (last + 1 > SchemeEnd(composed))
            composed.erase(last + 1);
    } else if (composed.find('\\', 1) != std::string::npos) {
        composed.erase(composed.rfind('\\') + 1);
    }
    // A local name without a separator after its first character adds nothing to the remote
    // address.
    if (local.find_first_of("/\\", 1) != std::string::npos) {
        const std::string name = FileNameOf(local);
        if (!name.empty() && Lowered(composed).find(Lowered(name)) == std::string::npos) {
            if (composed.empty() || !IsSeparator(composed.back()))
                composed += '/';
            composed += name;
        }
    }
    return composed;
}

// --- Upload file ----------------------------------------------------------------------

CUploadFileDlg::CUploadFileDlg(IFileTransferHost& host, std::string pagePath, std::string localFile)
    : m_strLocal(std::move(localFile)), m_host(host), m_strPagePath(std::move(pagePath))
{
    m_bEmbedded = host.UploadEmbedded() != 0;
}

// The page's path is proposed only when the caller gave no local file; a given local file leaves
// the last upload address as it was.
void CUploadFileDlg::OnInitDialog()
{
    m_strRemote = m_host.UploadAddress();
    if (!m_strPagePath.empty() && m_strLocal.empty()) {
        m_strLocal = m_strPagePath;
        m_strRemote = ComposeRemoteFileName(m_strLocal, m_strRemote);
    }
    // User and password are taken over as a pair, so a password remembered without a user isn't
    // shown.
    if (!m_host.RemoteUser().empty()) {
        m_strPassword = m_host.RemotePassword();
        m_strUser = m_host.RemoteUser();
    }
    UpdateData(false);
}

// Serves both directions: UpdateData(true) reads the controls into the members, UpdateData(false)
// shows the members.
void CUploadFileDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_LOCAL, m_strLocal);
    dx.Text(IDC_REMOTE, m_strRemote);
    dx.Text(IDC_PASSWORD, m_strPassword);
    dx.Text(IDC_USER, m_strUser);
    dx.Check(IDC_EMBEDDED, m_bEmbedded);
}

std::string CUploadFileDlg::BrowserAddress() const
{
    const std::string user = !m_strUser.empty() && !m_strPassword.empty() ? m_strUser + "@" : std::string();
    std::string folder = m_strRemote;
    const size_t schemeEnd = SchemeEnd(folder);
    if (const size_t last = folder.rfind('/'); last != std::string::npos && last >= schemeEnd)
        folder.erase(last);
    const size_t scheme = Lowered(folder).find("ftp://");
    if (scheme == std::string::npos)
        return "ftp://" + user + folder;
    return folder.insert(scheme + 6, user);
}

int CUploadFileDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_DIRECTORY: {
        // Typed text is read first, as the UpdateData(false) after a choice would otherwise
        // overwrite the other fields with old values.
        UpdateData(true);
        std::string path = m_strLocal;
        if (PromptForPage(path, true)) {
            m_strLocal = path;
            m_strRemote = ComposeRemoteFileName(m_strLocal, m_strRemote);
            UpdateData(false);
        }
        return 0;
    }
    case IDC_RUN_BROWSER:
        UpdateData(true);
        m_host.OpenInDefaultBrowser(BrowserAddress());
        return 0;
    case IDOK: {
        if (!UpdateData(true))
            return 0;
        if (!m_strRemote.empty() && IsSeparator(m_strRemote.back()) &&
            (m_strLocal.empty() || !IsSeparator(m_strLocal.back())))
            m_strRemote += FileNameOf(m_strLocal);
        // User and password go by reference and may come back changed, so they are stored after
        // the call. The settings below are kept whether or not the page was sent.
        m_host.UploadPageWithFiles(m_strLocal, m_strRemote, m_strUser, m_strPassword, m_bEmbedded != 0,
                                   m_bReportMissing != 0);
        m_host.RemotePassword() = m_strPassword;
        m_host.RemoteUser() = m_strUser;
        m_strRemote = ComposeRemoteFileName(m_strLocal, m_strRemote);
        // The setting keeps the address without any "user:password@".
        m_host.UploadAddress() = StripUrlCredentials(m_strRemote);
        m_host.UploadEmbedded() = m_bEmbedded != 0;
        return IDOK;
    }
    default:
        return CDialogCore::OnCommand(id);
    }
}

// --- Download file --------------------------------------------------------------------

CDownloadFileDlg::CDownloadFileDlg(IFileTransferHost& host) : m_host(host) {}

void CDownloadFileDlg::OnInitDialog()
{
    if (!m_host.RemoteUser().empty()) {
        m_strPassword = m_host.RemotePassword();
        m_strUser = m_host.RemoteUser();
    }
    UpdateData(false);
}

// The ids of the remote and local fields are swapped against the upload dialog: here 1001 is the
// remote address and 1002 the local file.
void CDownloadFileDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_REMOTE, m_strRemote);
    dx.Text(IDC_LOCAL, m_strLocal);
    dx.Text(IDC_PASSWORD, m_strPassword);
    dx.Text(IDC_USER, m_strUser);
    dx.Check(IDC_DISPLAY, m_bDisplay);
}

int CDownloadFileDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_DIRECTORY: {
        UpdateData(true);
        std::string path = m_strLocal;
        // Asks with the save dialog, since the local file is the target here.
        if (PromptForPage(path, false)) {
            m_strLocal = path;
            UpdateData(false);
        }
        return 0;
    }
    case IDC_RUN_BROWSER:
        UpdateData(true);
        m_host.OpenInDefaultBrowser(m_strRemote);
        return 0;
    case IDOK: {
        if (!UpdateData(true))
            return 0;
        // FetchRemoteFile takes no user or password, so both must be with the host before the
        // call.
        m_host.RemotePassword() = m_strPassword;
        m_host.RemoteUser() = m_strUser;
        std::string copy;
        if (m_host.FetchRemoteFile(m_strRemote, copy)) {
            if (m_strLocal.empty()) {
                // Without a local name the fetched copy itself is opened, marked as temporary; the
                // display check box isn't asked.
                m_host.OpenPage(copy, true);
            } else if (const std::error_code error = CopyReplacing(copy, m_strLocal)) {
                // The inner call fills in the file's path, the outer one the system's reason, so
                // the string must name them in that order.
                GetPromptService().MessageBox(
                    WithValue(WithValue(LoadString(IDS_LOCAL_COPY_FAILED), m_strLocal), error.message()),
                    PromptButtons::OK, PromptIcon::Error);
            } else if (m_bDisplay) {
                m_host.OpenPage(m_strLocal, false);
            }
        }
        return IDOK;
    }
    default:
        return CDialogCore::OnCommand(id);
    }
}
