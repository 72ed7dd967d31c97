/*
 * Shows the site folder as a tree and runs commands on the selected item. The code reads
 * everything about an item from its text and icon: GetItemPath joins the texts into a path, and
 * the icon tells folders, pages and other files apart. FillFolderItem reads the disk, for the
 * whole tree in RefreshSiteTree and for one folder in OnItemExpanding. A fill replaces the items
 * below, so handles to them must not be used afterwards. Rename and delete go through CLinkUpkeep,
 * and the tree changes only when that reports success.
 */
#include "site/SiteFileTree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/StringTable.h"
#include "site/LinkUpkeep.h"
#include "site/SitePanelTabs.h"
#include "site/SiteReports.h"
#include "site/SiteTreeRules.h"
#include "site/UploadLog.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"

namespace fs = std::filesystem;

namespace {

// "/site//" becomes "/site", while "/" alone is kept, since the loop stops at one character.
std::string NoClosingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A folder the process could enter: one that exists and may be searched.
bool CanEnter(const std::string& folder)
{
    std::error_code error;
    return fs::is_directory(folder, error) && ::access(folder.c_str(), X_OK) == 0;
}

// The part of path before its last "/" ("/" for a top-level entry).
std::string FolderOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // Adds a slash only where one is needed: "/" and "a" give "/a", and an empty folder gives the
    // bare name.
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string WithMnemonic(std::string text)
{
    // "Open" becomes "&Open"; a loaded text that already has its own "&" is left alone.
    return text.find('&') == std::string::npos ? "&" + text : text;
}

} // namespace

CSiteFileTree::CSiteFileTree(ITreeControl& tree) : m_tree(tree) {}

std::string CSiteFileTree::SiteFolder() const
{
    // An unset callback counts as no site, so callers need to test only for an empty string.
    return m_getSiteFolder ? NoClosingSlash(m_getSiteFolder()) : std::string();
}

void CSiteFileTree::ShowNoSite()
{
    // This item has the root icon and no parent, so IsFolder and IsFile are both false for it and
    // rename, delete and open pass it by.
    TreeItemHandle root = m_tree.AppendItem(nullptr, "No site is selected");
    m_tree.SetItemImage(root, SitePanelIcon::kSiteRoot);
    m_tree.SetItemSelectedImage(root, SitePanelIcon::kSiteRoot);
}

void CSiteFileTree::RefreshSiteTree()
{
    // Deletes the first top-level item until none is left, which ends the life of every handle
    // taken before.
    while (TreeItemHandle top = m_tree.GetFirstChild(nullptr))
        m_tree.DeleteItem(top);
    const std::string folder = SiteFolder();
    if (folder.empty() || !CanEnter(folder)) {
        ShowNoSite();
        // Only a folder that was set but cannot be entered is forgotten; with none set there is
        // nothing to clear.
        if (!folder.empty() && m_clearSiteFolder)
            m_clearSiteFolder();
        return;
    }
    TreeItemHandle root = m_tree.AppendItem(nullptr, folder);
    m_tree.SetItemImage(root, SitePanelIcon::kSiteRoot);
    m_tree.SetItemSelectedImage(root, SitePanelIcon::kSiteRoot);
    FillFolderItem(root, false);
    // While the guard is 0, OnItemExpanding returns at once, so opening the root here does not
    // start another fill.
    m_nExpandGuard = 0;
    m_tree.Expand(root);
    if (m_showSiteTab)
        m_showSiteTab();
    m_nExpandGuard = 1;
}

