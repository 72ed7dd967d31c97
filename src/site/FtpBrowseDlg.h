// The FTP browser (dialog 102): an address typed or picked, a log-in
// (anonymous or a user name and password) and a tree of the server's
// folders and files that fills itself as folders are opened. An address
// that names no server is browsed as a local folder instead. The dialog
// only lists: it changes nothing on the server or on disk.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "platform/TreeControl.h"

class CFtpConnection;
class CInternetSession;

// The tree of the FTP browser over a tree control: either an FTP
// connection's folders (borrowed from the dialog) or, without one, the
// local file system's. Folder items that have content carry one
// placeholder child until they are opened.
class CFtpTreeCtrl {
public:
    enum Image : int { kImageMessage = 0, kImageFolder = 1, kImageFile = 2 };

    // The control the tree fills (null: none).
    void Attach(ITreeControl* tree) { m_pTree = tree; }
    ITreeControl* Tree() const { return m_pTree; }
    // Shown around work that waits on the network or the disk (the window
    // sets the busy cursor); true on entry, false on exit.
    std::function<void(bool busy)> m_showBusy;

    // Empties the tree. An empty path shows only the message that no
    // connection exists and forgets the connection; otherwise the root
    // item (the root path) is listed through connection (null: the local
    // file system) and path is walked down from it: each name found among
    // the children opens that folder, and a found item without children
    // is selected and shown in bold.
    void Fill(CFtpConnection* connection, const std::string& path);
    // The tree lets go of its connection (before the dialog closes it).
    void ForgetConnection() { m_pConnection = nullptr; }
    // A folder is being opened by the user: lists its children afresh.
    void OnItemExpanding(TreeItemHandle item);
    // The root path, then "/" and the names from below the root down to
    // item.
    std::string ItemPath(TreeItemHandle item) const;
    // Whether the top level shows lines and opening marks (only while the
    // root has children).
    bool LinesAtRoot() const { return m_bLinesAtRoot; }

    std::string m_strRootPath;

private:
    // Replaces item's children by the entries of its folder.
    void OpenFolder(TreeItemHandle item);
    // The entries of a folder, folders flagged; false when it cannot be
    // read.
    bool ListFolder(const std::string& path, std::vector<std::pair<std::string, bool>>& entries) const;
    bool HasContent(const std::string& path) const;
    // The item and its folder opened, without listing it a second time
    // when the control reports the opening.
    void ExpandListed(TreeItemHandle item);

    ITreeControl* m_pTree = nullptr;
    CFtpConnection* m_pConnection = nullptr;
    bool m_bLinesAtRoot = false;
    bool m_bExpanding = false;
};

// What the FTP browser uses of the application.
class IFtpBrowseHost {
public:
    virtual ~IFtpBrowseHost() = default;
    // The FTP user name and password remembered for the run (never written
    // to the settings).
    virtual std::string& RemoteUser() = 0;
    virtual std::string& RemotePassword() = 0;
    virtual void OpenInDefaultBrowser(const std::string& address) = 0;
};

// The recent addresses after connecting to address: an equal entry
// (exact comparison) leaves its place, address goes first, and only the
// first kMaxRecentAddresses stay.
constexpr size_t kMaxRecentAddresses = 5;
void AddRecentAddress(std::vector<std::string>& recent, const std::string& address);
// A server address holds a dot after its first character; any other text
// names a local folder.
bool IsServerAddress(const std::string& address);
// The local folder a text names, with a "/" at its end.
std::string LocalBrowseFolder(const std::string& address);

class CFtpBrowseDlg : public CDialogCore {
public:
    static constexpr int IDD = 102;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_ADDRESS = 1000,
        IDC_TREE = 1001,
        IDC_PASSWORD = 1235,
        IDC_USER = 1325,
        IDC_ANONYMOUS = 1328,
        IDC_CONNECT = 1400,
        IDC_RUN_BROWSER = 1401,
    };

    explicit CFtpBrowseDlg(IFtpBrowseHost& host);
    ~CFtpBrowseDlg() override;

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Connect, Run Browser, the anonymous box; Done (IDCANCEL) closes.
    int OnCommand(int id) override;

    // The application's proxy for FTP (from its proxy settings): the
    // session goes through m_strFtpProxy when m_bUseProxy is set.
    bool m_bUseProxy = false;
    std::string m_strFtpProxy;

    std::string m_strAddress;
    std::string m_strUser;
    std::string m_strPassword;
    int m_bAnonymous = 1;
    // The address box's entries: the last addresses connected to, newest
    // first; one empty entry at the start.
    std::vector<std::string> m_recent{std::string()};
    CFtpTreeCtrl m_tree;

    CFtpConnection* Connection() const { return m_pConnection.get(); }

private:
    void Connect();
    void OnAnonymous();
    // Fills the tree and tells the window whether the top level shows
    // lines.
    void FillTree(CFtpConnection* connection, const std::string& path);
    void CloseConnection();

    IFtpBrowseHost& m_host;
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;
};
