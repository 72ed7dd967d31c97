// One remote access: copies the file behind an "http://", "https://" or
// "ftp://" address into a local file. The request runs on a short-lived
// worker thread while the calling thread keeps polling the status window,
// so its Cancel button stays usable.
#pragma once

#include <string>

// The window that shows a fetch's progress (the GUI's "Remote accessing"
// window; tests use a plain object).
class IRemoteStatus {
public:
    virtual ~IRemoteStatus() = default;
    // Shows a progress text.
    virtual void SetStatusText(const std::string& text) = 0;
    // Lets the window handle its input for a moment; true once the user
    // cancelled or the window is gone.
    virtual bool PollCancelled() = 0;
};

class RemoteConnection {
public:
    // Results of DownloadToLocal.
    enum : int {
        kCancelled = -2,  // cancelled by the user while under way
        kBadAddress = -1, // the address could not be understood
        kRefused = 0,     // no status window, a program file, or no local file could be made
        kDownloaded = 1,  // a local file with at least one byte was written
        kFailed = 2,      // not found, an empty body, a network or server failure
    };

    RemoteConnection(std::string localFolder, std::string prefix);
    virtual ~RemoteConnection() = default;

    // Downloads address into a new file of the local folder (or, with site
    // mapping, at the place that mirrors its position below the site root
    // address), writing progress texts into status. On kDownloaded,
    // localName is the file and byteCount its size. On failure no file is
    // left behind and GetLastError() tells why.
    int DownloadToLocal(const std::string& address, long long& byteCount, std::string& localName,
                        IRemoteStatus* status, const std::string& userName = {}, const std::string& password = {});

    const std::string& GetLastError() const { return m_strLastError; }

    // The address with "http://" in front when it names no scheme; empty
    // when it cannot be fetched (another scheme, no host).
    static std::string NormalizeAddress(const std::string& address);
    // The file below localFolder that mirrors address below siteRoot;
    // empty when address is not below siteRoot or the relative part would
    // climb out of the folder ("..").
    static std::string MapToSiteFolder(const std::string& address, const std::string& siteRoot,
                                       const std::string& localFolder);

    std::string m_strLocalFolder;    // receives fetched files
    std::string m_strPrefix;         // prefix of generated local names
    bool m_bShowStatus = true;       // write progress texts
    bool m_bSiteMapping = false;     // store files below the site root at their mirrored place
    std::string m_strSiteRoot;       // the web address matching the local folder
    long m_nTimeoutMs = 4000;        // connect time-out; a transfer silent this long fails

private:
    std::string m_strLastError;
};
