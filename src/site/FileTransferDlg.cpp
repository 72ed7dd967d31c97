/*
 * Runs file transfers between a local tree and a server's tree. Connect obtains the session and
 * connection that Upload and Download need; each of these reads both panes' selections, turns them
 * into source and destination paths, runs a modal transfer and then updates the receiving pane. A
 * drag is only another way to set those selections: BeginDrag prepares the source pane, EndDrag
 * the target pane, and the command id it returns leads through OnCommand to the same transfer. The
 * path and layout rules are free functions that need no dialog.
 */
#include "site/FileTransferDlg.h"

#include <functional>
#include <vector>

#include "site/FtpDialogs.h"
#include "site/FtpTransfer.h"
#include "site/RemoteFolderTree.h"
#include "site/ShellTree.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string WithTrailingSeparator(std::string folder)
{
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder += '/';
    return folder;
}

FileTransferRect Rect(int left, int top, int right, int bottom)
{
    return FileTransferRect{left, top, right, bottom};
}

} // namespace

// The width is shared out as five gaps of 5, the arrow column, the button column and two panes of
// width c. With width 700, arrows 40 and buttons 75 wide, c is (700 - 40 - 75 - 25) / 2 = 280:
// local tree 5 to 285, arrows 290 to 330, remote tree 335 to 615, buttons 620 to 695. An odd pixel
// is left over at the right edge.
bool LayOutFileTransfer(int width, int height, const FileTransferMeasures& s, FileTransferLayout& layout)
{
    const int wb = s.arrowWidth, hb = s.arrowHeight;
    const int we = s.exitWidth, he = s.exitHeight;
    const int wl = s.labelWidth, hl = s.labelHeight;
    // Passing the width test means c is at least the label width, so a label never runs past its
    // pane; the height test keeps both arrows above the trees' bottom edge.
    if (width <= wb + 2 * wl + we + 25 || height <= hl + 2 * hb + 25)
        return false;
    const int c = (width - wb - we - 25) / 2;
    const int H = height;
    layout.localLabel = Rect(5, 5, wl + 5, hl + 5);
    layout.localTree = Rect(5, hl + 10, c + 5, H - 5);
    layout.upload = Rect(c + 10, hl + 10, c + 10 + wb, hl + 10 + hb);
    layout.download = Rect(c + 10, hl + hb + 15, c + 10 + wb, hl + 2 * hb + 15);
    layout.remoteLabel = Rect(c + wb + 15, 5, c + wb + wl + 15, hl + 5);
    layout.remoteTree = Rect(c + wb + 15, hl + 10, 2 * c + wb + 15, H - 5);
    layout.connect = Rect(2 * c + wb + 20, hl + 10, 2 * c + wb + we + 20, hl + he + 10);
    layout.exit = Rect(2 * c + wb + 20, hl + hb + 15, 2 * c + wb + we + 20, hl + hb + he + 15);
    return true;
}

// "/www/a.htm" as a file gives "/www/", and "/www" as a folder gives the same.
std::string UploadTargetFolder(const std::string& itemPath, bool isFile)
{
    std::string folder = itemPath;
    if (isFile) {
        const size_t slash = folder.rfind('/');
        folder = slash == std::string::npos || slash == 0 ? std::string() : folder.substr(0, slash);
    }
    return WithTrailingSeparator(folder);
}

std::string DownloadTargetFolder(const std::string& itemPath, bool isFolder)
{
    std::string folder = itemPath;
    if (!isFolder) {
        // A file right below "/" has "/" as its folder.
        if (const size_t slash = folder.rfind('/'); slash != std::string::npos)
            folder = folder.substr(0, slash == 0 ? 1 : slash);
    }
    return WithTrailingSeparator(folder);
}

// A name without any separator before it gives an empty string, so callers need to pass a full
// path.
std::string LastPathName(const std::string& path)
{
    std::string folder = path;
    if (!folder.empty() && IsSeparator(folder.back()))
        folder.pop_back();
    const size_t separator = folder.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : folder.substr(separator + 1);
}

CFileTransferDlg::CFileTransferDlg(RecentList* addressList) : m_pAddressList(addressList) {}

CFileTransferDlg::~CFileTransferDlg() = default;

void CFileTransferDlg::OnInitDialog()
{
    if (m_panes.local)
        m_panes.local->Populate(kShellShowAll, std::string());
    UpdateData(false);
}

int CFileTransferDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_NEW:
        Connect();
        return 0;
    case IDC_UPLOAD:
        Upload();
        return 0;
    case IDC_DOWNLOAD:
        Download();
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

bool CFileTransferDlg::Connect()
{
    CFtpConnectDlg connect(m_pAddressList);
    if (connect.DoModal() != IDOK || !connect.m_pConnection || !connect.m_pSession)
        return false;
    // Replacing the connection first destroys the old one while the session it came from still
    // exists; the members' declaration order gives the same sequence on destruction.
    m_pConnection = std::move(connect.m_pConnection);
    m_pSession = std::move(connect.m_pSession);
    if (m_panes.remote)
        m_panes.remote->SetConnection(m_pConnection.get());
    return true;
}

bool CFileTransferDlg::Upload()
{
    CShellTree* local = m_panes.local;
    CRemoteFolderTree* remote = m_panes.remote;
    if (!local || !remote || !m_pConnection || local->GetSelectionCount() < 1 ||
        remote->GetSelectionCount() < 1 || !local->IsFileSystemItem(local->GetSelectionAt(0)))
        return false;
    TreeItemHandle target = remote->GetSelectionAt(0);
    const bool targetIsFile = remote->IsFileItem(target);
    const std::string folder = UploadTargetFolder(remote->GetItemPath(target), targetIsFile);
    TreeItemHandle first = local->GetSelectionAt(0);

    // The transfer dialog gets pointers to these lists, so they have to live until DoModal
    // returns.
    PathList locals;
    PathList remotes;
    CFtpTransferDlg transfer;
    transfer.m_pConnection = m_pConnection.get();
    transfer.m_bDownload = false;
    // The first selected item decides the mode. A folder goes alone, whatever else is selected,
    // and keeps its name below the target: "/home/me/site" sent to "/www/" becomes "/www/site".
    // Otherwise the whole selection goes as a list.
    if (local->IsFileSystemFolder(first)) {
        const std::string path = local->GetItemPath(first);
        transfer.m_bListMode = false;
        transfer.m_strSourceFolder = path;
        transfer.m_strDestinationFolder = folder + LastPathName(path);
    } else {
        for (int i = 0; i < local->GetSelectionCount(); ++i) {
            TreeItemHandle item = local->GetSelectionAt(i);
            const ShellItem* record = local->ItemOf(item);
            if (!record)
                continue;
            // Both lists grow together, because a source and its destination are matched by
            // position; an item without a record is left out of both.
            locals.push_back(local->GetItemPath(item));
            remotes.push_back(folder + record->name);
        }
        transfer.m_bListMode = true;
        transfer.m_pSources = &locals;
        transfer.m_pDestinations = &remotes;
    }
    transfer.DoModal();
    // A file that could not go did not stop the others: the end names it.
    const std::string failures = DescribeFailures(*transfer.m_pProgress, transfer.m_strSourceFolder);
    if (!failures.empty())
        GetPromptService().MessageBox(failures, PromptButtons::OK, PromptIcon::Warning);

    // New entries appear beside a target file, so its parent is refreshed instead of the file
    // itself.
    TreeItemHandle refresh =
        targetIsFile && m_panes.remoteControl ? m_panes.remoteControl->GetParent(target) : target;
    if (refresh)
        remote->RefreshFolder(refresh);
    return true;
}

