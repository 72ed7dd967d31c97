#include "site/SiteDownload.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/StringTable.h"
#include "text/CssValues.h"
#include "util/AsciiText.h"
#include "util/AddressAttributes.h"
#include "util/AtomicFile.h"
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

void SiteDownloadRecord::AddMessage(const std::string& text)
{
    constexpr int kMostLines = 8;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nMessageLines;
    if (m_nMessageLines <= kMostLines) {
        m_strMessage += (m_strMessage.empty() ? "" : "\n") + text;
        return;
    }
    // The lines past the last shown are counted on one line of their own.
    const std::string more = "... and ";
    const size_t at = m_strMessage.rfind("\n" + more);
    if (at != std::string::npos)
        m_strMessage.erase(at);
    m_strMessage += "\n" + more + std::to_string(m_nMessageLines - kMostLines) + " more.";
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

namespace {

// A temporary file beside a target that receives the body of one answer;
// it takes the target's place only when whole, and goes otherwise.
class CTemporaryBody {
public:
    explicit CTemporaryBody(std::string target)
        : m_strTarget(std::move(target)),
          m_strTemporary(m_strTarget + ".download-" + std::to_string(::getpid()))
    {
    }
    ~CTemporaryBody() { Discard(); }
    CTemporaryBody(const CTemporaryBody&) = delete;
    CTemporaryBody& operator=(const CTemporaryBody&) = delete;

    // The sink for the body of an answer of status: none (the body is not
    // kept) unless it is a 2xx answer.
    HttpBodySink Open(long status)
    {
        if (status < 200 || status > 299)
            return {};
        std::error_code ec;
        fs::create_directories(FolderOf(m_strTarget), ec);
        m_pFile = std::fopen(m_strTemporary.c_str(), "wb");
        if (!m_pFile) {
            m_nError = ec ? ec.value() : errno;
            return {};
        }
        return [this](const char* data, std::size_t size) {
            if (std::fwrite(data, 1, size, m_pFile) == size)
                return true;
            m_nError = errno ? errno : EIO;
            return false;
        };
    }
    // After the transfer: true when the temporary file holds what came.
    bool Close()
    {
        if (!m_pFile)
            return false;
        if (std::fclose(m_pFile) != 0 && !m_nError)
            m_nError = errno;
        m_pFile = nullptr;
        return m_nError == 0;
    }
    // The errno of a failed write (0: none).
    int WriteError() const { return m_nError; }
    const std::string& Temporary() const { return m_strTemporary; }
    // Puts the temporary file in the target's place.
    bool Commit()
    {
        std::error_code ec;
        fs::rename(m_strTemporary, m_strTarget, ec);
        if (ec) {
            m_nError = ec.value();
            return false;
        }
        return true;
    }
    void Discard()
    {
        if (m_pFile)
            std::fclose(m_pFile);
        m_pFile = nullptr;
        std::remove(m_strTemporary.c_str());
    }

private:
    std::string m_strTarget;
    std::string m_strTemporary;
    FILE* m_pFile = nullptr;
    int m_nError = 0;
};

// Removes what a download killed half-way left in folder: the temporary
// files of a fetch (".name.tmp-XXXXXXXX" that no live writer holds, and
// "name.download-PID" of a process that is gone). Other files stay.
void ClearStaleDownloadFiles(const std::string& folder)
{
    constexpr size_t kAtomicTail = 13; // ".tmp-" and eight letters or digits
    const std::string mark = ".download-";
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        if (IsAtomicTemporaryName(name)) {
            RemoveStaleTemporaryFiles(JoinPath(folder, name.substr(1, name.size() - 1 - kAtomicTail)));
            continue;
        }
        const size_t at = name.rfind(mark);
        if (at == std::string::npos || at == 0 || at + mark.size() == name.size())
            continue;
        const std::string digits = name.substr(at + mark.size());
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        struct stat info {};
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH &&
            ::lstat(it->path().c_str(), &info) == 0 && info.st_uid == ::geteuid())
            fs::remove(it->path(), ec);
    }
}

// A write that fails for one of these reasons fails for every later file.
bool StopsEveryWrite(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS || error == EIO;
}

bool SameFileBytes(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec)
        return false;
    std::string left;
    std::string right;
    if (ReadWholeFile(a, left) || ReadWholeFile(b, right))
        return false;
    return left == right;
}