TreeItemHandle CSiteFileTree::FillFolderItem(TreeItemHandle item, bool oneLevel)
{
    if (!item)
        item = Root();
    if (!item)
        return nullptr;
    // Old children go first, or a second fill would list each entry twice.
    m_tree.DeleteChildren(item);
    const std::string folder = GetItemPath(item);
    struct Entry {
        std::string name;
        int icon;
    };
    std::vector<Entry> entries;
    std::error_code error;
    // The upload log stays in the site folder but is no file of the site.
    const std::string uploadLog = item == Root() ? UploadLogPath(SiteFolder()) : std::string();
    // A folder that cannot be read shows no children.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // uploadLog is set only when the root is filled, so a file of the same name in a subfolder
        // is still listed.
        if (!uploadLog.empty() && JoinPath(folder, name) == uploadLog)
            continue;
        // A separate error code keeps one unreadable entry from ending the loop, whose condition
        // tests the other one. Such an entry counts as a file. Links are followed, so a link to a
        // folder is listed as a folder.
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        const int icon =
            isFolder ? SitePanelIcon::kFolder : SiteFileIcon(name, m_getFilter ? m_getFilter() : 0);
        // A negative icon means the filter leaves the file out. Folders skip the filter and are
        // shown under every setting.
        if (icon >= 0)
            entries.push_back({std::move(name), icon});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return CompareSiteItems(a.icon, a.name, b.icon, b.name) < 0;
    });
    TreeItemHandle last = nullptr;
    for (const Entry& entry : entries) {
        last = m_tree.AppendItem(item, entry.name);
        m_tree.SetItemImage(last, entry.icon);
        m_tree.SetItemSelectedImage(last, entry.icon);
        // The nested call passes oneLevel as true, so reading stops one folder deeper even where a
        // link leads back up. A site with two subfolders costs three directory reads.
        if (!oneLevel && entry.icon == SitePanelIcon::kFolder)
            FillFolderItem(last, true);
    }
    return last;
}

void CSiteFileTree::OnItemExpanding(TreeItemHandle item)
{
    if (!m_nExpandGuard || !IsFolder(item))
        return;
    // Expand may report the same item as expanding again; with the guard down that second call
    // returns instead of filling without end.
    m_nExpandGuard = 0;
    FillFolderItem(item, false);
    m_tree.Expand(item);
    m_nExpandGuard = 1;
}

std::string CSiteFileTree::GetItemPath(TreeItemHandle item) const
{
    if (!item)
        return {};
    // Built from the item upwards: "a.gif", then "img/a.gif", then "/home/me/site/img/a.gif" once
    // the root's text is joined. It is right only while the item texts match the names on disk.
    std::string path = m_tree.GetItemText(item);
    for (TreeItemHandle above = m_tree.GetParent(item); above; above = m_tree.GetParent(above))
        path = JoinPath(NoClosingSlash(m_tree.GetItemText(above)), path);
    return path;
}

bool CSiteFileTree::IsFolder(TreeItemHandle item) const
{
    // The root is not a folder by this test, although it stands for one; this keeps the site
    // folder itself out of rename and delete.
    return m_tree.ItemExists(item) && m_tree.GetItemImage(item) == SitePanelIcon::kFolder;
}

bool CSiteFileTree::IsFile(TreeItemHandle item) const
{
    // Checked before the icon is read, so a null or outdated handle gives false.
    if (!m_tree.ItemExists(item) || !m_tree.GetParent(item))
        return false;
    const int icon = m_tree.GetItemImage(item);
    return icon == SitePanelIcon::kPage || icon == SitePanelIcon::kPicture ||
           icon == SitePanelIcon::kOtherFile;
}

bool CSiteFileTree::IsPage(TreeItemHandle item) const
{
    return IsFile(item) && m_tree.GetItemImage(item) == SitePanelIcon::kPage;
}

bool CSiteFileTree::RunCommand(int command)
{
    // Runs before the command is looked at, so it happens even for one that returns false.
    if (m_updateActiveDocument)
        m_updateActiveDocument();
    switch (command) {
    case ID_SITE_REFRESH:
        RefreshSiteTree();
        return true;
    case ID_SITE_REFRESH_ALL:
    case ID_SITE_REFRESH_HTML:
    case ID_SITE_REFRESH_IMAGES:
        // The filter has to be set before the refresh, because FillFolderItem asks for it again
        // with each file.
        if (m_setFilter)
            m_setFilter(command == ID_SITE_REFRESH_ALL    ? kSiteAllFiles
                        : command == ID_SITE_REFRESH_HTML ? kSitePagesOnly
                                                          : kSitePicturesOnly);
        RefreshSiteTree();
        return true;
    case ID_SITE_REPORT:
        OnSiteReport();
        return true;
    case ID_SITE_REPORT_LINKS:
        OnReportLinksInFile();
        return true;
    case ID_SITE_REPORT_LINKERS:
        OnLinkedFiles();
        return true;
    case ID_SITE_OPEN_DOCUMENT:
        OnOpen();
        return true;
    case ID_SITE_OPEN_WITH:
        OnOpenWith();
        return true;
    case ID_SITE_RENAME:
        OnRename();
        return true;
    case ID_SITE_DELETE:
        OnDelete();
        return true;
    case ID_SITE_NEW_FOLDER:
        OnNewFolder();
        return true;
    case ID_SITE_COPY_FILES:
        OnInsertFiles();
        return true;
    default:
        return false;
    }
}

