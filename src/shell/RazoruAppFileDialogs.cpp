// The application's file dialogs: which dialog a request gets, what it
// starts with, and the folders and filters remembered per kind of file.
#include "model/RazoruDoc.h"
#include "shell/AppFileDialogs.h"
#include "shell/RazoruApp.h"

namespace {

// Runs the file dialogs through m_pFileDialogWindows and turns their outcome into a path or a
// cache entry. A setup is filled from the kind's remembered folder and filter, the window runs,
// and an accepted choice updates what is remembered, except in the plain dialog. A choice can also
// come back through the members m_strDialogAddress, m_strDialogLocalCopy and m_nDialogFlag, which
// StoreDialogResult sets. These are shared by all dialogs of the application, so each use is
// wrapped in a CDialogResultScope.
const char* const kPictureTitle = "Open Pictures";

// Keeps the application's dialog result members as they were around one
// dialog, which starts with them empty.
class CDialogResultScope {
public:
    // The initializers take the old values before the body clears the members. The application
    // must outlive the scope.
    explicit CDialogResultScope(CRazoruApp& app)
        : m_app(app), m_address(app.m_strDialogAddress), m_local(app.m_strDialogLocalCopy), m_flag(app.m_nDialogFlag)
    {
        app.m_strDialogAddress.clear();
        app.m_strDialogLocalCopy.clear();
        app.m_nDialogFlag = 0;
    }
    // Runs on every way out, so a dialog opened from within another leaves the outer one's result
    // intact. Whatever the dialog stored must be copied out before this point.
    ~CDialogResultScope()
    {
        m_app.m_strDialogAddress = m_address;
        m_app.m_strDialogLocalCopy = m_local;
        m_app.m_nDialogFlag = m_flag;
    }
    CDialogResultScope(const CDialogResultScope&) = delete;
    CDialogResultScope& operator=(const CDialogResultScope&) = delete;

private:
    CRazoruApp& m_app;
    std::string m_address;
    std::string m_local;
    int m_flag;
};

// A starting name given as a path shows its folder (unless a folder is
// given) and its file name.
void SplitStartingName(FileDialogSetup& setup, const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        setup.fileName = path;
        return;
    }
    // The slash stays with the folder: "/site/a.htm" gives "/site/" and "a.htm".
    if (setup.folder.empty())
        setup.folder = path.substr(0, slash + 1);
    setup.fileName = path.substr(slash + 1);
}

// Runs the window until its choice is accepted: a name with '#' answered
// No shows the dialog again with the name still typed.
template <typename Run>
FileDialogResult RunUntilAccepted(FileDialogSetup& setup, Run run)
{
    for (;;) {
        // A cancelled dialog returns at once, without the question about the name.
        FileDialogResult result = run(setup);
        if (!result.ok || ConfirmUrlSafeName(result.path))
            return result;
        // SplitStartingName keeps a folder that is already set, so it is cleared to let the folder
        // just chosen win: "/w/a#1.htm" reopens in "/w/" with "a#1.htm" typed.
        setup.folder.clear();
        SplitStartingName(setup, result.path);
        setup.filterIndex = result.filterIndex;
    }
}

} // namespace

// Gives a pointer to the member itself, so that SetLastFolder can write through it, and null for a
// kind that has no memory. Asking can also change the member: a page folder offered here is stored
// and counts as remembered from then on.
std::string* CRazoruApp::GetLastFolder(unsigned kind)
{
    std::string* folder = nullptr;
    switch (kind) {
    case FILE_KIND_PICTURE: folder = &m_szImagePath; break;
    case FILE_KIND_PAGE: folder = &m_szHtmlPath; break;
    case FILE_KIND_CLASS: folder = &m_szClassPath; break;
    case FILE_KIND_LINK: folder = &m_szLinkPath; break;
    default: return nullptr;
    }
    // While nothing is remembered the active page's folder is offered (an
    // address is no folder to show).
    if (folder->empty() && m_pActiveDoc && m_pActiveDoc->GetInputView() &&
        m_pActiveDoc->m_strBaseLocation.starts_with("/"))
        *folder = m_pActiveDoc->m_strBaseLocation;
    return folder;
}