bool SameSite(const ParsedUrl& a, const ParsedUrl& b)
{
    return a.service == b.service && ascii::EqualsNoCase(a.server, b.server) && a.port == b.port;
}

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "." and ".." taken out of a path beginning with "/"; ".." never climbs
// above the root.
std::string WithoutDotSegments(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 1;
    bool endsInFolder = false;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        endsInFolder = end < path.size() || part == "." || part == "..";
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    if (out.empty() || (endsInFolder && (parts.empty() || !parts.back().empty())))
        out += "/";
    return out;
}

} // namespace

std::string ResolveWebLink(const std::string& pageAddress, const std::string& link)
{
    std::string value = WithSlashes(link);
    value = value.substr(0, value.find('#'));
    if (!GetUrlScheme(value).empty() || value.rfind("//", 0) == 0)
        return value;
    const size_t hostAt = pageAddress.find("://");
    if (hostAt == std::string::npos)
        return value;
    const size_t pathAt = pageAddress.find('/', hostAt + 3);
    const std::string origin = pageAddress.substr(0, pathAt);
    std::string path = pathAt == std::string::npos ? "/" : pageAddress.substr(pathAt);
    path = path.substr(0, path.find('#'));
    const std::string pagePath = path.substr(0, path.find('?'));
    if (value.empty())
        return origin + path;
    if (value.front() == '?')
        return origin + pagePath + value;
    const size_t query = value.find('?');
    const std::string linkPath = value.substr(0, query);
    const std::string linkQuery = query == std::string::npos ? std::string() : value.substr(query);
    const std::string merged =
        linkPath.front() == '/' ? linkPath : pagePath.substr(0, pagePath.rfind('/') + 1) + linkPath;
    return origin + WithoutDotSegments(merged) + linkQuery;
}

std::string LocalPathOfWebAddress(const std::string& root, const std::string& address, bool startPage)
{
    ParsedUrl parsed;
    if (root.empty() || !ParseInternetUrl(address, parsed))
        return {};
    std::string path = parsed.object.substr(0, parsed.object.find_first_of("?#"));
    path = DecodePercentEscapes(path.empty() ? std::string("/") : path);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.front() != '/')
        path.insert(path.begin(), '/');
    const size_t slash = path.rfind('/');
    if (path.back() == '/')
        path += "index.htm";
    else if (startPage && GetFileKind(path.substr(slash + 1)) != kFilePage)
        path = path.substr(0, slash + 1) + "index.htm";
    const std::string local = (fs::path(WithSlashes(root)) / path.substr(1)).lexically_normal().string();
    if (!PathInsideFolder(root, local) || PathInsideFolder(local, root))
        return {};
    return local;
}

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

    auto body = std::make_unique<CTemporaryBody>(localPath);
    const auto open = [&](long status) { return body->Open(status); };
    HttpGetResult result = HttpGet(session, url, record.user, record.password, headers, open, &record.cancel);
    if (result.status == 401 && !result.error && !record.cancel) {
        body = std::make_unique<CTemporaryBody>(localPath);
        result = HttpGet(session, url, record.user, record.password, headers, open, &record.cancel);
    }
    if (!body->Close() || result.error || result.status < 200 || result.status > 299)
        return 0;
    if (result.bytes == 0)
        return 1;
    return body->Commit() ? 1 : 0;
}

namespace {

// One fetched page whose links are still to be followed.
struct CrawlPage {
    std::string address;  // where it came from, after redirects
    std::string pageFile; // its local copy
};

// What fetching one address came to.
enum class FetchResult {
    Written, // the file is there as the server sent it
    Kept,    // the user kept the file that was there
    Nothing, // an empty answer, a failure, or an address passed over
    Stopped, // the download ends: cancelled, or nothing more can be written
};

class CSiteCrawl {
public:
    CSiteCrawl(const CInternetSession& session, const ParsedUrl& site, SiteDownloadRecord& record)
        : m_session(session), m_site(site), m_record(record), m_strRoot(WithSlashes(record.localFolder))
    {
    }

