// The site crawl of the Site Link Structure window on a worker thread.
// The worker crawls into a tree of its own, fetching each page of the site
// into the download folder at the place it has below the site base, and
// hands the finished tree over as a ".tre" stream. The window and the
// worker share one SiteLinkCrawlRecord through a std::shared_ptr: a worker
// the window stops waiting for keeps the record and touches nothing else.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/Internet.h"
#include "site/SiteDownload.h"
#include "site/SiteLinkCrawl.h"

struct SiteLinkCrawlRecord {
    // Filled before the worker starts; the worker only reads them.
    std::string startAddress;
    std::string siteBase;       // SiteBaseOf(startAddress)
    std::string downloadFolder; // absolute, with a closing '/'
    // The log-in, the cancel flag and the address being fetched now
    // (FetchUrlToFile's record).
    SiteDownloadRecord transfer;

    std::atomic<bool> done{false}; // set by the worker last
    // After done: 1 crawled, -1 cancelled (the items made so far stay), 0
    // the start page could not be fetched (no tree).
    int result = 0;

    // Called by the worker (on its thread) after each page and at the end;
    // cleared by the window before it stops listening.
    void SetNotify(std::function<void()> notify);
    void Notify();

    // The crawled tree as a ".tre" stream (set by the worker before done).
    void SetTree(std::string bytes);
    std::string Tree() const;
    // Pages fetched so far.
    int PagesFetched() const { return pagesFetched.load(); }
    std::atomic<int> pagesFetched{0};

    // Asks the worker to stop: the flag, the running HTTP transfer aborted
    // (libcurl watches the flag) and the FTP connection's transfer too.
    void Cancel();
    // The worker's FTP connection, for Cancel (null while there is none).
    void SetFtpConnection(CFtpConnection* connection);

private:
    mutable std::mutex m_mutex;
    std::function<void()> m_notify;
    std::string m_tree;
    CFtpConnection* m_pFtp = nullptr;
};

// Fetches the crawl's pages into the download folder: http and https
// addresses over HTTP (a 2xx answer only), ftp addresses over one FTP
// connection made at the first fetch, "file://" addresses and local paths
// read where they are. A file goes to the download folder at its path
// below the site base, never outside the folder; each address is fetched
// once per crawl.
class CSiteCrawlFetcher : public ISiteCrawlFetcher {
public:
    explicit CSiteCrawlFetcher(SiteLinkCrawlRecord& record);
    ~CSiteCrawlFetcher() override;

    bool FetchSitePage(const std::string& address, bool picture, std::string& localCopy) override;
    bool CrawlCancelled() override;

    // Where an address of the site goes below the download folder; empty
    // when it is not below the site base or would leave the folder.
    std::string LocalPathOf(const std::string& address) const;

private:
    bool FetchOverFtp(const std::string& address, const std::string& local);

    SiteLinkCrawlRecord& m_record;
    CInternetSession m_session;
    std::unique_ptr<CInternetSession> m_pFtpSession;
    std::unique_ptr<CFtpConnection> m_pFtp;
    bool m_bFtpTried = false;
    std::set<std::string> m_fetched; // local copies made this crawl
    std::set<std::string> m_failed;  // addresses that gave nothing
};

// The worker's body: fetches the start page and, when that succeeds,
// crawls the site from it; stores the tree and the result, then sets done
// and notifies. Runs on the calling thread.
void RunSiteLinkCrawl(const std::shared_ptr<SiteLinkCrawlRecord>& record);
// Runs RunSiteLinkCrawl on a thread of its own, which nobody joins.
void StartSiteLinkCrawl(const std::shared_ptr<SiteLinkCrawlRecord>& record);
