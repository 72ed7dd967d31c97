// The server's folder tree (`CRemoteFolderTreeCtrl`'s logic over a tree
// control): the root is the connection's current folder, each folder is
// listed from the server when it opens, the remote selection policy holds
// the multi-selection, and Delete removes the selected files or folder on
// the server after a question. Every server request runs on the calling
// (interface) thread; the session's time-outs bound it.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/Internet.h"
#include "platform/TreeControl.h"
#include "site/TreeSelection.h"
#include "util/ControlIds.h"

// After each selection change the tree sends ID_REMOTETREE_SELCHANGED to
// its parent (util/ControlIds.h).

// What the window gives the tree: icons, the wait cursor, the notice.
class IRemoteTreeHost {
public:
    virtual ~IRemoteTreeHost() = default;
    // A folder's image, closed or open (-1: none).
    virtual int FolderIcon(bool /*open*/) { return -1; }
    // A file's image by its name (-1: none).
    virtual int FileIcon(const std::string& /*name*/) { return -1; }
    // Brackets a listing (the wait cursor).
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // The selection changed (the window posts ID_REMOTETREE_SELCHANGED).
    virtual void SelectionChanged() {}
};

class CRemoteFolderTree {
public:
    explicit CRemoteFolderTree(ITreeControl& tree, IRemoteTreeHost* host = nullptr);

    // Rebuilds the tree on connection (not owned; null: nothing happens):
    // the root's text is the connection's current folder (" " when the
    // server names none), the root is listed and opened, and the selection
    // is the root, marked.
    void SetConnection(CFtpConnection* connection);
    CFtpConnection* Connection() const { return m_pConnection; }
    TreeItemHandle RootItem() const;

    // The folder path of an item: the root's text, a '/' unless it ends
    // with one already, then each item's text below the root followed by
    // '/' ("/pub/a.htm/" for a file). Empty for no item.
    std::string GetFolderPath(TreeItemHandle item) const;
    // The folder path less one trailing separator when longer than one
    // character ("/" stays "/", "/pub/a.htm/" gives "/pub/a.htm").
    std::string GetItemPath(TreeItemHandle item) const;
    // The item's text: the entry's name as the server listed it.
    std::string GetItemText(TreeItemHandle item) const;
    bool IsFolderItem(TreeItemHandle item) const;
    bool IsFileItem(TreeItemHandle item) const;

    int GetSelectionCount() const { return m_selection.GetSelectionCount(); }
    TreeItemHandle GetSelectionAt(int index) const { return m_selection.GetSelectionAt(index); }
    void MarkItem(TreeItemHandle item, bool on) { m_selection.MarkItem(item, on); }
    CTreeSelection& Selection() { return m_selection; }
    ITreeControl& Control() { return m_tree; }

    // Lists item's folder from the server: its old children go, the
    // entries come sorted (folders first, then by upper-cased name), and a
    // folder whose listing fails or is empty loses its expand button.
    void FillFolder(TreeItemHandle item);
    // Lists item's folder again (wait cursor).
    void RefreshFolder(TreeItemHandle item);
    // The control is about to open item: lists it (wait cursor). Nothing
    // for the opening SetConnection makes itself.
    void OnItemExpanding(TreeItemHandle item);

    // Delete: asks, then removes the selected folder whole, or the
    // selected files (folders of a Shift range stay), and lists the parent
    // folder again. False when nothing was asked or the answer was No.
    bool DeleteSelection();
    // Keys: Ctrl+A and Delete (neither Ctrl nor Shift); true when the key
    // was the tree's.
    enum class Key { SelectAll, Delete };
    bool OnKey(Key key, bool ctrl, bool shift);

    // Sorting order: a folder before a file, then the upper-cased names
    // compared as signed bytes, a prefix first; -1, 0 or 1.
    static int Compare(bool folderA, const std::string& nameA, bool folderB, const std::string& nameB);

private:
    TreeItemHandle InsertEntry(const std::string& name, bool folder, TreeItemHandle parent,
                               TreeItemHandle after);
    // Deletes item's children and forgets their records.
    void DeleteChildrenOf(TreeItemHandle item);
    void ForgetBelow(TreeItemHandle item);

    ITreeControl& m_tree;
    IRemoteTreeHost* m_pHost;
    IRemoteTreeHost m_noHost;
    CFtpConnection* m_pConnection = nullptr;
    // Each item's folder flag (its record).
    std::unordered_map<TreeItemHandle, bool> m_records;
    CTreeSelection m_selection;
    // Above zero while this object opens an item itself.
    int m_nOwnExpand = 0;
};
