// The local folder tree.
#include "site/ShellTree.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/Trash.h"
#include "text/CssValues.h"
#include "util/StringIds.h"

namespace {

// Works byte by byte, so the length never changes and Compare can walk two results side by side.
std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for a negative char,
    // which bytes above 127 are where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// text with its first "%s" or "%d" replaced by value.
std::string WithValue(std::string text, const std::string& value)
{
    // "%s" is looked for first, even when a "%d" stands earlier in the text. One call fills one
    // place, so a text with two places needs two nested calls; a text with neither comes back
    // unchanged.
    size_t at = text.find("%s");
    if (at == std::string::npos)
        at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    // lstat looks at a link itself and not at its target, so a link that points nowhere still
    // counts as existing.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // A non-blank character is known to exist here, so find_last_not_of cannot fail. For " /a "
    // first is 1 and the last is 2, which gives 2 characters, "/a".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Scope of a folder read: the host's wait cursor.
class CWait {
public:
    // Begin and end are tied to the object's lifetime, so each BeginWait gets its EndWait on every
    // way out of the block.
    explicit CWait(IShellTreeHost& host) : m_host(host) { m_host.BeginWait(); }
    ~CWait() { m_host.EndWait(); }
    // A copy would call EndWait a second time for one BeginWait.
    CWait(const CWait&) = delete;
    CWait& operator=(const CWait&) = delete;

private:
    IShellTreeHost& m_host;
};

} // namespace

// Without a host, m_pHost points to the object's own do-nothing m_noHost, so the other methods
// call it without a null test. The two callbacks let the selection ask for an item's kind without
// knowing the records.
CShellTree::CShellTree(ITreeControl& tree, CShellNamespace places, IShellTreeHost* host)
    : m_tree(tree), m_places(std::move(places)), m_pHost(host ? host : &m_noHost),
      m_selection(tree, TreeSelectionPolicy::Shell,
                  {[this](TreeItemHandle item) { return IsFolder(item); },
                   [this](TreeItemHandle item) { return IsFile(item); }})
{
    m_selection.SetOnChanged([this] { m_pHost->SelectionChanged(); });
}

CShellTree::~CShellTree() = default;

const ShellItem* CShellTree::ItemOf(TreeItemHandle item) const
{
    auto it = item ? m_records.find(item) : m_records.end();
    // A record counts only while the control still has the item. The pointer leads into the
    // heap-held Record, so it survives later inserts but not the deletion or re-reading of the
    // item's parent.
    return it == m_records.end() || !m_tree.ItemExists(item) ? nullptr : &it->second->item;
}

bool CShellTree::IsFolder(TreeItemHandle item) const
{
    const ShellItem* rec = ItemOf(item);
    return rec && rec->folder;
}

bool CShellTree::IsFileSystemItem(TreeItemHandle item) const
{
    const ShellItem* rec = ItemOf(item);
    return rec && rec->fileSystem;
}

bool CShellTree::IsFileSystemFolder(TreeItemHandle item) const
{
    const ShellItem* rec = ItemOf(item);
    return rec && rec->fileSystem && rec->folder;
}

bool CShellTree::IsFile(TreeItemHandle item) const
{
    const ShellItem* rec = ItemOf(item);
    return rec && rec->fileSystem && !rec->folder;
}

std::string CShellTree::GetItemPath(TreeItemHandle item) const
{
    const ShellItem* rec = ItemOf(item);
    return rec ? rec->path : std::string();
}

void CShellTree::ForgetRecords(TreeItemHandle item)
{
    // The walk uses the control's own links, so it must run before the control deletes the items;
    // afterwards the records below could no longer be found.
    for (TreeItemHandle child = m_tree.GetFirstChild(item); child; child = m_tree.GetNextSibling(child))
        ForgetRecords(child);
    m_records.erase(item);
}

void CShellTree::DeleteTreeItem(TreeItemHandle item)
{
    // DeleteSelection can come here with an item that already went along with its selected parent
    // folder; this makes that second call harmless.
    if (!m_tree.ItemExists(item))
        return;
    ForgetRecords(item);
    m_tree.DeleteItem(item);
    if (item == m_root)
        m_root = nullptr;
}

void CShellTree::DeleteChildrenOf(TreeItemHandle item)
{
    // Only the children's records go. The record of item itself must stay, because ReadChildren
    // holds a reference to it across this call.
    for (TreeItemHandle child = m_tree.GetFirstChild(item); child; child = m_tree.GetNextSibling(child))
        ForgetRecords(child);
    m_tree.DeleteChildren(item);
}

TreeItemHandle CShellTree::Insert(TreeItemHandle parent, TreeItemHandle after, const ShellItem& item)
{
    TreeItemHandle handle = m_tree.InsertItem(parent, after, item.name);
    if (!handle)
        return nullptr;
    auto record = std::make_unique<Record>();
    record->item = item;
    m_records[handle] = std::move(record);
    m_tree.SetItemImage(handle, m_pHost->IconOf(item, false));
    m_tree.SetItemSelectedImage(handle, m_pHost->IconOf(item, true));
    // A folder gets its expand button before anything is known of its contents; ReadChildren takes
    // the button away when nothing turns up.
    m_tree.SetItemHasChildren(handle, item.folder || item.hasSubfolders);
    return handle;
}

bool CShellTree::Shows(const ShellItem& item) const
{
    // kShellShowAll is 0, so it has to be compared for equality and cannot be tested as a bit. The
    // other values combine: 3 shows both pages and pictures, 1 hides the pictures.
    if (item.folder || item.hasSubfolders || m_nFilter == kShellShowAll)
        return true;
    const int kind = GetFileKind(item.name);
    return ((m_nFilter & kShellShowPages) && kind == kFilePage) ||
           ((m_nFilter & kShellShowPictures) && kind == kFilePicture);
}

int CShellTree::Compare(const ShellItem& a, const ShellItem& b)
{
    // A result below zero puts a first. Names that differ only in case compare as 0, and the
    // stable sort in ReadChildren then leaves them in listing order.
    if (a.folder != b.folder)
        return a.folder ? -1 : 1;
    const std::string x = Upper(a.name);
    const std::string y = Upper(b.name);
    const size_t common = std::min(x.size(), y.size());
    for (size_t i = 0; i < common; ++i) {
        // As signed bytes, values from 0x80 up are negative and sort before all ASCII: 0xC3 is
        // -61, which comes before 'A' at 65.
        const auto cx = static_cast<signed char>(x[i]);
        const auto cy = static_cast<signed char>(y[i]);
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

void CShellTree::Populate(int filter, const std::string& startPath)
{
    // Must be set before ReadChildren runs, since Shows reads it for each entry.
    m_nFilter = filter;
    while (TreeItemHandle top = m_tree.GetFirstChild(nullptr))
        DeleteTreeItem(top);
    m_records.clear();
    m_root = Insert(nullptr, nullptr, m_places.Root());
    if (!m_root)
        return;
    ReadChildren(m_root);
    // Expand can make the control report that the item is opening. The raised counter makes
    // OnItemExpanding ignore that, so the children just read are not deleted and read again.
    ++m_nExpanding;
    m_tree.Expand(m_root);
    --m_nExpanding;
    m_tree.SelectItem(m_root);
    m_selection.ResetTo(m_root, true);
    if (!Trim(startPath).empty()) {
        CWait wait(*m_pHost);
        SelectPath(startPath);
    }
}

void CShellTree::ReadChildren(TreeItemHandle item)
{
    auto it = m_records.find(item);
    if (it == m_records.end() || !m_tree.ItemExists(item))
        return;
    // The map holds pointers, so this reference stays valid while Insert adds records and the map
    // grows.
    Record& record = *it->second;
    DeleteChildrenOf(item);
    std::vector<ShellItem> entries;
    // The root has no path to list; its children come from the places instead.
    if (record.item.kind == ShellItemKind::Root)
        entries = m_places.TopItems();
    else if (record.item.fileSystem && record.item.folder)
        m_places.ListFolder(record.item.path, entries);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const ShellItem& entry) { return !Shows(entry); }),
                  entries.end());
    // The places keep their own order; a folder's entries are sorted.
    if (record.item.kind != ShellItemKind::Root)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const ShellItem& a, const ShellItem& b) { return Compare(a, b) < 0; });
    // Each new item goes after the last one that was really inserted, which keeps the sorted order
    // even when an insert fails.
    TreeItemHandle after = nullptr;
    for (const ShellItem& entry : entries)
        if (TreeItemHandle added = Insert(item, after, entry))
            after = added;
    // Set even when the listing came back empty, so ToggleCaretItem and SelectPath do not read the
    // folder again.
    record.readOnce = true;
    if (!m_tree.GetFirstChild(item))
        m_tree.SetItemHasChildren(item, false);
}

