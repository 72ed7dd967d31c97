// An FTP connection over one libcurl easy handle: the control connection
// stays open in the handle's own multi handle between calls. Every path
// goes to the server absolute (libcurl's "no CWD" method), resolved against
// a folder kept on our side; folder commands are sent as quote commands.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/Internet.h"
#include "platform/InternetCurl.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"

using namespace internet_curl;

namespace {

// Characters that stay as they are in a path segment of an address.
bool Unreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string EscapeSegment(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::vector<std::string> Segments(const std::string& absolute)
{
    std::vector<std::string> parts;
    size_t start = 1;
    while (start < absolute.size()) {
        size_t stop = absolute.find('/', start);
        if (stop == std::string::npos)
            stop = absolute.size();
        parts.push_back(absolute.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

// "/a/b" from a folder and a path that may be relative to it; "." and ".."
// resolved, doubled and trailing "/" dropped.
std::string Resolve(const std::string& current, const std::string& path)
{
    const std::string joined = !path.empty() && path.front() == '/' ? path : current + "/" + path;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t stop = joined.find('/', start);
        if (stop == std::string::npos)
            stop = joined.size();
        const std::string part = joined.substr(start, stop - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = stop + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

// A name with a line break or a NUL would end the command early and send
// the rest as a command of its own.
bool SafeForCommand(const std::string& path)
{
    return path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool DataConnectionRefused(CURLcode code)
{
    return code == CURLE_FTP_PORT_FAILED || code == CURLE_FTP_ACCEPT_FAILED ||
           code == CURLE_FTP_ACCEPT_TIMEOUT;
}

size_t AppendText(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t DiscardText(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    return static_cast<CAtomicFileWriter*>(user)->Write(data, size * count) ? size * count : 0;
}

// The server's replies on the control connection, as libcurl's trace
// hands them over: the last complete one ("226 Transfer complete.") is
// what the server said about the call's outcome.
struct ServerReplies {
    std::string pending;
    std::string last;
};

int OnTrace(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto& replies = *static_cast<ServerReplies*>(user);
    replies.pending.append(data, size);
    size_t start = 0;
    for (size_t stop; (stop = replies.pending.find('\n', start)) != std::string::npos; start = stop + 1) {
        std::string line = replies.pending.substr(start, stop - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        // "226 ..." ends a reply; "226-..." lines continue one.
        const bool last = line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                          std::isdigit(static_cast<unsigned char>(line[1])) &&
                          std::isdigit(static_cast<unsigned char>(line[2])) && line[3] == ' ';
        if (last)
            replies.last = line.substr(0, 200);
    }
    replies.pending.erase(0, start);
    return 0;
}

// Bytes an upload leaves waiting in its socket, and read from its file at
// a time: the progress it reports, and the data time-out it is judged by,
// follow what the line has taken, not what the system has buffered.
constexpr long kUploadChunk = 16384;

// How a call waits: for a reply (ms), and whether Cancel stops it (the
// removal of what a cancelled upload left must run all the same).
struct Waits {
    long replyMs = 0; // 0: the session's data time-out
    bool cancellable = true;
};

int LimitUnsentBytes(void*, curl_socket_t socket, curlsocktype)
{
    const int limit = kUploadChunk;
    setsockopt(socket, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &limit, sizeof limit);
    return CURL_SOCKOPT_OK;
}

size_t ReadFromFile(char* data, size_t size, size_t count, void* user)
{
    FILE* file = static_cast<FILE*>(user);
    const size_t n = std::fread(data, 1, size * count, file);
    if (n == 0 && std::ferror(file))
        return CURL_READFUNC_ABORT;
    return n;
}

} // namespace

struct CFtpConnection::Impl {
    explicit Impl(const CInternetSession& s) : session(s) {}
    ~Impl()
    {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }

    CInternetSession session;
    std::string server;
    int port = 21;
    std::string user;
    std::string password;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    std::string current = "/";
    bool passive = false;
    std::atomic<bool> cancel{false};
    InternetError error;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ServerReplies replies;
    CURLcode lastCode = CURLE_OK;
    bool writeInPlace = false; // the server refused to rename an upload into place

    std::string BaseUrl() const
    {
        const bool v6 = server.find(':') != std::string::npos;
        return "ftp://" + (v6 ? "[" + server + "]" : server) + ":" + std::to_string(port) + "/";
    }
    // The address of an absolute path; a folder's ends with "/", which
    // makes libcurl list it.
    std::string UrlOf(const std::string& absolute, bool folder) const
    {
        std::string url = BaseUrl() + "%2F";
        bool first = true;
        for (const std::string& part : Segments(absolute)) {
            if (!first)
                url += '/';
            url += EscapeSegment(part);
            first = false;
        }
        if (folder)
            url += '/';
        return url;
    }

    // One call: setup gives the call's own options (and starts its output
    // again on a second attempt). A data connection the server could not
    // open back to us is tried once more passive, and the connection
    // stays passive. A failure says libcurl's text for it and the server's
    // last reply when that is an error reply; the error buffer may hold an
    // earlier, harmless note.
    bool Perform(const std::function<void(CURL*)>& setup, CallState& state,
                 const std::atomic<bool>* cancelToo = nullptr, Waits waits = {})
    {
        state.cancel = waits.cancellable ? &cancel : nullptr;
        state.cancelToo = cancelToo;
        const long replyMs = waits.replyMs > 0 ? waits.replyMs : session.m_nDataTimeoutMs;
        for (int attempt = 0;; ++attempt) {
            curl_easy_reset(easy);
            replies = {};
            const bool viaProxy = SetCommonOptions(easy, session, "ftp", server, state, errorBuffer);
            curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
            curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, OnTrace);
            curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &replies);
            if (!user.empty()) {
                curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
                curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
            curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
            curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (replyMs + 999) / 1000));
            curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, session.m_nDataTimeoutMs);
            // Through a proxy the control connection is a tunnel, and the
            // data connection can only be opened from our side.
            if (viaProxy)
                curl_easy_setopt(easy, CURLOPT_HTTPPROXYTUNNEL, 1L);
            curl_easy_setopt(easy, CURLOPT_FTPPORT, passive || viaProxy ? nullptr : "-");
            setup(easy);
            const CURLcode code = Run(multi, easy, state);
            if (attempt == 0 && !passive && !viaProxy && DataConnectionRefused(code) && !state.Cancelled()) {
                passive = true;
                std::fprintf(stderr,
                             "FTP: %s could not open a data connection back to this computer; "
                             "transfers with it go passive from now on.\n",
                             server.c_str());
                continue;
            }
            lastCode = code;
            // Only an error reply (4xx, 5xx) tells why a call failed: an
            // earlier "125 Data connection already open" says nothing of a
            // time-out that came after it.
            const bool errorReply = !replies.last.empty() && (replies.last[0] == '4' || replies.last[0] == '5');
            error = ErrorFor(code, errorReply ? "server: " + replies.last : std::string());
            return code == CURLE_OK;
        }
    }

    bool Fail(InternetError::Kind kind, const std::string& message)
    {
        error = {kind, message};
        return false;
    }

    bool Begin(const std::string& path)
    {
        error = {};
        if (cancel.load())
            return Fail(InternetError::Cancelled, "Cancelled.");
        if (!SafeForCommand(path))
            return Fail(InternetError::Refused, "A remote name may not hold a line break.");
        // The FTP layer carries no control character in a name, escaped or
        // not.
        if (std::any_of(path.begin(), path.end(), [](char c) { return (c > 0 && c < 0x20) || c == 0x7f; }))
            return Fail(InternetError::Refused,
                        "The name holds a TAB or another control character, which cannot be sent over FTP: "
                        "rename the file.");
        return true;
    }

    // A folder command on an absolute path, sent after log-in.
    bool Quote(const std::string& command, const std::string& absolute, Waits waits = {})
    {
        curl_slist* list = curl_slist_append(nullptr, (command + " " + absolute).c_str());
        CallState state;
        const bool ok = Perform(
            [&](CURL* h) {
                curl_easy_setopt(h, CURLOPT_URL, BaseUrl().c_str());
                curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
                curl_easy_setopt(h, CURLOPT_QUOTE, list);
            },
            state, nullptr, waits);
        curl_slist_free_all(list);
        return ok;
    }

    // Removes what a failed or cancelled upload left under its temporary
    // name, even after a cancel, keeping the upload's error. A name that
    // stays says so in that error.
    void RemoveTemporary(const std::string& absolute)
    {
        const InternetError failure = error;
        if (!Quote("DELE", absolute, {0, false})) {
            std::vector<FtpEntry> entries;
            const size_t slash = absolute.rfind('/');
            const std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
            const std::string name = absolute.substr(slash + 1);
            error = {};
            // Listing needs a call of its own: only when the removal failed.
            const bool stays = ListFolder(folder, entries, false) &&
                               std::any_of(entries.begin(), entries.end(),
                                           [&](const FtpEntry& e) { return e.name == name; });
            error = failure;
            if (stays)
                error.message += "; the incomplete copy " + absolute + " could not be removed";
            return;
        }
        error = failure;
    }

    // The entries of an absolute folder (see CFtpConnection::List).
    // unreadable, when given, counts the listing's lines that name no entry.
    bool ListFolder(const std::string& absolute, std::vector<FtpEntry>& entries, bool cancellable = true,
                    int* unreadable = nullptr);
};

CFtpConnection::CFtpConnection() = default;
CFtpConnection::~CFtpConnection() = default;

std::unique_ptr<CFtpConnection> CFtpConnection::Connect(const CInternetSession& session,
                                                        const std::string& server, int port,
                                                        const std::string& user, const std::string& password,
                                                        InternetError& error, const std::atomic<bool>* cancel)
{
    error = {};
    if (server.empty() || !SafeForCommand(user) || !SafeForCommand(password)) {
        error = {InternetError::CannotConnect, "No server, or a user name or password with a line break."};
        return nullptr;
    }
    InitCurl();
    std::unique_ptr<CFtpConnection> connection(new CFtpConnection());
    connection->m = std::make_unique<Impl>(session);
    Impl& m = *connection->m;
    m.server = server;
    m.port = port > 0 ? port : 21;
    m.user = user;
    m.password = password;
    m.easy = curl_easy_init();
    m.multi = curl_multi_init();
    if (!m.easy || !m.multi) {
        error = {InternetError::Other, "The internet layer could not start."};
        return nullptr;
    }
    CallState state;
    const bool ok = m.Perform(
        [&](CURL* h) {
            curl_easy_setopt(h, CURLOPT_URL, m.BaseUrl().c_str());
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        },
        state, cancel);
    if (!ok) {
        error = m.error;
        return nullptr;
    }
    char* entry = nullptr;
    if (curl_easy_getinfo(m.easy, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && entry[0] == '/')
        m.current = Resolve("/", entry);
    return connection;
}

std::string CFtpConnection::GetCurrentDirectory() const
{
    return m->current;
}

bool CFtpConnection::SetCurrentDirectory(const std::string& folder)
{
    if (!m->Begin(folder))
        return false;
    const std::string target = Resolve(m->current, folder);
    if (!m->Quote("CWD", target))
        return false;
    m->current = target;
    return true;
}

bool CFtpConnection::CreateDirectory(const std::string& folder)
{
    return m->Begin(folder) && m->Quote("MKD", Resolve(m->current, folder));
}

bool CFtpConnection::Remove(const std::string& file)
{
    return m->Begin(file) && m->Quote("DELE", Resolve(m->current, file));
}

bool CFtpConnection::RemoveDirectory(const std::string& folder)
{
    return m->Begin(folder) && m->Quote("RMD", Resolve(m->current, folder));
}

bool CFtpConnection::Impl::ListFolder(const std::string& absolute, std::vector<FtpEntry>& entries,
                                      bool cancellable, int* unreadable)
{
    entries.clear();
    if (unreadable)
        *unreadable = 0;
    const std::string url = UrlOf(absolute, true);
    std::string text;
    CallState state;
    const bool ok = Perform(
        [&](CURL* h) {
            text.clear();
            curl_easy_setopt(h, CURLOPT_URL, url.c_str());
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendText);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &text);
        },
        state, nullptr, {0, cancellable});
    if (!ok)
        return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        FtpEntry entry;
        const std::string line = text.substr(start, stop - start);
        if (!ParseFtpListLine(line, entry)) {
            const std::string words = ascii::Trim(line);
            if (unreadable && !words.empty() && !ascii::StartsWithNoCase(words, "total"))
                ++*unreadable;
        } else if (entry.name != "." && entry.name != ".." &&
                   entry.name.find_first_of("/\\") == std::string::npos) {
            entries.push_back(entry);
        }
        start = stop + 1;
    }
    return true;
}

bool CFtpConnection::List(const std::string& folder, std::vector<FtpEntry>& entries, int* unreadable)
{
    entries.clear();
    if (unreadable)
        *unreadable = 0;
    if (!m->Begin(folder))
        return false;
    return m->ListFolder(Resolve(m->current, folder), entries, true, unreadable);
}

bool CFtpConnection::Find(const std::string& path, FtpEntry* entry)
{
    if (!m->Begin(path))
        return false;
    const std::string target = Resolve(m->current, path);
    if (target == "/") {
        if (entry)
            *entry = FtpEntry{"/", true, false, 0};
        return true;
    }
    const size_t slash = target.rfind('/');
    const std::string parent = slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = target.substr(slash + 1);
    std::vector<FtpEntry> entries;
    if (!List(parent, entries))
        return false;
    for (const FtpEntry& e : entries)
        if (e.name == name) {
            if (entry)
                *entry = e;
            return true;
        }
    m->error = {InternetError::NotFound, "No such file or folder: " + target};
    return false;
}

bool CFtpConnection::FileTime(const std::string& remote, std::time_t& time)
{
    time = 0;
    if (!m->Begin(remote))
        return false;
    const std::string url = m->UrlOf(Resolve(m->current, remote), false);
    CallState state;
    if (!m->Perform(
            [&](CURL* h) {
                curl_easy_setopt(h, CURLOPT_URL, url.c_str());
                curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
                curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
                // The size and time come as header lines: not for the output.
                curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, DiscardText);
                curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, DiscardText);
            },
            state))
        return false;
    curl_off_t known = -1;
    if (curl_easy_getinfo(m->easy, CURLINFO_FILETIME_T, &known) != CURLE_OK || known < 0)
        return m->Fail(InternetError::Other, "The server did not tell the time of " + remote + ".");
    time = static_cast<std::time_t>(known);
    return true;
}

bool CFtpConnection::GetFile(const std::string& remote, const std::string& local,
                             const TransferProgress& progress, std::time_t* remoteTime)
{
    if (remoteTime)
        *remoteTime = 0;
    if (!m->Begin(remote))
        return false;
    const std::string url = m->UrlOf(Resolve(m->current, remote), false);
    CAtomicFileWriter file(local);
    if (file.Error())
        return m->Fail(InternetError::LocalFile, file.Error().message() + ": " + local);
    CallState state;
    state.progress = &progress;
    bool first = true;
    const bool ok = m->Perform(
        [&](CURL* h) {
            if (!first)
                file.Restart();
            first = false;
            curl_easy_setopt(h, CURLOPT_URL, url.c_str());
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteToFile);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &file);
            if (remoteTime)
                curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
        },
        state);
    if (!ok) {
        if (file.Error())
            m->error = {InternetError::LocalFile, file.Error().message() + ": " + local};
        return false;
    }
    if (const std::error_code ec = file.Commit())
        return m->Fail(InternetError::LocalFile, ec.message() + ": " + local);
    curl_off_t known = -1;
    if (remoteTime && curl_easy_getinfo(m->easy, CURLINFO_FILETIME_T, &known) == CURLE_OK && known >= 0)
        *remoteTime = static_cast<std::time_t>(known);
    return true;
}

