// The FTP browser and its tree.
#include "site/FtpBrowseDlg.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/Internet.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

namespace {

// Shows the busy state for the life of the object.
class CBusy {
public:
    // Keeps a reference, so the function must outlive this object. An empty function is allowed
    // and shows nothing.
    explicit CBusy(const std::function<void(bool)>& show) : m_show(show)
    {
        if (m_show)
            m_show(true);
    }
    ~CBusy()
    {
        if (m_show)
            m_show(false);
    }
    // A copy would end the busy state a second time, so copying is ruled out.
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    const std::function<void(bool)>& m_show;
};

// A remote path of the tree as the connection takes it: a path that
// begins with one "/" is read below the folder the server logged us into,
// as the address's folder part is.
std::string RemoteListingPath(const std::string& path)
{
    // Just one slash is removed: "/pub" becomes "pub", and "//pub" becomes "/pub", which still
    // begins at the server's root.
    if (!path.empty() && path.front() == '/')
        return path.substr(1);
    return path;
}

void ShowMessage(const std::string& text)
{
    GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
}

} // namespace

// --- The tree ----------------------------------------------------------------------

std::string CFtpTreeCtrl::ItemPath(TreeItemHandle item) const
{
    // Climbs from the item and collects names until it reaches the top item, which has no parent.
    // The top item's text is left out, because m_strRootPath stands for it: under root "/pub",
    // item "a" in "docs" gives "/pub/docs/a".
    std::vector<std::string> names;
    for (TreeItemHandle at = item; at && m_pTree->GetParent(at); at = m_pTree->GetParent(at))
        names.push_back(m_pTree->GetItemText(at));
    std::string path = m_strRootPath;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (path.empty() || path.back() != '/')
            path += '/';
        path += *name;
    }
    return path;
}

// Fills entries with pairs of name and "is a folder", from the server when there is a connection
// and from the local disk otherwise. An empty folder is a success with no entries; false means
// that the folder couldn't be listed.
bool CFtpTreeCtrl::ListFolder(const std::string& path,
                              std::vector<std::pair<std::string, bool>>& entries) const
{
    entries.clear();
    if (m_pConnection) {
        std::vector<FtpEntry> found;
        if (!m_pConnection->List(RemoteListingPath(path), found))
            return false;
        for (const FtpEntry& entry : found)
            entries.emplace_back(entry.name, entry.folder);
        return true;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(fs::path(path), fs::directory_options::skip_permission_denied, error);
    if (error)
        return false;
    // An error midway ends the loop, but the entries read so far are kept and the listing still
    // succeeds.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        // An entry whose kind can't be read counts as a file; the error has its own variable so
        // that it doesn't end the loop.
        std::error_code kind;
        entries.emplace_back(it->path().filename().string(), it->is_directory(kind));
    }
    // Local folders are listed in name order, as the server's are in its
    // own order.
    std::sort(entries.begin(), entries.end());
    return true;
}

// Costs a full listing of the folder, on the server when connected. A folder that can't be listed
// counts as empty.
bool CFtpTreeCtrl::HasContent(const std::string& path) const
{
    std::vector<std::pair<std::string, bool>> entries;
    return ListFolder(path, entries) && !entries.empty();
}

// While the flag is set OnItemExpanding returns at once, so expanding a folder that was just
// listed doesn't read it again.
void CFtpTreeCtrl::ExpandListed(TreeItemHandle item)
{
    m_bExpanding = true;
    m_pTree->Expand(item);
    m_bExpanding = false;
}

// Replaces all children of item, placeholder included, with a fresh listing. If the listing fails,
// the item is left without children.
void CFtpTreeCtrl::OpenFolder(TreeItemHandle item)
{
    const std::string path = ItemPath(item);
    m_pTree->DeleteChildren(item);
    std::vector<std::pair<std::string, bool>> entries;
    ListFolder(path, entries);
    // Folders are gathered first and probed once all entries are in the tree. Each probe is a
    // listing of its own, so a folder with 20 subfolders takes 21 listings.
    std::vector<TreeItemHandle> folders;
    for (const auto& [name, folder] : entries) {
        TreeItemHandle child = m_pTree->AppendItem(item, name);
        m_pTree->SetItemImage(child, folder ? kImageFolder : kImageFile);
        m_pTree->SetItemSelectedImage(child, folder ? kImageFolder : kImageFile);
        if (folder)
            folders.push_back(child);
    }
    // A folder with content gets a placeholder so that it shows an
    // opening mark; its real children are read when it is opened.
    for (TreeItemHandle folder : folders)
        if (HasContent(ItemPath(folder))) {
            TreeItemHandle placeholder = m_pTree->AppendItem(folder, std::string());
            m_pTree->SetItemImage(placeholder, kImageFolder);
        }
}