void CShellTree::ExpandItem(TreeItemHandle item)
{
    if (!m_tree.ItemExists(item))
        return;
    ReadChildren(item);
    ++m_nExpanding;
    m_tree.Expand(item);
    --m_nExpanding;
}

void CShellTree::OnItemExpanding(TreeItemHandle item)
{
    // Our own Expand calls read the folder themselves.
    if (m_nExpanding || !m_tree.ItemExists(item))
        return;
    // Every opening by the user reads the folder anew, so handles to items below it are no longer
    // valid afterwards.
    CWait wait(*m_pHost);
    ReadChildren(item);
}

void CShellTree::ToggleCaretItem()
{
    TreeItemHandle caret = m_tree.GetSelection();
    if (!m_tree.ItemExists(caret))
        return;
    auto it = m_records.find(caret);
    // Unlike ExpandItem, this reads only a folder never read before; a later toggle shows the
    // children already in the tree.
    if (it != m_records.end() && !it->second->readOnce) {
        CWait wait(*m_pHost);
        ReadChildren(caret);
    }
    ++m_nExpanding;
    if (m_tree.IsExpanded(caret))
        m_tree.Collapse(caret);
    else
        m_tree.Expand(caret);
    --m_nExpanding;
}

ContextMenuModel CShellTree::MenuFor(TreeItemHandle item) const
{
    ContextMenuModel menu;
    const ShellItem* rec = ItemOf(item);
    if (!rec)
        return menu;
    // Both labels carry the same command, because ToggleCaretItem decides by the item's state when
    // it runs.
    if (m_tree.ItemHasChildren(item))
        menu.AddItem(LoadString(m_tree.IsExpanded(item) ? IDS_TREE_COLLAPSE : IDS_TREE_EXPAND),
                     ID_SHELLTREE_EXPAND);
    // The places themselves (root, home, desktop, "/", volumes) are never
    // deleted from here.
    if (rec->fileSystem && !rec->IsTopPlace() && !rec->path.empty())
        menu.AddItem(LoadString(IDS_TREE_DELETE), ID_SHELLTREE_DELETE);
    return menu;
}

