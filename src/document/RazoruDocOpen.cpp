// Opening a page file into the document: the file is read whole, handed to
// the HTML reader, and the document takes the page's location. A failed
// open leaves the document exactly as it was.
#include "html/RetrieveDoc.h"
#include "model/RazoruDoc.h"
#include "util/AtomicFile.h"
#include "util/FileHelpers.h"
#include "document/OpeningRemotePage.h"
#include "document/PageFileStamps.h"
#include "document/RazoruDocPaths.h"
#include "model/TreeNode.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/StringIds.h"
#include "view/InputView.h"

using namespace docfile;

bool CRazoruDoc::InitDocument()
{
    if (!m_pPageTree)
        CreatePageTree(std::make_unique<CElement>());
    return m_pPageTree && m_pPageTree->GetRoot();
}

CTreeNode* CRazoruDoc::GetHtmlNode() const
{
    if (m_pBodyElement && m_pBodyElement->GetTreeNode())
        return m_pBodyElement->GetTreeNode()->GetParent();
    CTreeNode* root = m_pPageTree ? m_pPageTree->GetRoot() : nullptr;
    for (CTreeNode* n = root ? root->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (n->GetTagCode() == TAG_HTML)
            return n;
    return nullptr;
}

namespace {

std::string g_openingRemoteAddress;

} // namespace

COpeningRemotePage::COpeningRemotePage(std::string address)
{
    g_openingRemoteAddress = std::move(address);
}

COpeningRemotePage::~COpeningRemotePage()
{
    g_openingRemoteAddress.clear();
}

const std::string& COpeningRemotePage::Address()
{
    return g_openingRemoteAddress;
}

bool CRazoruDoc::OnOpenDocument(const std::string& path)
{
    const std::string file = AbsoluteLocalPath(StripFileScheme(path));
    std::string bytes;
    // Only a regular file is read: a pipe or a device would hold the open.
    const std::error_code error =
        file.empty() ? std::make_error_code(std::errc::invalid_argument) : ReadRegularFile(file, bytes);
    if (error) {
        const std::string reason = error == std::errc::no_such_file_or_directory
                                       ? LoadStringOr(IDS_FILE_MISSING, "The file does not exist.")
                                       : error.message();
        GetPromptService().MessageBox("Cannot open the file '" + file + "'.\n" + reason, PromptButtons::OK,
                                      PromptIcon::Error);
        return false;
    }
    if (!LoadPage(file, bytes, COpeningRemotePage::Address()))
        return false;
    StampPageFile(*this);
    // With "LoadSourceMode" on, the view shows the file's own text.
    if (m_pEditView && AppHoldings() && AppHoldings()->m_bLoadSourceMode)
        m_pEditView->ShowSourcePane(bytes);
    return true;
}

bool CRazoruDoc::LoadPage(const std::string& location, std::string_view bytes, const std::string& remoteAddress)
{
    // What the read changes, kept so that a refused file changes nothing.
    std::unique_ptr<CPageTree> oldTree = std::move(m_pPageTree);
    CElement* const oldHead = m_pHeadElement;
    CElement* const oldBody = m_pBodyElement;
    const std::string oldLocalPath = m_strLocalPath;
    const std::string oldRemote = m_strRemoteAddress;
    const PageEncoding oldReadEncoding = m_readEncoding;
    const TextEncoding oldPageEncoding = m_pageEncoding;
    const bool oldByteOrderMark = m_bPageByteOrderMark;
    const bool oldEncodingDeclared = m_bPageEncodingDeclared;
    CReferenceForms oldReferenceForms = std::move(m_referenceForms);
    const std::string oldDocType = m_strDocTypeLine;
    const bool oldNeedGenerator = m_bNeedGenerator;
    const bool oldCrLfLineEnds = m_bCrLfLineEnds;

    // The page's HTML element takes its folder from the page's location as
    // the skeleton is built, before any element reads its links: a web
    // page's links name places on its site, not in the local copy's folder.
    m_strLocalPath = remoteAddress.empty() ? location : remoteAddress;
    m_pHeadElement = m_pBodyElement = nullptr;
    int read = 0;
    if (InitDocument()) {
        CRetrieveDoc reader(this);
        read = reader.ReadArchive(nullptr, bytes); // a refused file is reported by the reader
    }
    if (!read) {
        m_pPageTree = std::move(oldTree);
        m_pHeadElement = oldHead;
        m_pBodyElement = oldBody;
        m_strLocalPath = oldLocalPath;
        m_strRemoteAddress = oldRemote;
        m_readEncoding = oldReadEncoding;
        m_pageEncoding = oldPageEncoding;
        m_bPageByteOrderMark = oldByteOrderMark;
        m_bPageEncodingDeclared = oldEncodingDeclared;
        m_referenceForms = std::move(oldReferenceForms);
        m_strDocTypeLine = oldDocType;
        m_bNeedGenerator = oldNeedGenerator;
        m_bCrLfLineEnds = oldCrLfLineEnds;
        return false;
    }
    // An attached view shows the new page (never a node or an element of
    // the old tree).
    if (m_pEditView) {
        m_pEditView->SetDisplayedRoot(GetHtmlNode());
        m_pEditView->m_caret.ForgetAllElements();
        // Its undo steps belong to the old page.
        CPageTree::FreeViewUndoLists(m_pEditView);
    }
    oldTree.reset();
    // The view tidies the page it now shows and learns its names.
    if (m_pEditView)
        m_pEditView->RebuildNameLists();

    SetLocalPath(location);
    SetPathName(location);
    if (remoteAddress.empty()) {
        m_bHasFile = true;
        m_strBaseLocation = BaseLocationOf(location);
    } else {
        // A web page's local copy: its links still point into the site.
        m_strRemoteAddress = remoteAddress;
        m_bHasFile = false;
        m_strBaseLocation = BaseLocationOf(remoteAddress);
    }
    CTreeNode* html = GetHtmlNode();
    m_bFrameset = html && m_pPageTree->FindDescendantByTag(TAG_FRAMESET, html);
    m_nFrameFileCounter = 1;
    m_bModified = false;
    m_bAutoSavePending = false;
    // What the page saw of another file does not count for this one.
    ForgetPageFile(*this);
    return true;
}
