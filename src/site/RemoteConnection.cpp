/*
 * Fetches one web or FTP address into a local file, and puts one local file on an FTP server.
 * DownloadToLocal checks the address and hands it to DownloadFromFtp or DownloadOverHttp.
 * FtpPutFile makes a new session and connection for each file; when connecting fails, RecoverLogIn
 * asks the user and may call it again. HTTP requests and uploads run on a worker thread inside
 * RunWhilePolling, while the calling thread alone talks to the status window. Results are codes,
 * with the matching text in m_strLastError, which DownloadToLocal and FtpPutFile clear at their
 * start.
 */
#include "site/RemoteConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>

#include "platform/DialogCore.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "site/FtpDialogs.h"
#include "site/FtpTransfer.h"
#include "site/PasswordDlg.h"
#include "util/StringIds.h"
#include "util/FetchedFileName.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace fs = std::filesystem;

namespace {

const char* const kFormHeader = "Content-Type: application/x-www-form-urlencoded";

bool IsProgramFile(const std::string& address)
{
    const std::string upper = AsciiUpper(address);
    for (const char* mark : {".EXE", ".DLL", ".BAT"})
        if (upper.find(mark) != std::string::npos)
            return true;
    return false;
}

// A new, empty file in folder named prefix + a unique part + "-" + name.
std::string MakeUniqueFile(const std::string& folder, const std::string& prefix, const std::string& name)
{
    std::string base = folder;
    if (base.empty() || base.back() != '/')
        base += '/';
    std::string pattern = base + prefix + "XXXXXX-" + name;
    // mkstemps needs the length of what follows the six X's: the name plus one for the "-", so 6
    // for "a.gif". It creates the file and writes the chosen name into pattern.
    const int fd = mkstemps(pattern.data(), static_cast<int>(name.size()) + 1);
    if (fd < 0)
        return {};
    // Only the name is returned. The empty file stays on disk to hold it, and the caller must fill
    // or remove it.
    close(fd);
    return pattern;
}

std::string TempFolder()
{
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    return ec ? std::string("/tmp") : folder.string();
}

// Runs work on a worker thread while the calling thread polls status;
// cancel runs once when the user cancels, and the worker is waited for.
// True when the user cancelled.
bool RunWhilePolling(IRemoteStatus* status, const std::function<void()>& work,
                     const std::function<void()>& cancel, const std::function<void()>& eachRound = {})
{
    // Shared by both threads, hence atomic. It is set after work returns, so the loop does not end
    // early.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // work must deal with its own exceptions, because one that leaves a thread's function ends
        // the program.
        work();
        done = true;
    });
    bool cancelled = false;
    while (!done.load()) {
        if (eachRound)
            eachRound();
        // Once cancelled, status is not polled again, but the loop runs on until work returns.
        // Callers rely on this, as their lambdas refer to locals of their own.
        if (!cancelled && status && status->PollCancelled()) {
            cancelled = true;
            cancel();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    worker.join();
    // This is true even when work managed to finish after the cancel, so callers must test it
    // before they look at the result.
    return cancelled;
}

std::string ReplaceFirstMark(std::string text, const std::string& value)
{
    // Only the first mark is replaced, and a text without one comes back unchanged.
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// The request path of an FTP address: its escapes decoded, '\' read as
// '/', one leading '/' dropped (so it is relative to the log-in folder,
// and "//x" names the absolute folder "/x").
std::string FtpRequestPath(const ParsedUrl& url)
{
    // Decoding comes first, so an escaped backslash ("%5C") also ends up as '/'. "/a%20b/c.gif"
    // gives "a b/c.gif".
    std::string path = DecodePercentEscapes(url.object);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    return path;
}

// The body of one HTTP answer on its way to a local file: a temporary
// file beside the target, renamed over it when whole.
struct BodyFile {
    std::string target;
    bool madeTarget = false; // the target is an empty placeholder of ours
    // Not empty exactly while a temporary file of ours is on disk; Discard goes by it.
    std::string temp;
    std::FILE* file = nullptr;
    bool writeFailed = false;

    bool Open(const std::string& path, bool placeholder)
    {
        // Set before anything can fail, so that Discard also removes the placeholder when no
        // temporary file could be made.
        target = path;
        madeTarget = placeholder;
        const fs::path place(path);
        // For "/c/a.gif" the pattern is "/c/.a.gif.XXXXXX". Being in the same folder keeps the
        // final rename within one file system.
        std::string pattern = (place.parent_path() / ("." + place.filename().string() + ".XXXXXX")).string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            return false;
        temp = pattern;
        file = fdopen(fd, "wb");
        // The descriptor still belongs to this code when fdopen fails, so it is closed here; temp
        // is set already and Discard removes the file.
        if (!file) {
            close(fd);
            return false;
        }
        return true;
    }
    bool Write(const char* data, std::size_t size)
    {
        // The flag stays set after one short write, so a later good write cannot hide the gap.
        if (std::fwrite(data, 1, size, file) != size)
            writeFailed = true;
        return !writeFailed;
    }
    // Keeps the file: the time set, renamed over the target.
    bool Keep(std::time_t modified)
    {
        // The order matters: data written after futimens would change the time again, and futimens
        // needs the file still open. A modified of 0 leaves the time of writing.
        const bool flushed = std::fflush(file) == 0;
        if (flushed && modified > 0) {
            const timespec times[2] = {{modified, 0}, {modified, 0}};
            futimens(fileno(file), times);
        }
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        std::error_code ec;
        // The rename runs only when flush and close both worked, and the value after the comma is
        // its error. A file that is not whole thus cannot replace the target.
        if (!flushed || !closed || (fs::rename(temp, target, ec), ec)) {
            Discard();
            return false;
        }
        // Discard must not follow a successful Keep: with madeTarget still set it would remove the
        // kept file.
        temp.clear();
        return true;
    }
    // Removes what was written; an old target stays as it was.
    void Discard()
    {
        // Each step clears its mark, so a second call does nothing.
        if (file)
            std::fclose(file);
        file = nullptr;
        std::error_code ec;
        if (!temp.empty())
            fs::remove(temp, ec);
        temp.clear();
        // Only a placeholder made for this download is removed; a cached or mapped file from
        // before is not ours to delete.
        if (madeTarget)
            fs::remove(target, ec);
        madeTarget = false;
    }
};

bool IsWebService(InternetService service)
{
    return service == InternetService::Http || service == InternetService::Https;
}

// A Location that names only a path is taken on the first address's server.
std::string RedirectAddress(const std::string& location, const std::string& firstAddress)
{
    if (!location.starts_with("/") || location.starts_with("//"))
        return location;
    const size_t scheme = firstAddress.find("://");
    const size_t path = firstAddress.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return (path == std::string::npos ? firstAddress : firstAddress.substr(0, path)) + location;
}

void Diagnose(const std::string& line)
{
    std::cerr << line << std::endl;
}

} // namespace

RemoteConnection::RemoteConnection(std::string localFolder, std::string prefix)
    : m_strLocalFolder(std::move(localFolder)), m_strPrefix(std::move(prefix))
{
}

RemoteConnection::~RemoteConnection()
{
    // The connection was made from the session, so it goes first.
    m_pConnection.reset();
    m_pSession.reset();
}

std::string RemoteConnection::NormalizeAddress(const std::string& address)
{
    // An empty result means the address is refused. Otherwise it has a scheme and a host, and its
    // letters keep their case.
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
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    // The query is cut before the parts are checked, so dots in it cannot cause a refusal.
    if (const size_t cut = relative.find_first_of("?#"); cut != std::string::npos)
        relative.resize(cut);
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    // The address of the site root itself maps to its start page.
    if (relative.empty())
        relative = "index.htm";
    // Each part must stay inside the folder.
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        // Only a part that is exactly ".." refuses the address; a name such as "a..b" passes.
        if (part == "..")
            return {};
        start = end + 1;
    }
    std::string folder = localFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/" + relative;
}

