/*
 * Decides what the file dialogs do when the user selects, types or presses a button, while the
 * windows themselves are driven elsewhere. The picture dialog schedules a preview on each new
 * selection and draws it only if the selection is unchanged when the timer fires. Both address
 * dialogs classify the typed address, fetch it through the application and leave address, local
 * copy and flag in the application's dialog fields. The prompt adapter at the end converts
 * requests to application calls and copies the answers back.
 */
#include "shell/FileDialogs.h"

#include <algorithm>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/RecentLists.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace {

// Prefilled in the address field; OnLoadWebPage treats this text, left unchanged, as no address.
const char* const kAddressStart = "http://";

// Replaces only the first "%s" by plain text insertion, so percent signs in value have no effect.
// A pattern without "%s" comes back unchanged and value is not shown.
std::string FormatWithText(const std::string& pattern, const std::string& value)
{
    const size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// Fetches entry's address as the address buttons do; an existing local
// file counts as itself.
bool FetchForDialog(CRazoruApp& app, CRazoruApp::CacheEntry& entry, int classified)
{
    return app.FetchRemoteFile(entry, classified == 4, false, nullptr, true);
}

// The result travels through these three application fields, since the button handlers only return
// whether the dialog closes.
void StoreDialogResult(CRazoruApp& app, const std::string& address, const std::string& local, int flag)
{
    app.m_strDialogAddress = address;
    app.m_strDialogLocalCopy = local;
    app.m_nDialogFlag = flag;
}

} // namespace

std::string GetFileKindFilter(unsigned kind)
{
    // The kind doubles as the string table identifier of its filter; the literals are used only
    // when the table has no text.
    switch (kind) {
    case FILE_KIND_PICTURE:
        return LoadStringOr(kind, "All Image File|*.bmp;*.dib;*gif;*.jpg;*.tga;*.tif;*.pcx|JPEG Files|*.jpg|"
                                  "Gif Files|*.gif|Windows Bitmap|*.bmp|PCX Files|*.pcx|All Files (*.*)|*.*||");
    case FILE_KIND_PAGE:
        return LoadStringOr(kind, "All HTML File|*.htm;*.html|All Files (*.*)|*.*||");
    default:
        return LoadStringOr(kind, "All Files (*.*)|*.*||");
    }
}

std::string GetFileKindExtension(unsigned kind)
{
    if (kind == FILE_KIND_PICTURE)
        return "JPG";
    if (kind == FILE_KIND_PAGE)
        return "HTM";
    return {};
}

std::string AddDefaultExtension(const std::string& path, unsigned kind)
{
    const std::string extension = GetFileKindExtension(kind);
    // Only the part after the last slash is examined, so for a page "/v1.2/index" becomes
    // "/v1.2/index.htm" despite the dot in the folder. A path ending in a slash has no name and
    // stays as it is.
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (extension.empty() || name.empty() || name.find('.') != std::string::npos)
        return path;
    // Lower case: names are case-sensitive here and pages are ".htm".
    return path + "." + AsciiLower(extension);
}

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

CImgOpenDlg::CImgOpenDlg(CRazoruApp& app) : m_app(app) {}

void CImgOpenDlg::OnInitDialog()
{
    m_strUrl = kAddressStart;
    m_strUrlLocal.clear();
    m_bPreview = m_app.m_bPreviewOn != 0;
}

bool CImgOpenDlg::OnSelectionChange(const std::string& path)
{
    // Forgetting the fetched file makes PreviewPath fall back to the selected one.
    m_strPreviewFile.clear();
    // Paths are compared exactly: letter case matters in local names.
    m_bTimerOn = path != m_strLastPreviewed;
    m_strLastPreviewed = path;
    return m_bTimerOn;
}

bool CImgOpenDlg::OnPreviewTimer(const std::string& selected)
{
    // The timer counts once: the flag is cleared before the answer is given. If b.jpg was
    // scheduled after a.jpg, a tick that still reports a.jpg returns false, as does one arriving
    // after the preview box was switched off.
    const bool wasOn = m_bTimerOn;
    m_bTimerOn = false;
    return wasOn && selected == m_strLastPreviewed;
}