ContextMenuModel CShellTree::OnRButtonDown(TreeItemHandle hit)
{
    if (!m_tree.ItemExists(hit))
        return {};
    // A marked item leaves the selection alone, so that Delete from the menu still applies to all
    // marked items.
    if (!m_tree.IsItemMarked(hit))
        m_selection.MoveCaret(hit);
    return MenuFor(hit);
}

bool CShellTree::OnCommand(int command)
{
    if (command == ID_SHELLTREE_EXPAND) {
        ToggleCaretItem();
        return true;
    }
    if (command == ID_SHELLTREE_DELETE) {
        DeleteSelection();
        // The command counts as handled even when the user said No or nothing was moved.
        return true;
    }
    return false;
}

bool CShellTree::OnKey(Key key, bool ctrl, bool shift)
{
    if (key == Key::SelectAll) {
        if (!ctrl)
            return false;
        m_selection.SelectAllFiles();
        return true;
    }
    // Only Key::Delete gets this far, as SelectAll has returned above.
    if (ctrl || shift)
        return false;
    DeleteSelection();
    return true;
}

bool CShellTree::DeleteSelection()
{
    // The selected files and folders, places left out.
    std::vector<TreeItemHandle> items;
    // Runs parallel to items: paths[i] belongs to items[i], which the removal from the tree below
    // relies on.
    std::vector<std::string> paths;
    for (TreeItemHandle item : m_selection.List()) {
        const ShellItem* rec = ItemOf(item);
        if (rec && rec->fileSystem && !rec->IsTopPlace() && !rec->path.empty()) {
            items.push_back(item);
            paths.push_back(rec->path);
        }
    }
    if (paths.empty())
        return false;
    // The Trash takes without asking: ask first, keeping the files on No.
    const std::string question =
        paths.size() == 1 ? WithValue(LoadString(IDS_TRASH_ONE_QUESTION), m_tree.GetItemText(items[0]))
                          : WithValue(LoadString(IDS_TRASH_MANY_QUESTION), std::to_string(paths.size()));
    // Any answer but Yes, including closing the box without one, leaves files and tree as they
    // were.
    if (GetPromptService().MessageBox(question, PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) !=
        IDYES)
        return false;

    size_t moved = 0;
    // Only the first failure is kept, for a single message at the end. With three paths and the
    // second failing, moved is 2 and the message names the second.
    std::string failedPath;
    std::string failure;
    for (const std::string& path : paths) {
        std::string error;
        if (m_trash ? m_trash(path, &error) : DeleteToRecycleBin(path, false, &error)) {
            ++moved;
        } else if (failedPath.empty()) {
            failedPath = path;
            failure = error;
        }
    }
    if (!failedPath.empty())
        GetPromptService().MessageBox(WithValue(WithValue(LoadString(IDS_TRASH_FAILED), failedPath), failure),
                                      PromptButtons::OK, PromptIcon::Error);
    if (moved == 0)
        return false;
    // The items whose files went leave the tree; an item that could not be
    // moved stays.
    for (size_t i = 0; i < items.size(); ++i)
        if (!PathExists(paths[i]))
            DeleteTreeItem(items[i]);
    // Asked for only now, since the caret may have been among the deleted items.
    TreeItemHandle caret = m_tree.GetSelection();
    m_selection.ResetTo(m_tree.ItemExists(caret) ? caret : nullptr, false);
    m_tree.Refresh();
    return true;
}

