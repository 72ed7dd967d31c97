/*
 * Lets the user pick a local folder in a modal dialog and make new ones on the way. Browse settles
 * on a starting folder that exists, OnInitDialog selects it, and OnCommand follows the tree until
 * OK puts the selection into m_strChosenPath, which Browse hands to its caller. New Folder runs a
 * second dialog and joins its checked name to the selected folder. The folder chosen last is one
 * variable shared by every browser object: a browse without a start begins there, and a successful
 * one updates it.
 */
#include "site/FolderBrowseDlg.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"

namespace fs = std::filesystem;

namespace {

std::string g_strLastChosenFolder;

bool IsFolder(const std::string& path)
{
    // With an error_code the test doesn't throw for a path that can't be examined; such a path
    // counts as no folder.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string HomeFolder()
{
    // A HOME that is unset or not absolute is passed over for the root.
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? home : "/";
}

std::string WithoutEndSlash(std::string path)
{
    // The size test keeps the root "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// path's nearest folder that exists: itself, else its parents in turn,
// else the home folder. A relative path counts from the root.
std::string NearestFolder(const std::string& path)
{
    if (path.empty())
        return HomeFolder();
    fs::path at = fs::path(path[0] == '/' ? path : "/" + path).lexically_normal();
    // If only "/a" exists, "/a/b/c" goes to "/a/b" and then "/a". The root has no relative part,
    // which ends the loop.
    while (!IsFolder(at.string()) && at.has_relative_path())
        at = at.parent_path();
    const std::string folder = WithoutEndSlash(at.string());
    return IsFolder(folder) ? folder : HomeFolder();
}

// text with its first "%s" replaced by value.
std::string FillIn(std::string text, const std::string& value)
{
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace

void CCreateFolderDlg::OnInitDialog()
{
    UpdateData(false);
    m_controls.focus = IDC_NEW_FOLDER_NAME;
}

void CCreateFolderDlg::DoDataExchange(CDataExchange& dx)
{
    // The parent folder is only shown; nothing is read back from its control.
    if (!dx.m_bSaveAndValidate)
        dx.m_controls.text[IDC_CURRENT_FOLDER] = m_strCurrentFolder;
    dx.Text(IDC_NEW_FOLDER_NAME, m_strNewFolderName);
    // Must follow the Text line, as it checks the name just transferred.
    DDV_FolderName(dx, IDC_NEW_FOLDER_NAME, m_strNewFolderName, kMostNameCharacters);
}

const std::string& CFolderBrowseDlg::LastChosenFolder()
{
    return g_strLastChosenFolder;
}

void CFolderBrowseDlg::SetLastChosenFolder(const std::string& folder)
{
    g_strLastChosenFolder = folder;
}

int CFolderBrowseDlg::Browse(std::string& result, const std::string& title, const std::string& start)
{
    m_strTitle = title;
    m_strStart = NearestFolder(start.empty() ? g_strLastChosenFolder : start);
    // Clears the choice of an earlier run of the same object. On a result of 0, the caller's
    // result and the remembered folder stay untouched.
    m_strChosenPath.clear();
    if (DoModal() != IDOK || m_strChosenPath.empty())
        return 0;
    result = m_strChosenPath;
    g_strLastChosenFolder = m_strChosenPath;
    return 1;
}

void CFolderBrowseDlg::OnInitDialog()
{
    m_controls.text[IDC_TITLE] = m_strTitle;
    Select(m_strStart);
}

// Sets member, tree and status text together; OnCommand compares the first two to notice a new
// selection.
void CFolderBrowseDlg::Select(const std::string& path)
{
    m_strCurrentSelection = path;
    m_controls.text[IDC_TREE] = path;
    m_controls.text[IDC_STATUS] = path;
}

int CFolderBrowseDlg::OnCommand(int id)
{
    // The tree's value is its selection (a tree without one keeps the last).
    if (const std::string path = m_controls.text[IDC_TREE]; !path.empty() && path != m_strCurrentSelection)
        Select(path);
    switch (id) {
    case IDC_TREE:
        return 0;
    case IDC_NEW_FOLDER:
        return OnNewFolder();
    case IDOK:
        if (m_strCurrentSelection.empty())
            return 0;
        // A folder removed while it was shown: the user picks another.
        if (!IsFolder(m_strCurrentSelection)) {
            GetPromptService().MessageBox(FillIn(LoadString(IDS_FOLDER_VANISHED), m_strCurrentSelection),
                                          PromptButtons::OK, PromptIcon::Error);
            return 0;
        }
        m_strChosenPath = m_strCurrentSelection;
        return IDOK;
    default:
        return CDialogCore::OnCommand(id);
    }
}

int CFolderBrowseDlg::OnNewFolder()
{
    const std::string current = m_strCurrentSelection;
    if (current.empty())
        return 0;
    if (!IsFolder(current)) {
        GetPromptService().MessageBox(FillIn(LoadString(IDS_FOLDER_VANISHED), current), PromptButtons::OK,
                                      PromptIcon::Error);
        return IDCANCEL;
    }
    CCreateFolderDlg create;
    create.m_strCurrentFolder = current;
    if (create.DoModal() != IDOK)
        return 0;
    // The root already ends in '/': "/" gives "/new", while "/home/me" gives "/home/me/new".
    const std::string path = current + (current.back() == '/' ? "" : "/") + create.m_strNewFolderName;
    std::error_code ec;
    // A folder already there under that name is simply selected. create_directory can return false
    // without setting ec, and then the text of EEXIST serves as the reason.
    if (!IsFolder(path) && !fs::create_directory(path, ec)) {
        const std::string reason = ec ? ec.message() : std::strerror(EEXIST);
        GetPromptService().MessageBox(FillIn(LoadString(IDS_FOLDER_NOT_CREATED), path) + ": " + reason,
                                      PromptButtons::OK, PromptIcon::Error);
        return IDCANCEL;
    }
    // The tree lists the new folder: the window reads the parent afresh
    // when the path it is to select is not among what it shows.
    Select(WithoutEndSlash(fs::path(path).lexically_normal().string()));
    return 0;
}
