// Copies a whole remote site into a local folder: the web crawl fetches a
// start page and, when asked, the files its relative links name, page by
// page, each at the place its address has on the server below the local
// folder; the FTP download copies a server folder, optionally with its
// sub-folders, filtered by kind and size. Each runs on a worker thread
// over one SiteDownloadRecord that the caller, the worker and the progress
// dialog share through a std::shared_ptr: a worker the dialog stops
// waiting for keeps the record (and the connection in it) alive and
// touches nothing else. Nothing is ever written outside the local folder,
// and a file that is there already is replaced only after the user said
// Yes (or Yes to all) through the progress dialog.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Internet.h"
#include "site/WorkerRequests.h"

struct SiteDownloadRecord {
    // Filled by the caller before the worker starts; the worker only reads
    // them.
    std::string remoteAddress;
    std::string localFolder;
    std::string user;
    std::string password;
    bool subFolders = false; // FTP: descend into sub-folders
    bool linkedFiles = true; // web: crawl the start page's links
    int fileKinds = 0;       // FTP: 0 all files; bit 0 pages, bit 1 pictures
    int minimumSizeKb = 0;   // FTP size filter (both 0: none)
    int maximumSizeKb = 0;
    // FTP: made when the dialog connected; the worker alone uses the
    // connection while it runs.
    std::unique_ptr<CInternetSession> session;
    std::unique_ptr<CFtpConnection> connection;

    std::atomic<bool> done{false};   // set by the worker last
    std::atomic<bool> cancel{false}; // set by the dialog

    // What is being fetched now, for the progress dialog.
    void SetCurrent(const std::string& source, const std::string& target);
    void GetCurrent(std::string& source, std::string& target) const;
    // The local path of every file the FTP download fetched.
    void AddFetched(const std::string& path);
    std::vector<std::string> Fetched() const;
    // A failure the user must hear of (a bad address, a broken
    // connection, a full disk), shown by the progress dialog once the
    // worker is done. AddMessage puts a line under the ones before (at
    // most a few; the rest are counted).
    void SetMessage(const std::string& text);
    void AddMessage(const std::string& text);
    std::string Message() const;
    // The worker's questions (whether a file that is there may be
    // replaced), answered by the progress dialog.
    CWorkerRequests requests;
    // The user answered Cancel to a question: the download stopped.
    std::atomic<bool> stoppedByUser{false};

    // Asks the worker to stop: the flag, and the running transfer aborted.
    void Cancel();

private:
    mutable std::mutex m_mutex;
    std::string m_strSource;
    std::string m_strTarget;
    std::vector<std::string> m_fetched;
    std::string m_strMessage;
    int m_nMessageLines = 0;
};

// True for an address the web crawl takes: one that names a page file or
// whose scheme is http or https; anything else is an FTP site.
bool IsWebSiteAddress(const std::string& address);

// True when path, made normal, lies inside folder (or is the folder).
bool PathInsideFolder(const std::string& folder, const std::string& path);

// Fetches address (an "http://" is put in front of one without a scheme)
// into localPath through a temporary file beside it. 1 when the server
// answered 2xx and the body came whole: the file holds it, or is absent
// when the body was empty. 0 otherwise, and no file is written (an
// existing one is kept). Without skipFormHeader the request carries the
// form content type.
int FetchUrlToFile(const CInternetSession& session, const std::string& address, const std::string& localPath,
                   bool skipFormHeader, SiteDownloadRecord& record);

// An address resolved against the address of the page it stands in, as a
// browser does: "/x" from the server's root, "?q" on the page itself,
// anything else against the page's folder, "." and ".." taken out (never
// above the root); the "#" fragment dropped. A link with a scheme or one
// beginning "//" is returned as it is.
std::string ResolveWebLink(const std::string& pageAddress, const std::string& link);
// Where a web address goes below root: at its path on the server (escapes
// decoded); a path ending in "/" (and, for the start page, one whose last
// part is no page file name) names "index.htm" in that folder. Empty when
// the path would leave root.
std::string LocalPathOfWebAddress(const std::string& root, const std::string& address, bool startPage);

// The web crawl: the start page (redirects within its site followed) below
// the local folder, then, with linkedFiles, every page, picture,
// background, style sheet and frame its relative links name, and theirs in
// turn, and the files a style sheet names in url(), each fetched once. A start page that cannot be had, a redirect to
// another site and a file that cannot be written are told in the record's
// message; a file that cannot be written stops the download. Sets done
// when it ends.
void WebSiteDownloadThread(std::shared_ptr<SiteDownloadRecord> record);
// The FTP download from the server's current folder over the record's
// connection. A fetched file takes the server's time; a file here already
// that differs from the server's in size or time is fetched beside it and
// compared: the same bytes leave it untouched, other bytes replace it only
// after a Yes. Sets done when it ends.
void FtpSiteDownloadThread(std::shared_ptr<SiteDownloadRecord> record);
// Starts the worker the address calls for on a thread of its own.
void StartSiteDownload(const std::shared_ptr<SiteDownloadRecord>& record);
