// The pages of a frameset page's panes: which have unsaved changes, the
// walk that saves them before the frameset page, saving one pane's page
// under its own or a new name, its copies in the run's folder that
// temporary copies of the frameset page refer to, and the frames' undo
// lists.
#include <algorithm>
#include <filesystem>

#include "elements/FrameElements.h"
#include "elements/PageElements.h"
#include "html/SaveDoc.h"
#include "model/RazoruDoc.h"
#include "document/RazoruDocPaths.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "text/SourceTextControl.h"
#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

using namespace docfile;

namespace {

// The node after node's subtree within scope's subtree, or null.
CTreeNode* AfterSubtree(CTreeNode* node, const CTreeNode* scope)
{
    for (CTreeNode* n = node; n && n != scope; n = n->GetParent())
        if (n->GetNextSibling())
            return n->GetNextSibling();
    return nullptr;
}

// The last part of a path or address; empty when that part could name a
// folder ("", "." or "..").
std::string LastPathPart(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    std::string part = cut == std::string::npos ? path : path.substr(cut + 1);
    if (part == "." || part == "..")
        part.clear();
    return part;
}

// Appends the pair (src, address) unless list holds it already (each copy
// of the frameset page saves the same frame pages again).
void RecordPair(std::vector<std::string>& list, const std::string& src, const std::string& address)
{
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (list[i] == src && list[i + 1] == address)
            return;
    list.push_back(src);
    list.push_back(address);
}

} // namespace

// --- Frames' undo lists -------------------------------------------------------

CRazoruDoc::FrameUndoLists::FrameUndoLists() = default;
CRazoruDoc::FrameUndoLists::~FrameUndoLists() = default;

UndoList* CRazoruDoc::NewFrameUndoList()
{
    return &m_frameUndoLists.lists.emplace_back();
}

// --- Frame page copies --------------------------------------------------------

bool CRazoruDoc::SaveFramePageCopy(CFrameElement& frame, std::string& path, std::string& name, bool record)
{
    path.clear();
    name.clear();
    // A frame's pane is an editing view: the frame keeps it as the layout
    // context its elements see.
    CInputView* view = static_cast<CInputView*>(frame.m_pView);
    const CTreeNode* root = view ? view->GetDisplayedRoot() : nullptr;
    const std::string folder = AppHoldings() ? AppHoldings()->m_strTempFolder : std::string();
    if (!root || !root->GetFirstChild() || folder.empty())
        return false;
    // The frame keeps the name its page first got in the run's folder.
    // That is SRC's file name (only that: a page never lands outside the
    // folder, whatever ".." or folders SRC holds) while no file there has
    // it (another frame's page, of this page or another); else, as for a
    // frame without a page, a made-up one.
    name = frame.m_strPageCopyName;
    if (name.empty()) {
        name = LastPathPart(StripQuotes(frame.m_strSrc));
        if (name == kPlaceholderPageName || PathExists(folder + "/" + name))
            name.clear();
        frame.m_nGeneratedName = name.empty() ? 1 : 0;
        while (name.empty() || PathExists(folder + "/" + name))
            name = MakeFrameFileName();
        frame.m_strPageCopyName = name;
    }
    path = folder + "/" + name;
    CSaveDoc saver(this);
    if (!saver.Save(view, path, true))
        path.clear();
    if (path.empty() || !PathExists(path))
        GetPromptService().MessageBox(LoadStringOr(IDS_FILE_IN_USE, "File is not saved - file used by other program"),
                                      PromptButtons::OK, PromptIcon::Warning);
    if (record) {
        const bool generated = frame.m_nGeneratedName != 0;
        const std::string src = generated ? name : std::string(frame.m_strSrc);
        const std::string address = "\"file://" + path + "\"";
        RecordPair(IsFrameViewModified(view) ? m_savedModifiedFrames : m_savedUnchangedFrames, src, address);
        if (generated)
            RecordPair(m_generatedFrameNames, src, address);
    }
    return true;
}

// --- Pane views -----------------------------------------------------------------

void CRazoruDoc::SetFrameViewModified(CInputView* view, bool modified)
{
    auto& views = m_modifiedFrameViews;
    const auto at = std::find(views.begin(), views.end(), view);
    if (modified && at == views.end() && view)
        views.push_back(view);
    else if (!modified && at != views.end())
        views.erase(at);
}

bool CRazoruDoc::IsFrameViewModified(CInputView* view) const
{
    return std::find(m_modifiedFrameViews.begin(), m_modifiedFrameViews.end(), view) != m_modifiedFrameViews.end();
}

void CRazoruDoc::ForgetFrameView(CInputView* view)
{
    SetFrameViewModified(view, false);
    if (m_pPageTree)
        if (auto* frame = dynamic_cast<CFrameElement*>(FindFrameOfView(view)))
            frame->m_pView = nullptr;
}