TreeItemHandle CShellTree::FindChildByText(TreeItemHandle item, const std::string& text)
{
    if (!m_tree.ItemExists(item))
        return nullptr;
    if (!m_tree.GetFirstChild(item))
        ExpandItem(item);
    // Names differ by case here: an exact match wins over the first one
    // that differs only in case.
    const std::string upper = Upper(text);
    // Given the children "Docs" and "docs", the text "docs" finds the second, while "DOCS" finds
    // the first.
    TreeItemHandle loose = nullptr;
    for (TreeItemHandle child = m_tree.GetFirstChild(item); child; child = m_tree.GetNextSibling(child)) {
        const std::string label = m_tree.GetItemText(child);
        if (label == text)
            return child;
        if (!loose && Upper(label) == upper)
            loose = child;
    }
    return loose;
}

void CShellTree::SelectPath(const std::string& pathIn)
{
    const std::string path = Trim(pathIn);
    if (path.empty() || path[0] != '/' || !m_tree.ItemExists(m_root))
        return;
    // Below the home folder the walk starts at Home, else at "/".
    const std::string& home = m_places.Places().home;
    // The character after the prefix must be '/': with home "/home/user", the path "/home/user2"
    // matches the prefix but is not below it. A path shorter than home fails the compare, so the
    // index stays in range.
    const bool belowHome =
        !home.empty() && home != "/" &&
        (path == home || (path.compare(0, home.size(), home) == 0 && path[home.size()] == '/'));
    const ShellItemKind startKind = belowHome ? ShellItemKind::Home : ShellItemKind::FileSystemRoot;
    TreeItemHandle current = nullptr;
    for (TreeItemHandle child = m_tree.GetFirstChild(m_root); child && !current;
         child = m_tree.GetNextSibling(child))
        if (const ShellItem* rec = ItemOf(child); rec && rec->kind == startKind)
            current = child;
    if (!current)
        return;
    // With that home, "/home/user/docs" leaves "/docs". Its leading slash gives an empty first
    // segment, which the loop skips, as it does doubled slashes and ".".
    std::string rest = belowHome ? path.substr(home.size()) : path;
    TreeItemHandle last = nullptr;
    while (!rest.empty() && current) {
        const size_t slash = rest.find('/');
        const std::string segment = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        // Remembers the deepest item found, which is shown when the next segment has no match.
        last = current;
        current = FindChildByText(current, segment);
    }
    TreeItemHandle show = current ? current : last;
    if (!show)
        return;
    auto it = m_records.find(show);
    // A folder already read is not read again, which would delete the items below it.
    if (!m_tree.IsExpanded(show) && it != m_records.end() && !it->second->readOnce)
        ReadChildren(show);
    ++m_nExpanding;
    m_tree.Expand(show);
    --m_nExpanding;
    m_tree.EnsureVisible(show);
}
