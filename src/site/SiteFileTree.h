// The site panel's Site tab: the current site folder as a tree of folders
// and files (filtered by kind, folders first, read two levels ahead of
// what is open), and its commands: open a page, Open With, New Folder,
// Insert Files, rename and delete with the link upkeep, the reports into
// the Inventory panel and the HTML a file dragged into the page becomes.
// Every operation reads the disk afresh and works on absolute paths.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/TreeControl.h"

// One entry of the Site tree's right-click menu; command 0 is a separator.
struct SiteMenuEntry {
    int command = 0;
    std::string text;
    bool operator==(const SiteMenuEntry& other) const
    {
        return command == other.command && text == other.text;
    }
};

class CSiteFileTree {
public:
    explicit CSiteFileTree(ITreeControl& tree);

    // --- What the host gives ---
    // The current site folder (empty: none), and forgetting it when it
    // cannot be entered.
    std::function<std::string()> m_getSiteFolder;
    std::function<void()> m_clearSiteFolder;
    // The filter (SiteTreeRules.h), kept by the application.
    std::function<int()> m_getFilter;
    std::function<void(int)> m_setFilter;
    // Takes the active page; false without one.
    std::function<bool()> m_updateActiveDocument;
    // The Site tab is shown and the tree takes the keyboard focus.
    std::function<void()> m_showSiteTab;
    // Opens a page as a document; runs Open With on a file.
    std::function<void(const std::string&)> m_openDocument;
    std::function<void(const std::string&)> m_openWith;
    // The files chosen for Insert Files (none: cancelled).
    std::function<std::vector<std::string>()> m_chooseFiles;
    // Starts editing the item's label (its end comes to OnEndLabelEdit).
    std::function<void(TreeItemHandle)> m_editLabel;
    // Moves a path to the Trash (the link upkeep's own when unset).
    std::function<bool(const std::string& path, std::string* error)> m_trash;

    // The site folder as the tree shows it (no closing "/"); empty: none.
    std::string SiteFolder() const;

    // Refills the whole tree from the site folder and shows the Site tab;
    // a folder that cannot be entered gives "No site is selected" and is
    // forgotten.
    void RefreshSiteTree();
    // Fills item (null: the root) with its folder's entries, folders first;
    // unless oneLevel, each folder shown gets its own entries too, so that
    // it shows an expand button where it has any. The last item added.
    TreeItemHandle FillFolderItem(TreeItemHandle item, bool oneLevel);
    // A folder item about to open is read afresh.
    void OnItemExpanding(TreeItemHandle item);

    // The root item (the site folder, or "No site is selected").
    TreeItemHandle Root() const { return m_tree.GetFirstChild(nullptr); }
    // The site folder followed by the names from the root down to item.
    std::string GetItemPath(TreeItemHandle item) const;
    bool IsFolder(TreeItemHandle item) const;
    bool IsFile(TreeItemHandle item) const;
    bool IsPage(TreeItemHandle item) const;

    // A command of the Site tree (the main window passes them on); false
    // for one the tree does not run.
    bool RunCommand(int command);
    // The right-click menu for item (null: nothing under the pointer),
    // which is selected first; empty: no menu.
    std::vector<SiteMenuEntry> ContextMenu(TreeItemHandle item);
    // Double-click or Enter: a page item opens as a document. False for
    // any other item.
    bool OpenItem(TreeItemHandle item);
    // The end of label editing: the file or empty folder takes the new
    // name (links to a file follow it) and the item shows it. The tree
    // itself never takes the edited text.
    void OnEndLabelEdit(TreeItemHandle item, const std::string& text);
    // What dragging item into the active page inserts; empty for a folder,
    // the root, or without a page. The item is selected first.
    std::string DragHtml(TreeItemHandle item);

    // The commands, on the selected item.
    void OnOpen();
    void OnOpenWith();
    void OnRename();
    void OnDelete();
    void OnNewFolder();
    void OnInsertFiles();
    void OnSiteReport();
    void OnReportLinksInFile();
    void OnLinkedFiles();

private:
    // The folder New Folder and Insert Files work in: the site folder for
    // the root, else the folder holding the selected item.
    std::string TargetFolder(TreeItemHandle item) const;
    void ShowNoSite();

    ITreeControl& m_tree;
    // 1 except while the tree itself opens a folder item.
    int m_nExpandGuard = 1;
};