std::vector<SiteMenuEntry> CSiteFileTree::ContextMenu(TreeItemHandle item)
{
    if (m_updateActiveDocument)
        m_updateActiveDocument();
    // Without a site the menu is the same whatever item was clicked, and the selection stays where
    // it is.
    if (SiteFolder().empty())
        return {{ID_OPEN_SITE, "&Open Site"}};
    if (!m_tree.ItemExists(item))
        return {};
    // The kind is read before the selection moves (selecting may read the
    // folder above afresh).
    const bool page = IsPage(item);
    const bool file = IsFile(item);
    const bool root = !m_tree.GetParent(item);
    m_tree.SelectItem(item);
    std::vector<SiteMenuEntry> menu = {{ID_SITE_REFRESH, "&Refresh"},
                                       {ID_SITE_REFRESH_ALL, "View &All File Types"},
                                       {ID_SITE_REFRESH_HTML, "View &Html Files Only"},
                                       {ID_SITE_REFRESH_IMAGES, "View &Image Files Only"},
                                       {},
                                       {ID_SITE_REPORT, "Site Re&port"}};
    // A page passes IsFile too, so it has to be tested first to get the longer menu.
    if (page) {
        menu.insert(menu.end(),
                    {{ID_SITE_REPORT_LINKS, "Report &Links In File"},
                     {ID_SITE_REPORT_LINKERS, "L&inked Files"},
                     {},
                     {ID_SITE_OPEN_DOCUMENT, WithMnemonic(LoadStringOr(IDS_SITE_OPEN_ITEM, "Open"))},
                     {ID_SITE_OPEN_WITH, "Open &With"}});
    } else if (file) {
        menu.insert(menu.end(),
                    {{ID_SITE_REPORT_LINKERS, "L&inked Files"}, {}, {ID_SITE_OPEN_WITH, "Open &With"}});
    }
    menu.insert(menu.end(), {{},
                             {ID_SITE_RENAME, "&Rename"},
                             {ID_SITE_DELETE, "&Delete"},
                             {},
                             {ID_SITE_NEW_FOLDER, "New &Folder"},
                             {ID_SITE_COPY_FILES, "&Insert Files"}});
    if (root)
        menu.insert(menu.end(), {{}, {ID_UPLOAD_SITE, "&Upload Site"}, {ID_OPEN_SITE, "&Open Site"}});
    return menu;
}

bool CSiteFileTree::OpenItem(TreeItemHandle item)
{
    if (!IsPage(item))
        return false;
    // The result tells whether item is a page, so it is true even when no callback is there to
    // open it.
    if (m_openDocument)
        m_openDocument(GetItemPath(item));
    return true;
}

void CSiteFileTree::OnOpen()
{
    OpenItem(m_tree.GetSelection());
}

void CSiteFileTree::OnOpenWith()
{
    TreeItemHandle item = m_tree.GetSelection();
    if (IsFile(item) && m_openWith)
        m_openWith(GetItemPath(item));
}

void CSiteFileTree::OnRename()
{
    TreeItemHandle item = m_tree.GetSelection();
    // Only starts the editing; the file is renamed when the host calls OnEndLabelEdit.
    if ((IsFile(item) || IsFolder(item)) && m_editLabel)
        m_editLabel(item);
}

void CSiteFileTree::OnEndLabelEdit(TreeItemHandle item, const std::string& text)
{
    if (text.empty() || !(IsFile(item) || IsFolder(item)))
        return;
    CLinkUpkeep upkeep(SiteFolder());
    const std::string newPath = upkeep.RenameEntry(GetItemPath(item), text, IsFolder(item));
    // A refused or failed rename leaves the old name.
    if (!newPath.empty())
        m_tree.SetItemText(item, newPath.substr(newPath.rfind('/') + 1));
}

