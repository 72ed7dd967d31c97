// Saving a page to a file: the saver's half that works out what to write
// from the view and the document, relinks the page and copies its embedded
// files, then has the page's text written (html/SaveDoc.cpp) and writes it
// safely.
#include "html/SaveDoc.h"

#include <cerrno>

#include "document/ComponentFiles.h"
#include "document/EmbeddedFiles.h"
#include "document/SavedLinks.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/FileSave.h"
#include "util/FileHelpers.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The per-save answers of the overwrite and duplicate-files questions live
// in the application; each save starts and ends with none. (The files the
// overwrite question handled stay handled for the run.)
void ResetSaveState()
{
    if (!AppHoldings())
        return;
    AppHoldings()->m_bOverwriteAll = 0;
    AppHoldings()->m_nDuplicateFiles = 0;
}

// Lists the files of the edited pictures that go along with the page saved
// to path.
void CollectEditedPictureFiles(CEmbeddedFiles& files, CRazoruDoc* doc, const std::string& path,
                               std::vector<CElement*> edited)
{
    files.SetSaveContext(doc, path, std::move(edited));
    files.SetModifiedImagesMode(true);
    files.CollectEmbeddedFiles();
}

} // namespace

std::function<int(CEmbeddedFiles& files)> CSaveDoc::s_EmbeddedFilesDialog;

int CSaveDoc::Save(CLayoutContext* view, const std::string& target, bool copy)
{
    // A target relative to the current folder is made absolute first: links
    // are written relative to the real folder the page goes to.
    const std::string path = IsLocalPath(target) ? AbsoluteLocalPath(target) : target;
    m_lastError.clear();
    if (!m_pDocument && view)
        m_pDocument = view->GetDocument();
    if (!m_pDocument || path.empty()) {
        m_lastError = std::make_error_code(std::errc::invalid_argument);
        return 0;
    }
    if (!view)
        view = m_pDocument->GetInputView();
    // A target that cannot be written is refused before anything (linked
    // files among it) changes on disk.
    if (IsLocalPath(path) && (m_lastError = CheckSaveTarget(path)))
        return 0;

    ResetSaveState();
    CTemporaryLinks changes; // a copy save's link changes go when it ends
    PrepareLinks(view, path, copy, changes);
    if (!copy) {
        CopyProgramFiles(view, path);
        WriteEditedSheets(view);
    }
    CopyComponentFiles(view, path, copy, changes);
    if (!copy)
        changes.Keep();
    PageWriteSpec spec;
    spec.view = view;
    spec.root = view ? view->GetDisplayedRoot() : nullptr;
    spec.targetPath = path;
    spec.copy = copy;
    std::string text;
    int result = 0;
    if (!GeneratePage(spec, text))
        m_lastError = std::make_error_code(std::errc::not_enough_memory);
    else if (!(m_lastError = SaveFileInPlace(path, text)))
        result = 1;
    ResetSaveState();
    return result;
}

std::string CSaveDoc::FailureText(const std::error_code& error)
{
    switch (ClassifySaveFailure(error)) {
    case SaveFailureKind::WriteProtected:
        return LoadStringOr(IDS_WRITE_PROTECTED, "File is not saved - write protected");
    case SaveFailureKind::NoSpace:
        return LoadStringOr(IDS_NO_SPACE, "File is not saved - no space left on the disk");
    case SaveFailureKind::FolderMissing:
        return LoadStringOr(IDS_FOLDER_MISSING, "File is not saved - the folder does not exist");
    case SaveFailureKind::IsFolder:
        return LoadStringOr(IDS_TARGET_IS_FOLDER, "File is not saved - it is a folder");
    case SaveFailureKind::Other:
        break;
    }
    return LoadStringOr(IDS_FILE_IN_USE, "File is not saved - file used by other program");
}

CTreeNode* CSaveDoc::PageRoot(CLayoutContext* view) const
{
    if (view && view->GetDisplayedRoot())
        return view->GetDisplayedRoot();
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    return tree ? tree->GetRoot() : nullptr;
}

int CSaveDoc::ConfirmLinkedFiles(CLayoutContext* view, const std::string& target)
{
    std::vector<CElement*> list;
    if (CTreeNode* root = PageRoot(view))
        m_pDocument->GetPageTree()->CollectFileReferences(list, root);
    if (list.empty() || !s_EmbeddedFilesDialog)
        return IDCANCEL;
    CEmbeddedFiles files;
    files.SetSaveContext(m_pDocument, target, std::move(list));
    files.CollectEmbeddedFiles();
    if (files.GetEntries().empty())
        return IDCANCEL;
    return s_EmbeddedFilesDialog(files);
}

