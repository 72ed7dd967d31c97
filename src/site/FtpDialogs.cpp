// The FTP dialogs' cores and their workers.
#include "site/FtpDialogs.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "platform/StringTable.h"
#include "site/OverwriteDlg.h"
#include "site/WorkerRequests.h"
#include "util/StringIds.h"

namespace {

// How long a dialog waits for its worker before it stops waiting.
constexpr int kConnectWaitMs = 1000;
constexpr int kScanWaitMs = 1000;
// After a connection's running call was asked to give up: how long the
// dialog still waits for the worker to leave the connection, which its
// caller may close once the dialog has ended.
constexpr int kCancelledCallWaitMs = 5000;

// Waits until flag turns true or ms pass; its value then.
bool WaitFor(const std::atomic<bool>& flag, int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!flag.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits for a worker that uses the caller's connection: up to ms, then the
// connection's running call is asked to give up and the worker is waited
// for until it has left the connection. True when it ended.
bool StopWorkerOnConnection(CFtpConnection* connection, const std::atomic<bool>& done, int ms)
{
    if (WaitFor(done, ms))
        return true;
    if (!connection)
        return false;
    connection->Cancel();
    if (!WaitFor(done, kCancelledCallWaitMs))
        return false; // abandoned: the connection stays cancelled
    connection->ResetCancel();
    return true;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// text with its first "%s" replaced by value.
std::string WithValue(std::string text, const std::string& value)
{
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// The fields Connect to FTP Site keeps for the run.
struct TypedFields {
    std::string address;
    std::string user;
    std::string password;
};
TypedFields& KeptFields()
{
    static TypedFields fields;
    return fields;
}

} // namespace

std::string ConnectFailureText(const InternetError& error)
{
    std::string text = LoadString(IDS_FTP_CONNECT_FAILED);
    if (error && error.kind != InternetError::Cancelled && !error.message.empty())
        text += "\n" + error.message;
    return text;
}

// --- Connect to FTP Site ------------------------------------------------------------

CFtpConnectDlg::CFtpConnectDlg(RecentList* addressList) : m_pAddressList(addressList)
{
    const TypedFields& kept = KeptFields();
    m_strAddress = kept.address;
    m_strUser = kept.user;
    m_strPassword = kept.password;
}

void CFtpConnectDlg::ForgetTypedFields()
{
    KeptFields() = {};
}

void CFtpConnectDlg::RememberAddress(const std::string& address, RecentList& list)
{
    if (address.empty())
        return;
    const std::string wanted = Lowered(address);
    for (const std::string& entry : list.entries)
        if (!entry.empty() && Lowered(entry).compare(0, wanted.size(), wanted) == 0)
            return;
    list.entries[static_cast<size_t>(std::max(list.count, 0) % kRecentListSize)] = address;
    ++list.count;
}

void CFtpConnectDlg::OnInitDialog()
{
    std::vector<std::string> addresses;
    if (m_pAddressList)
        for (const std::string& entry : m_pAddressList->entries)
            if (!entry.empty())
                addresses.push_back(entry);
    m_controls.items[IDC_ADDRESS] = addresses;
    UpdateData(false);
}

void CFtpConnectDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_ADDRESS, m_strAddress);
    dx.Text(IDC_USER, m_strUser);
    dx.Text(IDC_PASSWORD, m_strPassword);
}

int CFtpConnectDlg::OnCommand(int id)
{
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    if (!UpdateData(true))
        return 0;
    KeptFields() = {m_strAddress, m_strUser, m_strPassword};
    const std::string address = Trimmed(m_strAddress);
    if (address.empty()) {
        GetPromptService().MessageBox(LoadString(IDS_NO_FTP_SITE_NAME), PromptButtons::OK,
                                      PromptIcon::Warning);
        m_controls.focus = IDC_ADDRESS;
        return 0;
    }
    CFtpConnectingDlg connecting;
    connecting.m_strAddress = address;
    connecting.m_strUser = m_strUser;
    connecting.m_strPassword = m_strPassword;
    if (connecting.DoModal() == IDOK) {
        m_pSession = std::move(connecting.m_pSession);
        m_pConnection = std::move(connecting.m_pConnection);
    }
    if (!m_pSession || !m_pConnection) {
        m_pConnection.reset();
        m_pSession.reset();
        GetPromptService().MessageBox(ConnectFailureText(connecting.m_error), PromptButtons::OK,
                                      PromptIcon::Error);
        m_controls.focus = IDC_ADDRESS;
        return 0;
    }
    if (m_pAddressList)
        RememberAddress(StripUrlCredentials(address), *m_pAddressList);
    return IDOK;
}

// --- Connecting To FTP Site ---------------------------------------------------------

// What the connecting worker shares with its dialog. The texts are fixed
// before the worker starts; the results are written by the worker and read
// by the dialog only after done.
struct CFtpConnectingDlg::Job {
    std::string address;
    std::string user;
    std::string password;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::unique_ptr<CInternetSession> session;
    std::unique_ptr<CFtpConnection> connection;
    InternetError error;
};

CFtpConnectingDlg::CFtpConnectingDlg() = default;

CFtpConnectingDlg::~CFtpConnectingDlg()
{
    // A worker still connecting gives up soon and frees what it made with
    // the job.
    if (m_pJob)
        m_pJob->cancel = true;
}

void CFtpConnectingDlg::OnInitDialog()
{
    m_pSession.reset();
    m_pConnection.reset();
    m_error = {};
    if (m_strAddress.empty()) {
        UpdateData(false);
        return;
    }
    m_controls.text[IDC_STATUS] = LoadString(IDS_CONNECTING_TO) + StripUrlCredentials(m_strAddress);
    auto job = std::make_shared<Job>();
    job->address = m_strAddress;
    job->user = m_strUser;
    job->password = m_strPassword;
    m_pJob = job;
    std::thread([job] {
        std::unique_ptr<CInternetSession> session;
        std::unique_ptr<CFtpConnection> connection;
        InternetError error;
        ConnectFtpSite(job->address, job->user, job->password, session, connection, &error, &job->cancel);
        job->session = std::move(session);
        job->connection = std::move(connection);
        job->error = error;
        job->done.store(true, std::memory_order_release);
    }).detach();
}

int CFtpConnectingDlg::TimerIntervalMs() const
{
    // Without a worker (an empty address) the dialog ends at once.
    return m_pJob ? 400 : 1;
}

int CFtpConnectingDlg::OnTimerTick()
{
    if (!m_pJob)
        return IDCANCEL;
    if (m_pJob->done.load(std::memory_order_acquire))
        return OnCommand(IDOK);
    return 0;
}

bool CFtpConnectingDlg::Finish()
{
    if (!m_pJob)
        return false;
    std::shared_ptr<Job> job = std::move(m_pJob);
    if (WaitFor(job->done, kConnectWaitMs)) {
        m_pSession = std::move(job->session);
        m_pConnection = std::move(job->connection);
        m_error = job->error;
        return true;
    }
    job->cancel = true;
    m_error = {InternetError::Cancelled, {}};
    return false;
}

int CFtpConnectingDlg::OnCommand(int id)
{
    if (id == IDOK) {
        Finish();
        return IDOK;
    }
    if (id == IDCANCEL)
        return Finish() ? IDOK : IDCANCEL;
    return 0;
}

// --- The transfer progress ----------------------------------------------------------

// What the transfer worker shares with its dialog: copies of the caller's
// lists, the progress record and the question channel.
struct CFtpTransferDlg::Job {
    CFtpConnection* connection = nullptr;
    bool download = true;
    bool listMode = true;
    PathList sources;
    PathList destinations;
    std::string sourceFolder;
    std::string destinationFolder;
    std::shared_ptr<CTransferProgress> progress;
    std::shared_ptr<CWorkerRequests> requests = std::make_shared<CWorkerRequests>();
    std::atomic<bool> done{false};
};

CFtpTransferDlg::CFtpTransferDlg() = default;

CFtpTransferDlg::~CFtpTransferDlg()
{
    if (m_pJob)
        Finish();
}

std::string CFtpTransferDlg::Caption() const
{
    return m_bDownload ? "FTP Downloading Progress" : LoadString(IDS_FTP_UPLOADING_CAPTION);
}

void CFtpTransferDlg::OnInitDialog()
{
    m_nTicks = 0;
    m_nOverwriteAnswer = kAnswerCancel;
    m_controls.text[IDC_LABEL] = m_bDownload ? "Downloading:" : LoadString(IDS_UPLOADING_LABEL);
    m_controls.text[IDC_SOURCE] = "...";
    m_controls.text[IDC_DESTINATION] = "...";
    m_controls.text[IDC_PROGRESS] = "0";
    if (!m_pConnection || (m_bListMode && (!m_pSources || !m_pDestinations || m_pSources->empty())))
        return; // no job: the first tick ends the dialog
    if (!m_pProgress)
        m_pProgress = std::make_shared<CTransferProgress>();
    auto job = std::make_shared<Job>();
    job->connection = m_pConnection;
    job->download = m_bDownload;
    job->listMode = m_bListMode;
    if (m_bListMode) {
        job->sources = *m_pSources;
        job->destinations = *m_pDestinations;
    }
    job->sourceFolder = m_strSourceFolder;
    job->destinationFolder = m_strDestinationFolder;
    job->progress = m_pProgress;
    job->progress->percent = 0;
    job->progress->overwriteMode = kOverwriteAsk;
    job->progress->SetCurrent({}, {});
    job->progress->askOverwrite = [requests = job->requests](const std::string& target) {
        return requests->Ask(CWorkerRequests::Question, target);
    };
    job->progress->showMessage = [requests = job->requests](const std::string& text) {
        requests->Ask(CWorkerRequests::Message, text);
    };
    m_pJob = job;
    std::thread([job] {
        CTransferProgress& progress = *job->progress;
        if (job->download)
            job->listMode
                ? DownloadFileList(job->connection, job->sources, job->destinations, progress)
                : DownloadFolderFromFtp(job->connection, job->sourceFolder, job->destinationFolder, progress);
        else
            job->listMode
                ? UploadFileList(job->connection, job->sources, job->destinations, progress)
                : UploadFolderToFtp(job->connection, job->sourceFolder, job->destinationFolder, progress);
        job->done.store(true, std::memory_order_release);
    }).detach();
}

int CFtpTransferDlg::TimerIntervalMs() const
{
    if (!m_pJob)
        return 1;
    return m_nTicks == 0 ? 400 : 200;
}

void CFtpTransferDlg::AnswerPendingRequest()
{
    CWorkerRequests::Kind kind;
    std::string target;
    std::promise<int> answer;
    if (!m_pJob->requests->Take(kind, target, answer))
        return;
    if (kind == CWorkerRequests::Message) {
        GetPromptService().MessageBox(target, PromptButtons::OK, PromptIcon::Error);
        answer.set_value(0);
        return;
    }
    COverwriteDlg prompt;
    prompt.m_strMessage = WithValue(LoadString(IDS_FILE_EXISTS_REPLACE), target);
    prompt.DoModal();
    m_nOverwriteAnswer = prompt.m_nChoice;
    answer.set_value(m_nOverwriteAnswer);
}

int CFtpTransferDlg::OnTimerTick()
{
    ++m_nTicks;
    if (!m_pJob)
        return IDCANCEL;
    AnswerPendingRequest();
    if (m_pJob->done.load(std::memory_order_acquire))
        return Finish();
    const CTransferProgress& progress = *m_pJob->progress;
    const std::string source = progress.CurrentSource();
    const std::string destination = progress.CurrentDestination();
    if (!source.empty() || !destination.empty()) {
        m_controls.text[IDC_SOURCE] = source;
        m_controls.text[IDC_DESTINATION] = destination;
    }
    m_controls.text[IDC_PROGRESS] = std::to_string(std::clamp(progress.percent.load(), 0, 100));
    return 0;
}

int CFtpTransferDlg::Finish()
{
    if (!m_pJob)
        return IDCANCEL;
    std::shared_ptr<Job> job = std::move(m_pJob);
    CTransferProgress& progress = *job->progress;
    const bool finished = job->done.load(std::memory_order_acquire);
    const bool cancelled = !finished || progress.overwriteMode == kOverwriteCancelled;
    // A running walk stops before its next file; a question it waits on
    // is answered Cancel, a failure it would show is dropped; the file
    // under way is stopped at once rather than sent whole.
    progress.overwriteMode = kOverwriteCancelled;
    job->requests->Close();
    StopWorkerOnConnection(job->connection, job->done, 0);
    return cancelled ? IDCANCEL : IDOK;
}

int CFtpTransferDlg::OnCommand(int id)
{
    if (id == IDCANCEL || id == IDOK)
        return Finish();
    return 0;
}

// --- Preparing Uploading Site Data --------------------------------------------------

CUploadScanDlg::~CUploadScanDlg()
{
    // A scan still running stops at its next entry and keeps its job.
    if (m_bStarted && m_pJob)
        m_pJob->cancel = true;
}

void CUploadScanDlg::OnInitDialog()
{
    m_controls.text[IDC_STATUS] = "Verifying the files which need to be uploaded.";
    UpdateData(false);
    m_bStarted = false;
    if (!m_pJob)
        return;
    m_bStarted = true;
    std::shared_ptr<UploadScanJob> job = m_pJob;
    std::thread([job] {
        SiteScan scan = job->scan;
        scan.cancel = &job->cancel;
        CollectSiteUploadFiles(job->folder, job->locals, job->remotes, scan, &job->outsideLinks);
        job->done.store(true, std::memory_order_release);
    }).detach();
}

int CUploadScanDlg::TimerIntervalMs() const
{
    return m_bStarted ? 400 : 1;
}

int CUploadScanDlg::OnTimerTick()
{
    if (!m_bStarted)
        return IDCANCEL;
    return m_pJob->done.load(std::memory_order_acquire) ? OnCommand(IDOK) : 0;
}

int CUploadScanDlg::OnCommand(int id)
{
    if (id != IDOK && id != IDCANCEL)
        return 0;
    if (!m_bStarted)
        return IDCANCEL;
    m_bStarted = false;
    m_pJob->cancel = true;
    const bool ended = StopWorkerOnConnection(m_pJob->scan.connection, m_pJob->done, kScanWaitMs);
    return id == IDOK && ended ? IDOK : IDCANCEL;
}
