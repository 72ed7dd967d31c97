// The pages of a frameset page's panes: which have unsaved changes, the
// walk that saves them before the frameset page, and saving one pane's
// page under its own or a new name.
#include <algorithm>

#include "elements/FrameElements.h"
#include "html/SaveDoc.h"
#include "model/RazoruDoc.h"
#include "document/RazoruDocPaths.h"
#include "model/TreeNode.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"

using namespace docfile;

namespace {

const unsigned IDS_SAVE_FRAMES_QUESTION = 57360;
const unsigned IDS_CANNOT_SAVE_FILE = 57070;
const unsigned IDS_SAVE_FRAME_AS = 59009;

// The node after node's subtree within scope's subtree, or null.
CTreeNode* AfterSubtree(CTreeNode* node, const CTreeNode* scope)
{
    for (CTreeNode* n = node; n && n != scope; n = n->GetParent())
        if (n->GetNextSibling())
            return n->GetNextSibling();
    return nullptr;
}

} // namespace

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
    CTreeNode* root = m_pPageTree ? m_pPageTree->GetRoot() : nullptr;
    if (!view)
        return nullptr;
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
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
        if (frame && frame->m_pView && IsFrameViewModified(frame->m_pView)) {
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
                SaveFramePage(frame->m_pView, saveAs);
        }
        node = CPageTree::NextInOrder(node, frameset);
    }
    return true;
}

bool CRazoruDoc::SaveFramePage(CInputView* view, bool saveAs)
{
    auto* frame = dynamic_cast<CFrameElement*>(FindFrameOfView(view));
    std::string name;
    if (frame) {
        name = StripQuotes(frame->GetPagePath());
        // A frame without a page holds the placeholder name (read from a
        // file, made absolute like any link).
        const size_t slash = name.rfind('/');
        if ((slash == std::string::npos ? name : name.substr(slash + 1)) == kPlaceholderPageName)
            name.clear();
        else if (!name.empty() && name[0] != '/')
            name = MakeAbsoluteLink(m_strBaseLocation, name);
    }
    return SaveFrameFile(view, name, saveAs);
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
    }
    return true;
}