void CSaveDoc::PrepareLinks(CLayoutContext* view, const std::string& path, bool copy, CTemporaryLinks& changes)
{
    CTreeNode* root = PageRoot(view);
    if (!root)
        return;
    // Links the page holds relative to its folder keep naming the same
    // files wherever the page goes; the writers write them relative to
    // the target. A frame's page has a folder of its own: the one it was
    // read from or last saved to, none while it has never had a file.
    std::string base = m_pDocument->m_strBaseLocation;
    if (view && m_pDocument->FindFrameOfView(ViewOfContext(view))) {
        const CElement* html = root->GetElement();
        base = html ? StripQuotes(html->GetPageBasePath()) : std::string();
    } else if (base.empty()) {
        std::string local;
        m_pDocument->GetPagePath(local, true);
        if (!local.empty())
            base = CRazoruDoc::BaseLocationOf(local);
    }
    const size_t slash = path.rfind('/');
    const std::string targetFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (!base.empty() && base != targetFolder)
        RebaseRelativeLinks(root, base, targetFolder, changes);

    std::vector<CElement*> edited;
    m_pDocument->GetPageTree()->CollectEditedImageElements(edited, root);
    if (copy) {
        // Changed pictures go beside the copy, without a question.
        if (edited.empty())
            return;
        CEmbeddedFiles files;
        CollectEditedPictureFiles(files, m_pDocument, path, std::move(edited));
        files.CopyAndRelinkFiles(changes);
        return;
    }
    // A page from the web saved to a local file, or a page saved onto
    // another file system (the desktop's other drive: a stick, another
    // disk), may take its files along; within one file system the links
    // were rebased above.
    std::string remote, local;
    m_pDocument->GetPagePath(remote, false);
    m_pDocument->GetPagePath(local, true);
    const bool fromWeb = !remote.empty() || !IsLocalPath(m_pDocument->GetPathName());
    const bool otherDrive = !fromWeb && !local.empty() && !OnSameFileSystem(local, path);
    if ((fromWeb || otherDrive) && IsLocalPath(path)) {
        ConfirmLinkedFiles(view, path);
        return;
    }
    if (edited.empty())
        return;
    CEmbeddedFiles files;
    CollectEditedPictureFiles(files, m_pDocument, path, std::move(edited));
    if (files.GetEntries().empty())
        return;
    if (s_EmbeddedFilesDialog)
        s_EmbeddedFilesDialog(files);
    else
        files.SaveAndRelinkFiles(nullptr); // under names of their own, nothing overwritten
}

void CSaveDoc::CopyProgramFiles(CLayoutContext* view, const std::string& path)
{
    CTreeNode* root = PageRoot(view);
    if (!root || !AppHoldings() || !IsLocalPath(path))
        return;
    const std::vector<std::string> folders = AppHoldings()->GetProgramFileFolders();
    if (folders.empty())
        return;
    std::vector<CElement*> list;
    m_pDocument->GetPageTree()->CollectFileReferences(list, root);
    // The STYLEs too: a theme's sheet names pictures of the theme.
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (dynamic_cast<CStyleElement*>(n->GetElement()))
            list.push_back(n->GetElement());
    CEmbeddedFiles files;
    files.SetSaveContext(m_pDocument, path, std::move(list));
    files.CollectProgramFiles(folders);
    if (files.GetEntries().empty())
        return;
    files.SaveAndRelinkFiles(nullptr);
    ReportFailedCopies(files.FailedFiles());
}

void CSaveDoc::WriteEditedSheets(CLayoutContext* view)
{
    CTreeNode* root = PageRoot(view);
    std::vector<std::string> failed;
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
        auto* link = dynamic_cast<CLinkElement*>(n->GetElement());
        std::string why;
        if (!link || !link->m_nSheetEdited || link->WriteSheetFile(why))
            continue;
        // A sheet from the web goes into the page without a word.
        if (!link->m_nRemoteSheet && !link->m_strSheetFile.empty())
            failed.push_back(link->m_strSheetFile + ": " + why);
    }
    ReportFailedCopies(failed, IDS_SHEETS_NOT_WRITTEN,
                       "These style sheets could not be written back to their files, so the page holds its "
                       "edited sheets itself:\n%s");
}

void CSaveDoc::CopyComponentFiles(CLayoutContext* view, const std::string& path, bool copy, CTemporaryLinks& changes)
{
    CTreeNode* root = PageRoot(view);
    if (!root || !AppHoldings() || !IsLocalPath(path))
        return;
    CComponentFiles files(AppHoldings()->GetAppletFolder(), CEmbeddedFiles::FolderOfPath(path), copy);
    files.CopyFiles(root, changes);
    ReportFailedCopies(files.FailedFiles());
}

void CSaveDoc::ReportFailedCopies(const std::vector<std::string>& failed, int textId, const char* text)
{
    if (failed.empty())
        return;
    // Said once for the save; the page is written all the same.
    std::string list;
    for (const std::string& file : failed)
        list += (list.empty() ? "" : "\n") + file;
    std::string message = LoadStringOr(static_cast<unsigned>(textId), text);
    if (const size_t at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, list);
    GetPromptService().MessageBox(message, PromptButtons::OK, PromptIcon::Warning);
}