    // Fetches address (following redirects within the site) below the
    // local folder, once per crawl; the start page's failures are told.
    // address and local come back as the file's final address and path.
    FetchResult Fetch(std::string& address, std::string& local, bool startPage, bool skipFormHeader)
    {
        for (int hop = 0;; ++hop) {
            if (Cancelled())
                return FetchResult::Stopped;
            local = LocalPathOfWebAddress(m_strRoot, address, startPage);
            if (local.empty() || m_visited.count(address) || m_written.count(local))
                return FetchResult::Nothing;
            m_visited.insert(address);
            if (m_cleared.insert(FolderOf(local)).second)
                ClearStaleDownloadFiles(FolderOf(local));
            CTemporaryBody body(local);
            std::string location;
            const FetchResult result = Get(address, local, body, skipFormHeader, startPage, location);
            if (location.empty())
                return result;
            ParsedUrl target;
            if (!ParseInternetUrl(location, target) || !SameSite(target, m_site)) {
                if (startPage)
                    m_record.AddMessage(Shown(address) + " moves to " + Shown(location) +
                                        ", which is on another site: nothing was downloaded from there.");
                return FetchResult::Nothing;
            }
            if (hop == kMostRedirects) {
                if (startPage)
                    m_record.AddMessage(Shown(address) + " moves on more than " +
                                        std::to_string(kMostRedirects) + " times: it was not downloaded.");
                return FetchResult::Nothing;
            }
            address = location.substr(0, location.find('#'));
        }
    }

    // Follows the links of the start page and of every page they reach;
    // a work list, so a deep site needs no deep stack.
    void Run(CrawlPage start)
    {
        std::deque<CrawlPage> pages{std::move(start)};
        while (!pages.empty() && !Cancelled()) {
            CrawlPage page = std::move(pages.front());
            pages.pop_front();
            if (IsStyleSheetFile(page.pageFile)) {
                FetchSheetFiles(page, pages);
                continue;
            }
            FetchEmbeddedFiles(page);
            FollowLinks(page, pages);
        }
    }

private:
    static constexpr int kMostRedirects = 10;

    bool Cancelled() const { return m_record.cancel.load(std::memory_order_acquire); }
    static std::string Shown(const std::string& address) { return StripUrlCredentials(address); }

    // One address without following its redirect: a redirect's target
    // comes back in location.
    FetchResult Get(const std::string& address, const std::string& local, CTemporaryBody& body,
                    bool skipFormHeader, bool startPage, std::string& location)
    {
        location.clear();
        m_record.SetCurrent(address, local);
        std::vector<std::string> headers;
        if (!skipFormHeader)
            headers.push_back("Content-Type: application/x-www-form-urlencoded");
        const auto open = [&body](long status) { return body.Open(status); };
        HttpGetResult result =
            HttpGet(m_session, address, m_record.user, m_record.password, headers, open, &m_record.cancel);
        if (result.status == 401 && !result.error && !Cancelled()) {
            body.Discard();
            result = HttpGet(m_session, address, m_record.user, m_record.password, headers, open,
                             &m_record.cancel);
        }
        if (Cancelled())
            return FetchResult::Stopped;
        const bool closed = body.Close();
        if (body.WriteError())
            return WriteFailed(local, body.WriteError());
        if (IsRedirect(result.status) && !result.error) {
            location = result.location;
            if (location.empty() && startPage)
                m_record.AddMessage("Cannot download " + Shown(address) + ": the server answered " +
                                    std::to_string(result.status) + " without saying where the page went.");
            return FetchResult::Nothing;
        }
        if (result.error || result.status < 200 || result.status > 299 || !closed) {
            if (startPage)
                m_record.AddMessage("Cannot download " + Shown(address) + ": " +
                                    (result.error ? result.error.message
                                                  : "the server answered " + std::to_string(result.status)) +
                                    ".");
            return FetchResult::Nothing;
        }
        if (result.bytes == 0) {
            if (startPage)
                m_record.AddMessage("Nothing came from " + Shown(address) +
                                    ": the server sent an empty page.");
            return FetchResult::Nothing;
        }
        return Place(local, body);
    }

    // The whole body is in the temporary file: it takes the file's place,
    // asking first when a file of the user's is there.
    FetchResult Place(const std::string& local, CTemporaryBody& body)
    {
        std::error_code ec;
        const fs::file_status there = fs::symlink_status(local, ec);
        if (fs::exists(there) && !fs::is_regular_file(there))
            return FetchResult::Nothing;
        // A file the same as the site's is left untouched, its date too.
        if (fs::exists(there) && SameFileBytes(body.Temporary(), local)) {
            body.Discard();
            m_written.insert(local);
            return FetchResult::Kept;
        }
        if (fs::exists(there) && !m_bReplaceAll) {
            switch (m_record.requests.Ask(CWorkerRequests::Question, local)) {
            case kAnswerYesToAll:
                m_bReplaceAll = true;
                break;
            case kAnswerYes:
                break;
            case kAnswerNo:
                m_written.insert(local);
                return FetchResult::Kept;
            default:
                m_record.stoppedByUser.store(true);
                m_record.cancel.store(true, std::memory_order_release);
                return FetchResult::Stopped;
            }
        }
        if (!body.Commit())
            return WriteFailed(local, body.WriteError());
        m_written.insert(local);
        return FetchResult::Written;
    }