int RemoteConnection::DownloadToLocal(const std::string& address, long long& byteCount,
                                      std::string& localName, IRemoteStatus* status,
                                      const std::string& userName, const std::string& password,
                                      bool skipFormHeader)
{
    // All results are reset before the first return, so a refused call leaves nothing from an
    // earlier one.
    m_strLastError.clear();
    localName.clear();
    byteCount = 0;
    // A status object is required, as the HTTP path calls it without a further test. Its absence
    // is refused with no error text.
    if (!status)
        return kRefused;
    if (IsProgramFile(address)) {
        m_strLastError = "a program file is never fetched";
        return kRefused;
    }
    const std::string url = NormalizeAddress(address);
    ParsedUrl parsed;
    if (url.empty() || !ParseInternetUrl(url, parsed)) {
        m_strLastError = "not an http or ftp address";
        GetPromptService().MessageBox(LoadString(IDS_BAD_FTP_URL), PromptButtons::OK, PromptIcon::Warning);
        return kBadAddress;
    }
    // The FTP path does not get byteCount, which therefore stays 0 even after success.
    if (parsed.service == InternetService::Ftp)
        return DownloadFromFtp(url, localName, userName, password);
    return DownloadOverHttp(url, byteCount, localName, status, userName, password, skipFormHeader);
}