bool CImgOpenDlg::OnFolderChange(bool addressHasFocus)
{
    // With the last path forgotten, selecting that same path again schedules a new preview.
    m_strLastPreviewed.clear();
    m_strPreviewFile.clear();
    return addressHasFocus;
}

bool CImgOpenDlg::OnPreviewBox(bool on, const std::string& selected)
{
    m_bPreview = on;
    m_app.m_bPreviewOn = on;
    // Without this, OnSelectionChange would take the current file as already scheduled and start
    // no timer. An empty selection equals the cleared path and so starts none.
    m_strLastPreviewed.clear();
    if (on)
        return OnSelectionChange(selected);
    m_bTimerOn = false;
    return false;
}

bool CImgOpenDlg::Fetch(int classified)
{
    CRazoruApp::CacheEntry entry{m_strUrl, m_strUrlLocal, m_nUrlFlag};
    const bool ok = FetchForDialog(m_app, entry, classified);
    // Copied back whether or not the fetch worked, so callers read the outcome from the members,
    // and the failure message shows the address as the entry now holds it.
    m_strUrl = entry.remoteAddress;
    m_strUrlLocal = entry.localCopy;
    m_nUrlFlag = entry.flag;
    return ok;
}

void CImgOpenDlg::OnPreviewAddress(const std::string& address)
{
    m_strUrl = address;
    m_bPreview = true;
    m_bTimerOn = false;
    if (!m_strPreviewFile.empty() && !m_strUrl.empty() &&
        (m_strPreviewFile == m_strUrl || m_strPreviewFile == m_strUrlLocal))
        return;
    // Only class 1 is fetched for a preview, while OnUseWebImage fetches for every nonzero class.
    // With no local copy the address itself becomes the preview file.
    if (ClassifyAddress(m_strUrl) == 1) {
        Fetch(1);
        m_strPreviewFile = m_strUrlLocal.empty() ? m_strUrl : m_strUrlLocal;
    } else {
        m_strPreviewFile = m_strUrl;
    }
}

