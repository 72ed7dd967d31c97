/*
 * Holds the logic behind two file dialogs, one for pictures and one for pages and links, without
 * touching their windows. Each takes a typed address, fetches it through the host when needed and
 * hands address, local copy and flag back with StoreDialogResult. The host also keeps the preview
 * switches and the recent addresses. In the picture dialog, m_strPreviewFile overrides the file
 * selected in the list while it is set, and m_strLastPreviewed with m_bTimerOn delays previews of
 * list selections.
 */
#include "commands/FileDialogs.h"

#include <algorithm>

#include "platform/OutsidePrograms.h"
#include "platform/ProgramLauncher.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

namespace {

const char* const kAddressStart = "http://";

// Replaces only the first "%s" by plain text insertion, so percent signs inside value are
// harmless; a pattern without "%s" comes back unchanged.
std::string FormatWithText(const std::string& pattern, const std::string& value)
{
    const size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// Fetches entry's address as the address buttons do; an existing local
// file counts as itself.
bool FetchForDialog(IFileDialogHost& host, FileOrUrlResult& entry, int classified)
{
    return host.FetchForDialog(entry, classified == 4);
}

} // namespace

// Asks only when the path contains '#', which starts the fragment part in a URL; other paths pass
// without a question.
bool ConfirmUrlSafeName(const std::string& path)
{
    if (path.find('#') == std::string::npos)
        return true;
    const std::string text = FormatWithText(
        LoadStringOr(IDS_URL_UNSAFE_NAME, "[%s] contains characters that browsers may not recognize. Do you want to continue?"),
        path);
    return GetPromptService().MessageBox(text, PromptButtons::YesNo, PromptIcon::Question) == IDYES;
}

// --- CImgOpenDlg -------------------------------------------------------------

CImgOpenDlg::CImgOpenDlg(IFileDialogHost& host) : m_host(host) {}

void CImgOpenDlg::OnInitDialog()
{
    m_strUrl = kAddressStart;
    m_strUrlLocal.clear();
    m_bPreview = m_host.IsPicturePreviewOn();
}

// True means a preview of path is now due after the timer. Clearing m_strPreviewFile makes
// PreviewPath return the list's selection again instead of an earlier address.
bool CImgOpenDlg::OnSelectionChange(const std::string& path)
{
    m_strPreviewFile.clear();
    // Paths are compared exactly: letter case matters in local names.
    m_bTimerOn = path != m_strLastPreviewed;
    m_strLastPreviewed = path;
    return m_bTimerOn;
}

bool CImgOpenDlg::OnPreviewTimer(const std::string& selected)
{
    const bool wasOn = m_bTimerOn;
    m_bTimerOn = false;
    return wasOn && selected == m_strLastPreviewed;
}

bool CImgOpenDlg::OnFolderChange(bool addressHasFocus)
{
    // Forgetting the last path makes the next selection count as new, even if it is the same file.
    m_strLastPreviewed.clear();
    m_strPreviewFile.clear();
    return addressHasFocus;
}

bool CImgOpenDlg::OnPreviewBox(bool on, const std::string& selected)
{
    m_bPreview = on;
    m_host.SetPicturePreviewOn(on);
    // Without this, switching the preview on for an unchanged selection would start no timer. With
    // nothing selected both paths are empty and the result is still false.
    m_strLastPreviewed.clear();
    if (on)
        return OnSelectionChange(selected);
    m_bTimerOn = false;
    return false;
}

// Copies the entry back even when the fetch fails, so the host may change the address, and the
// failure message shows the address as the host left it.
bool CImgOpenDlg::Fetch(int classified)
{
    FileOrUrlResult entry{m_strUrl, m_strUrlLocal, m_nUrlFlag};
    const bool ok = FetchForDialog(m_host, entry, classified);
    m_strUrl = entry.address;
    m_strUrlLocal = entry.localCopy;
    m_nUrlFlag = entry.flag;
    return ok;
}

void CImgOpenDlg::OnPreviewAddress(const std::string& address)
{
    m_strUrl = address;
    m_bPreview = true;
    // Cancels a pending list preview, which would otherwise come after the address the user asked
    // for.
    m_bTimerOn = false;
    if (!m_strPreviewFile.empty() && !m_strUrl.empty() &&
        (m_strPreviewFile == m_strUrl || m_strPreviewFile == m_strUrlLocal))
        return;
    if (ClassifyAddress(m_strUrl) == 1) {
        Fetch(1);
        m_strPreviewFile = m_strUrlLocal.empty() ? m_strUrl : m_strUrlLocal;
    } else {
        m_strPreviewFile = m_strUrl;
    }
}

// True means a result was stored. The dialog is hidden during a fetch and shown again only on
// failure, when nothing is stored. An empty address, or one equal to m_strPreviewFile, is stored
// without fetching.
bool CImgOpenDlg::OnUseWebImage(const std::string& address, const ShowDialogHook& show)
{
    m_strUrl = address;
    if (!m_strUrl.empty() && m_strUrl != m_strPreviewFile) {
        if (const int classified = ClassifyAddress(m_strUrl)) {
            if (show)
                show(false);
            // Drops the copy of an earlier address so that it can't be stored with this one.
            m_strUrlLocal.clear();
            if (!Fetch(classified)) {
                GetPromptService().MessageBox(
                    FormatWithText(LoadStringOr(IDS_DOWNLOAD_FAILED, "Failed to download %s"), m_strUrl),
                    PromptButtons::OK, PromptIcon::Warning);
                if (show)
                    show(true);
                return false;
            }
            m_strPreviewFile = m_strUrlLocal.empty() ? m_strUrl : m_strUrlLocal;
        } else {
            m_strPreviewFile = m_strUrl;
        }
    }
    m_host.StoreDialogResult(FileOrUrlResult{m_strUrl, m_strUrlLocal, m_nUrlFlag});
    return true;
}

std::string CImgOpenDlg::PreviewPath(const std::string& selected) const
{
    return m_strPreviewFile.empty() ? selected : m_strPreviewFile;
}

std::string CImgOpenDlg::SizeText(int width, int height)
{
    return std::to_string(height) + " X " + std::to_string(width);
}

// --- CRazoruFileDialog -------------------------------------------------------

CRazoruFileDialog::CRazoruFileDialog(IFileDialogHost& host, unsigned kind)
    : m_strUrl(kAddressStart), m_nKind(kind), m_host(host)
{
}

// Limits the remembered index to 0 up to the list's size, then picks an existing entry: with 3
// entries and a stored 7, the host keeps 3 and selected is 2. An empty list gives -1 and leaves
// the starting address in place.
std::vector<std::string> CRazoruFileDialog::OnInitDialog(int& selected)
{
    std::vector<std::string> entries = RecentComboEntries(m_host.LinkedAddresses(), false);
    selected = -1;
    int linked = m_host.GetLinkedSelection();
    if (linked > static_cast<int>(entries.size()))
        linked = static_cast<int>(entries.size());
    if (linked < 0)
        linked = 0;
    m_host.SetLinkedSelection(linked);
    if (!entries.empty()) {
        selected = std::min(linked, static_cast<int>(entries.size()) - 1);
        m_strUrl = entries[static_cast<size_t>(selected)];
    }
    return entries;
}

std::string CRazoruFileDialog::AddressButtonLabel() const
{
    return m_nKind == FILE_KIND_LINK ? "&Use this URL" : "&Load web page";
}

bool CRazoruFileDialog::OnLoadWebPage(const std::string& address, const ShowDialogHook& show)
{
    m_strUrl = address;
    if (m_strUrl.empty() || m_strUrl == kAddressStart)
        return false;
    if (m_nKind != FILE_KIND_LINK) {
        const int classified = ClassifyAddress(m_strUrl);
        if (classified == 0)
            return false;
        if (show)
            show(false);
        FileOrUrlResult entry{m_strUrl, {}, m_nUrlFlag};
        if (FetchForDialog(m_host, entry, classified)) {
            m_strUrl = entry.address;
            m_strUrlLocal = entry.localCopy;
            m_nUrlFlag = entry.flag;
            // Only an address that was fetched joins the recent list, and its index becomes the
            // selection OnInitDialog starts from next time.
            m_host.SetLinkedSelection(AddRecentEntry(m_strUrl, kRecentListSize, m_host.LinkedAddresses()));
        } else {
            GetPromptService().MessageBox(LoadStringOr(IDS_CONNECTION_FAILED, "Connection failed!"),
                                          PromptButtons::OK, PromptIcon::Warning);
            m_bConnectFailed = true;
        }
    }
    m_host.StoreDialogResult(FileOrUrlResult{m_strUrl, m_strUrlLocal, m_nUrlFlag});
    return true;
}

void CRazoruFileDialog::OnBrowse(const std::string& address, const std::string& selected)
{
    IProgramLauncher* launcher = m_host.GetProgramLauncher();
    // A typed address takes precedence over the file selected in the list.
    std::string target = address.empty() ? selected : address;
    if (!launcher || target.empty())
        return;
    // An address typed without its scheme is a web address, as the fetch
    // reads it; only web, FTP and file addresses and existing files go on.
    if (!target.starts_with("/") && target.find(':') == std::string::npos && IsWebAddress(target))
        target = "http://" + target;
    OpenLinkInBrowser(launcher, target, "");
}

void CRazoruFileDialog::OnPreviewBox(bool on)
{
    m_host.SetFilePreviewOn(on);
}

bool CRazoruFileDialog::IsPreviewOn() const
{
    return m_host.IsFilePreviewOn();
}

CRazoruFileDialog::PreviewAs CRazoruFileDialog::HowToPreview(const std::string& selected)
{
    if (selected.empty())
        return PreviewAs::Nothing;
    // Pictures are told by file name and only for links; for other kinds an image name is
    // previewed as a page too.
    if (m_nKind == FILE_KIND_LINK && IsWebImageFileName(selected))
        return PreviewAs::Picture;
    // Anything else is drawn as a page into the whole area (a file that is
    // no page leaves it empty).
    if (m_nKind != FILE_KIND_LINK)
        m_rcPreview = CRect();
    return PreviewAs::Page;
}
