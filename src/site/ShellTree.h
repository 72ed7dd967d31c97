// The local folder tree (`CShellTreeCtrl`'s logic over a tree control):
// the places of CShellNamespace, each folder read when it opens, files
// filtered by kind, the shell selection policy, the right-button menu
// (Expand or Collapse, Delete) and Delete to the Trash after a question.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ContextMenu.h"
#include "platform/TreeControl.h"
#include "site/ShellNamespace.h"
#include "site/TreeSelection.h"
#include "util/ControlIds.h"

// The tree's own menu: ID_SHELLTREE_EXPAND expands or collapses the caret
// item, ID_SHELLTREE_DELETE deletes the selection; after each selection
// change the tree sends ID_SHELLTREE_SELCHANGED to its parent
// (util/ControlIds.h).

// Filter bits: which files show (folders always do).
enum : int { kShellShowAll = 0, kShellShowPages = 1, kShellShowPictures = 2 };

// What the window gives the tree: icons, the wait cursor, the notice.
class IShellTreeHost {
public:
    virtual ~IShellTreeHost() = default;
    // The image of an item, and its image while it is the caret (-1: none).
    virtual int IconOf(const ShellItem&, bool /*open*/) { return -1; }
    // Brackets a folder read (the wait cursor).
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // The selection changed (the window posts ID_SHELLTREE_SELCHANGED).
    virtual void SelectionChanged() {}
};

class CShellTree {
public:
    CShellTree(ITreeControl& tree, CShellNamespace places, IShellTreeHost* host = nullptr);
    ~CShellTree();

    // Rebuilds the tree: the root with the places, the root open, the
    // selection the root (marked); then, with a start path, SelectPath.
    void Populate(int filter, const std::string& startPath);
    int Filter() const { return m_nFilter; }
    TreeItemHandle RootItem() const { return m_root; }

    // Kinds of an item (false for none or an item of another owner).
    bool IsFolder(TreeItemHandle item) const;
    bool IsFileSystemItem(TreeItemHandle item) const;
    bool IsFileSystemFolder(TreeItemHandle item) const;
    bool IsFile(TreeItemHandle item) const;
    // The item's record, or null.
    const ShellItem* ItemOf(TreeItemHandle item) const;
    // The item's file system path, or empty (the root; an item whose
    // file is gone still gives the path it had).
    std::string GetItemPath(TreeItemHandle item) const;

    // The selection.
    int GetSelectionCount() const { return m_selection.GetSelectionCount(); }
    TreeItemHandle GetSelectionAt(int index) const { return m_selection.GetSelectionAt(index); }
    void MarkItem(TreeItemHandle item, bool on) { m_selection.MarkItem(item, on); }
    CTreeSelection& Selection() { return m_selection; }

    // Reads the item's folder again and opens it.
    void ExpandItem(TreeItemHandle item);
    // The control is about to open item: reads its folder (wait cursor).
    void OnItemExpanding(TreeItemHandle item);
    // Reads item's children: deletes the old ones, lists the folder with
    // the filter, sorts; an item left without children loses its expand
    // button.
    void ReadChildren(TreeItemHandle item);

    // The right button went down on hit (null: none): an unmarked item
    // becomes the caret; the menu for it (empty: show none).
    ContextMenuModel OnRButtonDown(TreeItemHandle hit);
    // The menu of an item: "Expand"/"&Collapse" when it has children,
    // "Delete" for a file system item below the places.
    ContextMenuModel MenuFor(TreeItemHandle item) const;
    // Runs ID_SHELLTREE_EXPAND or ID_SHELLTREE_DELETE; false for others.
    bool OnCommand(int command);
    // Command ID_SHELLTREE_EXPAND: toggles the caret item, reading it
    // first when it was never opened.
    void ToggleCaretItem();
    // Delete (key or command): asks, then moves the selected file system
    // items to the Trash; false when nothing was moved.
    bool DeleteSelection();
    // What moves a path to the Trash: DeleteToRecycleBin unless a test
    // gives its own (one that fails where the real one cannot be made to).
    using TrashFunction = std::function<bool(const std::string& path, std::string* error)>;
    void SetTrashFunction(TrashFunction trash) { m_trash = std::move(trash); }
    // Keys: Ctrl+A (`ctrl` and 'A') and Delete (neither Ctrl nor Shift);
    // true when the key was the tree's.
    enum class Key { SelectAll, Delete };
    bool OnKey(Key key, bool ctrl, bool shift);

    // Opens the tree down to path and scrolls the deepest item reached
    // into view; the caret and the selection stay as they are.
    void SelectPath(const std::string& path);
    // The first child of item whose text equals text ignoring case (item
    // read and opened first when it has no children yet); null when none.
    TreeItemHandle FindChildByText(TreeItemHandle item, const std::string& text);

    // Sorting order of two records: folders first, then the upper-cased
    // texts compared as signed bytes, a prefix first.
    static int Compare(const ShellItem& a, const ShellItem& b);

private:
    TreeItemHandle Insert(TreeItemHandle parent, TreeItemHandle after, const ShellItem& item);
    bool Shows(const ShellItem& item) const;
    void DeleteTreeItem(TreeItemHandle item);
    void DeleteChildrenOf(TreeItemHandle item);
    void ForgetRecords(TreeItemHandle item);

    struct Record {
        ShellItem item;
        bool readOnce = false; // its folder was read at least once
    };

    ITreeControl& m_tree;
    CShellNamespace m_places;
    IShellTreeHost* m_pHost;
    IShellTreeHost m_noHost;
    CTreeSelection m_selection;
    std::unordered_map<TreeItemHandle, std::unique_ptr<Record>> m_records;
    TreeItemHandle m_root = nullptr;
    int m_nFilter = 0;
    TrashFunction m_trash;
    // Above zero while this object opens or closes an item itself (the
    // control's expanding notice then reads nothing).
    int m_nExpanding = 0;
};
