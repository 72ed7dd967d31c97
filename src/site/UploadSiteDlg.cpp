#include "site/UploadSiteDlg.h"

#include <algorithm>
#include <memory>

#include "platform/CredentialStore.h"
#include "platform/StringTable.h"
#include "site/FtpDialogs.h"
#include "site/UploadLog.h"
#include "util/AsciiText.h"

namespace {

// What the dialog keeps for the run.
struct KeptFields {
    std::string address;
    std::string user;
    std::string password;
    int remember = 0;
    std::string site; // the site the address was typed for
};
KeptFields& Kept()
{
    static KeptFields fields;
    return fields;
}

// The server and port of an address typed with or without "ftp://";
// false when it names none.
bool ServerOf(const std::string& address, std::string& host, int& port)
{
    ParsedUrl url;
    if (!ParseInternetUrl(address, url) && !ParseInternetUrl("ftp://" + address, url))
        return false;
    if (url.service != InternetService::Ftp || url.server.empty())
        return false;
    host = url.server;
    port = url.port;
    return true;
}

// "1 file" or "N files".
std::string Files(int count)
{
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

// What the user reads when an upload ended: how many files went to the
// address, which failed and why, and what the scan left out.
std::string DescribeUpload(const CTransferProgress& progress, bool cancelled, const std::string& siteFolder,
                           const std::string& address, const PathList& outsideLinks, bool inPlace)
{
    const int sent = progress.Count(FileOutcome::Sent);
    const int failed = progress.Count(FileOutcome::Failed);
    const int notSent = static_cast<int>(progress.Outcomes().size()) - sent;
    std::string text;
    if (cancelled)
        text = "The upload was cancelled: " + Files(sent) + " sent to " + address + ", " + Files(notSent) +
               " not sent.";
    else if (progress.Outcomes().empty())
        text = "The site on " + address + " is up to date: no file needed sending.";
    else
        text = Files(sent) + (sent == 1 ? " was" : " were") + " sent to " + address + ".";
    if (inPlace)
        text += "\n\nNote: this server does not allow renaming: files were written in place.";
    if (failed > 0)
        text += "\n\n" + DescribeFailures(progress, siteFolder);
    if (!outsideLinks.empty()) {
        text += "\n\nLeft out, as links that lead out of the site folder:";
        for (const std::string& link : outsideLinks)
            text += "\n" + link.substr(std::min(link.size(), siteFolder.size() + 1));
    }
    return text;
}

} // namespace

CUploadSiteDlg::CUploadSiteDlg(std::string siteFolder, RecentList* addressList)
    : m_strSiteFolder(std::move(siteFolder)), m_pAddressList(addressList)
{
}

void CUploadSiteDlg::ForgetTypedFields()
{
    Kept() = {};
}

void CUploadSiteDlg::OnInitDialog()
{
    KeptFields& kept = Kept();
    if (!kept.remember) {
        kept.user.clear();
        kept.password.clear();
    }
    // The address offered is the one this site was last published to (or
    // downloaded from), never another site's: the risk is publishing one
    // site into another's folder. Without one, the address typed for this
    // site earlier in the run, else nothing.
    m_strAddress = LastLoggedAddress(m_strSiteFolder);
    if (m_strAddress.empty() && kept.site == m_strSiteFolder)
        m_strAddress = StripUrlCredentials(kept.address);
    m_bRemember = kept.remember;
    // The log-in kept for the run goes with the server it was typed for.
    std::string host;
    int port = 0;
    std::string keptHost;
    int keptPort = 0;
    const bool sameServer = ServerOf(m_strAddress, host, port) && ServerOf(kept.address, keptHost, keptPort) &&
                            ascii::EqualsNoCase(host, keptHost) && port == keptPort;
    m_strUser = sameServer ? kept.user : std::string();
    m_strPassword = sameServer ? kept.password : std::string();
    if (m_pAddressList)
        m_controls.items[IDC_ADDRESS] = RecentComboEntries(m_pAddressList->entries, false);
    // A log-in remembered in an earlier run comes back from the keyring.
    if (m_strUser.empty() && ServerOf(m_strAddress, host, port) &&
        CCredentialStore::Get().FindUser(host, port, m_strUser, m_strPassword))
        m_bRemember = 1;
    m_bModifiedOnly = 1;
    m_bCheckRemote = 1;
    m_controls.focus = IDC_ADDRESS;
    UpdateData(false);
}

void CUploadSiteDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_ADDRESS, m_strAddress);
    dx.Text(IDC_USER, m_strUser);
    dx.Text(IDC_PASSWORD, m_strPassword);
    dx.Check(IDC_REMEMBER, m_bRemember);
    dx.Check(IDC_MODIFIED_ONLY, m_bModifiedOnly);
    dx.Check(IDC_CHECK_REMOTE, m_bCheckRemote);
}

