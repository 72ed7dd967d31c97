// The FTP walks of publishing and File Transfer.
#include "site/FtpTransfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "platform/Prompt.h"
#include "platform/ProxySettings.h"
#include "platform/StringTable.h"
#include "site/FtpFolderCache.h"
#include "site/LocalFolderListing.h"
#include "util/StringIds.h"

namespace {

// Both path forms: '\' read as '/'.
std::string SlashForm(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The text after the last '/'.
std::string LastName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A remote entry's name that may become part of a local path or of a
// removal: not "." or "..", no separator of either form.
bool IsPlainEntryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool IsExistingFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Why a local path cannot be sent; empty for a file that can.
std::string LocalFileProblem(const std::string& path)
{
    // stat follows links, so a link to a regular file can be sent and a dangling one gives the
    // system's reason. Folders and special files exist, so stat sets no errno for them and a
    // fitting code is chosen instead.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return std::strerror(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    return {};
}

// Shows text id (its "%s" the path) with the reason on a line of its own.
void ShowTransferFailure(CTransferProgress& progress, unsigned id, const std::string& path,
                         const std::string& reason)
{
    std::string text = LoadString(id);
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    if (!reason.empty())
        text += "\n" + reason;
    // A walk on a worker thread gets showMessage from its dialog, which shows the text on its own
    // timer tick while the worker waits. Without it the box opens on the calling thread.
    if (progress.showMessage)
        progress.showMessage(text);
    else
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Error);
}

// Why the connection's last call failed, for the user.
std::string FailureReason(const CFtpConnection& connection)
{
    // The reason belongs to the connection's latest call, so it must be read before another call
    // is made on it.
    return connection.LastError().message;
}

bool WasCancelled(const CFtpConnection& connection, const CTransferProgress& progress)
{
    // Either sign is enough: the walk's mode, set by an answer or by the dialog, or a call that
    // was itself told to give up. Callers test this before treating a failed call as a failure.
    return progress.overwriteMode == kOverwriteCancelled ||
           connection.LastError().kind == InternetError::Cancelled;
}

TransferProgress PercentOf(CTransferProgress& progress)
{
    // The callable keeps a reference, so progress must outlive the transfer it is passed to.
    return [&progress](long long done, long long total) {
        // An unknown total (0 or less) leaves the percentage as it was. 300 of 1200 bytes gives
        // 25; more bytes than the total announced still gives 100.
        if (total > 0)
            progress.percent = static_cast<int>(std::min<long long>(done * 100 / total, 100));
    };
}

// Asks about an existing target; false when the file is not to be sent
// (its outcome recorded).
bool MayReplace(CTransferProgress& progress, const std::string& target, const std::string& local,
                const std::string& remote)
{
    // Yes to all is stored in overwriteMode, which the callers test before they ask, so later
    // files are not asked about. No skips this file alone. Any other answer cancels the whole
    // walk, which the loops notice before their next file.
    switch (progress.askOverwrite(target)) {
    case kAnswerNo:
        progress.AddOutcome(local, remote, FileOutcome::Skipped);
        return false;
    case kAnswerYesToAll:
        progress.overwriteMode = kOverwriteAll;
        return true;
    case kAnswerYes:
        return true;
    default:
        progress.overwriteMode = kOverwriteCancelled;
        progress.AddOutcome(local, remote, FileOutcome::Cancelled);
        return false;
    }
}

// Why the files after a lost connection were not sent.
const char kNotTried[] = "Not tried: the server did not answer.";

// The files of a list from index on were never reached.
void MarkRest(CTransferProgress& progress, const PathList& locals, const PathList& remotes, size_t from,
              FileOutcome outcome, const std::string& reason = {})
{
    // Both lists must be equally long, since one index reads both; the public list functions check
    // that before a walk starts. A start at or past the end adds nothing.
    for (size_t i = from; i < locals.size(); ++i)
        progress.AddOutcome(locals[i], remotes[i], outcome, reason);
}

// True for a failure that says the server is out of reach, not that this
// file could not go.
bool LostConnection(const InternetError& error)
{
    return error.kind == InternetError::CannotConnect || error.kind == InternetError::TimedOut ||
           error.kind == InternetError::LoginDenied;
}

// What a list walk of uploads keeps from file to file.
struct UploadRun {
    CFtpFolderCache* cache = nullptr;
    // A success or a failure of another kind sets this back to 0, so scattered timeouts do not end
    // a walk. A problem with the local file leaves it alone, as the server was not asked.
    int lostInARow = 0; // failures in a row of a connection that did not answer
    bool Lost() const { return lostInARow >= kLostConnectionFailures; }
};

// Sends one file; false when it failed (its outcome and reason recorded).
bool UploadOne(CFtpConnection* connection, const std::string& localPath, const std::string& remotePath,
               CTransferProgress& progress, UploadRun& run)
{
    // True here means "did not fail": cancelled and skipped files also return true, and only their
    // recorded outcome tells them from sent ones.
    if (progress.overwriteMode == kOverwriteCancelled) {
        progress.AddOutcome(localPath, remotePath, FileOutcome::Cancelled);
        return true;
    }
    if (!connection || localPath.empty()) {
        progress.AddOutcome(localPath, remotePath, FileOutcome::Failed, "Nothing to send.");
        return false;
    }
    const std::string local = SlashForm(localPath);
    const std::string remote = remotePath.empty() ? LastName(local) : SlashForm(remotePath);
    if (const std::string problem = LocalFileProblem(local); !problem.empty()) {
        progress.AddOutcome(local, remote, FileOutcome::Failed, problem);
        return false;
    }
    // Making a cache asks the server nothing, so this one costs nothing when the run brings its
    // own. It serves the single-file upload, which has no run-wide cache.
    CFtpFolderCache own(*connection);
    CFtpFolderCache& cache = run.cache ? *run.cache : own;
    // Must run straight after the connection call that failed, because it reads that call's error
    // twice: to count lost connections and to record the reason.
    const auto failed = [&] {
        const InternetError& error = connection->LastError();
        run.lostInARow = LostConnection(error) ? run.lostInARow + 1 : 0;
        progress.AddOutcome(local, remote, FileOutcome::Failed, FailureReason(*connection));
        return false;
    };
    // The remote folder is listed for this question only when an answer could matter. Without an
    // askOverwrite function existing files are replaced unasked.
    if (progress.overwriteMode != kOverwriteAll && progress.askOverwrite) {
        const bool exists = cache.FileExists(remote);
        if (exists && !MayReplace(progress, remote, local, remote))
            return true;
    }
    progress.percent = 0;
    std::string folder;
    std::string name;
    SplitRemotePath(remote, folder, name);
    // An empty folder means the connection's current one and "/" is the root; neither has to be
    // made.
    if (!folder.empty() && folder != "/" && !cache.EnsureFolder(folder))
        return failed();
    // Comes after EnsureFolder, which gives a folder it has just made an empty listing, so there
    // is nothing to ask the server. It also comes before the send, while the folder holds only
    // what earlier uploads left.
    cache.ClearLeftovers(folder);
    std::time_t sentTime = 0;
    if (!connection->PutFile(local, remote, PercentOf(progress), &sentTime)) {
        // A cancelled transfer also makes PutFile return false, so this test has to come before
        // the failure is counted and recorded.
        if (WasCancelled(*connection, progress)) {
            progress.AddOutcome(local, remote, FileOutcome::Cancelled);
            return true;
        }
        return failed();
    }
    run.lostInARow = 0;
    progress.percent = 100;
    // Keeps the listing current: a later entry of the same list with the same target is then asked
    // about like any existing file.
    cache.NoteFile(remote);
    progress.AddOutcome(local, remote, FileOutcome::Sent, {}, sentTime);
    return true;
}

// Sends a list; every file is tried (unless cancelled, or the connection
// was lost). False when a file failed.
bool UploadList(CFtpConnection* connection, const PathList& locals, const PathList& remotes,
                CTransferProgress& progress, UploadRun& run)
{
    bool all = true;
    for (size_t i = 0; i < locals.size(); ++i) {
        // Tested before the lost connection, so once the user has cancelled the remaining files
        // are recorded as Cancelled, not as Failed. Cancelling alone does not turn the result
        // false.
        if (progress.overwriteMode == kOverwriteCancelled) {
            MarkRest(progress, locals, remotes, i, FileOutcome::Cancelled);
            return all;
        }
        // After kLostConnectionFailures unanswered files in a row, the others are recorded at once
        // instead of each waiting for the server in turn.
        if (run.Lost()) {
            MarkRest(progress, locals, remotes, i, FileOutcome::Failed, kNotTried);
            return false;
        }
        progress.SetCurrent(locals[i], remotes[i]);
        progress.percent = 0;
        if (!UploadOne(connection, locals[i], remotes[i], progress, run))
            all = false;
    }
    return all;
}

bool UploadFolder(CFtpConnection* connection, const std::string& localFolder, const std::string& remoteFolder,
                  CTransferProgress& progress, UploadRun& run, VisitedFolders& visited)
{
    if (progress.overwriteMode == kOverwriteCancelled || localFolder.empty())
        return true;
    // An empty remote folder stays empty, so the names below it are relative to the connection's
    // current folder. Otherwise "/www" becomes "/www/", and the local "img/a.png" arrives as
    // "/www/img/a.png" after one step down.
    const std::string remote = WithTrailingSlash(SlashForm(remoteFolder));
    PathList files;
    PathList folders;
    // A folder that cannot be listed makes the result false, but the caller's loop still goes on
    // to its sibling folders.
    if (!ListLocalFolder(SlashForm(localFolder), files, folders, visited))
        return false;
    PathList remoteFiles;
    for (const std::string& file : files)
        remoteFiles.push_back(remote + LastName(file));
    bool all = UploadList(connection, files, remoteFiles, progress, run);
    for (const std::string& folder : folders) {
        // When the connection is lost, the failures that led to it have already set all to false;
        // after a cancel, all tells whether anything failed before it.
        if (progress.overwriteMode == kOverwriteCancelled || run.Lost())
            return all;
        if (!UploadFolder(connection, folder, remote + LastName(folder), progress, run, visited))
            all = false;
    }
    return all;
}

int DownloadOne(CFtpConnection* connection, const std::string& remotePath, const std::string& localPath,
                CTransferProgress& progress)
{
    // The result tells the list walk whether to go on, not whether the file arrived: 1 also covers
    // cancelled, skipped and failed fetches, whose outcomes are recorded. 0 stops the walk, for a
    // missing connection, an empty remote path or a local folder that cannot be made.
    if (progress.overwriteMode == kOverwriteCancelled) {
        progress.AddOutcome(localPath, remotePath, FileOutcome::Cancelled);
        return 1;
    }
    if (!connection || remotePath.empty()) {
        progress.AddOutcome(localPath, remotePath, FileOutcome::Failed);
        return 0;
    }
    const std::string remote = SlashForm(remotePath);
    const std::string local = localPath.empty() ? LastName(remote) : SlashForm(localPath);
    // The disk is looked at only when a question is possible, and MayReplace runs only for an
    // existing regular file. It records the outcome itself when it returns false.
    if (progress.overwriteMode != kOverwriteAll && progress.askOverwrite && IsExistingFile(local) &&
        !MayReplace(progress, local, local, remote))
        return 1;
    progress.percent = 0;
    const size_t slash = local.rfind('/');
    // "pics/a.png" needs "pics" made first, while "a.png" and "/a.png" have no folder to make.
    // Folders that exist already are no error to create_directories.
    if (slash != std::string::npos && slash > 0) {
        std::error_code error;
        std::filesystem::create_directories(local.substr(0, slash), error);
        if (error) {
            ShowTransferFailure(progress, IDS_FTP_DOWNLOAD_FAILED, remote, error.message());
            progress.AddOutcome(local, remote, FileOutcome::Failed);
            return 0;
        }
    }
    const bool fetched = connection->GetFile(remote, local, PercentOf(progress));
    progress.percent = 100;
    if (!fetched) {
        // Cancelling must not bring up a failure message, so it is told apart before one is shown.
        if (WasCancelled(*connection, progress)) {
            progress.AddOutcome(local, remote, FileOutcome::Cancelled);
            return 1;
        }
        ShowTransferFailure(progress, IDS_FTP_DOWNLOAD_FAILED, remote, FailureReason(*connection));
        progress.AddOutcome(local, remote, FileOutcome::Failed);
        return 1;
    }
    progress.AddOutcome(local, remote, FileOutcome::Sent);
    return 1;
}

int DownloadFolder(CFtpConnection* connection, const std::string& remoteFolder,
                   const std::string& localFolder, CTransferProgress& progress)
{
    if (progress.overwriteMode == kOverwriteCancelled || remoteFolder.empty())
        return 1;
    const std::string remote = WithTrailingSlash(SlashForm(remoteFolder));
    const std::string local = WithTrailingSlash(SlashForm(localFolder));
    std::vector<FtpEntry> entries;
    // Unlike an upload, a download stops altogether at the first folder that cannot be listed: the
    // 0 is handed up through each level.
    if (!connection->List(remote, entries))
        return 0;
    PathList remoteFiles, localFiles, remoteFolders, localFolders;
    for (const FtpEntry& entry : entries) {
        // The names become part of local paths here, so one such as ".." would lead out of the
        // target folder.
        if (!IsPlainEntryName(entry.name))
            continue;
        // A link is fetched as a file and never entered, so a link to a folder above cannot make
        // the recursion endless.
        const bool folder = entry.folder && !entry.link;
        (folder ? remoteFolders : remoteFiles).push_back(remote + entry.name);
        (folder ? localFolders : localFiles).push_back(local + entry.name);
    }
    if (!DownloadFileList(connection, remoteFiles, localFiles, progress))
        return 0;
    for (size_t i = 0; i < remoteFolders.size(); ++i) {
        if (progress.overwriteMode == kOverwriteCancelled)
            return 1;
        if (!DownloadFolder(connection, remoteFolders[i], localFolders[i], progress))
            return 0;
    }
    return 1;
}

} // namespace

