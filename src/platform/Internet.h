// The program's internet layer: FTP and HTTP over libcurl, the one place
// that calls it. A session holds the settings every connection of one
// task shares (agent, proxy, time-outs); an FTP connection is one logged-in
// control connection with a folder of its own; HttpGet fetches one address.
// Every call blocks its thread; Cancel, from any thread, makes a running
// call give up soon. Credentials go to the server only, never into an
// error text, a log line or standard error. A transfer fails when no byte
// moves for the session's data time-out, never because it takes long.
#pragma once

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class InternetService { Unknown, Http, Https, Ftp, File };

// An address split into its parts.
struct ParsedUrl {
    InternetService service = InternetService::Unknown;
    std::string server;
    std::string object; // the path on the server from its "/" ("/" or empty when none); escapes kept
    int port = 0;       // as written, else the service's standard one (21, 80, 443)
    std::string user;   // from a "user:password@" before the server
    std::string password;
};

// Splits "scheme://[user[:password]@]server[:port][/object]"; false when
// the text has no known scheme or no server.
bool ParseInternetUrl(const std::string& address, ParsedUrl& url);
// The address without any "user:password@" (for logs, messages, lists).
std::string StripUrlCredentials(const std::string& address);
// A text with every "scheme://user:password@" in it cut to "scheme://"
// (for messages that may quote an address).
std::string StripTextCredentials(const std::string& text);

// The proxy that a session's proxy text names for one scheme ("ftp",
// "http"): "host:port" from "scheme=scheme://host:port" entries (separated
// by ';' or blanks), or the whole text when it names no scheme; empty for
// none. A socks or https proxy keeps its "scheme://".
std::string ProxyForScheme(const std::string& proxyText, const std::string& scheme);
// True when host is on a bypass list: entries separated by ';', ',' or
// blanks, compared without case; "*" matches every host, "*.x" and ".x"
// the hosts ending in ".x", "<local>" the names without a dot, any other
// entry the host itself and the hosts below it.
bool ProxyBypassed(const std::string& host, const std::string& bypass);

// Why a call failed.
struct InternetError {
    // RenameRefused: an upload arrived whole under its temporary name but
    // the server would not put it in place of the target.
    enum Kind {
        None,
        LoginDenied,
        CannotConnect,
        TimedOut,
        Cancelled,
        NotFound,
        Refused,
        RenameRefused,
        LocalFile,
        Other
    };
    Kind kind = None;
    std::string message; // one line for the user
    explicit operator bool() const { return kind != None; }
};

// Settings shared by the connections of one task.
class CInternetSession {
public:
    explicit CInternetSession(std::string agent = "AppUnknown", std::string proxy = {},
                              std::string bypass = {});
    std::string m_strAgent;
    std::string m_strProxy;  // "ftp=ftp://host:port", "host:port" or empty for none
    std::string m_strBypass; // hosts that skip the proxy, separated by ';', ',' or blanks
    long m_nConnectTimeoutMs = 4000; // reaching the server and logging in
    long m_nDataTimeoutMs = 4000;    // a transfer silent this long fails; a command's reply
    // The server's word that an upload arrived, awaited after its last
    // byte left: what is still on its way then (the buffers of both ends)
    // moves at the line's speed, unseen from here.
    long m_nUploadReplyTimeoutMs = 60000;
};

// Bytes done and the whole size (0 when unknown); called on the thread
// that runs the transfer.
using TransferProgress = std::function<void(long long done, long long total)>;

// One entry of a remote folder.
struct FtpEntry {
    std::string name;
    bool folder = false;
    bool link = false;
    long long size = 0;
};
// Reads one line of a LIST answer, Unix or MS-DOS form; false for blank,
// "total" and unreadable lines.
bool ParseFtpListLine(const std::string& line, FtpEntry& entry);