CElement* CRazoruDoc::FindFrameOfView(CInputView* view) const
{
    // Only a frameset page has panes (see CPageTree::ViewsOfPage): the
    // command states ask on every idle turn, so other pages are not walked.
    CTreeNode* root = m_pPageTree ? m_pPageTree->GetRoot() : nullptr;
    if (!view || !m_bFrameset)
        return nullptr;
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetTagCode() == TAG_FRAME)
            if (auto* frame = dynamic_cast<CFrameElement*>(n->GetElement()); frame && frame->m_pView == view)
                return frame;
    return nullptr;
}

bool CRazoruDoc::SaveFramePages(CTreeNode* node, bool& saveFrames, bool& ask, bool askingAllowed, bool saveAs)
{
    if (!m_bFrameset || !node || !m_pPageTree)
        return true;
    CTreeNode* frameset = node->GetTagCode() == TAG_FRAMESET ? node : m_pPageTree->FindFrameset(node);
    if (!frameset)
        return true;
    // The FRAMEs in document order; a nested FRAMESET is walked on its own
    // (its question may come once more only while asking is allowed).
    // FRAMEs read inside another FRAME are visited too.
    for (CTreeNode* node = CPageTree::NextInOrder(frameset, frameset); node;) {
        auto* frame = dynamic_cast<CFrameElement*>(node->GetElement());
        // A split frame: the FRAMESET made from it takes its place for good.
        if (frame && frame->m_pReplacement && frame->m_pReplacement->GetTreeNode()) {
            CTreeNode* replacement = frame->m_pReplacement->GetTreeNode();
            m_pPageTree->MoveNodes(node->GetParent(), replacement, replacement, node, true);
            if (replacement->GetParent() && replacement->GetPrevSibling() == node) {
                frame->m_pReplacement->m_pReplacedFrame = nullptr;
                frame->m_pReplacement->m_nReplacesFrame = 0;
                m_pPageTree->DeleteNode(node, nullptr);
                node = replacement;
                frame = nullptr;
            }
        }
        if (node->GetTagCode() == TAG_FRAMESET) {
            if (!SaveFramePages(node, saveFrames, ask, ask && askingAllowed, saveAs))
                return false;
            node = AfterSubtree(node, frameset);
            continue;
        }
        if (frame && frame->m_pView && IsFrameViewModified(static_cast<CInputView*>(frame->m_pView))) {
            if (ask && askingAllowed) {
                saveFrames = false;
                const int answer =
                    GetPromptService().MessageBox(FormatText(LoadStringOr(IDS_SAVE_FRAMES_QUESTION,
                                                                "Do you want to save modified frames in container(%s)?"),
                                                         m_strPathName),
                                                  PromptButtons::YesNoCancel, PromptIcon::Question);
                ask = false;
                if (answer == IDCANCEL)
                    return false;
                if (answer == IDNO)
                    return true;
                saveFrames = true;
            }
            if (saveFrames)
                SaveFramePage(static_cast<CInputView*>(frame->m_pView), saveAs);
        }
        node = CPageTree::NextInOrder(node, frameset);
    }
    return true;
}

bool CRazoruDoc::SaveFramePage(CInputView* view, bool saveAs)
{
    auto* frame = dynamic_cast<CFrameElement*>(FindFrameOfView(view));
    if (!frame || !m_pPageTree)
        return false;
    // The pane is marked as the frame being saved while the save runs.
    view->Pane().TogglePaneHighlight(true);
    // The page's file: the page the pane shows (SRC, or the page a
    // followed link loaded). A frame without a page holds the placeholder
    // (read from a file, made absolute like any link) or nothing: the
    // save then asks for a name.
    // Undo and Redo may have brought back another page than the one last
    // loaded: its HEAD knows its file.
    const CHeadElement* head = CHeadElement::OfPage(view->GetDisplayedRoot());
    if (head && !head->m_strPageFile.empty() && !frame->m_strLoadedPath.empty())
        frame->m_strLoadedPath = head->m_strPageFile;
    std::string name = StripQuotes(frame->GetPagePath());
    if (LastPathPart(name) == kPlaceholderPageName || name == kPlaceholderPageName)
        name.clear();
    // A page made from a layout is named relative to the folder of the
    // pages last saved; another relative name to its frameset page's.
    if (!name.empty() && frame->m_nNewPage && AppHoldings() && !AppHoldings()->m_szHtmlPath.empty()) {
        std::string folder = AppHoldings()->m_szHtmlPath;
        if (folder.back() != '/')
            folder += '/';
        name = ResolveLinkPath(name, folder);
    }
    if (!name.empty() && name[0] != '/') {
        std::string folder = StripQuotes(frame->GetPageFolder());
        if (folder.empty())
            folder = m_strBaseLocation;
        name = ResolveLinkPath(name, folder);
    }
    const std::string srcBefore(frame->m_strSrc);
    // A pane that shows its source saves the text as edited.
    if (view->InSourceMode() && view->WindowLink())
        if (ISourceTextControl* control = view->WindowLink()->GetSourceControl();
            control && control->IsModified()) {
            m_pPageTree->RecordUndo(view, UNDO_ACTION_PAGE, nullptr, 1);
            view->ApplySourceText();
            control->SetModified(false);
            view->m_pass.m_needsLayout = true;
            view->m_pass.m_fullRelayout = true;
        }
    const bool saved = SaveFrameFile(view, name, saveAs);
    if (saved) {
        // The copies the frameset page's temporary copies referred to by
        // the frame's old name are done with: their pairs move to the list
        // of names given up.
        for (std::vector<std::string>* list : {&m_savedModifiedFrames, &m_savedUnchangedFrames})
            for (size_t i = 0; i + 1 < list->size(); i += 2)
                if ((*list)[i] == srcBefore) {
                    m_generatedFrameNames.push_back((*list)[i]);
                    m_generatedFrameNames.push_back((*list)[i + 1]);
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i),
                                list->begin() + static_cast<std::ptrdiff_t>(i) + 2);
                    break;
                }
        frame->m_nNewPage = 0;
    }
    view->Pane().TogglePaneHighlight(true);
    return saved;
}

