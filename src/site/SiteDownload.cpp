#include "site/SiteDownload.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/StringTable.h"
#include "text/CssValues.h"
#include "util/HtmlScan.h"
#include "util/LinkRules.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

namespace fs = std::filesystem;

// --- The record -----------------------------------------------------------------------

void SiteDownloadRecord::SetCurrent(const std::string& source, const std::string& target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strSource = source;
    m_strTarget = target;
}

void SiteDownloadRecord::GetCurrent(std::string& source, std::string& target) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    source = m_strSource;
    target = m_strTarget;
}

void SiteDownloadRecord::AddFetched(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fetched.push_back(path);
}

std::vector<std::string> SiteDownloadRecord::Fetched() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fetched;
}

void SiteDownloadRecord::SetMessage(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strMessage = text;
}

std::string SiteDownloadRecord::Message() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strMessage;
}

void SiteDownloadRecord::Cancel()
{
    cancel.store(true, std::memory_order_release);
    if (connection)
        connection->Cancel();
}

// --- Shared helpers ---------------------------------------------------------------------

namespace {

std::string WithSlashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The address as a full URL: an "http://" in front of one that does not
// parse as it stands. Empty when neither parses.
std::string FullWebAddress(const std::string& address, ParsedUrl& parsed)
{
    if (ParseInternetUrl(address, parsed))
        return address;
    const std::string withScheme = "http://" + address;
    if (ParseInternetUrl(withScheme, parsed))
        return withScheme;
    return {};
}

// The link without its "#" fragment, which names a place in a page and
// never a file.
std::string WithoutFragment(const std::string& value)
{
    return value.substr(0, value.find('#'));
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace

bool IsWebSiteAddress(const std::string& address)
{
    const std::string scheme = GetUrlScheme(address);
    return GetFileKind(address) == kFilePage || scheme == "HTTP:" || scheme == "HTTPS:";
}

bool PathInsideFolder(const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty())
        return false;
    const fs::path root = fs::path(WithSlashes(folder)).lexically_normal();
    const fs::path target = fs::path(WithSlashes(path)).lexically_normal();
    const fs::path relative = target.lexically_relative(root);
    if (relative.empty())
        return false;
    const std::string first = relative.begin()->string();
    return first != "..";
}

// --- The web crawl ----------------------------------------------------------------------

int FetchUrlToFile(const CInternetSession& session, const std::string& address, const std::string& localPath,
                   bool skipFormHeader, SiteDownloadRecord& record)
{
    record.SetCurrent(address, localPath);
    ParsedUrl parsed;
    const std::string url = FullWebAddress(address, parsed);
    if (url.empty() || localPath.empty() || localPath.back() == '/')
        return 0;
    std::vector<std::string> headers;
    if (!skipFormHeader)
        headers.push_back("Content-Type: application/x-www-form-urlencoded");

    const std::string temporary = localPath + ".download-" + std::to_string(::getpid());
    FILE* file = nullptr;
    bool openFailed = false;
    auto open = [&](long status) -> HttpBodySink {
        if (status < 200 || status > 299)
            return {};
        std::error_code ec;
        fs::create_directories(FolderOf(localPath), ec);
        file = std::fopen(temporary.c_str(), "wb");
        if (!file) {
            openFailed = true;
            return {};
        }
        return
            [&file](const char* data, std::size_t size) { return std::fwrite(data, 1, size, file) == size; };
    };
    HttpGetResult result = HttpGet(session, url, record.user, record.password, headers, open, &record.cancel);
    if (result.status == 401 && !result.error && !record.cancel)
        result = HttpGet(session, url, record.user, record.password, headers, open, &record.cancel);
    const bool whole = file && std::fclose(file) == 0 && !result.error;
    if (!whole || openFailed || result.status < 200 || result.status > 299) {
        std::remove(temporary.c_str());
        return 0;
    }
    if (result.bytes == 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    std::error_code ec;
    fs::rename(temporary, localPath, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}

namespace {

// One fetched page whose links are still to be followed.
struct CrawlPage {
    std::string baseAddress; // the web folder its links resolve against
    std::string pageFile;    // its local copy
    std::string localFolder; // the local folder its links resolve against
};

class CSiteCrawl {
public:
    CSiteCrawl(const CInternetSession& session, std::string serverRoot, SiteDownloadRecord& record)
        : m_session(session), m_strServerRoot(std::move(serverRoot)), m_record(record),
          m_strRoot(WithSlashes(record.localFolder))
    {
    }

    void Visit(const std::string& address, const std::string& localPath)
    {
        m_visited.insert(address);
        m_written.insert(NormalPath(localPath));
    }

    // Follows the links of the start page and of every page they reach;
    // a work list, so a deep site needs no deep stack.
    void Run(CrawlPage start)
    {
        std::deque<CrawlPage> pages{std::move(start)};
        while (!pages.empty() && !Cancelled()) {
            CrawlPage page = std::move(pages.front());
            pages.pop_front();
            FetchEmbeddedFiles(page);
            FollowLinks(page, pages);
        }
    }

private:
    bool Cancelled() const { return m_record.cancel.load(std::memory_order_acquire); }

    static std::string NormalPath(const std::string& path)
    {
        return fs::path(path).lexically_normal().string();
    }

    // Fetches address into localPath once per crawl, and never outside the
    // local folder; a second address for a file already written (a
    // folder's address and its index page) is not fetched again. True when
    // it was fetched now.
    bool Fetch(const std::string& address, const std::string& localPath, bool skipFormHeader)
    {
        if (m_visited.count(address) || m_written.count(NormalPath(localPath)) ||
            !PathInsideFolder(m_strRoot, localPath))
            return false;
        if (FetchUrlToFile(m_session, address, localPath, skipFormHeader, m_record) != 1)
            return false;
        Visit(address, localPath);
        return true;
    }

    // The pictures and backgrounds of a page.
    void FetchEmbeddedFiles(const CrawlPage& page)
    {
        static const char* const kSources[][2] = {{"IMG", "SRC"},         {"INPUT", "SRC"},
                                                  {"BODY", "BACKGROUND"}, {"TABLE", "BACKGROUND"},
                                                  {"TH", "BACKGROUND"},   {"TD", "BACKGROUND"}};
        std::vector<std::string> values;
        for (const auto& source : kSources)
            CollectTagAttributeValues(page.pageFile, source[0], source[1], values);
        for (const std::string& raw : values) {
            if (Cancelled())
                return;
            const std::string value = WithoutFragment(WithSlashes(raw));
            if (value.empty() || !GetUrlScheme(value).empty())
                continue;
            const bool rooted = value.front() == '/';
            const std::string address = MakeAbsoluteLink(rooted ? m_strServerRoot : page.baseAddress, value);
            const std::string local = rooted ? JoinPath(m_strRoot, value.substr(1))
                                             : ResolveLinkPath(value, JoinPath(page.localFolder, ""));
            Fetch(address, local, true);
        }
    }

    // The pages and files a page links to; pages join the work list.
    void FollowLinks(const CrawlPage& page, std::deque<CrawlPage>& pages)
    {
        static const char* const kLinks[][2] = {{"A", "HREF"}, {"LINK", "HREF"}, {"FRAME", "SRC"}};
        std::vector<std::string> values;
        for (const auto& link : kLinks)
            CollectTagAttributeValues(page.pageFile, link[0], link[1], values);
        for (const std::string& raw : values) {
            if (Cancelled())
                return;
            const std::string value = WithoutFragment(WithSlashes(raw));
            if (value.size() < 2 || !GetUrlScheme(value).empty() || value.find('.', 1) == std::string::npos)
                continue;
            const bool rooted = value.front() == '/';
            const std::string address = MakeAbsoluteLink(rooted ? m_strServerRoot : page.baseAddress, value);
            const std::string local = rooted ? JoinPath(m_strRoot, value.substr(1))
                                             : ResolveLinkPath(value, JoinPath(page.localFolder, ""));
            if (!Fetch(address, local, GetFileKind(value) == kFilePicture))
                continue;
            pages.push_back({FolderOf(address), local, FolderOf(local)});
        }
    }

    const CInternetSession& m_session;
    std::string m_strServerRoot; // "http://host:port"
    SiteDownloadRecord& m_record;
    std::string m_strRoot;           // the record's local folder
    std::set<std::string> m_visited; // addresses fetched
    std::set<std::string> m_written; // their local copies, made normal
};

// The file name the start page is saved under: the address's last part
// when that names a page, else "index.htm".
std::string StartPageName(const std::string& address)
{
    std::string path = WithSlashes(address);
    path = path.substr(0, path.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return GetFileKind(name) == kFilePage ? name : "index.htm";
}

} // namespace

void WebSiteDownloadThread(std::shared_ptr<SiteDownloadRecord> record)
{
    SiteDownloadRecord& r = *record;
    ParsedUrl parsed;
    const std::string address = FullWebAddress(WithSlashes(r.remoteAddress), parsed);
    if (address.empty()) {
        r.SetMessage(LoadString(IDS_BAD_FTP_URL));
        r.done.store(true, std::memory_order_release);
        return;
    }
    CInternetSession session("Vivadov App");
    session.m_nConnectTimeoutMs = 4000;
    session.m_nDataTimeoutMs = 4000;
    const std::string root = WithSlashes(r.localFolder);
    const std::string pageFile = JoinPath(root, StartPageName(address));
    if (FetchUrlToFile(session, address, pageFile, false, r) == 1 && r.linkedFiles) {
        // Links starting with "/" resolve against "scheme://host[:port]".
        const size_t hostAt = address.find("://") + 3;
        const std::string server = address.substr(0, address.find('/', hostAt));
        const std::string base = GetFileKind(address) == kFilePage ? FolderOf(address) : address;
        CSiteCrawl crawl(session, server, r);
        crawl.Visit(address, pageFile);
        crawl.Run({base, pageFile, root});
    }
    r.done.store(true, std::memory_order_release);
}

// --- The FTP download -------------------------------------------------------------------

namespace {

bool PassesFilters(const SiteDownloadRecord& r, const FtpEntry& entry)
{
    if (r.minimumSizeKb >= 0 && r.maximumSizeKb > r.minimumSizeKb) {
        const long long minimum = static_cast<long long>(r.minimumSizeKb) * 1024;
        const long long maximum = static_cast<long long>(r.maximumSizeKb) * 1024;
        if (entry.size < minimum || entry.size > maximum)
            return false;
    }
    if (r.fileKinds == 0)
        return true;
    const int kind = GetFileKind(entry.name);
    return (kind == kFilePage && (r.fileKinds & 1)) || (kind == kFilePicture && (r.fileKinds & 2));
}

// The folder an FTP address names ("ftp://host/www" names "/www", escapes
// decoded), as an upload to it reads it; the folder the server logged us
// into when it names none.
std::string StartFolder(const std::string& address, CFtpConnection& connection)
{
    ParsedUrl parsed;
    if (!ParseInternetUrl(address, parsed))
        ParseInternetUrl("ftp://" + address, parsed);
    std::string folder = DecodePercentEscapes(parsed.object);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty() || folder == "/")
        return connection.GetCurrentDirectory();
    return folder;
}

} // namespace

void FtpSiteDownloadThread(std::shared_ptr<SiteDownloadRecord> record)
{
    SiteDownloadRecord& r = *record;
    CFtpConnection* connection = r.connection.get();
    if (!connection) {
        r.done.store(true, std::memory_order_release);
        return;
    }
    const std::string root = WithSlashes(r.localFolder);
    struct Folder {
        std::string remote;
        std::string local;
    };
    // A stack: each folder's sub-folders are copied, in listing order,
    // before the folder's next sibling.
    std::vector<Folder> folders{{StartFolder(r.remoteAddress, *connection), root}};
    while (!folders.empty() && !r.cancel) {
        const Folder folder = std::move(folders.back());
        folders.pop_back();
        std::error_code ec;
        fs::create_directories(folder.local, ec);
        std::vector<FtpEntry> entries;
        if (!connection->List(folder.remote, entries)) {
            const InternetError& error = connection->LastError();
            if (error && error.kind != InternetError::Cancelled && !r.cancel)
                r.SetMessage(error.message.empty() ? "Exception" : error.message);
            break;
        }
        std::vector<Folder> below;
        for (const FtpEntry& entry : entries) {
            if (r.cancel)
                break;
            const std::string remote = JoinPath(folder.remote, entry.name);
            const std::string local = JoinPath(folder.local, entry.name);
            if (!PathInsideFolder(root, local) || local == root)
                continue;
            if (entry.folder) {
                if (r.subFolders)
                    below.push_back({remote, local});
                continue;
            }
            if (!PassesFilters(r, entry))
                continue;
            // A file already here is kept, and not counted as fetched.
            if (fs::exists(fs::symlink_status(local, ec)))
                continue;
            r.SetCurrent(remote, local);
            if (connection->GetFile(remote, local))
                r.AddFetched(local);
        }
        folders.insert(folders.end(), below.rbegin(), below.rend());
    }
    r.done.store(true, std::memory_order_release);
}

void StartSiteDownload(const std::shared_ptr<SiteDownloadRecord>& record)
{
    if (IsWebSiteAddress(record->remoteAddress))
        std::thread(WebSiteDownloadThread, record).detach();
    else
        std::thread(FtpSiteDownloadThread, record).detach();
}