void CTransferProgress::SetCurrent(const std::string& source, const std::string& destination)
{
    // The worker writes these texts while the dialog reads them on its timer, so both sides take
    // the lock. The getters return copies, which stay valid after the lock is released.
    std::lock_guard lock(m_mutex);
    m_strSource = source;
    m_strDestination = destination;
}

std::string CTransferProgress::CurrentSource() const
{
    std::lock_guard lock(m_mutex);
    return m_strSource;
}

std::string CTransferProgress::CurrentDestination() const
{
    std::lock_guard lock(m_mutex);
    return m_strDestination;
}

void CTransferProgress::AddOutcome(const std::string& local, const std::string& remote, FileOutcome outcome,
                                   const std::string& reason, std::time_t sentTime)
{
    std::lock_guard lock(m_mutex);
    m_outcomes.push_back({local, remote, outcome, reason, sentTime});
}

std::vector<LoggedFile> CTransferProgress::SentFiles() const
{
    std::lock_guard lock(m_mutex);
    std::vector<LoggedFile> sent;
    for (const Outcome& o : m_outcomes)
        if (o.outcome == FileOutcome::Sent)
            sent.push_back({o.local, o.sentTime});
    return sent;
}

int CTransferProgress::Count(FileOutcome outcome) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_outcomes.begin(), m_outcomes.end(),
                                          [&](const Outcome& o) { return o.outcome == outcome; }));
}

