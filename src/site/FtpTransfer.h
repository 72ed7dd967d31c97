// The FTP work of publishing and of File Transfer: connecting from an
// address the user typed, making remote folders, sending and fetching
// files, lists and folder trees, removing remote files and folders, and
// collecting the site files an upload has to send. The walks run on the
// worker thread of a transfer window and report through a shared
// CTransferProgress, which the window reads on its timer. Results: 1
// success, 0 failure. Remote paths use '/', local paths '/' too; a '\'
// given in either is read as '/'.
#pragma once

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Internet.h"
#include "site/UploadLog.h"

using PathList = std::vector<std::string>;

// What a walk does about a target that exists already.
enum OverwriteMode : int {
    kOverwriteAsk = 0,       // ask for each
    kOverwriteAll = 1,       // "Yes To All" was chosen
    kOverwriteCancelled = 2, // the walk was cancelled: every later file returns at once
};
// The overwrite question's answers.
enum FtpOverwriteAnswer : int { kAnswerCancel = 0, kAnswerNo = 1, kAnswerYes = 2, kAnswerYesToAll = 3 };

// How one file of a walk ended.
enum class FileOutcome { Sent, Skipped, Failed, Cancelled };

// What a walk shares with the window that shows it: written by the walk's
// thread, read by the window's thread.
class CTransferProgress {
public:
    std::atomic<int> percent{0};                   // of the current file, 0 to 100
    std::atomic<int> overwriteMode{kOverwriteAsk}; // an OverwriteMode
    // Asks whether the existing target may be replaced and waits for the
    // answer (an FtpOverwriteAnswer); set by the window, called by the walk.
    // Empty: an existing target is replaced without asking.
    std::function<int(const std::string& target)> askOverwrite;
    // Shows a failure of a download ("Downloading the file '...' failed."
    // and the reason) and waits until it was read; set by the window, whose thread alone
    // may show it. Empty: the current prompt service, on the walk's thread.
    std::function<void(const std::string& text)> showMessage;

    void SetCurrent(const std::string& source, const std::string& destination);
    std::string CurrentSource() const;
    std::string CurrentDestination() const;
    // Records how a file ended (local path first), why it failed, and for
    // a file sent the last-write time of the bytes sent. A walk records
    // every file it was given: one it never reached, because it was
    // cancelled, ends Cancelled; one it gave up on after the connection
    // failed, Failed.
    void AddOutcome(const std::string& local, const std::string& remote, FileOutcome outcome,
                    const std::string& reason = {}, std::time_t sentTime = 0);
    struct Outcome {
        std::string local;
        std::string remote;
        FileOutcome outcome;
        std::string reason;
        std::time_t sentTime = 0;
    };
    std::vector<Outcome> Outcomes() const;
    // The local paths of the files that were sent or fetched, in order.
    PathList DoneLocalPaths() const;
    // The files sent, each with the last-write time of the copy sent: what
    // the upload log records.
    std::vector<LoggedFile> SentFiles() const;
    // How many files ended so.
    int Count(FileOutcome outcome) const;

private:
    mutable std::mutex m_mutex;
    std::string m_strSource;
    std::string m_strDestination;
    std::vector<Outcome> m_outcomes;
};

// Opens a session and a logged-in connection for an address typed by the
// user ("ftp://[user[:password]@]host[:port]/folder", or without the
// scheme); with user and password empty, the address's log-in is used. An address of
// another service gives 1 with neither made; callers test the connection.
// A refused log-in sets *error's kind to LoginDenied. cancel, when given,
// ends a slow connect soon after it turns true.
// True when a token of the bypass list (cut at '*', blanks, ';' and line
// ends) occurs in the address as typed (case matters).
bool FtpProxyBypassed(const std::string& address, const std::string& bypass);
// The FTP proxy for a connection to address: the system's proxy and its
// bypass list, both empty when there is none or the address bypasses it.
void ReadFtpSiteProxy(const std::string& address, std::string& proxy, std::string& bypass);
int ConnectFtpSite(const std::string& address, const std::string& user, const std::string& password,
                   std::unique_ptr<CInternetSession>& session, std::unique_ptr<CFtpConnection>& connection,
                   InternetError* error = nullptr, const std::atomic<bool>* cancel = nullptr);

// Makes a remote folder with every missing level, whole name by whole
// name; 1 when every level exists or was made.
int EnsureFtpFolder(CFtpConnection* connection, const std::string& folder);
// 1 when the path names a remote file or folder.
int FtpFileExists(CFtpConnection* connection, const std::string& path);
// The walks: an overwrite mode of kOverwriteCancelled on entry returns 1 at
// once. An upload failure is recorded with its reason (DescribeFailures
// tells them) and the walk goes on with the next file, which ends with 0;
// after kLostConnectionFailures failures in a row for a connection that
// does not answer, the rest are recorded Failed without being tried. A
// download failure shows IDS_FTP_DOWNLOAD_FAILED with the reason and its
// walk goes on. A listed remote entry named "." or "..", or holding '/'
// or '\', is never fetched nor removed.
constexpr int kLostConnectionFailures = 3;
int UploadFileToFtp(CFtpConnection* connection, const std::string& local, const std::string& remote,
                    CTransferProgress& progress);
int UploadFileList(CFtpConnection* connection, const PathList& locals, const PathList& remotes,
                   CTransferProgress& progress);
int UploadFolderToFtp(CFtpConnection* connection, const std::string& localFolder,
                      const std::string& remoteFolder, CTransferProgress& progress);
int DownloadFileFromFtp(CFtpConnection* connection, const std::string& remote, const std::string& local,
                        CTransferProgress& progress);
int DownloadFileList(CFtpConnection* connection, const PathList& remotes, const PathList& locals,
                     CTransferProgress& progress);
int DownloadFolderFromFtp(CFtpConnection* connection, const std::string& remoteFolder,
                          const std::string& localFolder, CTransferProgress& progress);
int RemoveFtpFile(CFtpConnection* connection, const std::string& path);
int RemoveFtpFolder(CFtpConnection* connection, const std::string& folder);

// The files of a walk that failed: "N files could not be sent:", then one
// line each ("name: reason"), names relative to folder when below it; at
// most limit lines, then how many more. Empty when none failed.
std::string DescribeFailures(const CTransferProgress& progress, const std::string& folder, size_t limit = 10);

// What a site scan collects and how.
struct SiteScan {
    std::string siteFolder;               // the open site; only files below it are taken
    std::string logSection;               // the upload log's section (the address uploaded to)
    std::string remoteBase;               // the address the site folder goes to
    CFtpConnection* connection = nullptr; // may be none
    bool modifiedOnly = false;
    bool checkRemote = false;
    const std::atomic<bool>* cancel = nullptr;
};
// Adds the files of folder (and its subfolders) to send to locals and
// their remote paths to remotes; 0 when cancelled. Never taken: the files
// the editor keeps for itself (IsEditorOwnFile), and files and folders
// reached through a symbolic link that leads out of the site folder
// (added to *outsideLinks when given).
int CollectSiteUploadFiles(const std::string& folder, PathList& locals, PathList& remotes,
                           const SiteScan& scan, PathList* outsideLinks = nullptr);
// True for a file name of the editor's own in a site folder: a backup copy
// (".BAK", any case), the upload log, and the temporary files of a save
// or of a log being rewritten.
bool IsEditorOwnFile(const std::string& name);