int CUploadSiteDlg::OnCommand(int id)
{
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    if (!UpdateData(true))
        return 0;
    Kept() = {m_strAddress, m_strUser, m_strPassword, m_bRemember, m_strSiteFolder};
    const std::string address = ascii::Trim(m_strAddress);
    if (address.empty()) {
        GetPromptService().MessageBox(LoadString(IDS_NO_UPLOAD_LOGIN), PromptButtons::OK,
                                      PromptIcon::Warning);
        m_controls.focus = IDC_ADDRESS;
        return 0;
    }
    m_strAddress = address;

    CFtpConnectingDlg connecting;
    connecting.m_strAddress = address;
    connecting.m_strUser = m_strUser;
    connecting.m_strPassword = m_strPassword;
    const bool connected = connecting.DoModal() == IDOK;
    std::unique_ptr<CInternetSession> session = std::move(connecting.m_pSession);
    std::unique_ptr<CFtpConnection> connection = std::move(connecting.m_pConnection);
    if (!connected || !session || !connection) {
        connection.reset();
        session.reset();
        GetPromptService().MessageBox(ConnectFailureText(connecting.m_error), PromptButtons::OK,
                                      PromptIcon::Error);
        m_controls.focus = IDC_ADDRESS;
        return 0;
    }
    Upload(*connection);
    connection.reset();
    session.reset();

    // The list never holds a user name or password typed into the address.
    if (m_pAddressList)
        CFtpConnectDlg::RememberAddress(StripUrlCredentials(address), *m_pAddressList);
    KeepLogin();
    return IDOK;
}

void CUploadSiteDlg::Upload(CFtpConnection& connection)
{
    m_result = Result::None;
    m_sent.clear();
    auto job = std::make_shared<UploadScanJob>();
    job->folder = m_strSiteFolder;
    job->scan.siteFolder = m_strSiteFolder;
    job->scan.logSection = m_strAddress;
    job->scan.remoteBase = m_strAddress;
    job->scan.connection = &connection;
    job->scan.modifiedOnly = m_bModifiedOnly != 0;
    job->scan.checkRemote = m_bCheckRemote != 0;
    CUploadScanDlg scan;
    scan.m_pJob = job;
    if (m_strSiteFolder.empty() || scan.DoModal() != IDOK) {
        m_result = Result::ScanStopped;
        return;
    }

    CFtpTransferDlg transfer;
    transfer.m_pConnection = &connection;
    transfer.m_bDownload = false;
    transfer.m_bListMode = true;
    transfer.m_pSources = &job->locals;
    transfer.m_pDestinations = &job->remotes;
    const bool finished = transfer.DoModal() == IDOK || job->locals.empty();
    const CTransferProgress& progress = *transfer.m_pProgress;
    const std::string shown = StripUrlCredentials(m_strAddress);
    GetPromptService().MessageBox(
        DescribeUpload(progress, !finished, m_strSiteFolder, shown, job->outsideLinks, connection.WritesInPlace()),
        PromptButtons::OK,
        finished && progress.Count(FileOutcome::Failed) == 0 ? PromptIcon::Information : PromptIcon::Warning);
    // What reached the server is logged whatever ended the walk (a cancel,
    // a failure, a server gone), with the time of the bytes sent, so that
    // the log keeps saying what the server holds: a file skipped, failed,
    // cancelled or saved again since goes next time.
    const std::vector<LoggedFile> logged = progress.SentFiles();
    m_sent = progress.DoneLocalPaths();
    if (!logged.empty())
        WriteUploadLog(m_strSiteFolder, m_strAddress, logged);
    m_result = finished ? Result::Sent : Result::TransferStopped;
}

void CUploadSiteDlg::KeepLogin()
{
    KeptFields& kept = Kept();
    std::string host;
    int port = 0;
    const bool server = ServerOf(m_strAddress, host, port) && !m_strUser.empty();
    if (m_bRemember) {
        if (server)
            CCredentialStore::Get().Remember(host, port, m_strUser, m_strPassword);
        return;
    }
    if (server)
        CCredentialStore::Get().Forget(host, port, m_strUser);
    kept.user.clear();
    kept.password.clear();
    m_strUser.clear();
    m_strPassword.clear();
}
