// The application's file dialogs: which dialog a request gets, what it
// starts with, and the folders and filters remembered per kind of file.
#include "model/RazoruDoc.h"
#include "shell/FileDialogs.h"
#include "shell/RazoruApp.h"

namespace {

const char* const kPictureTitle = "Open Pictures";

// Keeps the application's dialog result members as they were around one
// dialog, which starts with them empty.
class CDialogResultScope {
public:
    explicit CDialogResultScope(CRazoruApp& app)
        : m_app(app), m_address(app.m_strDialogAddress), m_local(app.m_strDialogLocalCopy), m_flag(app.m_nDialogFlag)
    {
        app.m_strDialogAddress.clear();
        app.m_strDialogLocalCopy.clear();
        app.m_nDialogFlag = 0;
    }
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
void SplitStartingName(FileDialogSpec& spec, const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        spec.fileName = path;
        return;
    }
    if (spec.folder.empty())
        spec.folder = path.substr(0, slash + 1);
    spec.fileName = path.substr(slash + 1);
}

// Runs the window until its choice is accepted: a name with '#' answered
// No shows the dialog again with the name still typed.
template <typename Run>
FileDialogResult RunUntilAccepted(FileDialogSpec& spec, Run run)
{
    for (;;) {
        FileDialogResult result = run(spec);
        if (!result.ok || ConfirmUrlSafeName(result.path))
            return result;
        spec.folder.clear();
        SplitStartingName(spec, result.path);
        spec.filterIndex = result.filterIndex;
    }
}

} // namespace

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

namespace {

// The picture dialog's starting state for kind 132.
FileDialogSpec PictureDialogSpec(CRazoruApp& app, const std::string& initialDir)
{
    FileDialogSpec spec;
    spec.style = FileDialogStyle::Picture;
    spec.kind = FILE_KIND_PICTURE;
    spec.open = true;
    spec.defaultExtension = "jpg";
    spec.flags = kOfnFileMustExist | kOfnHideReadOnly | kOfnEnableTemplate;
    spec.filter = GetFileKindFilter(FILE_KIND_PICTURE);
    spec.filterIndex = app.GetLastFilterIndex(FILE_KIND_PICTURE);
    const std::string* folder = app.GetLastFolder(FILE_KIND_PICTURE);
    spec.folder = !initialDir.empty() ? initialDir : folder ? *folder : std::string();
    return spec;
}

} // namespace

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
        FileDialogSpec spec = PictureDialogSpec(*this, initialDir);
        spec.title = kPictureTitle;
        CImgOpenDlg dialog(*this);
        dialog.OnInitDialog();
        chosen = m_pFileDialogWindows->RunPicture(spec, dialog);
    } else {
        FileDialogSpec spec;
        spec.style = FileDialogStyle::FileOrUrl;
        spec.kind = kind;
        spec.open = true;
        spec.title = title;
        spec.defaultExtension = GetFileKindExtension(kind);
        spec.flags = kOfnExplorer | kOfnEnableTemplate | extraFlags;
        spec.filter = GetFileKindFilter(kind);
        spec.filterIndex = GetLastFilterIndex(kind);
        const std::string* folder = GetLastFolder(kind);
        spec.folder = !initialDir.empty() ? initialDir : folder ? *folder : std::string();
        CRazoruFileDialog dialog(*this, kind);
        chosen = RunUntilAccepted(spec, [&](const FileDialogSpec& s) { return m_pFileDialogWindows->RunFileOrUrl(s, dialog); });
        connectFailed = dialog.m_bConnectFailed;
    }
    if (chosen.ok) {
        SetLastFilterIndex(kind, chosen.filterIndex);
        SetLastFolder(kind, chosen.path);
        result = CacheEntry{chosen.path, {}, 0};
        return true;
    }
    if (!m_strDialogAddress.empty()) {
        result = CacheEntry{m_strDialogAddress, m_strDialogLocalCopy, m_nDialogFlag};
        return picture || !connectFailed;
    }
    return false;
}

bool CRazoruApp::PromptForFileName(std::string& path, const std::string& title, long extraFlags, unsigned kind,
                                   bool openDialog, const std::string& initialDir)
{
    if (!m_pFileDialogWindows)
        return false;
    if (openDialog && kind == FILE_KIND_PICTURE) {
        CDialogResultScope scope(*this);
        FileDialogSpec spec = PictureDialogSpec(*this, initialDir);
        spec.title = title;
        CImgOpenDlg dialog(*this);
        dialog.OnInitDialog();
        const FileDialogResult chosen = m_pFileDialogWindows->RunPicture(spec, dialog);
        if (!chosen.ok)
            return false;
        path = chosen.path;
        SetLastFilterIndex(kind, chosen.filterIndex);
        SetLastFolder(kind, chosen.path);
        return true;
    }
    FileDialogSpec spec;
    spec.style = FileDialogStyle::Plain;
    spec.kind = kind;
    spec.open = openDialog;
    spec.title = title;
    spec.flags = kOfnHideReadOnly | kOfnOverwritePrompt | extraFlags;
    spec.defaultExtension = GetFileKindExtension(kind);
    spec.filter = GetFileKindFilter(kind);
    spec.folder = initialDir;
    SplitStartingName(spec, path);
    const FileDialogResult chosen =
        RunUntilAccepted(spec, [&](const FileDialogSpec& s) { return m_pFileDialogWindows->RunPlain(s); });
    if (!chosen.ok)
        return false;
    path = openDialog ? chosen.path : AddDefaultExtension(chosen.path, kind);
    return true;
}