int RemoteConnection::DownloadFromFtp(const std::string& address, std::string& localName,
                                      const std::string& userName, const std::string& password)
{
    CFtpConnectingDlg connecting;
    connecting.m_strAddress = address;
    connecting.m_strUser = userName;
    connecting.m_strPassword = password;
    const int answer = connecting.DoModal();
    // Session and connection are moved out of the dialog. The connection is declared second, so it
    // is also destroyed first.
    std::unique_ptr<CInternetSession> session = std::move(connecting.m_pSession);
    std::unique_ptr<CFtpConnection> connection = std::move(connecting.m_pConnection);
    // OK alone is not enough: both objects must be there, since the transfer uses the connection
    // directly.
    if (answer != IDOK || !session || !connection) {
        connection.reset();
        session.reset();
        m_strLastError = connecting.m_error.message.empty() ? "not connected" : connecting.m_error.message;
        GetPromptService().MessageBox(LoadString(IDS_FTP_CONNECT_FAILED), PromptButtons::OK,
                                      PromptIcon::Warning);
        return kBadAddress;
    }
    ParsedUrl url;
    // The result can be ignored because DownloadToLocal has parsed this same address.
    ParseInternetUrl(address, url);
    const std::string remote = FtpRequestPath(url);
    // A free name in the folder; the transfer writes it whole or not at all.
    const std::string local = MakeUniqueFile(m_strLocalFolder.empty() ? TempFolder() : m_strLocalFolder,
                                             m_strPrefix, LocalNameForUrl(remote, "remote"));
    std::error_code ec;
    if (local.empty()) {
        m_strLastError = "no local file could be made";
        return kRefused;
    }
    // Only the name was wanted. Left in place, the empty file would pass the regular file test
    // after a transfer that wrote nothing.
    fs::remove(local, ec);

    const PathList sources{remote};
    const PathList destinations{local};
    CFtpTransferDlg transfer;
    transfer.m_pConnection = connection.get();
    transfer.m_bDownload = true;
    transfer.m_bListMode = true;
    // The dialog gets pointers, so the lists and the connection must live until DoModal returns.
    transfer.m_pSources = &sources;
    transfer.m_pDestinations = &destinations;
    const int result = transfer.DoModal();
    connection.reset();
    session.reset();
    if (result != IDOK || !fs::is_regular_file(local, ec)) {
        fs::remove(local, ec);
        m_strLastError = "the file was not fetched";
        return kBadAddress;
    }
    localName = local;
    return kDownloaded;
}

std::string RemoteConnection::ChooseLocalFile(const std::string& address)
{
    std::error_code ec;
    // The picture cache is tried only without site mapping. An empty result means a unique file
    // when mapping is off, and a refusal when it is on.
    if (!m_strPictureCacheFolder.empty() && !m_bSiteMapping && IsWebImageFileName(address)) {
        std::string path;
        std::string folder;
        // The credentials are stripped first, so they have no part in the cache path.
        CachePathForUrl(StripUrlCredentials(address), m_strPictureCacheFolder, path, folder);
        // The path must lie below the folder with a name of its own; otherwise the cache is not
        // used.
        if (path.starts_with(folder) && path.size() > folder.size()) {
            fs::create_directories(folder, ec);
            return fs::is_directory(folder, ec) ? path : std::string();
        }
    }
    if (m_bSiteMapping) {
        const std::string path = MapToSiteFolder(address, m_strSiteRoot, m_strLocalFolder);
        // An error here is not reported at once; it shows when BodyFile::Open cannot make its
        // file.
        if (!path.empty())
            fs::create_directories(fs::path(path).parent_path(), ec);
        return path;
    }
    return {};
}