// An empty path shows the "no connection" message, a path with a connection lists the server, and
// a path without one lists the local disk. m_strRootPath must be set before the call, since it
// labels the root and begins every path that ItemPath builds.
void CFtpTreeCtrl::Fill(CFtpConnection* connection, const std::string& path)
{
    if (!m_pTree)
        return;
    CBusy busy(m_showBusy);
    while (TreeItemHandle top = m_pTree->GetFirstChild(nullptr))
        m_pTree->DeleteItem(top);
    if (path.empty()) {
        m_bLinesAtRoot = false;
        TreeItemHandle message = m_pTree->AppendItem(nullptr, LoadString(IDS_NO_FTP_CONNECTION_ITEM));
        m_pTree->SetItemImage(message, kImageMessage);
        m_pTree->SetItemSelectedImage(message, kImageMessage);
        m_pConnection = nullptr;
        return;
    }
    // Must come before OpenFolder, because ListFolder chooses between server and disk by this
    // pointer.
    m_pConnection = connection;
    TreeItemHandle root = m_pTree->AppendItem(nullptr, m_strRootPath);
    m_pTree->SetItemImage(root, kImageFolder);
    m_pTree->SetItemSelectedImage(root, kImageFolder);
    m_pTree->SetItemImage(m_pTree->AppendItem(root, std::string()), kImageFolder);
    OpenFolder(root);
    ExpandListed(root);
    m_bLinesAtRoot = m_pTree->GetFirstChild(root) != nullptr;
    if (!m_bLinesAtRoot)
        return;
    TreeItemHandle current = root;
    size_t start = 0;
    // Follows path name by name from the root's children: "a/b" looks for "a", opens it, then
    // looks for "b" inside. Empty names, as from a leading or doubled '/', are skipped, and the
    // first name not found ends the walk.
    while (start <= path.size()) {
        size_t stop = path.find('/', start);
        if (stop == std::string::npos)
            stop = path.size();
        const std::string name = path.substr(start, stop - start);
        start = stop + 1;
        if (name.empty())
            continue;
        TreeItemHandle found = m_pTree->GetFirstChild(current);
        while (found && m_pTree->GetItemText(found) != name)
            found = m_pTree->GetNextSibling(found);
        if (!found)
            break;
        // OpenFolder gave every folder with content a placeholder, so an item without children is
        // a file or an empty folder. The walk ends there and marks it.
        if (!m_pTree->ItemHasChildren(found)) {
            m_pTree->SelectItem(found);
            m_pTree->SetItemBold(found, true);
            break;
        }
        OpenFolder(found);
        ExpandListed(found);
        current = found;
    }
}

void CFtpTreeCtrl::OnItemExpanding(TreeItemHandle item)
{
    // Skips the expansions that Fill makes itself and items no longer in the tree.
    if (m_bExpanding || !m_pTree || !item || !m_pTree->ItemExists(item))
        return;
    // The message item is no folder.
    if (m_pTree->GetItemImage(item) != kImageFolder)
        return;
    CBusy busy(m_showBusy);
    // Reads the folder each time the user opens it, so the placeholder gives way to the real
    // entries and a later opening shows the current state.
    OpenFolder(item);
}

// --- Address rules ----------------------------------------------------------------

void AddRecentAddress(std::vector<std::string>& recent, const std::string& address)
{
    // Moves a known address to the front: with a, b, c the address b gives b, a, c. The comparison
    // is exact, so case counts. base() points one past a reverse iterator's element, hence the
    // std::next before erase.
    const auto equal = std::find(recent.rbegin(), recent.rend(), address);
    if (equal != recent.rend())
        recent.erase(std::next(equal).base());
    recent.insert(recent.begin(), address);
    if (recent.size() > kMaxRecentAddresses)
        recent.resize(kMaxRecentAddresses);
}

bool IsServerAddress(const std::string& address)
{
    // A dot from the second character on makes it a server: "ftp.example.org" is one, "/home/me"
    // and "./pages" are not. An empty address gives false.
    return address.find('.', 1) != std::string::npos;
}

// An empty address becomes "/", the root of the disk.
std::string LocalBrowseFolder(const std::string& address)
{
    if (!address.empty() && address.back() == '/')
        return address;
    return address + '/';
}

// --- The dialog --------------------------------------------------------------------

CFtpBrowseDlg::CFtpBrowseDlg(IFtpBrowseHost& host) : m_host(host) {}

CFtpBrowseDlg::~CFtpBrowseDlg()
{
    CloseConnection();
}

// The order matters: the tree first lets go of its plain pointer, then the connection is closed,
// and last the session it was opened on. Calling it with nothing open does no harm.
void CFtpBrowseDlg::CloseConnection()
{
    m_tree.ForgetConnection();
    m_pConnection.reset();
    m_pSession.reset();
}

void CFtpBrowseDlg::FillTree(CFtpConnection* connection, const std::string& path)
{
    m_tree.Fill(connection, path);
    // The window shows the top level's lines and marks by this value.
    m_controls.text[IDC_TREE] = m_tree.LinesAtRoot() ? "1" : "0";
}