    FetchResult WriteFailed(const std::string& local, int error)
    {
        const bool stops = StopsEveryWrite(error);
        m_record.AddMessage("Cannot write " + local + ": " + std::generic_category().message(error) +
                            (stops ? ". The download stopped." : "."));
        if (!stops)
            return FetchResult::Nothing;
        m_record.cancel.store(true, std::memory_order_release);
        return FetchResult::Stopped;
    }

    // A link value as written in a page, when it may name a file of the
    // site: no scheme, no "//" form, nothing that is no address.
    static bool MayNameFile(const std::string& value)
    {
        return !value.empty() && GetUrlScheme(value).empty() && value.rfind("//", 0) != 0 &&
               value.find_first_of("<>\r\n\t") == std::string::npos;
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
            if (!MayNameFile(value))
                continue;
            std::string address = ResolveWebLink(page.address, value);
            std::string local;
            Fetch(address, local, false, true);
        }
    }

    static bool IsStyleSheetFile(const std::string& path)
    {
        return ascii::EndsWithNoCase(path, ".css");
    }

    // The pictures and fonts a style sheet names in its url() values, and
    // the sheets it imports, which are read in turn.
    void FetchSheetFiles(const CrawlPage& sheet, std::deque<CrawlPage>& pages)
    {
        constexpr size_t kLargestSheet = 4 * 1024 * 1024;
        std::string text;
        if (ReadRegularFile(sheet.pageFile, text, kLargestSheet))
            return;
        std::vector<std::string> values;
        RebaseSheetUrls(text, [&values](const std::string& value) {
            values.push_back(value);
            return value;
        });
        for (const std::string& raw : values) {
            if (Cancelled())
                return;
            const std::string value = WithoutFragment(WithSlashes(raw));
            if (!MayNameFile(value))
                continue;
            std::string address = ResolveWebLink(sheet.address, value);
            std::string local;
            const FetchResult result = Fetch(address, local, false, !IsStyleSheetFile(value));
            if ((result == FetchResult::Written || result == FetchResult::Kept) && IsStyleSheetFile(local))
                pages.push_back({address, local});
        }
    }

    // The pages and files a page links to (anchors, style sheets and
    // other LINK elements, frames); pages join the work list.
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
            if (value.size() < 2 || !MayNameFile(value) || value.find('.', 1) == std::string::npos)
                continue;
            std::string address = ResolveWebLink(page.address, value);
            std::string local;
            const FetchResult result = Fetch(address, local, false, GetFileKind(value) == kFilePicture);
            if (result == FetchResult::Written || result == FetchResult::Kept)
                pages.push_back({address, local});
        }
    }

    const CInternetSession& m_session;
    ParsedUrl m_site; // the start address's scheme, server and port
    SiteDownloadRecord& m_record;
    std::string m_strRoot;           // the record's local folder
    std::set<std::string> m_visited; // addresses asked for
    std::set<std::string> m_written; // the local files this crawl wrote or kept
    std::set<std::string> m_cleared; // the folders whose stale temporary files went
    bool m_bReplaceAll = false;      // "Yes to all" was answered
};

} // namespace