void CSiteFileTree::OnDelete()
{
    TreeItemHandle item = m_tree.GetSelection();
    if (!(IsFile(item) || IsFolder(item)))
        return;
    CLinkUpkeep upkeep(SiteFolder());
    // Left unset, the upkeep keeps its own way of moving things to the Trash.
    if (m_trash)
        upkeep.m_trash = m_trash;
    // The item goes only after the entry was deleted; a refusal leaves both in place.
    if (upkeep.DeleteEntry(GetItemPath(item), IsFolder(item)))
        m_tree.DeleteItem(item);
}

std::string CSiteFileTree::TargetFolder(TreeItemHandle item) const
{
    // A selected folder is not itself the target: with "/site/img" selected the result is "/site",
    // and new entries land beside it.
    if (!m_tree.ItemExists(item) || !m_tree.GetParent(item))
        return SiteFolder();
    return FolderOfPath(GetItemPath(item));
}

void CSiteFileTree::OnNewFolder()
{
    TreeItemHandle item = m_tree.GetSelection();
    if (!m_tree.ItemExists(item) || SiteFolder().empty())
        return;
    const std::string folder = TargetFolder(item);
    // Has to name the same place as TargetFolder: the root for the root, otherwise the item above
    // the selected one.
    TreeItemHandle parent = m_tree.GetParent(item) ? m_tree.GetParent(item) : item;
    const std::string name = FreeNewFolderName(folder);
    // mkdir fails if the name was taken since FreeNewFolderName looked, and then no item is added.
    // The mode 0777 is narrowed by the process umask.
    if (name.empty() || ::mkdir(JoinPath(folder, name).c_str(), 0777) != 0)
        return;
    // Appended after the existing children; the sorted place comes with the next fill of the
    // parent.
    TreeItemHandle added = m_tree.AppendItem(parent, name);
    m_tree.SetItemImage(added, SitePanelIcon::kFolder);
    m_tree.SetItemSelectedImage(added, SitePanelIcon::kFolder);
    m_tree.Expand(parent);
    m_tree.SelectItem(added);
    // The user names the folder at once.
    if (m_editLabel)
        m_editLabel(added);
}

void CSiteFileTree::OnInsertFiles()
{
    if (SiteFolder().empty() || !m_chooseFiles)
        return;
    // The target is settled before the file chooser opens, so a selection change meanwhile does
    // not redirect the files.
    const std::string folder = TargetFolder(m_tree.GetSelection());
    const std::vector<std::string> files = m_chooseFiles();
    if (files.empty())
        return;
    InsertFilesIntoFolder(files, folder);
    // The whole tree is rebuilt, so handles held from before are no longer valid.
    RefreshSiteTree();
}

void CSiteFileTree::OnSiteReport()
{
    ShowSiteReport(SiteFolder());
}

void CSiteFileTree::OnReportLinksInFile()
{
    TreeItemHandle item = m_tree.GetSelection();
    if (m_tree.ItemExists(item) && !SiteFolder().empty())
        ShowLinksInFileReport(GetItemPath(item));
}

void CSiteFileTree::OnLinkedFiles()
{
    TreeItemHandle item = m_tree.GetSelection();
    if (IsFile(item))
        CLinkUpkeep(SiteFolder()).ReportLinkedFiles(GetItemPath(item));
}

std::string CSiteFileTree::DragHtml(TreeItemHandle item)
{
    if (!m_tree.ItemExists(item))
        return {};
    // Read before the selection moves: selecting may open the folder
    // above, which reads it afresh.
    const bool file = IsFile(item);
    const std::string path = GetItemPath(item);
    const std::string name = m_tree.GetItemText(item);
    m_tree.SelectItem(item);
    // The page is asked for only when a file is dragged. By now the selection has moved, so an
    // empty result still leaves item selected.
    if (!file || !m_updateActiveDocument || !m_updateActiveDocument())
        return {};
    return SiteFileDragHtml(path, name);
}
