/*
 * Fetches one remote file over libcurl and stores it locally. DownloadToLocal checks and completes
 * the address, runs Perform on a worker thread and polls the status window until the worker is
 * done or the user cancels. The two threads share one Transfer, whose body stays in memory until
 * the whole answer has been judged good. Only then is a local path chosen, mirrored below the site
 * root or newly made, and the file written.
 */
#include "shell/RemoteConnection.h"

#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "shell/PictureFetch.h"
#include "util/AtomicFile.h"
#include "util/Utf8.h"

namespace fs = std::filesystem;

namespace {

// While the worker runs, the threads talk through the two atomics only. The other fields are
// plain, so the calling thread may read them only after join().
struct Transfer : DownloadBody {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string scheme;
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->cancel.load() ? 1 : 0; // non-zero aborts
}

// Runs on the worker: the whole request, the body kept in memory.
void Perform(Transfer& t, const std::string& url, const std::string& user, const std::string& password,
             long timeoutMs)
{
    // Workers of several connections may start at the same time, and curl's global set-up must run
    // once before any handle is made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* h = curl_easy_init();
    // Every way out must set done, or the caller's poll loop would go on until the user cancels.
    if (!h) {
        t.code = CURLE_FAILED_INIT;
        t.done = true;
        return;
    }
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    // A redirect may lead to a web address only, so an http page cannot send the request on to
    // ftp.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its time-outs, which do not suit a worker thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Vivadov App");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The limit is in whole seconds and 0 would switch it off: 4000 ms gives 4, while 500 ms
    // divides to 0 and is raised to 1.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, timeoutMs / 1000));
    if (!user.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendDownloadBody);
    // The pointer travels as void*, so it is turned into the base type first; the write callback
    // then gets a DownloadBody address.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, static_cast<DownloadBody*>(&t));
    // Curl calls OnProgress only with NOPROGRESS off; without this line a cancel would not reach a
    // running transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    t.code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &t.status);
    curl_easy_cleanup(h);
    t.done = true;
}

bool IsProgramFile(const std::string& address)
{
    // The mark may stand anywhere in the address, so "setup.exe?x=1" matches as well as
    // "SETUP.EXE".
    const std::string upper = AsciiUpper(address);
    for (const char* mark : {".EXE", ".DLL", ".BAT"})
        if (upper.find(mark) != std::string::npos)
            return true;
    return false;
}

// A new, empty file in folder named prefix + a unique part + name.
std::string MakeUniqueFile(const std::string& folder, const std::string& prefix, const std::string& name)
{
    std::string pattern = folder + "/" + prefix + "XXXXXX-" + name;
    // The suffix counts the "-" too, since mkstemps expects the six X right before it: "a.gif"
    // gives 6. The call creates the file, which reserves the name until the body is written.
    const int suffix = static_cast<int>(name.size()) + 1;
    const int fd = mkstemps(pattern.data(), suffix);
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

} // namespace

RemoteConnection::RemoteConnection(std::string localFolder, std::string prefix)
    : m_strLocalFolder(std::move(localFolder)), m_strPrefix(std::move(prefix))
{
}

std::string RemoteConnection::NormalizeAddress(const std::string& address)
{
    std::string a = address;
    const size_t first = a.find_first_not_of(" \t");
    a = first == std::string::npos ? std::string() : a.substr(first);
    while (!a.empty() && (a.back() == ' ' || a.back() == '\t' || a.back() == '\r' || a.back() == '\n'))
        a.pop_back();
    if (a.empty())
        return {};
    const size_t scheme = a.find("://");
    if (scheme == std::string::npos) {
        // A host without a scheme ("www.example.com/x.htm") is a web address.
        if (a.find(':') != std::string::npos && a.find(':') < a.find('/'))
            return {};
        a = "http://" + a;
    } else {
        const std::string name = AsciiLower(a.substr(0, scheme));
        if (name != "http" && name != "https" && name != "ftp")
            return {};
    }
    const size_t hostStart = a.find("://") + 3;
    if (hostStart >= a.size() || a[hostStart] == '/')
        return {};
    return a;
}

std::string RemoteConnection::MapToSiteFolder(const std::string& address, const std::string& siteRoot,
                                              const std::string& localFolder)
{
    if (siteRoot.empty() || localFolder.empty())
        return {};
    const size_t at = address.find(siteRoot);
    if (at == std::string::npos)
        return {};
    std::string relative = address.substr(at + siteRoot.size());
    // Backslashes are changed before the parts are examined, so "..\x" is caught as a ".." part
    // too.
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    if (const size_t cut = relative.find_first_of("?#"); cut != std::string::npos)
        relative.resize(cut);
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    if (relative.empty())
        relative = "index.htm";
    // Each part must stay inside the folder.
    size_t start = 0;
    while (start <= relative.size()) {
        // For the last part find() gives npos; min() turns that into the text's length, and start
        // then moves past it and ends the loop.
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        if (part == "..")
            return {};
        start = end + 1;
    }
    std::string folder = localFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/" + relative;
}

int RemoteConnection::DownloadToLocal(const std::string& address, long long& byteCount, std::string& localName,
                                      IRemoteStatus* status, const std::string& userName,
                                      const std::string& password)
{
    // The outputs are cleared first and filled only after a successful write, so a failed call
    // never returns an earlier file's name or size.
    m_strLastError.clear();
    localName.clear();
    byteCount = 0;
    if (!status)
        return kRefused;
    if (IsProgramFile(address)) {
        m_strLastError = "a program file is never fetched";
        return kRefused;
    }
    const std::string url = NormalizeAddress(address);
    if (url.empty()) {
        m_strLastError = "not an http or ftp address";
        return kBadAddress;
    }
    if (m_bShowStatus)
        status->SetStatusText("Connecting to the remote site - " + url + ".");

    Transfer transfer;
    std::thread worker(Perform, std::ref(transfer), url, userName, password, m_nTimeoutMs);
    bool cancelled = false;
    while (!transfer.done.load()) {
        if (status->PollCancelled()) {
            cancelled = true;
            transfer.cancel = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Join comes before any return because the worker uses the local Transfer. After a cancel it
    // waits for curl to call OnProgress and stop.
    worker.join();
    if (cancelled) {
        m_strLastError = "cancelled";
        return kCancelled;
    }
    // Tested before the curl code so that an oversized body is reported as such and not by a
    // general curl message.
    if (transfer.tooLarge) {
        m_strLastError = "the file is too large";
        return kFailed;
    }
    if (transfer.code != CURLE_OK) {
        m_strLastError = curl_easy_strerror(transfer.code);
        return kFailed;
    }
    const bool ftp = AsciiLower(url.substr(0, 6)) == "ftp://";
    if (!ftp && (transfer.status < 200 || transfer.status > 299)) {
        m_strLastError = "the server answered " + std::to_string(transfer.status);
        return kFailed;
    }
    if (transfer.body.empty()) {
        m_strLastError = "the remote file is empty";
        return kFailed;
    }

    std::string path;
    if (m_bSiteMapping) {
        path = MapToSiteFolder(url, m_strSiteRoot, m_strLocalFolder);
        std::error_code ec;
        if (!path.empty())
            fs::create_directories(fs::path(path).parent_path(), ec);
    } else {
        const std::string folder = m_strLocalFolder.empty() ? fs::temp_directory_path().string() : m_strLocalFolder;
        path = MakeUniqueFile(folder, m_strPrefix, LocalNameForUrl(url));
    }
    if (path.empty()) {
        m_strLastError = "no local file could be made";
        return kRefused;
    }
    if (m_bShowStatus)
        status->SetStatusText("Retrieving remote file- " + url + ".");
    if (const std::error_code ec = WriteFileAtomically(path, transfer.body)) {
        m_strLastError = ec.message() + ": " + path;
        std::error_code ignored;
        // A generated file was created empty by MakeUniqueFile and must go again. A mirrored path
        // may hold a file from before this call, so it is left alone.
        if (!m_bSiteMapping)
            fs::remove(path, ignored);
        return kRefused;
    }
    localName = path;
    byteCount = static_cast<long long>(transfer.body.size());
    return kDownloaded;
}