// Transfers are active; when the server cannot open the data connection
// back to us (behind NAT), the transfer is tried once more passive, the
// connection stays passive, and one line on standard error says so.
// Through a proxy the control connection is tunnelled and transfers are
// passive. A name holding a line break is refused before it is sent.
class CFtpConnection {
public:
    // Connects to server at port (0: 21) through the session's proxy and
    // logs in (empty user: anonymous). Null on failure, error saying why
    // (LoginDenied for a refused user or password). cancel, when given,
    // ends the attempt soon after it turns true.
    static std::unique_ptr<CFtpConnection> Connect(const CInternetSession& session, const std::string& server,
                                                   int port, const std::string& user,
                                                   const std::string& password, InternetError& error,
                                                   const std::atomic<bool>* cancel = nullptr);
    ~CFtpConnection();
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    // Paths are absolute ("/a/b") or relative to the current folder, which
    // starts at the folder the server logged us into.
    std::string GetCurrentDirectory() const;
    // Changes the current folder when the server has it.
    bool SetCurrentDirectory(const std::string& folder);
    bool CreateDirectory(const std::string& folder);
    bool Remove(const std::string& file);
    bool RemoveDirectory(const std::string& folder);
    // The entries of a folder, without "." and ".." and without names that
    // hold "/" or "\" (no answer of a server may name a place elsewhere).
    // unreadable, when given, gets the number of lines of the listing that
    // are neither blank, nor a "total" line, nor an entry.
    bool List(const std::string& folder, std::vector<FtpEntry>& entries, int* unreadable = nullptr);
    // The entry a path names, file or folder; false when there is none.
    bool Find(const std::string& path, FtpEntry* entry = nullptr);
    // Fetches a file into local, through a temporary file beside it that
    // replaces local only when whole (a failure keeps the old file).
    // *remoteTime, when given, receives the file's last-write time on the
    // server (0 when the server does not tell it).
    bool GetFile(const std::string& remote, const std::string& local, const TransferProgress& progress = {},
                 std::time_t* remoteTime = nullptr);
    // The last-write time of a remote file (MDTM); false when the server
    // does not tell it.
    bool FileTime(const std::string& remote, std::time_t& time);
    // Sends local as the file remote (binary), replacing it: the bytes go
    // to a temporary name in remote's folder (UploadTemporaryName), which
    // is renamed over remote once whole and removed when the upload fails
    // or is cancelled, so that the old file stays until the new one is
    // complete. When the server refuses the rename, the temporary name is
    // removed and the file is sent again straight under its own name, as
    // is every later upload of this connection (WritesInPlace): a failure
    // then may leave an incomplete file there, and says so. *sentTime,
    // when given, receives the last-write time the local file had when it
    // was opened: that of the bytes sent.
    bool PutFile(const std::string& local, const std::string& remote, const TransferProgress& progress = {},
                 std::time_t* sentTime = nullptr);
    // True once the server refused to rename an upload into place.
    bool WritesInPlace() const;

    // Asks the running call, and every later one, to give up; from any
    // thread. ResetCancel lets calls run again.
    void Cancel();
    void ResetCancel();
    // Why the last call failed.
    const InternetError& LastError() const;
    const std::string& Server() const;
    int Port() const;

private:
    CFtpConnection();
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The temporary name an upload to remote travels under: a hidden name in
// the same folder, "." + the file's name + ".part".
std::string UploadTemporaryName(const std::string& remote);

// One GET, no redirect followed (the caller decides).
struct HttpGetResult {
    long status = 0;
    std::string location;         // the Location header's address (made absolute), when the answer has one
    std::time_t lastModified = 0; // the Last-Modified header's time; 0 when none
    long long bytes = 0;          // body bytes handed to the sink
    InternetError error;          // a network failure, a time-out, a cancel
};
// Receives the body in pieces; false stops the transfer.
using HttpBodySink = std::function<bool(const char* data, std::size_t size)>;
// Fetches url (blanks and non-ASCII bytes sent escaped, a "#" fragment
// not sent) with the extra header lines given, through the session's proxy
// for its scheme. When the status and headers are in, open(status) chooses
// the sink for the body (an empty one discards it); open is not called
// when the request fails before an answer. A sink that answers false ends
// the transfer with a LocalFile error. user and password go to the server
// only.
HttpGetResult HttpGet(const CInternetSession& session, const std::string& url, const std::string& user,
                      const std::string& password, const std::vector<std::string>& headers,
                      const std::function<HttpBodySink(long status)>& open,
                      const std::atomic<bool>* cancel = nullptr);