int RemoteConnection::DownloadOverHttp(const std::string& address, long long& byteCount,
                                       std::string& localName, IRemoteStatus* status,
                                       const std::string& userName, const std::string& password,
                                       bool skipFormHeader)
{
    // The status texts use this form, so a password within the address is not displayed.
    const std::string shown = StripUrlCredentials(address);
    if (m_bShowStatus)
        status->SetStatusText("Connecting to the remote site - " + shown + ".");
    CInternetSession session("Vivadov App");
    session.m_nConnectTimeoutMs = m_nTimeoutMs;
    session.m_nDataTimeoutMs = m_nTimeoutMs;
    ParsedUrl parsed;
    ParseInternetUrl(address, parsed);
    std::string requestPath = parsed.object;
    if (requestPath.starts_with("/"))
        requestPath.erase(0, 1);

    // What the worker does; the calling thread reads it once the worker ended.
    struct Job {
        // cancel and reading are used by both threads during the transfer, so they are atomic. The
        // other members belong to the worker until it is joined.
        std::atomic<bool> cancel{false};
        std::atomic<bool> reading{false};
        HttpGetResult first;
        HttpGetResult second;
        bool redirected = false;
        bool noPlace = false;
        int result = kDownloaded;
        BodyFile body;
    } job;
    // The place and the settings are worked out before the thread starts, so the worker need not
    // read the object's members.
    const std::string cacheOrMapped = ChooseLocalFile(address);
    const bool mapped = m_bSiteMapping;
    const std::string folder = m_strLocalFolder.empty() ? TempFolder() : m_strLocalFolder;
    const std::string prefix = m_strPrefix;

    // Opens the local file for a body worth keeping.
    auto openBody = [&](long code, bool afterRedirect) -> HttpBodySink {
        // The first request accepts any 2xx answer, the one after a redirect only 200. Other
        // answers get no sink, so job.body.file stays null.
        if (afterRedirect ? code != 200 : (code < 200 || code > 299))
            return {};
        std::string target = cacheOrMapped;
        bool placeholder = false;
        // A mapped address without a place gets no substitute file; it ends as noPlace.
        if (target.empty() && !mapped) {
            target = MakeUniqueFile(folder, prefix, LocalNameForUrl(address, "remote"));
            placeholder = !target.empty();
        }
        if (target.empty() || !job.body.Open(target, placeholder)) {
            // This removes the placeholder when the temporary file beside it could not be made.
            job.body.Discard();
            job.noPlace = true;
            return {};
        }
        job.reading = true;
        // The sink refers to job, which outlives it because RunWhilePolling joins the worker
        // before it returns.
        return [&job](const char* data, std::size_t size) { return job.body.Write(data, size); };
    };
    auto work = [&] {
        std::vector<std::string> headers;
        if (!skipFormHeader)
            headers.push_back(kFormHeader);
        job.first = HttpGet(
            session, address, userName, password, headers, [&](long code) { return openBody(code, false); },
            &job.cancel);
        // A second 401 is not retried; it ends as kFailed with the status in the error text.
        if (job.first.status == 401 && !job.first.error && !job.reading) {
            // Asked once more, as a server that wanted the credentials first.
            job.first = HttpGet(
                session, address, userName, password, headers,
                [&](long code) { return openBody(code, false); }, &job.cancel);
        }
        if (job.first.error)
            return;
        const long code = job.first.status;
        // Other 3xx codes are not followed and are reported as the server's answer.
        if (code != 301 && code != 302 && code != 303)
            return;
        job.redirected = true;
        if (job.first.location.empty()) {
            Diagnose("Error: Site redirects with no new location");
            job.result = kFailed;
            return;
        }
        const std::string next = RedirectAddress(job.first.location, address);
        ParsedUrl target;
        if (!ParseInternetUrl(next, target)) {
            Diagnose("Error: the redirected URL could not be parsed.");
            job.result = kFailed;
            return;
        }
        if (!IsWebService(target.service)) {
            Diagnose("Error: the redirected URL does not reference a HTTP resource.");
            job.result = kFailed;
            return;
        }
        // The user name and password are not passed on to the new address, and the form header is
        // sent even with skipFormHeader. One redirect is followed: another one here is not 200 and
        // fails.
        job.second = HttpGet(
            session, next, {}, {}, {kFormHeader}, [&](long c) { return openBody(c, true); }, &job.cancel);
        if (!job.second.error && job.second.status != 200) {
            Diagnose("Error: Got status code " + std::to_string(job.second.status));
            job.result = kFailed;
        }
    };
    bool readingShown = false;
    const bool cancelled = RunWhilePolling(
        status, work, [&] { job.cancel = true; },
        [&] {
            // Runs on the calling thread, which is why the worker only sets a flag. readingShown
            // keeps the text from being set again every 10 ms.
            if (job.reading.load() && !readingShown) {
                readingShown = true;
                if (m_bShowStatus)
                    status->SetStatusText("Retrieving remote file- " + requestPath + ".");
            }
        });
    // Tested before anything else, so a body that was complete by then is discarded too.
    if (cancelled) {
        job.body.Discard();
        m_strLastError = "cancelled";
        return kCancelled;
    }
    const HttpGetResult& last = job.redirected ? job.second : job.first;
    if (last.error) {
        Diagnose("Error: (" + std::to_string(static_cast<int>(last.error.kind)) + ") " + last.error.message);
        job.body.Discard();
        m_strLastError = last.error.message;
        return kFailed;
    }
    if (job.result != kDownloaded) {
        job.body.Discard();
        m_strLastError = "the redirect could not be followed";
        return job.result;
    }
    Diagnose("Status Code is " + std::to_string(last.status));
    // Must come before the test of body.file, which is null in this case as well and would blame
    // the server's answer.
    if (job.noPlace) {
        m_strLastError = "no local file could be made";
        return kRefused;
    }
    if (!job.body.file) {
        m_strLastError = "the server answered " + std::to_string(last.status);
        return kFailed;
    }
    // An empty file counts as a failure, so it does not replace an older copy at the target.
    if (job.body.writeFailed || last.bytes == 0) {
        job.body.Discard();
        m_strLastError =
            job.body.writeFailed ? "the local file could not be written" : "the remote file is empty";
        return job.body.writeFailed ? kRefused : kFailed;
    }
    // After a redirect the first answer's date still wins if it has one.
    const std::time_t modified = job.first.lastModified ? job.first.lastModified : job.second.lastModified;
    const std::string target = job.body.target;
    if (!job.body.Keep(modified)) {
        m_strLastError = "the local file could not be written: " + target;
        return kRefused;
    }
    // The caller's results are set only now, once the file is in place under its final name.
    localName = target;
    byteCount = last.bytes;
    return kDownloaded;
}

