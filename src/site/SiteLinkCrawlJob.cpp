// The site crawl of the Site Link Structure window on a worker thread.
#include "site/SiteLinkCrawlJob.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <thread>
#include <vector>

#include "site/FtpTransfer.h"
#include "site/RemoteConnection.h"
#include "site/SiteLinkTree.h"
#include "util/UrlHelpers.h"

namespace fs = std::filesystem;

// --- The record -------------------------------------------------------------------------

void SiteLinkCrawlRecord::SetNotify(std::function<void()> notify)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notify = std::move(notify);
}

// The callback runs while m_mutex is held. Once SetNotify has returned, the earlier callback is
// therefore neither running nor able to start again, which lets a listener clear it and go away.
// The callback itself must not call Tree, Cancel or another method that takes the lock, as the
// mutex is not recursive.
void SiteLinkCrawlRecord::Notify()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_notify)
        m_notify();
}

void SiteLinkCrawlRecord::SetTree(std::string bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tree = std::move(bytes);
}

std::string SiteLinkCrawlRecord::Tree() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tree;
}

void SiteLinkCrawlRecord::Cancel()
{
    // The flag goes first, so that the crawl stops at its next check even when no FTP connection
    // is registered. The lock is then held across the call on m_pFtp, because the fetcher's
    // destructor has to pass through SetFtpConnection before the connection is destroyed.
    transfer.cancel.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pFtp)
        m_pFtp->Cancel();
}

void SiteLinkCrawlRecord::SetFtpConnection(CFtpConnection* connection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pFtp = connection;
}

// --- The fetcher ------------------------------------------------------------------------