bool CImgOpenDlg::OnUseWebImage(const std::string& address, const ShowDialogHook& show)
{
    m_strUrl = address;
    // An empty address, or one that is itself the preview file, goes straight to the result
    // without a fetch.
    if (!m_strUrl.empty() && m_strUrl != m_strPreviewFile) {
        if (const int classified = ClassifyAddress(m_strUrl)) {
            // The hook may be empty. The window is hidden during the fetch and shown again only on
            // failure, because success closes the dialog.
            if (show)
                show(false);
            // Drops the copy of an earlier address, so it cannot be stored as the result for this
            // one.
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
    StoreDialogResult(m_app, m_strUrl, m_strUrlLocal, m_nUrlFlag);
    return true;
}

std::string CImgOpenDlg::PreviewPath(const std::string& selected) const
{
    return m_strPreviewFile.empty() ? selected : m_strPreviewFile;
}

std::string CImgOpenDlg::SizeText(int width, int height)
{
    // A picture 640 wide and 480 high reads "480 X 640".
    return std::to_string(height) + " X " + std::to_string(width);
}

// --- CRazoruFileDialog -------------------------------------------------------

CRazoruFileDialog::CRazoruFileDialog(CRazoruApp& app, unsigned kind) : m_strUrl(kAddressStart), m_nKind(kind), m_app(app) {}

std::vector<std::string> CRazoruFileDialog::OnInitDialog(int& selected)
{
    std::vector<std::string> entries =
        RecentComboEntries(m_app.Recent(CRazoruApp::RecentListId::Linked).entries, false);
    selected = -1;
    if (m_app.m_nLinkedSel > static_cast<int>(entries.size()))
        m_app.m_nLinkedSel = static_cast<int>(entries.size());
    if (m_app.m_nLinkedSel < 0)
        m_app.m_nLinkedSel = 0;
    if (!entries.empty()) {
        selected = std::min(m_app.m_nLinkedSel, static_cast<int>(entries.size()) - 1);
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
    // Returning false keeps the dialog open, here and for an address of class 0 below.
    if (m_strUrl.empty() || m_strUrl == kAddressStart)
        return false;
    // Link targets skip classifying, fetching and the recent list; the typed address is stored as
    // it stands.
    if (m_nKind != FILE_KIND_LINK) {
        const int classified = ClassifyAddress(m_strUrl);
        if (classified == 0)
            return false;
        if (show)
            show(false);
        CRazoruApp::CacheEntry entry{m_strUrl, {}, m_nUrlFlag};
        if (FetchForDialog(m_app, entry, classified)) {
            m_strUrl = entry.remoteAddress;
            m_strUrlLocal = entry.localCopy;
            m_nUrlFlag = entry.flag;
            // The returned index is kept, so the next OnInitDialog preselects from it.
            m_app.m_nLinkedSel = AddRecentEntry(m_strUrl, kRecentListSize,
                                                m_app.Recent(CRazoruApp::RecentListId::Linked).entries);
        } else {
            GetPromptService().MessageBox(LoadStringOr(IDS_CONNECTION_FAILED, "Connection failed!"),
                                          PromptButtons::OK, PromptIcon::Warning);
            // A failed fetch still reaches the store below and closes the dialog, unlike in the
            // picture dialog. The typed address is kept, and this flag is how the caller can tell.
            m_bConnectFailed = true;
        }
    }
    StoreDialogResult(m_app, m_strUrl, m_strUrlLocal, m_nUrlFlag);
    return true;
}

void CRazoruFileDialog::OnBrowse(const std::string& address, const std::string& selected)
{
    IProgramLauncher* launcher = m_app.GetProgramLauncher();
    const std::string& target = address.empty() ? selected : address;
    if (!launcher || target.empty())
        return;
    // A path starting with "/" is turned into a file URL; anything else is passed on as typed.
    launcher->OpenInBrowser(target.starts_with("/") ? MakeFileUrl(target) : target);
}

void CRazoruFileDialog::OnPreviewBox(bool on)
{
    m_app.m_bFilePreviewOn = on;
}

bool CRazoruFileDialog::IsPreviewOn() const
{
    return m_app.m_bFilePreviewOn != 0;
}

// More than a query: for kinds other than links, a page answer also empties m_rcPreview, so call
// it before using the rectangle.
CRazoruFileDialog::PreviewAs CRazoruFileDialog::HowToPreview(const std::string& selected)
{
    if (selected.empty())
        return PreviewAs::Nothing;
    if (m_nKind == FILE_KIND_LINK && IsWebImageFileName(selected))
        return PreviewAs::Picture;
    // Anything else is drawn as a page into the whole area (a file that is
    // no page leaves it empty).
    if (m_nKind != FILE_KIND_LINK)
        m_rcPreview = CRect();
    return PreviewAs::Page;
}

// --- CAppFileNamePrompt ------------------------------------------------------

bool CAppFileNamePrompt::PromptForFileName(const FileNameRequest& request, std::string& path)
{
    // Whatever path held is replaced by the proposed name, which the application call then takes
    // as its starting value and overwrites with the choice.
    path = request.proposedName;
    return m_app.PromptForFileName(path, request.title, request.extraFlags, request.filterId, request.openDialog,
                                   request.initialFolder);
}

bool CAppFileNamePrompt::PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result)
{
    // The incoming result seeds the dialog. When the prompt returns false, result is left exactly
    // as the caller passed it.
    CRazoruApp::CacheEntry entry{result.address, result.localCopy, result.flag};
    if (!m_app.PromptForFileOrUrl(entry, request.title, request.extraFlags, request.filterId,
                                  request.usePictureDialog, request.initialFolder))
        return false;
    result = FileOrUrlResult{entry.remoteAddress, entry.localCopy, entry.flag};
    return true;
}