bool CRazoruDoc::SaveFrameFile(CInputView* view, std::string& name, bool forced)
{
    if (!view)
        view = m_pEditView;
    auto* frame = dynamic_cast<CFrameElement*>(FindFrameOfView(view));
    const bool hasOwnFile = frame && !name.empty();
    std::string target = name;
    if (target.empty()) {
        // A new frame page beside the pages last saved, under a name no
        // file has yet.
        const std::string folder = AppHoldings() && !AppHoldings()->m_szHtmlPath.empty() ? AppHoldings()->m_szHtmlPath
                                                                           : FolderOf(m_strLocalPath);
        do
            target = folder.empty() ? MakeFrameFileName() : folder + "/" + MakeFrameFileName();
        while (PathExists(target));
    }
    if (!hasOwnFile || forced) {
        FileNameRequest request;
        request.title = LoadStringOr(IDS_SAVE_FRAME_AS, "Save Frame As");
        request.proposedName = target;
        request.initialFolder = FolderOf(target);
        request.filterId = IDS_HTML_FILTER;
        std::string chosen;
        if (!GetFileNamePrompt().PromptForFileName(request, chosen) || chosen.empty()) {
            if (name.empty())
                --m_nFrameFileCounter; // the number made for this name is given back
            return false;
        }
        target = chosen;
    }
    if (AppHoldings())
        AppHoldings()->m_szHtmlPath = FolderOf(target);
    MakeBackup(target);
    CSaveDoc saver(this);
    if (!saver.Save(view, target, false)) {
        GetPromptService().MessageBox(FormatText(LoadStringOr(IDS_CANNOT_SAVE_FILE, "Cannot save to the file '%s'."), target),
                                      PromptButtons::OK, PromptIcon::Question);
        return false;
    }
    name = target;
    if (!m_bFrameset)
        m_bHasFile = true;
    SetFrameViewModified(view, false);
    if (frame) {
        // The frameset page now points at the file the frame's page is in.
        frame->m_strLoadedPath = target;
        frame->m_strSrc = "\"" + target + "\"";
        if (CHeadElement* head = CHeadElement::OfPage(view->GetDisplayedRoot()))
            head->m_strPageFile = target;
    }
    return true;
}

std::vector<std::string> CRazoruDoc::CollectFramePageFiles()
{
    std::vector<std::string> files;
    const CPageTree* tree = GetPageTree();
    if (!tree || !m_bFrameset || !tree->GetRoot())
        return files;
    const std::string base = m_strBaseLocation.empty() ? BaseLocationOf(m_strLocalPath) : m_strBaseLocation;
    for (CTreeNode* n = tree->GetRoot(); n; n = CPageTree::NextInOrder(n, tree->GetRoot())) {
        auto* frame = dynamic_cast<CFrameElement*>(n->GetElement());
        if (!frame)
            continue;
        // The page as its pane shows it, unsaved changes included.
        std::string src, name;
        if (!frame->SaveFramePage(src, name)) {
            src = StripFileScheme(StripQuotes(frame->GetPagePath()));
            if (src.empty() || src == kPlaceholderPageName || src.find("://") != std::string::npos)
                continue;
            if (src[0] != '/')
                src = MakeAbsoluteLink(base, src);
        }
        std::error_code ec;
        if (src.empty() || !std::filesystem::is_regular_file(src, ec))
            continue;
        if (std::find(files.begin(), files.end(), src) == files.end())
            files.push_back(src);
    }
    return files;
}