namespace {

// Only text is lowered, so head must be given in lower case; a capital in head would never match.
bool StartsWithNoCase(const std::string& text, const std::string& head)
{
    if (text.size() < head.size())
        return false;
    return std::equal(head.begin(), head.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The local path a "file://" address or a plain path names.
std::string LocalFileOf(const std::string& address)
{
    if (StartsWithNoCase(address, "file://"))
        return DecodePercentEscapes(address.substr(7));
    return address;
}

bool IsWeb(const std::string& address)
{
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

bool IsFtp(const std::string& address)
{
    return StartsWithNoCase(address, "ftp://");
}

} // namespace

CSiteCrawlFetcher::CSiteCrawlFetcher(SiteLinkCrawlRecord& record) : m_record(record), m_session("Vivadov App")
{
    m_session.m_nConnectTimeoutMs = 4000;
    m_session.m_nDataTimeoutMs = 4000;
}

CSiteCrawlFetcher::~CSiteCrawlFetcher()
{
    // Members are destroyed after this body, so the record drops its pointer while the connection
    // still exists and Cancel cannot reach a deleted one.
    m_record.SetFtpConnection(nullptr);
}

bool CSiteCrawlFetcher::CrawlCancelled()
{
    return m_record.transfer.cancel.load(std::memory_order_acquire);
}

std::string CSiteCrawlFetcher::LocalPathOf(const std::string& address) const
{
    const std::string local =
        RemoteConnection::MapToSiteFolder(address, m_record.siteBase, m_record.downloadFolder);
    if (local.empty() || !PathInsideFolder(m_record.downloadFolder, local))
        return {};
    // m_fetched is keyed by this normalized spelling, so a path holding "a/../b" and one holding
    // "b" count as the same file.
    return fs::path(local).lexically_normal().string();
}

bool CSiteCrawlFetcher::FetchSitePage(const std::string& address, bool picture, std::string& localCopy)
{
    (void)picture;
    // An address that failed once is not tried again in this crawl, however many pages link to it.
    if (CrawlCancelled() || m_failed.count(address))
        return false;
    if (!IsWeb(address) && !IsFtp(address)) {
        // A page of a site on this computer is read where it is.
        const std::string path = LocalFileOf(address);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            m_failed.insert(address);
            return false;
        }
        localCopy = path;
        return true;
    }
    const std::string local = LocalPathOf(address);
    if (local.empty()) {
        m_failed.insert(address);
        return false;
    }
    // The test is by local path and not by address, since two addresses can map to one file.
    if (m_fetched.count(local)) {
        localCopy = local;
        return true;
    }
    bool fetched = false;
    if (IsFtp(address))
        fetched = FetchOverFtp(address, local);
    else
        fetched = FetchUrlToFile(m_session, address, local, true, m_record.transfer) == 1;
    std::error_code ec;
    // Both conditions are needed: a copy left by an earlier crawl does not count when this
    // transfer failed.
    if (!fetched || !fs::is_regular_file(local, ec)) {
        m_failed.insert(address);
        return false;
    }
    m_fetched.insert(local);
    localCopy = local;
    // The count rises before the notice, so a listener that reads PagesFetched sees this page
    // included. Pages read in place have returned earlier and are not counted.
    m_record.pagesFetched.fetch_add(1);
    m_record.Notify();
    return true;
}

bool CSiteCrawlFetcher::FetchOverFtp(const std::string& address, const std::string& local)
{
    m_record.transfer.SetCurrent(address, local);
    // The connection is attempted once per fetcher. If that fails, m_pFtp stays null and each
    // later ftp address returns false below without another wait for the server.
    if (!m_pFtp && !m_bFtpTried) {
        m_bFtpTried = true;
        InternetError error;
        ConnectFtpSite(m_record.siteBase, m_record.transfer.user, m_record.transfer.password, m_pFtpSession,
                       m_pFtp, &error, &m_record.transfer.cancel);
        m_record.SetFtpConnection(m_pFtp.get());
    }
    if (!m_pFtp)
        return false;
    ParsedUrl parsed;
    if (!ParseInternetUrl(address, parsed) || parsed.object.empty())
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(local).parent_path(), ec);
    return m_pFtp->GetFile(DecodePercentEscapes(parsed.object), local);
}

// --- The worker -------------------------------------------------------------------------

namespace {

// The worker's own tree: items in memory, never shown, siblings linked so
// that a page with thousands of links costs no search per step.
class CWorkTree : public ITreeControl {
public:
    TreeItemHandle InsertItem(TreeItemHandle parent, TreeItemHandle after, const std::string& label) override
    {
        // Handles are running numbers and never point at anything; counting from 1 keeps null free
        // to mean "no item". A null after puts the item first. With items 1 and 2 listed,
        // inserting after 1 makes item 3 with prev 1 and next 2, then sets 1's next and 2's prev
        // to 3.
        auto handle = reinterpret_cast<TreeItemHandle>(++m_next);
        Item& item = m_items[handle];
        item.label = label;
        item.parent = parent;
        Links& list = ListOf(parent);
        item.prev = after;
        item.next = after ? m_items.at(after).next : list.first;
        (item.prev ? m_items.at(item.prev).next : list.first) = handle;
        (item.next ? m_items.at(item.next).prev : list.last) = handle;
        return handle;
    }
    void DeleteItem(TreeItemHandle item) override
    {
        if (!ItemExists(item))
            return;
        // The children go first, while the item that holds their list still exists. The neighbours
        // are relinked before the erase, which ends the life of the Item referred to here.
        DeleteChildren(item);
        Item& it = m_items.at(item);
        Links& list = ListOf(it.parent);
        (it.prev ? m_items.at(it.prev).next : list.first) = it.next;
        (it.next ? m_items.at(it.next).prev : list.last) = it.prev;
        m_items.erase(item);
    }
    void DeleteChildren(TreeItemHandle item) override
    {
        // DeleteItem moves the list's head on, so the head is read afresh on each pass until it is
        // null.
        while (TreeItemHandle child = ListOf(item).first)
            DeleteItem(child);
    }
    bool ItemExists(TreeItemHandle item) const override { return item && m_items.count(item); }
    // These accessors need a live handle: at() throws std::out_of_range for one that was deleted.
    void SetItemImage(TreeItemHandle item, int image) override { m_items.at(item).image = image; }
    int GetItemImage(TreeItemHandle item) const override { return m_items.at(item).image; }
    void SetItemData(TreeItemHandle item, void* data) override { m_items.at(item).data = data; }
    void* GetItemData(TreeItemHandle item) const override { return m_items.at(item).data; }
    std::string GetItemText(TreeItemHandle item) const override { return m_items.at(item).label; }
    void SetItemText(TreeItemHandle item, const std::string& label) override
    {
        m_items.at(item).label = label;
    }
    TreeItemHandle GetFirstChild(TreeItemHandle parent) const override { return ListOf(parent).first; }
    TreeItemHandle GetLastChild(TreeItemHandle parent) const override { return ListOf(parent).last; }
    TreeItemHandle GetNextSibling(TreeItemHandle item) const override { return m_items.at(item).next; }
    TreeItemHandle GetPrevSibling(TreeItemHandle item) const override { return m_items.at(item).prev; }
    TreeItemHandle GetParent(TreeItemHandle item) const override { return m_items.at(item).parent; }
    bool IsExpanded(TreeItemHandle) const override { return false; }
    void Expand(TreeItemHandle) override {}
    void Collapse(TreeItemHandle) override {}
    void SelectItem(TreeItemHandle) override {}
    TreeItemHandle GetSelection() const override { return nullptr; }

private:
    struct Links {
        TreeItemHandle first = nullptr;
        TreeItemHandle last = nullptr;
    };
    struct Item {
        std::string label;
        int image = 0;
        void* data = nullptr;
        TreeItemHandle parent = nullptr;
        TreeItemHandle prev = nullptr;
        TreeItemHandle next = nullptr;
        Links children;
    };
    // A null parent stands for the top level, whose list belongs to no item.
    Links& ListOf(TreeItemHandle parent) { return parent ? m_items.at(parent).children : m_top; }
    const Links& ListOf(TreeItemHandle parent) const { return parent ? m_items.at(parent).children : m_top; }
    std::unordered_map<TreeItemHandle, Item> m_items;
    Links m_top;
    // Numbers are not reused after a deletion, so an old handle cannot come to name a newer item.
    std::uintptr_t m_next = 0;
};

} // namespace

void RunSiteLinkCrawl(const std::shared_ptr<SiteLinkCrawlRecord>& record)
{
    SiteLinkCrawlRecord& r = *record;
    CWorkTree control;
    CSiteLinkTree tree(control);
    int result = 0;
    {
        // The block ends the fetcher's life before done is set, so the FTP connection is
        // unregistered and closed by the time the window sees the crawl as finished.
        CSiteCrawlFetcher fetcher(r);
        CSiteLinkCrawl crawl(tree, fetcher, r.siteBase);
        // FetchPage stores the resolved address and the local copy in start, so Crawl does not
        // fetch the start page again. When it fails, result keeps its 0.
        SiteCrawlPage start{r.startAddress, {}};
        if (crawl.FetchPage(start))
            result = crawl.Crawl(start);
    }
    // The tree and the plain int result are written before the release store to done; a reader
    // that loads done as true with acquire order may then read both.
    r.SetTree(tree.Store());
    r.result = result;
    r.done.store(true, std::memory_order_release);
    r.Notify();
}

void StartSiteLinkCrawl(const std::shared_ptr<SiteLinkCrawlRecord>& record)
{
    // The lambda holds its own shared_ptr, which keeps the record alive until the detached thread
    // ends.
    std::thread([record] { RunSiteLinkCrawl(record); }).detach();
}
