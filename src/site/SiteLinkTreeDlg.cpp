// "Site Link Structure": the window's core.
#include "site/SiteLinkTreeDlg.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/FolderPrompt.h"
#include "platform/Internet.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "site/PasswordDlg.h"
#include "site/RemoteConnection.h"
#include "site/SiteDownload.h"
#include "site/SiteLinkCrawlJob.h"
#include "site/SiteLinkScan.h"
#include "site/SiteLinkTree.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Runs a crawl of a web site and acts on the tree it yields. Connect takes a folder and an
// address, fills a crawl record shared with the worker and starts it; PollCrawl then runs on each
// notice or timer tick until FinishCrawl loads the record's tree into the control. While m_pCrawl
// is set, OnCommand lets nothing but Cancel through. The item commands turn the selected text into
// an address resolved against the site base, which is derived from m_strSiteName the same way the
// crawl derived it, so both must change together.
const char* const kTreeFilter = "RavedaZore Files (*.tre)|*.tre|All Files (*.*)|*.*||";

bool StartsWithNoCase(const std::string& text, const std::string& head)
{
    return text.size() >= head.size() && AsciiUpper(text.substr(0, head.size())) == AsciiUpper(head);
}

// The address a crawl starts from: an absolute path of this computer as a
// "file://" address, so that links join it as they join a web address.
std::string StartAddressOf(const std::string& site)
{
    if (!site.empty() && site.front() == '/')
        return "file://" + site;
    return site;
}

// The local path of a "file://" address (empty for another address).
std::string FileAddressPath(const std::string& address)
{
    if (!StartsWithNoCase(address, "file://"))
        return {};
    return DecodePercentEscapes(address.substr(7));
}

// The address as the browser may be given it: http, https and file
// addresses, and absolute paths as "file://" addresses. Anything else
// (another scheme, a text that could pass for an option) gives "".
std::string BrowsableAddress(const std::string& address)
{
    if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://") ||
        StartsWithNoCase(address, "file://"))
        return address;
    if (!address.empty() && address.front() == '/')
        return "file://" + address;
    return {};
}

void ShowError(const std::string& text)
{
    GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Error);
}

} // namespace

CSiteLinkTreeDlg::CSiteLinkTreeDlg(ISiteLinkTreeHost& host, FtpLocation start)
    : m_start(std::move(start)), m_host(host), m_pAlive(std::make_shared<bool>(true))
{
}

CSiteLinkTreeDlg::~CSiteLinkTreeDlg()
{
    // A running worker is left to end by itself: it no longer reaches us.
    if (m_pCrawl) {
        // Cancel comes first, so the worker is told to stop; clearing the notice then keeps it
        // from calling a lambda that holds this. Nothing waits here.
        m_pCrawl->Cancel();
        m_pCrawl->SetNotify({});
    }
}

void CSiteLinkTreeDlg::OnInitDialog()
{
    RecentStringList& list = m_host.LinkedAddresses();
    const std::vector<std::string> entries = RecentComboEntries(list, false);
    m_controls.items[IDC_SITE_NAME] = entries;
    int& index = m_host.LinkedIndex();
    const int count = static_cast<int>(entries.size());
    // The stored index may equal the number of entries, one past the last; only larger values are
    // cut back. The clamp below then picks an entry that exists: with 3 entries an index of 3
    // shows the last one, and a negative index shows the first.
    if (index > count)
        index = count;
    if (count > 0)
        m_strSiteName = entries[static_cast<size_t>(std::clamp(index, 0, count - 1))];
    EnableControl(IDC_OPEN, false);
    EnableControl(IDC_RUN_BROWSER, false);
    m_controls.focus = IDC_SITE_NAME;
    UpdateData(false);
}

void CSiteLinkTreeDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_SITE_NAME, m_strSiteName);
}

int CSiteLinkTreeDlg::OnCommand(int id)
{
    // Cancel is answered before the crawl test, so the window can be closed during a crawl. The
    // crawl itself is not stopped by it.
    if (id == IDCANCEL)
        return IDCANCEL;
    // While the worker runs the window only shows what it fetches.
    if (IsCrawling())
        return 0;
    switch (id) {
    case IDC_CONNECT:
        Connect();
        break;
    case IDC_OPEN:
        Open();
        break;
    case IDC_DIRECTORY:
        Directory();
        break;
    case IDC_RUN_BROWSER:
        RunBrowser();
        break;
    case IDC_SAVE_TREE:
        SaveTree();
        break;
    case IDC_LOAD_TREE:
        LoadTree();
        break;
    case IDC_PASSWORD:
        Password();
        break;
    case IDC_UPLOAD:
        Upload();
        break;
    case IDC_EXPAND:
        ExpandSelected();
        break;
    default:
        break;
    }
    return 0;
}

