// One remote access: DownloadToLocal copies the file behind an "http://",
// "https://" or "ftp://" address into a local file, FtpPutFile puts one
// local file on an FTP server, making the missing folders on the way. The
// network work runs on a short-lived worker thread while the calling
// thread keeps polling the status window, so its Cancel button stays
// usable.
#pragma once

#include <memory>
#include <string>

#include "platform/Internet.h"

// The window that shows a remote access's progress (the GUI's "Remote
// accessing" window; tests use a plain object).
class IRemoteStatus {
public:
    virtual ~IRemoteStatus() = default;
    // Shows a progress text.
    virtual void SetStatusText(const std::string& text) = 0;
    // Lets the window handle its input for a moment; true once the user
    // cancelled or the window is gone.
    virtual bool PollCancelled() = 0;
    // Shows or hides the window (FtpPutFile shows it before its first
    // texts and hides it before it asks for a password).
    virtual void ShowWindow(bool) {}
    // The text of the button that ends the work ("Cancel" at first).
    virtual void SetCancelText(const std::string&) {}
};

class RemoteConnection {
public:
    // Results of DownloadToLocal.
    enum : int {
        kCancelled = -2,  // cancelled by the user while under way
        kBadAddress = -1, // the address could not be understood; an FTP connect or transfer failed
        kRefused = 0,     // no status window, a program file, or no local file could be made
        kDownloaded = 1,  // a local file with at least one byte was written
        kFailed = 2,      // not found, an empty body, a network or server failure, a failed redirect
    };
    // Results of FtpPutFile.
    enum : int {
        kPutDone = 1,
        kPutNoSession = -1,    // no session could be made (message 103)
        kPutBadAddress = -2,   // not an FTP address with a server (message 105)
        kPutNoConnection = -3, // no connection, or the transfer broke (its reason shown)
        kPutFailed = -4,       // the server refused the file, or the log-in failed and was not retried
        kPutCancelled = -5,    // Cancel in the status window, or No to "Do you want to continue?"
    };

    RemoteConnection(std::string localFolder, std::string prefix);
    // Closes the FTP connection, then the session.
    virtual ~RemoteConnection();
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;

    // Downloads address into a local file, writing progress texts into
    // status. The file is written beside its place under a temporary name
    // and renamed over it when whole, so a failure keeps any old file. On
    // kDownloaded, localName is the file and byteCount its size; otherwise
    // GetLastError() tells why.
    int DownloadToLocal(const std::string& address, long long& byteCount, std::string& localName,
                        IRemoteStatus* status, const std::string& userName = {},
                        const std::string& password = {}, bool skipFormHeader = false);

    // Puts local on the FTP server at remote ("ftp://[user@]host[:port]/a/b/page.htm"),
    // making the folders a and b when missing. user and password come back
    // changed when the user typed new ones in the Password dialog. The
    // session and the connection stay in the object for the next call.
    int FtpPutFile(const std::string& local, const std::string& remote, std::string& user,
                   std::string& password, const std::string& agent, bool useProxy,
                   const std::string& proxyServer, const std::string& proxyBypass);

    const std::string& GetLastError() const { return m_strLastError; }

    // The address with "http://" in front when it names no scheme; empty
    // when it cannot be fetched (another scheme, no host).
    static std::string NormalizeAddress(const std::string& address);
    // The file below localFolder that mirrors address below siteRoot;
    // empty when address is not below siteRoot or the relative part would
    // climb out of the folder ("..").
    static std::string MapToSiteFolder(const std::string& address, const std::string& siteRoot,
                                       const std::string& localFolder);

    std::string m_strLocalFolder;        // receives fetched files; empty: the system's temporary folder
    std::string m_strPrefix;             // prefix of generated local names
    bool m_bShowStatus = true;           // write progress texts
    bool m_bSiteMapping = false;         // store files below the site root at their mirrored place
    std::string m_strSiteRoot;           // the web address matching the local folder
    std::string m_strPictureCacheFolder; // web pictures go here (CachePathForUrl); empty: no picture cache
    long m_nTimeoutMs = 4000;            // connect time-out; a transfer silent this long fails
    // FtpPutFile's status window (the application's "Remote accessing"
    // window); none: no texts and no Cancel.
    IRemoteStatus* m_pStatusWindow = nullptr;

private:
    int DownloadFromFtp(const std::string& address, std::string& localName, const std::string& userName,
                        const std::string& password);
    int DownloadOverHttp(const std::string& address, long long& byteCount, std::string& localName,
                         IRemoteStatus* status, const std::string& userName, const std::string& password,
                         bool skipFormHeader);
    // Where an HTTP body of address is stored; empty when no place can be made.
    std::string ChooseLocalFile(const std::string& address);
    int RecoverLogIn(const InternetError& error, const std::string& local, const std::string& remote,
                     std::string& user, std::string& password, const std::string& agent, bool useProxy,
                     const std::string& proxyServer, const std::string& proxyBypass);

    std::string m_strLastError;
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;
};
