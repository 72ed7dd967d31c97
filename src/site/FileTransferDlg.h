// File Transfer (305): the local folder tree on the left, the server's
// folder tree on the right, ">>" uploading the local selection into the
// selected remote folder and "<<" downloading the remote selection into
// the selected local folder; a drag between the panes does the same.
// This is the dialog's core: the panes are attached by the window (or a
// test) and every rule here runs without a window.
#pragma once

#include <memory>
#include <string>

#include "platform/DialogCore.h"
#include "platform/Internet.h"
#include "platform/TreeControl.h"
#include "util/ControlIds.h"
#include "util/RecentLists.h"

class CShellTree;
class CRemoteFolderTree;

// A control's place in client pixels; right and bottom are exclusive.
struct FileTransferRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FileTransferRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// The sizes measured when the dialog opens: "<<", "&Exit" and "Remote:".
struct FileTransferMeasures {
    int arrowWidth = 0;
    int arrowHeight = 0;
    int exitWidth = 0;
    int exitHeight = 0;
    int labelWidth = 0;
    int labelHeight = 0;
};

struct FileTransferLayout {
    FileTransferRect localLabel;
    FileTransferRect localTree;
    FileTransferRect upload;   // ">>"
    FileTransferRect download; // "<<"
    FileTransferRect remoteLabel;
    FileTransferRect remoteTree;
    FileTransferRect connect; // "&New..."
    FileTransferRect exit;
};

// Lays the controls out in a client area of width x height: two panes of
// equal width with the arrows between them and the buttons on the right.
// False, with layout untouched, when the area is too small for it.
bool LayOutFileTransfer(int width, int height, const FileTransferMeasures& sizes, FileTransferLayout& layout);

// The remote folder ">>" sends into, from the target item's path: a file's
// folder (empty for a file right below "/": the connection's current
// folder), with a trailing '/' when not empty.
std::string UploadTargetFolder(const std::string& itemPath, bool isFile);
// The local folder "<<" fetches into, from the target item's path: a
// file's folder, with a trailing '/' when not empty.
std::string DownloadTargetFolder(const std::string& itemPath, bool isFolder);
// A folder path's last name, one trailing separator dropped first
// ("/home/me/site/" gives "site"; "/" and "" give "").
std::string LastPathName(const std::string& path);

// The two panes as the window (or a test) made them.
struct FileTransferPanes {
    CShellTree* local = nullptr;
    ITreeControl* localControl = nullptr;
    CRemoteFolderTree* remote = nullptr;
    ITreeControl* remoteControl = nullptr;
};

class CFileTransferDlg : public CDialogCore {
public:
    static constexpr int IDD = 305;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_LOCAL_LABEL = 1001,
        IDC_LOCAL_TREE = 1002,
        IDC_REMOTE_LABEL = 1003,
        IDC_REMOTE_TREE = 1004,
        IDC_UPLOAD = 1005,               // ">>"
        IDC_DOWNLOAD = 1006,             // "<<"
        IDC_NEW = IDC_FILE_TRANSFER_NEW, // "&New...": connect
    };

    // addressList: the application's FTP addresses offered by Connect to
    // FTP Site (may be none).
    explicit CFileTransferDlg(RecentList* addressList = nullptr);
    ~CFileTransferDlg() override;

    void Attach(const FileTransferPanes& panes) { m_panes = panes; }
    // Fills the local pane from its places.
    void OnInitDialog() override;
    int OnCommand(int id) override;

    // "&New...": Connect to FTP Site; after OK the new connection replaces
    // the old one and the remote pane shows it. True when it did.
    bool Connect();
    // ">>" and "<<": nothing unless both panes have a selection whose
    // first local item is a file system item. True when a transfer ran.
    bool Upload();
    bool Download();
    CFtpConnection* Connection() const { return m_pConnection.get(); }

    // Dragging between the panes. BeginDrag: false when item cannot be
    // dragged; otherwise item joins its pane's selection (which first
    // empties when item or the first selected item is a folder, or their
    // folders differ). DragOver: the pane under the pointer moves its
    // caret to item. EndDrag: the item of the other pane under the pointer
    // where the button went up (null: none) becomes that pane's selection
    // and the command to post comes back (IDC_UPLOAD, IDC_DOWNLOAD, 0).
    bool BeginDrag(bool fromLocal, TreeItemHandle item);
    void DragOver(TreeItemHandle item);
    int EndDrag(TreeItemHandle target);
    void CancelDrag() { m_bDragging = false; }
    bool IsDragging() const { return m_bDragging; }
    bool DragFromLocal() const { return m_bDragFromLocal; }

    // The layout for a client size; false (last layout kept) when too
    // small.
    bool UpdateLayout(int width, int height);
    FileTransferMeasures m_measures;
    FileTransferLayout m_layout;

private:
    RecentList* m_pAddressList;
    FileTransferPanes m_panes;
    // Owned from a connect to the next one or the end of the dialog.
    std::unique_ptr<CInternetSession> m_pSession;
    std::unique_ptr<CFtpConnection> m_pConnection;
    bool m_bDragging = false;
    bool m_bDragFromLocal = false;
};