bool CFileTransferDlg::Download()
{
    CShellTree* local = m_panes.local;
    CRemoteFolderTree* remote = m_panes.remote;
    if (!local || !remote || !m_pConnection || local->GetSelectionCount() < 1 ||
        remote->GetSelectionCount() < 1 || !local->IsFileSystemItem(local->GetSelectionAt(0)))
        return false;
    TreeItemHandle target = local->GetSelectionAt(0);
    const bool targetIsFolder = local->IsFileSystemFolder(target);
    const std::string folder = DownloadTargetFolder(local->GetItemPath(target), targetIsFolder);
    TreeItemHandle first = remote->GetSelectionAt(0);

    PathList remotes;
    PathList locals;
    CFtpTransferDlg transfer;
    transfer.m_pConnection = m_pConnection.get();
    transfer.m_bDownload = true;
    // As in Upload, a folder in first place is fetched alone into a folder of its own name;
    // otherwise each selected item becomes a pair, such as "/www/a.htm" and "/home/me/a.htm".
    if (remote->IsFolderItem(first)) {
        const std::string path = remote->GetItemPath(first);
        transfer.m_bListMode = false;
        transfer.m_strSourceFolder = path;
        transfer.m_strDestinationFolder = folder + LastPathName(path);
    } else {
        for (int i = 0; i < remote->GetSelectionCount(); ++i) {
            TreeItemHandle item = remote->GetSelectionAt(i);
            remotes.push_back(remote->GetItemPath(item));
            locals.push_back(folder + remote->GetItemText(item));
        }
        transfer.m_bListMode = true;
        transfer.m_pSources = &remotes;
        transfer.m_pDestinations = &locals;
    }
    transfer.DoModal();

    TreeItemHandle refresh =
        !targetIsFolder && m_panes.localControl ? m_panes.localControl->GetParent(target) : target;
    if (refresh)
        local->ExpandItem(refresh);
    return true;
}

// Any earlier drag is dropped first, so a refused item leaves no drag active.
bool CFileTransferDlg::BeginDrag(bool fromLocal, TreeItemHandle item)
{
    m_bDragging = false;
    ITreeControl* control = fromLocal ? m_panes.localControl : m_panes.remoteControl;
    if (!control || !item || !control->ItemExists(item))
        return false;
    CTreeSelection* selection = nullptr;
    bool itemIsFolder = false;
    std::function<bool(TreeItemHandle)> isFolder;
    if (fromLocal) {
        if (!m_panes.local || !m_panes.local->IsFileSystemItem(item))
            return false;
        selection = &m_panes.local->Selection();
        isFolder = [this](TreeItemHandle h) { return m_panes.local->IsFolder(h); };
    } else {
        if (!m_panes.remote || m_panes.remote->GetFolderPath(item).empty())
            return false;
        selection = &m_panes.remote->Selection();
        isFolder = [this](TreeItemHandle h) { return m_panes.remote->IsFolderItem(h); };
    }
    itemIsFolder = isFolder(item);
    // Dragging an item that is already selected leaves the selection alone, so several files can
    // be dragged together.
    if (!selection->Contains(item)) {
        const std::vector<TreeItemHandle>& list = selection->List();
        if (!list.empty()) {
            TreeItemHandle head = list.front();
            // A list transfer puts all its files into one folder, so only files with the same
            // parent may join; a folder always ends up as the sole selection.
            if (itemIsFolder || isFolder(head) || control->GetParent(item) != control->GetParent(head))
                selection->Clear();
        }
        selection->List().push_back(item);
        selection->MarkItem(item, true);
    }
    m_bDragging = true;
    m_bDragFromLocal = fromLocal;
    return true;
}

// Only the pane opposite the drag's source reacts, and just its caret moves; the selection waits
// for EndDrag.
void CFileTransferDlg::DragOver(TreeItemHandle item)
{
    if (!m_bDragging || !item)
        return;
    if (m_bDragFromLocal && m_panes.remote)
        m_panes.remote->Selection().MoveCaret(item);
    else if (!m_bDragFromLocal && m_panes.local)
        m_panes.local->Selection().MoveCaret(item);
}

// Starts no transfer itself: the caller has to issue the returned command, and 0 means there is
// nothing to do.
int CFileTransferDlg::EndDrag(TreeItemHandle target)
{
    if (!m_bDragging)
        return 0;
    // The drag is over even when the drop is refused below.
    m_bDragging = false;
    if (!target)
        return 0;
    if (m_bDragFromLocal) {
        if (!m_panes.remote || !m_panes.remoteControl || !m_panes.remoteControl->ItemExists(target))
            return 0;
        // Upload takes its target from the first selected remote item, so the drop target must
        // become the sole selection before the command runs.
        m_panes.remote->Selection().ResetTo(target, true);
        return IDC_UPLOAD;
    }
    if (!m_panes.local || !m_panes.local->IsFileSystemItem(target))
        return 0;
    m_panes.local->Selection().ResetTo(target, true);
    return IDC_DOWNLOAD;
}

bool CFileTransferDlg::UpdateLayout(int width, int height)
{
    return LayOutFileTransfer(width, height, m_measures, m_layout);
}