std::string UploadTemporaryName(const std::string& remote)
{
    const size_t slash = remote.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : remote.substr(0, slash + 1);
    return folder + "." + remote.substr(slash == std::string::npos ? 0 : slash + 1) + ".part";
}

bool CFtpConnection::PutFile(const std::string& local, const std::string& remote,
                             const TransferProgress& progress, std::time_t* sentTime)
{
    if (!m->Begin(remote))
        return false;
    FILE* file = std::fopen(local.c_str(), "rb");
    if (!file)
        return m->Fail(InternetError::LocalFile, std::string(std::strerror(errno)) + ": " + local);
    // The time of the bytes sent: a page saved again meanwhile is a new
    // file under the same name, and goes next time.
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return m->Fail(InternetError::LocalFile, std::string(std::strerror(EISDIR)) + ": " + local);
    }
    const long long size = info.st_size;
    const std::string target = Resolve(m->current, remote);
    if (target == "/") {
        std::fclose(file);
        return m->Fail(InternetError::Refused, "No file name to upload to.");
    }
    // Sends the file to an absolute path; rename, when given, runs after
    // the transfer.
    const auto send = [&](const std::string& path, curl_slist* rename) {
        const std::string url = m->UrlOf(path, false);
        CallState state;
        state.progress = &progress;
        state.upload = true;
        return m->Perform(
            [&](CURL* h) {
                std::fseek(file, 0, SEEK_SET);
                curl_easy_setopt(h, CURLOPT_URL, url.c_str());
                curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
                curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadFromFile);
                curl_easy_setopt(h, CURLOPT_READDATA, file);
                curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, kUploadChunk);
                curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, LimitUnsentBytes);
                if (rename)
                    curl_easy_setopt(h, CURLOPT_POSTQUOTE, rename);
            },
            state, nullptr,
            {std::max(m->session.m_nUploadReplyTimeoutMs, m->session.m_nDataTimeoutMs), true});
    };
    // Written straight under its name: the server has no other way.
    const auto inPlace = [&] {
        if (send(target, nullptr))
            return true;
        if (m->error.kind != InternetError::Cancelled)
            m->error.message += "; the file " + target + " on the server may be incomplete";
        return false;
    };
    bool ok = false;
    if (m->writeInPlace) {
        ok = inPlace();
    } else {
        const std::string temporary = UploadTemporaryName(target);
        // Once whole, the new copy takes the old one's place in one step.
        curl_slist* rename = curl_slist_append(nullptr, ("RNFR " + temporary).c_str());
        rename = curl_slist_append(rename, ("RNTO " + target).c_str());
        ok = send(temporary, rename);
        curl_slist_free_all(rename);
        // Only the rename after the transfer is a quote command here.
        const bool renameRefused = !ok && m->lastCode == CURLE_QUOTE_ERROR;
        if (!ok) {
            if (renameRefused) {
                m->error.kind = InternetError::RenameRefused;
                m->error.message = "The server refused to put the new copy in place of " + target +
                                   "; the file there is unchanged (" + m->error.message + ")";
            }
            m->RemoveTemporary(temporary);
        }
        // A server that allows no renaming is written to in place from now
        // on: the only way such a host can be published to.
        if (renameRefused && !m->cancel.load()) {
            m->writeInPlace = true;
            std::fprintf(stderr, "FTP: %s does not allow renaming; uploads are written in place.\n",
                         m->server.c_str());
            ok = inPlace();
        }
    }
    std::fclose(file);
    if (ok && sentTime)
        *sentTime = info.st_mtime;
    return ok;
}

bool CFtpConnection::WritesInPlace() const
{
    return m->writeInPlace;
}

void CFtpConnection::Cancel()
{
    m->cancel = true;
    curl_multi_wakeup(m->multi);
}

void CFtpConnection::ResetCancel()
{
    m->cancel = false;
}

const InternetError& CFtpConnection::LastError() const
{
    return m->error;
}

const std::string& CFtpConnection::Server() const
{
    return m->server;
}

int CFtpConnection::Port() const
{
    return m->port;
}