int RemoteConnection::FtpPutFile(const std::string& local, const std::string& remote, std::string& user,
                                 std::string& password, const std::string& agent, bool useProxy,
                                 const std::string& proxyServer, const std::string& proxyBypass)
{
    m_strLastError.clear();
    IRemoteStatus* status = m_pStatusWindow;
    auto say = [&](const std::string& text, bool show) {
        if (!status || !m_bShowStatus)
            return;
        if (show)
            status->ShowWindow(true);
        status->SetStatusText(text);
    };
    ParsedUrl url;
    // An address without a scheme is read as FTP; one with a scheme is
    // taken as it is.
    if (!ParseInternetUrl(remote, url) &&
        (remote.find("://") != std::string::npos || !ParseInternetUrl("ftp://" + remote, url)))
        url = ParsedUrl{};
    const std::string path = FtpRequestPath(url);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only an FTP address with a server and a file name is put; an old
    // connection is never used for another address.
    if (url.service != InternetService::Ftp || url.server.empty() || file.empty()) {
        m_strLastError = "not an FTP address";
        GetPromptService().MessageBox(LoadString(IDS_BAD_FTP_URL), PromptButtons::OK, PromptIcon::Warning);
        return kPutBadAddress;
    }
    say("Connecting to the remote site - " + url.server + ".", true);
    // The old connection is dropped before its session is replaced.
    m_pConnection.reset();
    m_pSession = std::make_unique<CInternetSession>(agent.empty() ? std::string("AppUnknown") : agent,
                                                    useProxy ? proxyServer : std::string(),
                                                    useProxy ? proxyBypass : std::string());
    say("Checking user ID and password...", true);
    // The worker fills error and made; they are read only after RunWhilePolling has joined it.
    InternetError error;
    std::unique_ptr<CFtpConnection> made;
    std::atomic<bool> stopConnecting{false};
    const CInternetSession& session = *m_pSession;
    if (RunWhilePolling(
            status,
            [&] {
                made = CFtpConnection::Connect(session, url.server, url.port, user, password, error,
                                               &stopConnecting);
            },
            [&] { stopConnecting = true; })) {
        // A connection made in spite of the cancel is still in made and is closed on return.
        m_strLastError = "cancelled";
        return kPutCancelled;
    }
    if (!made)
        return RecoverLogIn(error, local, remote, user, password, agent, useProxy, proxyServer, proxyBypass);
    m_pConnection = std::move(made);

    say("Transfer " + local + " " + file + ".", false);
    CFtpConnection* connection = m_pConnection.get();
    bool sent = false;
    const std::string target = folder.empty() ? file : folder + "/" + file;
    const bool cancelled = RunWhilePolling(
        status,
        [&] {
            // No result is looked at here; PutFile alone decides whether the file counts as sent.
            if (!folder.empty())
                EnsureFtpFolder(connection, folder);
            sent = connection->PutFile(local, target);
        },
        [&] { connection->Cancel(); });
    if (cancelled) {
        // The connection stays in m_pConnection, so its cancel mark is cleared before returning.
        connection->ResetCancel();
        m_strLastError = "cancelled";
        return kPutCancelled;
    }
    if (sent)
        return kPutDone;
    const InternetError& failure = connection->LastError();
    m_strLastError = failure.message;
    // These kinds concern the one file and give kPutFailed. What is left counts as a lost
    // connection and gives kPutNoConnection.
    if (failure.kind == InternetError::Refused || failure.kind == InternetError::RenameRefused ||
        failure.kind == InternetError::LocalFile || failure.kind == InternetError::NotFound) {
        std::string text = ReplaceFirstMark(LoadString(IDS_FTP_UPLOAD_FAILED), local);
        if (!failure.message.empty())
            text += "\n" + failure.message;
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
        return kPutFailed;
    }
    GetPromptService().MessageBox(failure.message.empty() ? LoadString(IDS_FTP_EXCEPTION) : failure.message,
                                  PromptButtons::OK, PromptIcon::Warning);
    return kPutNoConnection;
}