void CFtpBrowseDlg::OnInitDialog()
{
    EnableControl(IDC_USER, m_bAnonymous == 0);
    EnableControl(IDC_PASSWORD, m_bAnonymous == 0);
    // The empty path makes the tree begin with its message item.
    FillTree(nullptr, std::string());
    m_strAddress = m_recent.empty() ? std::string() : m_recent.front();
    UpdateData(false);
}

void CFtpBrowseDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_ADDRESS, m_recent);
    dx.Text(IDC_ADDRESS, m_strAddress);
    dx.Text(IDC_USER, m_strUser);
    dx.Text(IDC_PASSWORD, m_strPassword);
    dx.Check(IDC_ANONYMOUS, m_bAnonymous);
}

int CFtpBrowseDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK: // Enter presses Connect, the default button
    case IDC_CONNECT:
        Connect();
        return 0;
    case IDC_RUN_BROWSER:
        UpdateData(true);
        m_host.OpenInDefaultBrowser(m_strAddress);
        return 0;
    case IDC_ANONYMOUS:
        OnAnonymous();
        return 0;
    // Closes the connection as the dialog ends, without waiting for the object's destruction.
    case IDCANCEL:
        CloseConnection();
        return IDCANCEL;
    default:
        return CDialogCore::OnCommand(id);
    }
}

// Ticking the box hands the typed user and password to the host and empties the fields; clearing
// it brings them back. Empty values are not copied in either direction, so they can't wipe out a
// remembered one.
void CFtpBrowseDlg::OnAnonymous()
{
    UpdateData(true);
    const bool anonymous = m_bAnonymous != 0;
    EnableControl(IDC_USER, !anonymous);
    EnableControl(IDC_PASSWORD, !anonymous);
    if (anonymous) {
        if (!m_strPassword.empty())
            m_host.RemotePassword() = m_strPassword;
        if (!m_strUser.empty())
            m_host.RemoteUser() = m_strUser;
        m_strUser.clear();
        m_strPassword.clear();
    } else {
        if (!m_host.RemoteUser().empty())
            m_strUser = m_host.RemoteUser();
        if (!m_host.RemotePassword().empty())
            m_strPassword = m_host.RemotePassword();
    }
    UpdateData(false);
}

// Drops the old connection, then decides by the address alone between a server and a local folder,
// and fills the tree from whichever applies. The session exists only for a server address.
void CFtpBrowseDlg::Connect()
{
    UpdateData(true);
    const std::string address = m_strAddress;
    const bool server = IsServerAddress(address);
    CloseConnection();
    if (server) {
        const std::string agent = LoadStringOr(IDS_APP_TITLE, "AppUnknown");
        m_pSession = m_bUseProxy ? std::make_unique<CInternetSession>(agent, m_strFtpProxy, "*")
                                 : std::make_unique<CInternetSession>(agent);
    }
    // Done before UpdateData(false), so that the list in the dialog already holds this address.
    AddRecentAddress(m_recent, address);

    ParsedUrl url;
    if (server && !ParseInternetUrl(address, url) && !ParseInternetUrl("ftp://" + address, url)) {
        ShowMessage(LoadString(IDS_BAD_FTP_URL));
        FillTree(nullptr, std::string());
        UpdateData(false);
        return;
    }
    m_strAddress = address;
    m_controls.focus = IDC_ADDRESS;
    UpdateData(false);

    // The server test also guarantees that m_pSession was made above.
    if (server && url.service == InternetService::Ftp && !url.server.empty()) {
        // A silent server fails the listing after this long.
        m_pSession->m_nDataTimeoutMs = 10000;
        InternetError error;
        {
            // The inner block ends the busy state before a failure message appears.
            CBusy busy(m_tree.m_showBusy);
            m_pConnection =
                CFtpConnection::Connect(*m_pSession, url.server, url.port, m_strUser, m_strPassword, error);
        }
        // An error without a text of its own gets the general FTP message.
        if (!m_pConnection)
            ShowMessage(error.message.empty() ? LoadString(IDS_FTP_EXCEPTION) : error.message);
    } else if (server) {
        ShowMessage(LoadString(IDS_BAD_FTP_URL));
    }

    if (m_pConnection) {
        // The address may hold escapes where the server's names have plain characters:
        // "my%20pages" becomes "my pages". It is set before FillTree, which builds the root item
        // from it.
        m_tree.m_strRootPath = DecodePercentEscapes(url.object);
        FillTree(m_pConnection.get(), m_tree.m_strRootPath);
        // The sign-in is remembered only once the connection stands, and an empty user leaves the
        // remembered one alone.
        if (!m_strUser.empty()) {
            m_host.RemotePassword() = m_strPassword;
            m_host.RemoteUser() = m_strUser;
        }
    } else {
        m_tree.m_strRootPath = LocalBrowseFolder(address);
        // Without a connection the tree reads this path from the local disk.
        FillTree(nullptr, m_tree.m_strRootPath);
    }
}