void CSiteLinkTreeDlg::OnSelectionChanged()
{
    const bool selected = m_pTree && m_pTree->Control().GetSelection();
    if (selected) {
        EnableControl(IDC_OPEN, true);
        EnableControl(IDC_RUN_BROWSER, true);
    }
}

// --- Connect and the crawl -------------------------------------------------------------

std::string CSiteLinkTreeDlg::CrawlProgressText(int fetched, const std::string& address)
{
    // The count first: a long address is cut at the window's edge.
    return std::to_string(fetched) + (fetched == 1 ? " file" : " files") +
           " fetched so far. Retrieving remote file- " + StripUrlCredentials(address) + ".";
}

bool CSiteLinkTreeDlg::Connect()
{
    CSelectLocalDirDlg directories(m_host.LocalDirs());
    if (directories.DoModal() != IDOK)
        return false;
    std::string chosen = LocalDirValues().localDirectory;
    // Backslashes become slashes before the path is parsed, so "sites\a" is taken as folder a
    // inside sites.
    std::replace(chosen.begin(), chosen.end(), '\\', '/');
    if (chosen.empty())
        return false;
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(chosen), ec).lexically_normal();
    if (!ec)
        fs::create_directories(folder, ec);
    // The folder's existence decides, not ec: a folder that is already there passes whatever the
    // creation reported. When the absolute path could not be formed, folder is empty and fails
    // here too.
    if (!fs::is_directory(folder)) {
        std::string text = LoadString(IDS_FOLDER_NOT_CREATED);
        const size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, chosen);
        ShowError(text + (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    // The path is not empty once it has passed the directory test, which back() needs.
    // "/home/u/site" is stored as "/home/u/site/", the form the other methods expect.
    m_strDownloadFolder = folder.string();
    if (m_strDownloadFolder.back() != '/')
        m_strDownloadFolder += '/';

    // The address is read from the controls only now, so backing out of the folder dialog leaves
    // m_strSiteName as it was.
    UpdateData(true);
    // With both fields empty the application keeps the log-in it has.
    if (!m_strUserName.empty() || !m_strPassword.empty())
        m_host.SetFtpCredentials(m_strUserName, m_strPassword);
    RecentStringList& list = m_host.LinkedAddresses();
    if (!m_strSiteName.empty()) {
        const int count = static_cast<int>(RecentComboEntries(list, false).size());
        // Listed (and stored) without a log-in typed into the address.
        m_host.LinkedIndex() = AddRecentEntry(StripUrlCredentials(m_strSiteName), count, list);
        m_controls.items[IDC_SITE_NAME] = RecentComboEntries(list, false);
        UpdateData(false);
    }
    // An empty address ends here, after the folder was made and stored, so Open and Upload can
    // already use that folder.
    if (m_strSiteName.empty() || !m_pTree)
        return false;

    // The old items go before the crawl starts, so they are not shown, or resolved against the new
    // site's base, while it runs.
    m_pTree->DeleteAll();
    EnableControl(IDC_OPEN, false);
    EnableControl(IDC_RUN_BROWSER, false);
    m_start.address = m_strSiteName;
    m_start.localCopy.clear();
    auto record = std::make_shared<SiteLinkCrawlRecord>();
    // A log-in typed into the address goes to the server with every
    // request, never into the tree's texts, its file or the status window.
    ParsedUrl typed;
    // A failed parse may leave some fields filled; the reset makes sure no part of them is used as
    // a log-in.
    if (!ParseInternetUrl(m_strSiteName, typed))
        typed = {};
    record->startAddress = StartAddressOf(StripUrlCredentials(m_strSiteName));
    record->siteBase = SiteBaseOf(record->startAddress);
    record->downloadFolder = m_strDownloadFolder;
    record->transfer.remoteAddress = record->startAddress;
    record->transfer.localFolder = m_strDownloadFolder;
    // The two log-ins are never mixed: a user name or password set in the password dialog wins as
    // a whole. With "bob" set there and no password, a typed "ann:pw@" is ignored and bob goes out
    // with an empty password.
    const bool typedLogIn = m_strUserName.empty() && m_strPassword.empty() && !typed.user.empty();
    record->transfer.user = typedLogIn ? typed.user : m_strUserName;
    record->transfer.password = typedLogIn ? typed.password : m_strPassword;
    m_pStatus = m_host.MakeStatusWindow();
    if (m_pStatus) {
        m_pStatus->SetStatusText("Connecting to the remote site - " + StripUrlCredentials(m_strSiteName) +
                                 ".");
        // Stopping keeps the pages fetched so far.
        m_pStatus->SetCancelText("&Stop");
    }
    // Without a poster no notice is set, and the timer alone drives PollCrawl.
    if (m_post) {
        std::weak_ptr<bool> alive = m_pAlive;
        Poster post = m_post;
        // The notice may run on the worker's thread, so it touches no member and only posts.
        // Whether the dialog still exists is tested inside the posted call, on the interface
        // thread where the dialog is destroyed; a weak pointer is held so that a waiting notice
        // does not itself keep the flag alive.
        record->SetNotify([this, alive, post] {
            post([this, alive] {
                if (alive.lock())
                    PollCrawl();
            });
        });
    }
    // The member is set before the start, so that an early notice finds the crawl and IsCrawling
    // is already true.
    m_pCrawl = record;
    StartSiteLinkCrawl(record);
    return true;
}

bool CSiteLinkTreeDlg::PollCrawl()
{
    if (!m_pCrawl)
        return false;
    // A nested call reports the crawl as running and leaves the work to the outer one.
    if (m_bPolling)
        return true;
    m_bPolling = true;
    std::string source;
    std::string target;
    m_pCrawl->transfer.GetCurrent(source, target);
    if (m_pStatus && !source.empty())
        m_pStatus->SetStatusText(CrawlProgressText(m_pCrawl->PagesFetched(), source));
    // Letting the status window take its input may run our own notices:
    // they wait for this round.
    const bool cancelled = m_pStatus && m_pStatus->PollCancelled();
    m_bPolling = false;
    // The crawl may have been ended while the status window took its input, so the pointer is
    // tested again before use.
    if (!m_pCrawl)
        return false;
    // A stop goes before the end test; if the worker has ended as well, CancelCrawl finds done set
    // and finishes without waiting.
    if (cancelled) {
        CancelCrawl();
        return false;
    }
    if (m_pCrawl->done.load(std::memory_order_acquire)) {
        FinishCrawl();
        return false;
    }
    return true;
}

int CSiteLinkTreeDlg::OnTimerTick()
{
    PollCrawl();
    return 0;
}

void CSiteLinkTreeDlg::CancelCrawl()
{
    if (!m_pCrawl)
        return;
    // The wait blocks the interface thread, in steps of 10 ms. The steady clock keeps the limit
    // right when the system time is changed.
    m_pCrawl->Cancel();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCancelWaitMs);
    while (!m_pCrawl->done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The flag is read once more because the worker may end during the last sleep. If it has not,
    // the record is dropped and the tree stays empty, as Connect left it.
    if (m_pCrawl->done.load(std::memory_order_acquire))
        FinishCrawl();
    else
        EndCrawl();
}

void CSiteLinkTreeDlg::EndCrawl()
{
    // The notice is cleared before the record is let go, since the worker may hold the record
    // longer than the dialog does.
    if (m_pCrawl)
        m_pCrawl->SetNotify({});
    m_pCrawl.reset();
    m_pStatus.reset();
}

void CSiteLinkTreeDlg::FinishCrawl()
{
    // The local pointer keeps the record alive past EndCrawl. EndCrawl must come before the
    // message below: while the box is open, a timer tick would otherwise find the crawl done and
    // finish it a second time.
    const std::shared_ptr<SiteLinkCrawlRecord> record = m_pCrawl;
    EndCrawl();
    if (!record)
        return;
    if (m_pTree) {
        // Load puts items under the first top-level item of a tree that is not empty, so the tree
        // is emptied first.
        m_pTree->DeleteAll();
        m_pTree->Load(record->Tree());
    }
    if (record->result == 0)
        ShowError("Cannot fetch the start page " + StripUrlCredentials(record->startAddress) + ".");
}

// --- The items ----------------------------------------------------------------------------

std::string CSiteLinkTreeDlg::TakeSiteBase() const
{
    // As the crawl took it: without a log-in typed into the address.
    return SiteBaseOf(StartAddressOf(StripUrlCredentials(m_strSiteName)));
}

std::string CSiteLinkTreeDlg::SelectedAddress()
{
    TreeItemHandle item = m_pTree ? m_pTree->Control().GetSelection() : nullptr;
    if (!item)
        return {};
    // An item's text may carry a "[Name: ...]" prefix, so the address is taken out of it before it
    // is resolved.
    return ResolveSiteAddress(AddressOfLinkItem(m_pTree->GetText(item)), TakeSiteBase());
}

std::string CSiteLinkTreeDlg::DownloadedCopyOf(const std::string& address) const
{
    std::error_code ec;
    if (const std::string path = FileAddressPath(address); !path.empty())
        return fs::is_regular_file(path, ec) ? path : std::string();
    if (m_strDownloadFolder.empty())
        return {};
    const std::string base = TakeSiteBase();
    const std::string local = RemoteConnection::MapToSiteFolder(address, base, m_strDownloadFolder);
    // The mapped path must lie inside the download folder, so an address with ".." steps cannot
    // lead to a file elsewhere.
    if (local.empty() || !PathInsideFolder(m_strDownloadFolder, local) || !fs::is_regular_file(local, ec))
        return {};
    return fs::path(local).lexically_normal().string();
}

void CSiteLinkTreeDlg::Open()
{
    const std::string address = SelectedAddress();
    if (address.empty())
        return;
    const std::string upper = AsciiUpper(address);
    // The ending is looked for anywhere in the address, so "a.gif?x=1" counts as a picture too. A
    // picture never reaches the editor, even when the browser cannot be given its address.
    const bool picture = upper.find(".GIF") != std::string::npos || upper.find(".JPG") != std::string::npos;
    if (picture) {
        if (const std::string url = BrowsableAddress(address); !url.empty())
            m_host.OpenInBrowser(url);
        return;
    }
    std::string local = DownloadedCopyOf(address);
    std::error_code ec;
    // The local file is sought in order: the downloaded copy, then the address itself as an
    // absolute path, and only then a fetch by the host.
    if (local.empty() && !address.empty() && address.front() == '/' && fs::is_regular_file(address, ec))
        local = address;
    if (local.empty() && !m_host.FetchRemoteFile(address, local))
        return;
    m_host.OpenPage(local);
}

void CSiteLinkTreeDlg::RunBrowser()
{
    const std::string address = SelectedAddress();
    if (const std::string url = BrowsableAddress(address); !url.empty())
        m_host.OpenInBrowser(url);
}

void CSiteLinkTreeDlg::Directory()
{
    std::string folder;
    const std::string start =
        m_strDownloadFolder.empty() ? LocalDirValues().localDirectory : m_strDownloadFolder;
    if (!GetFolderPrompt().BrowseForFolder(kFolderChooserTitle, start, folder) || folder.empty())
        return;
    // The folder a crawl downloads into: Connect offers it.
    LocalDirValues().localDirectory = folder;
}

void CSiteLinkTreeDlg::SaveTree()
{
    std::string path;
    if (!m_pTree || !m_host.ChooseFile(true, kTreeFilter, "tre", path))
        return;
    // Only a name without an extension gets one: "site" becomes "site.tre", while "site.txt" is
    // kept.
    if (fs::path(path).extension().empty())
        path += ".tre";
    std::string message;
    if (!m_pTree->SaveFile(path, message))
        ShowError(message);
}

void CSiteLinkTreeDlg::LoadTree()
{
    std::string path;
    if (!m_pTree || !m_host.ChooseFile(false, kTreeFilter, "tre", path))
        return;
    std::string message;
    if (!m_pTree->LoadFile(path, message))
        ShowError(message);
}

void CSiteLinkTreeDlg::Password()
{
    CPasswordDlg dialog;
    // The dialog works on copies, so cancelling it keeps the old log-in. A new one is used from
    // the next Connect on.
    dialog.m_strPassword = m_strPassword;
    dialog.m_strUserId = m_strUserName;
    if (dialog.DoModal() != IDOK)
        return;
    m_strPassword = dialog.m_strPassword;
    m_strUserName = dialog.m_strUserId;
}

void CSiteLinkTreeDlg::Upload()
{
    CUploadWebSiteDlg dialog(m_host.UploadDirs(), m_host.LocalDirs(), m_host.Uploader());
    dialog.m_strLocalRoot = m_strDownloadFolder;
    dialog.DoModal();
}

void CSiteLinkTreeDlg::ExpandSelected()
{
    TreeItemHandle item = m_pTree ? m_pTree->Control().GetSelection() : nullptr;
    if (!item)
        return;
    ITreeControl& control = m_pTree->Control();
    if (control.IsExpanded(item))
        control.Collapse(item);
    else
        control.Expand(item);
}