int RemoteConnection::RecoverLogIn(const InternetError& error, const std::string& local,
                                   const std::string& remote, std::string& user, std::string& password,
                                   const std::string& agent, bool useProxy, const std::string& proxyServer,
                                   const std::string& proxyBypass)
{
    // The window is hidden while the user is asked. On a retry FtpPutFile's first text shows it
    // again, if m_bShowStatus is set.
    if (m_pStatusWindow)
        m_pStatusWindow->ShowWindow(false);
    m_strLastError = error.message;
    // The message is searched too, in any letter case, for errors that speak of a password without
    // being of the LoginDenied kind.
    const bool askAgain = error.kind == InternetError::LoginDenied ||
                          AsciiUpper(error.message).find("PASSWORD") != std::string::npos;
    if (askAgain) {
        CPasswordDlg dialog;
        dialog.m_strUserId = user;
        dialog.m_strPassword = password;
        // Tried again when either changed: a new password for the same user
        // is the common case.
        if (dialog.DoModal() == IDOK && (dialog.m_strUserId != user || dialog.m_strPassword != password)) {
            // These are the caller's own strings, so its next files use the new log-in. They stay
            // changed even if the retry fails.
            user = dialog.m_strUserId;
            password = dialog.m_strPassword;
            // The two methods call each other until the log-in works or the user stops; each round
            // needs an OK with something changed.
            return FtpPutFile(local, remote, user, password, agent, useProxy, proxyServer, proxyBypass);
        }
        // Leaving the dialog counts as a failed file, not as a cancel, so UploadEmbeddedFiles goes
        // on and may ask again for the next one.
        return kPutFailed;
    }
    if (error.message.empty()) {
        GetPromptService().MessageBox("Exception", PromptButtons::OK, PromptIcon::Warning);
        return kPutFailed;
    }
    const int answer =
        GetPromptService().MessageBox(ReplaceFirstMark(LoadString(IDS_LOGIN_CONTINUE), error.message),
                                      PromptButtons::YesNo, PromptIcon::Question);
    // Yes gives up this file only and lets the caller continue with the next; No returns the
    // cancel code, which ends the whole upload.
    return answer == IDNO ? kPutCancelled : kPutFailed;
}
