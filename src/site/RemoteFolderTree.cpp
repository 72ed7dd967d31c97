/*
 * Mirrors an FTP server's folders in a tree control, listing a folder when it opens instead of
 * reading the whole server at once. Paths are not stored: they are rebuilt from the item texts on
 * the way up to the root, so those texts must stay the server's own names. A map beside the
 * control tells folders from files and has to change together with the items. SetConnection comes
 * first, because nothing is listed without a connection. A delete changes the server only, and the
 * fresh listing of the parent folder then brings the tree back in step.
 */
#include "site/RemoteFolderTree.h"

#include <algorithm>
#include <vector>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "site/FtpTransfer.h"
#include "util/StringIds.h"

namespace {

// Plain replacement of the first "%s", not printf formatting, so a percent sign inside a path does
// no harm. A text without the marker comes back unchanged.
std::string WithValue(std::string text, const std::string& value)
{
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

std::string WithCount(std::string text, int count)
{
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(count));
    return text;
}

bool EndsWithSeparator(const std::string& text)
{
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

// The wait cursor for the life of the object.
class CWaitScope {
public:
    explicit CWaitScope(IRemoteTreeHost& host) : m_host(host) { m_host.BeginWait(); }
    // Ending the wait in the destructor covers early returns and exceptions as well, so each
    // BeginWait keeps its EndWait.
    ~CWaitScope() { m_host.EndWait(); }
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;

private:
    IRemoteTreeHost& m_host;
};

} // namespace

// A missing host is replaced by m_noHost, whose methods do nothing, so m_pHost is never null and
// is called without a test. The selection's callbacks hold this, which ties them to this object's
// address.
CRemoteFolderTree::CRemoteFolderTree(ITreeControl& tree, IRemoteTreeHost* host)
    : m_tree(tree), m_pHost(host ? host : &m_noHost),
      m_selection(tree, TreeSelectionPolicy::Remote,
                  {[this](TreeItemHandle item) { return IsFolderItem(item); },
                   [this](TreeItemHandle item) { return IsFileItem(item); }})
{
    m_selection.SetOnChanged([this] { m_pHost->SelectionChanged(); });
}

void CRemoteFolderTree::SetConnection(CFtpConnection* connection)
{
    if (!connection)
        return;
    m_pConnection = connection;
    // The selection is emptied while its items still exist; after the deletion below it would hold
    // handles of items that are gone.
    m_selection.Clear();
    while (TreeItemHandle top = m_tree.GetFirstChild(nullptr))
        m_tree.DeleteItem(top);
    m_records.clear();
    std::string text = connection->GetCurrentDirectory();
    if (text.empty())
        text = " ";
    TreeItemHandle root = m_tree.AppendItem(nullptr, text);
    // The root does not pass through InsertEntry, so its record is made here; without it
    // IsFolderItem would deny that the root is a folder.
    m_records[root] = true;
    m_tree.SetItemImage(root, m_pHost->FolderIcon(false));
    m_tree.SetItemSelectedImage(root, m_pHost->FolderIcon(true));
    m_tree.SetItemHasChildren(root, true);
    {
        CWaitScope wait(*m_pHost);
        FillFolder(root);
    }
    // Expand may call back into OnItemExpanding, which would list the root a second time. While
    // the counter is above zero that call returns at once.
    ++m_nOwnExpand;
    m_tree.Expand(root);
    --m_nOwnExpand;
    m_selection.ResetTo(root, true);
}

TreeItemHandle CRemoteFolderTree::RootItem() const
{
    return m_tree.GetFirstChild(nullptr);
}

std::string CRemoteFolderTree::GetFolderPath(TreeItemHandle item) const
{
    if (!item || !m_tree.ItemExists(item))
        return {};
    std::string below;
    TreeItemHandle top = item;
    // Builds the path from the item upwards. With root "/pub", folder "docs" and file "a.htm",
    // below becomes "a.htm/", then "docs/a.htm/"; the loop stops at the root, and the result is
    // "/pub/docs/a.htm/".
    for (TreeItemHandle parent = m_tree.GetParent(top); parent; parent = m_tree.GetParent(top)) {
        below = m_tree.GetItemText(top) + "/" + below;
        top = parent;
    }
    const std::string rootText = m_tree.GetItemText(top);
    // An empty root text gets no slash, since that would turn a relative path into one from the
    // server's top folder.
    if (rootText.empty() || EndsWithSeparator(rootText))
        return rootText + below;
    return rootText + "/" + below;
}

std::string CRemoteFolderTree::GetItemPath(TreeItemHandle item) const
{
    std::string path = GetFolderPath(item);
    if (path.size() > 1 && EndsWithSeparator(path))
        path.pop_back();
    return path;
}

std::string CRemoteFolderTree::GetItemText(TreeItemHandle item) const
{
    return item && m_tree.ItemExists(item) ? m_tree.GetItemText(item) : std::string();
}

// An item without a record is neither folder nor file, so this and IsFileItem are both false for
// it.
bool CRemoteFolderTree::IsFolderItem(TreeItemHandle item) const
{
    const auto found = m_records.find(item);
    return found != m_records.end() && found->second && m_tree.ItemExists(item);
}

bool CRemoteFolderTree::IsFileItem(TreeItemHandle item) const
{
    const auto found = m_records.find(item);
    return found != m_records.end() && !found->second && m_tree.ItemExists(item);
}

int CRemoteFolderTree::Compare(bool folderA, const std::string& nameA, bool folderB, const std::string& nameB)
{
    if (folderA != folderB)
        return folderA ? -1 : 1;
    const size_t common = std::min(nameA.size(), nameB.size());
    for (size_t i = 0; i < common; ++i) {
        const auto upper = [](char c) {
            // Only a to z are raised, independent of the locale. Bytes from 0x80 up are negative
            // as signed char, so a name starting with byte 0xC3 (-61) sorts before one starting
            // with "A" (65).
            return static_cast<signed char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        };
        const signed char a = upper(nameA[i]);
        const signed char b = upper(nameB[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (nameA.size() == nameB.size())
        return 0;
    return nameA.size() < nameB.size() ? -1 : 1;
}

void CRemoteFolderTree::FillFolder(TreeItemHandle item)
{
    if (!m_pConnection || !item || !m_tree.ItemExists(item))
        return;
    // The old children go before the server is asked, so a failed listing leaves the folder empty
    // instead of showing old entries.
    DeleteChildrenOf(item);
    std::vector<FtpEntry> entries;
    const bool listed = m_pConnection->List(GetFolderPath(item), entries);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const FtpEntry& entry) {
                                     return entry.name.empty() || entry.name == "." || entry.name == "..";
                                 }),
                  entries.end());
    if (!listed || entries.empty()) {
        m_tree.SetItemHasChildren(item, false);
        return;
    }
    // Sorted before they go in: the same order a sort of the children
    // afterwards gives, without moving items about.
    std::stable_sort(entries.begin(), entries.end(), [](const FtpEntry& a, const FtpEntry& b) {
        return Compare(a.folder, a.name, b.folder, b.name) < 0;
    });
    m_tree.SetItemHasChildren(item, true);
    TreeItemHandle after = nullptr;
    for (const FtpEntry& entry : entries) {
        TreeItemHandle child = InsertEntry(entry.name, entry.folder, item, after);
        // Each subfolder gets its expand button without a request to the server. If it proves
        // empty when opened, its own FillFolder takes the button away.
        if (entry.folder)
            m_tree.SetItemHasChildren(child, true);
        after = child;
    }
}

void CRemoteFolderTree::RefreshFolder(TreeItemHandle item)
{
    CWaitScope wait(*m_pHost);
    FillFolder(item);
}

void CRemoteFolderTree::OnItemExpanding(TreeItemHandle item)
{
    if (m_nOwnExpand > 0)
        return;
    RefreshFolder(item);
}

TreeItemHandle CRemoteFolderTree::InsertEntry(const std::string& name, bool folder, TreeItemHandle parent,
                                              TreeItemHandle after)
{
    if (name.empty())
        return nullptr;
    TreeItemHandle item = m_tree.InsertItem(parent, after, name);
    if (folder) {
        m_tree.SetItemImage(item, m_pHost->FolderIcon(false));
        m_tree.SetItemSelectedImage(item, m_pHost->FolderIcon(true));
    } else {
        const int icon = m_pHost->FileIcon(name);
        m_tree.SetItemImage(item, icon);
        m_tree.SetItemSelectedImage(item, icon);
    }
    m_records[item] = folder;
    return item;
}

// Works depth first and must run before the control deletes the items, because it finds them
// through the control. The record of item itself stays, as only its children go.
void CRemoteFolderTree::ForgetBelow(TreeItemHandle item)
{
    for (TreeItemHandle child = m_tree.GetFirstChild(item); child; child = m_tree.GetNextSibling(child)) {
        ForgetBelow(child);
        m_records.erase(child);
    }
}

void CRemoteFolderTree::DeleteChildrenOf(TreeItemHandle item)
{
    ForgetBelow(item);
    m_tree.DeleteChildren(item);
}

bool CRemoteFolderTree::DeleteSelection()
{
    // The first selected item decides the whole course: a folder is removed alone, while a file
    // leads to the removal of all selected files. The root is refused.
    TreeItemHandle first = m_selection.GetSelectionAt(0);
    TreeItemHandle root = RootItem();
    if (!first || first == root)
        return false;
    TreeItemHandle refresh = m_tree.GetParent(first);
    if (!refresh)
        refresh = root;
    IPromptService& prompts = GetPromptService();
    if (IsFolderItem(first)) {
        const std::string path = GetItemPath(first);
        if (prompts.MessageBox(WithValue(LoadString(IDS_REMOVE_REMOTE_FOLDER), path), PromptButtons::YesNo,
                               PromptIcon::Question, {}, IDNO) != IDYES)
            return false;
        RemoveFtpFolder(m_pConnection, path);
    } else {
        const int count = m_selection.GetSelectionCount();
        const std::string question = count >= 2
                                         ? WithCount(LoadString(IDS_REMOVE_REMOTE_FILES), count)
                                         : WithValue(LoadString(IDS_REMOVE_REMOTE_FILE), GetItemPath(first));
        if (prompts.MessageBox(question, PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) != IDYES)
            return false;
        // Paths first: removing changes nothing in the tree, but the list
        // is read once.
        std::vector<std::string> files;
        // Folders in the selection are passed over here, although count, and so the number in the
        // question, includes them.
        for (int i = 0; i < count; ++i)
            if (TreeItemHandle item = m_selection.GetSelectionAt(i); IsFileItem(item))
                files.push_back(GetItemPath(item));
        // A failed remove is not reported: the listing that follows shows
        // what is left.
        for (const std::string& file : files)
            RemoveFtpFile(m_pConnection, file);
    }
    // Cleared before the refresh, which deletes the very items the selection refers to.
    m_selection.Clear();
    RefreshFolder(refresh);
    // The refresh may have moved or removed the control's current item, so it is read anew and the
    // selection restarts from it.
    if (TreeItemHandle caret = m_tree.GetSelection(); caret && m_tree.ItemExists(caret))
        m_selection.ResetTo(caret, false);
    return true;
}

bool CRemoteFolderTree::OnKey(Key key, bool ctrl, bool shift)
{
    switch (key) {
    case Key::SelectAll:
        return ctrl && m_selection.SelectAllFiles();
    case Key::Delete:
        if (ctrl || shift)
            return false;
        // The key counts as handled even when nothing was deleted, so the result of
        // DeleteSelection is not passed on.
        DeleteSelection();
        return true;
    }
    return false;
}