std::vector<CTransferProgress::Outcome> CTransferProgress::Outcomes() const
{
    // The copy lets a caller go through the outcomes while the worker may still be adding to them.
    std::lock_guard lock(m_mutex);
    return m_outcomes;
}

PathList CTransferProgress::DoneLocalPaths() const
{
    std::lock_guard lock(m_mutex);
    PathList done;
    for (const Outcome& o : m_outcomes)
        if (o.outcome == FileOutcome::Sent)
            done.push_back(o.local);
    return done;
}

bool FtpProxyBypassed(const std::string& address, const std::string& bypass)
{
    size_t start = 0;
    // "*.lan;intra" gives the pieces ".lan" and "intra"; each is searched for anywhere in the
    // address, with regard to case, so "ftp.lan/pub" matches the first. Separators side by side
    // give empty pieces, which are skipped, since an empty text would be found in every address.
    // An empty list matches nothing.
    while (start <= bypass.size()) {
        size_t end = bypass.find_first_of("* ;\n", start);
        if (end == std::string::npos)
            end = bypass.size();
        if (end > start && address.find(bypass.substr(start, end - start)) != std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

void ReadFtpSiteProxy(const std::string& address, std::string& proxy, std::string& bypass)
{
    if (!ReadInternetProxy(ReadSystemProxyValues(), proxy, bypass, "ftp")) {
        proxy.clear();
        bypass.clear();
    }
    // A match empties both texts, so the session is opened without a proxy.
    if (!bypass.empty() && FtpProxyBypassed(address, bypass)) {
        proxy.clear();
        bypass.clear();
    }
}

int ConnectFtpSite(const std::string& address, const std::string& user, const std::string& password,
                   std::unique_ptr<CInternetSession>& session, std::unique_ptr<CFtpConnection>& connection,
                   InternetError* error, const std::atomic<bool>* cancel)
{
    // An empty address returns before the resets, so whatever session and connection the caller
    // passed in stay untouched.
    if (address.empty())
        return 0;
    session.reset();
    connection.reset();
    ParsedUrl url;
    if (!ParseInternetUrl(address, url) && !ParseInternetUrl("ftp://" + address, url))
        return 0;
    // Returns 1 with both pointers empty, so a caller has to check the pointers and not the result
    // alone.
    if (url.service != InternetService::Ftp || url.server.empty())
        return 1;
    std::string proxy;
    std::string bypass;
    ReadFtpSiteProxy(address, proxy, bypass);
    session = std::make_unique<CInternetSession>("Ftp Connection", proxy, bypass);
    InternetError failure;
    // A log-in typed into the address serves when the fields are empty; it
    // goes to the server only.
    const bool fromAddress = user.empty() && password.empty() && !url.user.empty();
    connection = CFtpConnection::Connect(*session, url.server, url.port, fromAddress ? url.user : user,
                                         fromAddress ? url.password : password, failure, cancel);
    if (!connection) {
        // The session was only made for this connection, so after a failure the caller gets
        // neither. The reason is written in this case alone; the earlier returns leave error as it
        // was.
        session.reset();
        if (error)
            *error = failure;
        return 0;
    }
    return 1;
}

int EnsureFtpFolder(CFtpConnection* connection, const std::string& folder)
{
    if (!connection || folder.empty())
        return 0;
    // The cache lives for this one call, so each call asks the server anew.
    return CFtpFolderCache(*connection).EnsureFolder(SlashForm(folder)) ? 1 : 0;
}

int FtpFileExists(CFtpConnection* connection, const std::string& path)
{
    if (!connection || path.empty())
        return 0;
    return connection->Find(SlashForm(path)) ? 1 : 0;
}

int UploadFileToFtp(CFtpConnection* connection, const std::string& local, const std::string& remote,
                    CTransferProgress& progress)
{
    // Without a cache in the run, UploadOne uses one of its own for this file.
    UploadRun run;
    return UploadOne(connection, local, remote, progress, run) ? 1 : 0;
}

int UploadFileList(CFtpConnection* connection, const PathList& locals, const PathList& remotes,
                   CTransferProgress& progress)
{
    // UploadList and MarkRest read both lists by one index, so lists of different length are
    // refused before anything is sent or recorded.
    if (!connection || locals.size() != remotes.size())
        return 0;
    // One cache serves the whole list and ends with it, so nothing learned of the server's folders
    // is carried over into a later walk.
    CFtpFolderCache cache(*connection);
    UploadRun run{&cache};
    return UploadList(connection, locals, remotes, progress, run) ? 1 : 0;
}

int UploadFolderToFtp(CFtpConnection* connection, const std::string& localFolder,
                      const std::string& remoteFolder, CTransferProgress& progress)
{
    // Tested before the connection: a cancelled walk or an empty folder counts as done even
    // without a connection.
    if (progress.overwriteMode == kOverwriteCancelled || localFolder.empty())
        return 1;
    if (!connection)
        return 0;
    CFtpFolderCache cache(*connection);
    UploadRun run{&cache};
    // One set goes through the whole recursion, so each folder listing sees what the earlier ones
    // of this walk recorded.
    VisitedFolders visited;
    return UploadFolder(connection, localFolder, remoteFolder, progress, run, visited) ? 1 : 0;
}

std::string DescribeFailures(const CTransferProgress& progress, const std::string& folder, size_t limit)
{
    const std::string base = WithTrailingSlash(SlashForm(folder));
    std::string lines;
    size_t failed = 0;
    for (const CTransferProgress::Outcome& o : progress.Outcomes()) {
        if (o.outcome != FileOutcome::Failed)
            continue;
        // Counting goes on past the limit, because the first and last lines need the full number.
        // Three failures with a limit of 2 give "3 files could not be sent:", two reasons and "...
        // and 1 more."
        if (++failed > limit)
            continue;
        std::string name = SlashForm(o.local);
        // The base ends in "/", so for the folder "/site" the file "/site/img/a.png" is shown as
        // "img/a.png", while "/site2/a.png" keeps its whole path.
        if (!base.empty() && name.compare(0, base.size(), base) == 0)
            name = name.substr(base.size());
        lines += "\n" + name + ": " + (o.reason.empty() ? "failed." : o.reason);
    }
    if (failed == 0)
        return {};
    if (failed > limit)
        lines += "\n... and " + std::to_string(failed - limit) + " more.";
    return std::to_string(failed) + (failed == 1 ? " file" : " files") + " could not be sent:" + lines;
}

int DownloadFileFromFtp(CFtpConnection* connection, const std::string& remote, const std::string& local,
                        CTransferProgress& progress)
{
    return DownloadOne(connection, remote, local, progress);
}

int DownloadFileList(CFtpConnection* connection, const PathList& remotes, const PathList& locals,
                     CTransferProgress& progress)
{
    if (!connection || remotes.size() != locals.size())
        return 0;
    for (size_t i = 0; i < remotes.size(); ++i) {
        progress.SetCurrent(remotes[i], locals[i]);
        // After a cancel DownloadOne keeps returning 1, so the loop runs to the end and records
        // each remaining file as Cancelled itself. On a 0 the file at i already has its outcome,
        // so marking starts at i + 1.
        if (!DownloadOne(connection, remotes[i], locals[i], progress)) {
            MarkRest(progress, locals, remotes, i + 1, FileOutcome::Cancelled);
            return 0;
        }
    }
    return 1;
}

int DownloadFolderFromFtp(CFtpConnection* connection, const std::string& remoteFolder,
                          const std::string& localFolder, CTransferProgress& progress)
{
    if (progress.overwriteMode == kOverwriteCancelled || remoteFolder.empty())
        return 1;
    if (!connection)
        return 0;
    return DownloadFolder(connection, remoteFolder, localFolder, progress);
}

int RemoveFtpFile(CFtpConnection* connection, const std::string& path)
{
    if (!connection)
        return 1;
    return connection->Remove(SlashForm(path)) ? 1 : 0;
}

int RemoveFtpFolder(CFtpConnection* connection, const std::string& folder)
{
    if (!connection || folder.empty())
        return 1;
    const std::string remote = WithTrailingSlash(SlashForm(folder));
    std::vector<FtpEntry> entries;
    PathList files;
    PathList folders;
    // A folder that cannot be listed is not given up: removing it is still tried below.
    if (connection->List(remote, entries))
        for (const FtpEntry& entry : entries) {
            // Entering "." or ".." would empty this folder again without end, or the one above it.
            if (!IsPlainEntryName(entry.name))
                continue;
            // A link is removed as itself, never followed.
            (entry.folder && !entry.link ? folders : files).push_back(remote + entry.name);
        }
    // The contents go first, since servers as a rule refuse to remove a folder that is not empty.
    // The results of these removals are not looked at; the removal of the folder itself decides
    // the result.
    for (const std::string& file : files)
        RemoveFtpFile(connection, file);
    for (const std::string& sub : folders)
        RemoveFtpFolder(connection, sub);
    // The slash was needed to build the entries' paths; "pub/" goes back to "pub", and the root
    // "/" stays whole.
    const std::string self = remote.size() > 1 ? remote.substr(0, remote.size() - 1) : remote;
    return connection->RemoveDirectory(self) ? 1 : 0;
}