void CRazoruApp::SetLastFolder(unsigned kind, const std::string& path)
{
    std::string* folder = GetLastFolder(kind);
    // Only the part up to the last slash is kept, "/site/img/a.gif" giving "/site/img/". A bare
    // name leaves the remembered folder alone.
    const size_t slash = path.rfind('/');
    if (folder && slash != std::string::npos)
        *folder = path.substr(0, slash + 1);
}

int CRazoruApp::GetLastFilterIndex(unsigned kind) const
{
    int index = 0;
    switch (kind) {
    case FILE_KIND_PICTURE: index = m_nImageIndex; break;
    case FILE_KIND_PAGE: index = m_nHtmlIndex; break;
    case FILE_KIND_CLASS: index = m_nClassIndex; break;
    case FILE_KIND_LINK: index = m_nLinkIndex; break;
    default: break;
    }
    // A negative stored index is given out as 0, as is an unknown kind.
    return index < 0 ? 0 : index;
}

void CRazoruApp::SetLastFilterIndex(unsigned kind, int index)
{
    switch (kind) {
    case FILE_KIND_PICTURE: m_nImageIndex = index; break;
    case FILE_KIND_PAGE: m_nHtmlIndex = index; break;
    case FILE_KIND_CLASS: m_nClassIndex = index; break;
    case FILE_KIND_LINK: m_nLinkIndex = index; break;
    default: break;
    }
}

// Wraps FetchRemoteFile for a dialog: a single fetch, not a batch, that uses the cache. The entry
// is written back even on failure, and on success its address may have become the decoded local
// name.
bool CRazoruApp::FetchForDialog(FileOrUrlResult& entry, bool checkLocalFirst)
{
    CacheEntry fetched{entry.address, entry.localCopy, entry.flag};
    const bool ok = FetchRemoteFile(fetched, checkLocalFirst, false, nullptr, true);
    entry = FileOrUrlResult{fetched.remoteAddress, fetched.localCopy, fetched.flag};
    return ok;
}

void CRazoruApp::StoreDialogResult(const FileOrUrlResult& chosen)
{
    m_strDialogAddress = chosen.address;
    m_strDialogLocalCopy = chosen.localCopy;
    m_nDialogFlag = chosen.flag;
}

namespace {

// The picture dialog's starting state for kind 132.
FileDialogSetup PictureDialogSpec(CRazoruApp& app, const std::string& initialDir)
{
    FileDialogSetup setup;
    setup.style = FileDialogStyle::Picture;
    setup.kind = FILE_KIND_PICTURE;
    setup.open = true;
    setup.defaultExtension = "jpg";
    setup.flags = kOfnFileMustExist | kOfnHideReadOnly | kOfnEnableTemplate;
    setup.filter = GetFileKindFilter(FILE_KIND_PICTURE);
    setup.filterIndex = app.GetLastFilterIndex(FILE_KIND_PICTURE);
    const std::string* folder = app.GetLastFolder(FILE_KIND_PICTURE);
    // A folder given by the caller comes before the remembered one; with neither the folder stays
    // empty.
    setup.folder = !initialDir.empty() ? initialDir : folder ? *folder : std::string();
    return setup;
}

} // namespace

