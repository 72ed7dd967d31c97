#include "html/SaveDoc.h"

#include <cerrno>

#include "html/Source.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "platform/Prompt.h"
#include "site/EmbeddedFiles.h"
#include "util/AppHoldings.h"
#include "util/FileHelpers.h"
#include "site/SavedLinks.h"
#include "util/AtomicFile.h"
#include "util/TextEncoding.h"
#include "view/InputView.h"

namespace {

// The per-save answers of overwrite questions live in the application;
// each save starts and ends with none.
void ResetSaveState()
{
    if (!AppHoldings())
        return;
    AppHoldings()->m_bOverwriteAll = 0;
    AppHoldings()->m_promptedFiles.clear();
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

bool CSaveDoc::IsLocalPath(const std::string& path)
{
    if (path.find(':') != std::string::npos)
        return true;
    if (path.size() < 4)
        return true;
    std::string head = path.substr(0, 4);
    for (char& c : head)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return head != "WWW.";
}

bool CSaveDoc::GeneratePage(CInputView* view, const std::string& path, bool copy, std::string& text)
{
    CRazoruDoc* doc = m_pDocument;
    if (!doc || !doc->GetPageTree())
        return false;
    // Writers may read the current alignment; the page is written from a
    // left-aligned start and the user's alignment is put back afterwards.
    const int alignment = doc->GetAlignment();
    doc->SetAlignment(ALIGN_LEFT);
    CSource source(doc, view);
    source.BeginOutput(true);
    source.m_bDerivedCopy = copy;
    source.m_strTargetPath = path;
    source.m_encoding = doc->m_pageEncoding;
    doc->GetPageTree()->WriteSourceRtf(view, view ? view->GetDisplayedRoot() : nullptr, source);
    std::string body;
    const bool whole = source.EndOutput(body);
    doc->SetAlignment(alignment);
    // The page's own byte-order mark and document-type line go back in
    // front of it, so a page read and saved keeps them.
    std::string head;
    if (doc->m_bPageByteOrderMark && source.m_encoding == TextEncoding::Utf8)
        head = "\xEF\xBB\xBF";
    if (!doc->m_strDocTypeLine.empty())
        head += EncodeFromUtf8(doc->m_strDocTypeLine, source.m_encoding) + "\r\n";
    if (head.empty()) {
        text = std::move(body);
    } else {
        text = std::move(head);
        text.reserve(text.size() + body.size());
        text += body;
    }
    return whole;
}

int CSaveDoc::Save(CInputView* view, const std::string& target, bool copy)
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

    ResetSaveState();
    CTemporaryLinks changes; // a copy save's link changes go when it ends
    PrepareLinks(view, path, copy, changes);
    if (!copy)
        changes.Keep();
    std::string text;
    int result = 0;
    if (!GeneratePage(view, path, copy, text))
        m_lastError = std::make_error_code(std::errc::not_enough_memory);
    else if (!(m_lastError = WriteFileAtomically(path, text)))
        result = 1;
    ResetSaveState();
    return result;
}

CTreeNode* CSaveDoc::PageRoot(CInputView* view) const
{
    if (view && view->GetDisplayedRoot())
        return view->GetDisplayedRoot();
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    return tree ? tree->GetRoot() : nullptr;
}

int CSaveDoc::ConfirmLinkedFiles(CInputView* view, const std::string& target)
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

void CSaveDoc::PrepareLinks(CInputView* view, const std::string& path, bool copy, CTemporaryLinks& changes)
{
    CTreeNode* root = PageRoot(view);
    if (!root)
        return;
    // Links the page holds relative to its folder keep naming the same
    // files wherever the page goes; the writers write them relative to
    // the target.
    std::string base = m_pDocument->m_strBaseLocation;
    if (base.empty()) {
        std::string local;
        m_pDocument->GetPagePath(local, true);
        if (!local.empty())
            base = CRazoruDoc::BaseLocationOf(local);
    }
    const size_t slash = path.rfind('/');
    const std::string targetFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (!base.empty() && base != targetFolder)
        AnchorRelativeLinks(root, base, changes);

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
    // A page from the web saved to a local file may take its files along.
    std::string remote;
    m_pDocument->GetPagePath(remote, false);
    const bool fromWeb = !remote.empty() || !IsLocalPath(m_pDocument->GetPathName());
    if (fromWeb && IsLocalPath(path)) {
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