void WebSiteDownloadThread(std::shared_ptr<SiteDownloadRecord> record)
{
    SiteDownloadRecord& r = *record;
    ParsedUrl parsed;
    std::string address = FullWebAddress(WithSlashes(r.remoteAddress), parsed);
    if (address.empty()) {
        r.SetMessage(LoadString(IDS_BAD_FTP_URL));
        r.done.store(true, std::memory_order_release);
        return;
    }
    address = address.substr(0, address.find('#'));
    CInternetSession session("Vivadov App");
    session.m_nConnectTimeoutMs = 4000;
    session.m_nDataTimeoutMs = 4000;
    CSiteCrawl crawl(session, parsed, r);
    std::string pageFile;
    const FetchResult start = crawl.Fetch(address, pageFile, true, false);
    if (start == FetchResult::Nothing && r.Message().empty())
        r.AddMessage("Nothing was downloaded from " + StripUrlCredentials(address) + ".");
    if ((start == FetchResult::Written || start == FetchResult::Kept) && r.linkedFiles)
        crawl.Run({address, pageFile});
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

// Gives a fetched file the time it has on the server, so that a later
// download knows it unchanged without fetching it again.
void SetFileTime(const std::string& path, std::time_t time)
{
    if (time <= 0)
        return;
    const timespec times[2] = {{time, 0}, {time, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

std::time_t LocalFileTime(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// How a remote file that is in the local folder already ended.
enum class Refreshed { Same, Replaced, Kept, Stopped, Failed };

// A remote file whose local copy exists: one of the same size and time is
// left alone; any other is fetched beside it and compared: the same bytes
// leave the local file untouched, other bytes replace it only after the
// user said Yes (or Yes to all, which replaceAll keeps). Failed leaves
// the connection's error for the caller.
Refreshed RefreshExistingFile(CFtpConnection& connection, SiteDownloadRecord& r, const FtpEntry& entry,
                              const std::string& remote, const std::string& local, bool& replaceAll)
{
    std::error_code ec;
    const auto size = fs::file_size(local, ec);
    std::time_t remoteTime = 0;
    if (!ec && static_cast<long long>(size) == entry.size && connection.FileTime(remote, remoteTime) &&
        remoteTime == LocalFileTime(local)) {
        r.AddFetched(local);
        return Refreshed::Same;
    }
    if (r.cancel)
        return Refreshed::Stopped;
    CTemporaryBody body(local);
    if (!connection.GetFile(remote, body.Temporary(), {}, &remoteTime))
        return Refreshed::Failed;
    if (SameFileBytes(body.Temporary(), local)) {
        r.AddFetched(local);
        return Refreshed::Same;
    }
    if (!replaceAll) {
        switch (r.requests.Ask(CWorkerRequests::Question, local)) {
        case kAnswerYesToAll:
            replaceAll = true;
            break;
        case kAnswerYes:
            break;
        case kAnswerNo:
            return Refreshed::Kept;
        default:
            r.stoppedByUser.store(true);
            r.cancel.store(true, std::memory_order_release);
            return Refreshed::Stopped;
        }
    }
    if (!body.Commit()) {
        r.AddMessage("Cannot write " + local + ": " + std::generic_category().message(body.WriteError()) + ".");
        return Refreshed::Kept;
    }
    SetFileTime(local, remoteTime);
    r.AddFetched(local);
    return Refreshed::Replaced;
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
    bool replaceAll = false; // "Yes to all" was answered
    while (!folders.empty() && !r.cancel) {
        const Folder folder = std::move(folders.back());
        folders.pop_back();
        std::error_code ec;
        fs::create_directories(folder.local, ec);
        ClearStaleDownloadFiles(folder.local);
        std::vector<FtpEntry> entries;
        int unreadable = 0;
        if (!connection->List(folder.remote, entries, &unreadable)) {
            const InternetError& error = connection->LastError();
            if (error && error.kind != InternetError::Cancelled && !r.cancel)
                r.AddMessage(error.message.empty() ? "Exception" : error.message);
            break;
        }
        // A listing the program cannot read would pass for an empty folder.
        if (unreadable > 0)
            r.AddMessage(
                "The server's list of the folder " + folder.remote + " could not be read (" +
                std::to_string(unreadable) + (unreadable == 1 ? " line" : " lines") +
                " that name no file or folder)" +
                (entries.empty() ? ": nothing was downloaded from it." : ": some files may be missing."));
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
            const fs::file_status there = fs::symlink_status(local, ec);
            r.SetCurrent(remote, local);
            if (fs::exists(there)) {
                // A folder or a link of the user's is never replaced.
                if (!fs::is_regular_file(there))
                    continue;
                const Refreshed refreshed = RefreshExistingFile(*connection, r, entry, remote, local, replaceAll);
                if (refreshed == Refreshed::Stopped)
                    break;
                if (refreshed != Refreshed::Failed)
                    continue;
            } else {
                std::time_t remoteTime = 0;
                if (connection->GetFile(remote, local, {}, &remoteTime)) {
                    SetFileTime(local, remoteTime);
                    r.AddFetched(local);
                    continue;
                }
            }
            const InternetError& error = connection->LastError();
            if (r.cancel || error.kind == InternetError::Cancelled)
                break;
            // A file that cannot be written here ends the copy: the next
            // would fare no better.
            if (error.kind == InternetError::LocalFile) {
                std::string reason = error.message;
                if (reason.ends_with(": " + local))
                    reason.resize(reason.size() - local.size() - 2);
                r.AddMessage("Cannot write " + local + ": " + reason + ". The download stopped.");
                r.cancel.store(true, std::memory_order_release);
                break;
            }
            r.AddMessage("Cannot download " + remote + ": " +
                         (error.message.empty() ? "Exception" : error.message));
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