// There are two ways to a result: the window returns a path, or it ends without one while an
// address was stored during the dialog. When there is neither, result is left untouched.
bool CRazoruApp::PromptForFileOrUrl(CacheEntry& result, const std::string& title, long extraFlags, unsigned kind,
                                    bool usePictureDialog, const std::string& initialDir)
{
    if (!m_pFileDialogWindows)
        return false;
    const bool picture = usePictureDialog && kind == FILE_KIND_PICTURE;
    CDialogResultScope scope(*this);
    FileDialogResult chosen;
    bool connectFailed = false;
    if (picture) {
        FileDialogSetup setup = PictureDialogSpec(*this, initialDir);
        // The picture dialog has a fixed title; the title argument serves the other branch only.
        setup.title = kPictureTitle;
        CImgOpenDlg dialog(*this);
        dialog.OnInitDialog();
        chosen = m_pFileDialogWindows->RunPicture(setup, dialog);
    } else {
        FileDialogSetup setup;
        setup.style = FileDialogStyle::FileOrUrl;
        setup.kind = kind;
        setup.open = true;
        setup.title = title;
        setup.defaultExtension = GetFileKindExtension(kind);
        setup.flags = kOfnExplorer | kOfnEnableTemplate | extraFlags;
        setup.filter = GetFileKindFilter(kind);
        setup.filterIndex = GetLastFilterIndex(kind);
        const std::string* folder = GetLastFolder(kind);
        setup.folder = !initialDir.empty() ? initialDir : folder ? *folder : std::string();
        CRazoruFileDialog dialog(*this, kind);
        chosen = RunUntilAccepted(setup, [&](const FileDialogSetup& s) { return m_pFileDialogWindows->RunFileOrUrl(s, dialog); });
        // Taken out here because the dialog object ends with this block, while the flag is needed
        // after it.
        connectFailed = dialog.m_bConnectFailed;
    }
    if (chosen.ok) {
        SetLastFilterIndex(kind, chosen.filterIndex);
        SetLastFolder(kind, chosen.path);
        // A chosen path is put in the address field with no local copy; FetchRemoteFile can
        // recognise it as a local file.
        result = CacheEntry{chosen.path, {}, 0};
        return true;
    }
    if (!m_strDialogAddress.empty()) {
        result = CacheEntry{m_strDialogAddress, m_strDialogLocalCopy, m_nDialogFlag};
        // After a failed connection result is filled but the answer is false, so the caller can
        // still see the address. The picture dialog has no such flag and always accepts a stored
        // address.
        return picture || !connectFailed;
    }
    return false;
}

// path is the starting name of the plain dialog and receives the choice; it changes only on
// success. The picture dialog does not take it as a starting name.
bool CRazoruApp::PromptForFileName(std::string& path, const std::string& title, long extraFlags, unsigned kind,
                                   bool openDialog, const std::string& initialDir)
{
    if (!m_pFileDialogWindows)
        return false;
    if (openDialog && kind == FILE_KIND_PICTURE) {
        // Only the path the window returns is used here; the scope throws away anything the dialog
        // stored in the members.
        CDialogResultScope scope(*this);
        FileDialogSetup setup = PictureDialogSpec(*this, initialDir);
        setup.title = title;
        CImgOpenDlg dialog(*this);
        dialog.OnInitDialog();
        const FileDialogResult chosen = m_pFileDialogWindows->RunPicture(setup, dialog);
        if (!chosen.ok)
            return false;
        path = chosen.path;
        SetLastFilterIndex(kind, chosen.filterIndex);
        SetLastFolder(kind, chosen.path);
        return true;
    }
    FileDialogSetup setup;
    setup.style = FileDialogStyle::Plain;
    setup.kind = kind;
    setup.open = openDialog;
    setup.title = title;
    setup.flags = kOfnHideReadOnly | kOfnOverwritePrompt | extraFlags;
    setup.defaultExtension = GetFileKindExtension(kind);
    setup.filter = GetFileKindFilter(kind);
    // Set before SplitStartingName, which takes the folder from path only if this one is empty.
    setup.folder = initialDir;
    SplitStartingName(setup, path);
    const FileDialogResult chosen =
        RunUntilAccepted(setup, [&](const FileDialogSetup& s) { return m_pFileDialogWindows->RunPlain(s); });
    if (!chosen.ok)
        return false;
    // Only a name to save under is completed with the kind's extension; a name to open is returned
    // exactly as chosen.
    path = openDialog ? chosen.path : AddDefaultExtension(chosen.path, kind);
    return true;
}
