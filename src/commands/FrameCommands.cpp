#include "commands/FrameCommands.h"

#include <algorithm>
#include <vector>

#include "commands/FramesetPanes.h"
#include "commands/PageCommands.h"
#include "elements/FrameElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// What a Frame command works on: the frame pane it was given for (the
// document forwards the Frame menu's items to its main view, which stands
// for the active pane), its FRAME and the page's panes.
struct FrameCommandContext {
    CRazoruDoc* doc = nullptr;
    CPageTree* tree = nullptr;
    CFramesetPanes* panes = nullptr;
    CInputView* pane = nullptr;
    CFrameElement* frame = nullptr; // null for an unbound pane
};

bool IsShownPane(const CFramesetPanes& panes, const CInputView* view)
{
    for (const CInputView* pane : panes.Panes())
        if (pane == view)
            return true;
    return false;
}

bool GetContext(CCommandTarget& target, FrameCommandContext& context)
{
    context.doc = target.Document();
    context.tree = target.Tree();
    context.panes = CFramesetPanes::Of(context.doc);
    if (!context.doc || !context.tree || !context.panes || !context.doc->m_bFrameset)
        return false;
    CInputView* view = &target.View();
    if (view == &context.panes->MainView())
        view = context.panes->ActivePane();
    if (!view || !IsShownPane(*context.panes, view))
        return false;
    context.pane = view;
    context.frame = context.panes->FrameOfPane(view);
    return true;
}

// The view whose whole-page steps cover the page node belongs to: the
// main view for the frameset page, the pane showing a frame's page.
CInputView* PageViewOf(const FrameCommandContext& context, CTreeNode* node)
{
    CTreeNode* top = node;
    while (top && top->GetParent() && top->GetParent()->GetParent())
        top = top->GetParent();
    if (!top || top == context.panes->PageNode())
        return &context.panes->MainView();
    // The FRAME whose pane shows that page.
    CTreeNode* root = context.tree->GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (auto* frame = dynamic_cast<CFrameElement*>(n->GetElement()); frame && frame->m_pView)
            if (auto* view = static_cast<CInputView*>(frame->m_pView); view->GetDisplayedRoot() == top)
                return view;
    return &context.panes->MainView();
}

// What a FRAME read without its end tag holds (the FRAMESET after it)
// comes out to follow it, as it is written and shown.
void LiftFrameChildren(CPageTree& tree, CTreeNode* frameNode)
{
    if (frameNode->GetFirstChild() && frameNode->GetParent())
        tree.MoveNodes(frameNode->GetParent(), frameNode->GetFirstChild(), frameNode->GetLastChild(),
                       frameNode, true);
}

// The FRAMESET that deals node to a pane.
CTreeNode* FramesetOf(CTreeNode* node)
{
    CTreeNode* set = node ? node->GetParent() : nullptr;
    while (set && set->GetTagCode() == TAG_FRAME)
        set = set->GetParent();
    return set && set->GetTagCode() == TAG_FRAMESET ? set : nullptr;
}

// The panes are built again from the tree and the windows follow; focus
// (when still shown) becomes the active pane.
void ShowChangedFrameset(CFramesetPanes& panes, CInputView* focus)
{
    panes.SetActivePane(nullptr);
    panes.Rebuild();
    if (focus && !IsShownPane(panes, focus))
        focus = nullptr;
    if (!focus && !panes.Panes().empty())
        focus = panes.Panes().front();
    panes.SetActivePane(focus);
    if (IFramesetWindows* windows = panes.Windows()) {
        windows->RebuildWindows();
        // A new frame's pane has no page yet: it offers its three buttons.
        for (CInputView* pane : panes.Panes())
            if (pane->Pane().State().m_bEmptyFramePane)
                windows->ShowEmptyFrameButtons(*pane, true);
        if (focus)
            windows->FocusPane(*focus);
    }
}

void SplitFrame(CCommandTarget& target, bool vertical)
{
    FrameCommandContext c;
    if (!GetContext(target, c) || !c.frame || !c.frame->GetTreeNode())
        return;
    CTreeNode* frameNode = c.frame->GetTreeNode();
    c.tree->RecordUndo(PageViewOf(c, frameNode), UNDO_ACTION_PAGE, nullptr, 1);
    c.panes->NoteMainViewStep();
    LiftFrameChildren(*c.tree, frameNode);
    std::unique_ptr<CElement> made = CreateElementOfTag(c.doc, TAG_FRAMESET);
    auto* frameset = dynamic_cast<CFrameSetElement*>(made.get());
    if (!frameset)
        return;
    (vertical ? frameset->m_strCols : frameset->m_strRows) = QuotedText("50%,50%");
    CTreeNode* setNode = c.tree->InsertBefore(std::move(made), frameNode);
    if (!setNode)
        return;
    c.tree->MoveNodes(setNode, frameNode, frameNode, nullptr, false);
    // The new frame starts without a page (the placeholder SRC).
    if (CTreeNode* added = c.tree->AppendChild(setNode, CreateElementOfTag(c.doc, TAG_FRAME)))
        if (auto* frame = dynamic_cast<CFrameElement*>(added->GetElement()))
            frame->m_nUnloaded = 1;
    c.doc->SetModified(true);
    ShowChangedFrameset(*c.panes, c.pane);
}

} // namespace

// --- Update rules ------------------------------------------------------------------

CommandUi OnUpdateFrameCommand(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    FrameCommandContext c;
    return {GetContext(target, c) ? CommandState::Enable : CommandState::Disable, -1};
}

namespace {

// The outermost FRAMESET above frame in its page, and the FRAME whose page
// it is (null when it stands in the frameset page itself).
CFrameElement* HolderOfFramesetAbove(const FrameCommandContext& c, CTreeNode** outermost)
{
    CTreeNode* top = nullptr;
    for (CTreeNode* n = c.tree->FindAncestorByTag(c.frame->GetTreeNode(), TAG_FRAMESET); n;
         n = c.tree->FindAncestorByTag(n, TAG_FRAMESET))
        top = n;
    if (outermost)
        *outermost = top;
    const FramesetSplit* split = c.panes->SplitOf(top);
    CFrameElement* holder = split ? split->holder : nullptr;
    // The holder must still show that page.
    return holder && c.panes->PaneOfFrame(holder) ? holder : nullptr;
}

} // namespace

CommandUi OnUpdateSetParentSource(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    FrameCommandContext c;
    const bool enabled = GetContext(target, c) && c.frame && HolderOfFramesetAbove(c, nullptr);
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}

// --- The commands ------------------------------------------------------------------

void OnSplitFrameVertically(CCommandTarget& target)
{
    SplitFrame(target, true);
}

void OnSplitFrameHorizontally(CCommandTarget& target)
{
    SplitFrame(target, false);
}

namespace {

// The page the user chooses for a frame: a file or a web address; empty
// when cancelled.
std::string ChooseFramePagePath()
{
    FileNameRequest request;
    request.title = LoadStringOr(IDS_OPEN_TITLE, "Vivadov Open");
    request.filterId = FILE_KIND_LINK; // the page is loaded (and fetched) by the pane
    request.openDialog = true;
    request.extraFlags = 0x1004; // the file must exist; no read-only box
    FileOrUrlResult result;
    if (!GetFileNamePrompt().PromptForFileOrUrl(request, result))
        return {};
    return result.address;
}

void EndEmptyState(CFramesetPanes& panes, CInputView& pane, CFrameElement* frame)
{
    if (frame)
        frame->m_nUnloaded = 0;
    pane.Pane().State().m_bEmptyFramePane = false;
    if (IFramesetWindows* windows = panes.Windows())
        windows->ShowEmptyFrameButtons(pane, false);
}

} // namespace

bool SetFramePage(CCommandTarget& target, const std::string& path)
{
    FrameCommandContext c;
    if (!GetContext(target, c) || !c.frame || path.empty())
        return false;
    EndEmptyState(*c.panes, *c.pane, c.frame);
    const bool source = c.pane->InSourceMode();
    const bool loaded = LoadFramePage(*c.pane, path);
    c.doc->SetModified(true);
    if (source) {
        // Show the source of the new page.
        c.pane->SetSourceMode(false);
        if (const PageCommand* command = FindPageCommand(ID_VIEW_SOURCE))
            RunPageCommand(c.pane->CommandTarget(), *command);
    }
    return loaded;
}

bool ChooseFramePage(CCommandTarget& target)
{
    FrameCommandContext c;
    if (!GetContext(target, c) || !c.frame)
        return false;
    const std::string path = ChooseFramePagePath();
    return !path.empty() && SetFramePage(target, path);
}

void OnSetFrameSource(CCommandTarget& target)
{
    ChooseFramePage(target);
}

void OnCreateEmptyFrameFile(CCommandTarget& target)
{
    FrameCommandContext c;
    if (GetContext(target, c))
        EndEmptyState(*c.panes, *c.pane, c.frame);
}

void OnRemoveFrame(CCommandTarget& target)
{
    FrameCommandContext c;
    if (!GetContext(target, c) || !c.frame || !c.frame->GetTreeNode())
        return;
    CTreeNode* frameNode = c.frame->GetTreeNode();
    CTreeNode* setNode = FramesetOf(frameNode);
    auto* frameset = setNode ? dynamic_cast<CFrameSetElement*>(setNode->GetElement()) : nullptr;
    if (!frameset || CPageTree::CountFramesetPanes(setNode) < 2)
        return;
    CInputView* pageView = PageViewOf(c, frameNode);
    c.tree->RecordUndo(pageView, UNDO_ACTION_PAGE, nullptr, 1);
    c.panes->NoteMainViewStep();

    // Its entry leaves the size list: the cells take the items in order.
    const std::vector<CTreeNode*> items = CPageTree::FramesetItems(setNode);
    const int index = static_cast<int>(std::find(items.begin(), items.end(), frameNode) - items.begin());
    LeanString& list = !frameset->m_strRows.empty() ? frameset->m_strRows : frameset->m_strCols;
    list = RemoveFrameSizeEntry(list.str(), index);
    frameset->NoteChange();
    c.panes->SetActivePane(nullptr);
    LiftFrameChildren(*c.tree, frameNode);
    c.tree->DeleteNode(frameNode, pageView);

    // A FRAMESET left with one item that is a FRAMESET gives way to it.
    CTreeNode* focusNode = nullptr;
    if (CPageTree::CountFramesetPanes(setNode) == 1) {
        CTreeNode* only = nullptr;
        for (CTreeNode* item : CPageTree::FramesetItems(setNode))
            if (item->GetTagCode() == TAG_FRAME || item->GetTagCode() == TAG_FRAMESET) {
                only = item;
                break;
            }
        CTreeNode* outer = FramesetOf(setNode);
        if (only && only->GetTagCode() == TAG_FRAMESET) {
            c.tree->UnwrapNode(setNode, -1, pageView);
        } else if (only && outer) {
            // A nested FRAMESET of one FRAME: the FRAME takes its place in
            // the outer one. The page's outermost FRAMESET stays, so the
            // page stays a frameset page (of one pane).
            LiftFrameChildren(*c.tree, only);
            c.tree->MoveNodes(setNode->GetParent(), only, only, setNode, true);
            c.tree->DeleteNode(setNode, pageView);
            focusNode = only;
        } else {
            focusNode = only;
        }
    }
    c.doc->SetModified(true);
    CInputView* focus = nullptr;
    if (focusNode)
        if (auto* frame = dynamic_cast<CFrameElement*>(focusNode->GetElement()))
            focus = c.panes->PaneOfFrame(frame);
    ShowChangedFrameset(*c.panes, focus);
}

void OnEmptyFrame(CCommandTarget& target)
{
    FrameCommandContext c;
    if (!GetContext(target, c) || !c.frame)
        return;
    CInputView& pane = *c.pane;
    const bool modified = pane.Pane().State().m_bModified || c.doc->IsFrameViewModified(&pane);
    if (modified &&
        GetPromptService().MessageBox("Empty this frame and discard the changes to its page?",
                                      PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) != IDYES)
        return;

    pane.SetCurrentElement(nullptr, true);
    CTreeNode* root = pane.GetDisplayedRoot();
    if (root && root != c.tree->GetRoot()) {
        while (CTreeNode* last = root->GetLastChild())
            c.tree->DeleteNode(last, &pane);
        CElement* head = c.doc->m_pHeadElement;
        CElement* body = c.doc->m_pBodyElement;
        c.doc->BuildPageSkeleton(&pane, false);
        c.doc->m_pHeadElement = head;
        c.doc->m_pBodyElement = body;
    }
    c.frame->m_nUnloaded = 1;
    c.frame->m_strSrc = QuotedText(LoadStringOr(IDS_INVALID_NAME, kPlaceholderPageName));
    c.frame->m_strLoadedPath = {};
    c.frame->NoteChange();
    pane.Pane().State().m_bEmptyFramePane = true;
    pane.Pane().State().m_strPanePath.clear();
    pane.SetModified(false);
    c.doc->SetFrameViewModified(&pane, false);
    pane.ResetTextFormat(nullptr);
    pane.m_pass.m_needsLayout = true;
    // The frame's history is of a page that is gone.
    CPageTree::FreeViewUndoLists(&pane);
    pane.InvalidateElement(nullptr, true, false, false);
    pane.UpdateCaret(CLayoutContext::CARET_HIDE, 0);
    c.doc->SetModified(true);
    if (IFramesetWindows* windows = c.panes->Windows())
        windows->ShowEmptyFrameButtons(pane, true);
}

void OnSetParentSource(CCommandTarget& target)
{
    FrameCommandContext c;
    if (!GetContext(target, c) || !c.frame)
        return;
    CFrameElement* holder = HolderOfFramesetAbove(c, nullptr);
    CInputView* holderPane = holder ? c.panes->PaneOfFrame(holder) : nullptr;
    if (!holderPane)
        return;
    const std::string path = ChooseFramePagePath();
    if (path.empty())
        return;
    EndEmptyState(*c.panes, *c.pane, c.frame);
    holder->m_strSrc = path;
    holder->NoteChange();
    // Loading the holder's page replaces the inner frameset, with every
    // frame below it, by one pane.
    LoadFramePage(*holderPane, path);
    holderPane->SetSourceMode(false);
    c.doc->SetModified(true);
    ShowChangedFrameset(*c.panes, holderPane);
}

std::string RemoveFrameSizeEntry(std::string_view list, int index)
{
    std::vector<size_t> commas;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == ',')
            commas.push_back(i);
    const int count = static_cast<int>(commas.size());
    if (index < 0 || count == 0 || index > count)
        return std::string(list);
    std::string text(list);
    if (index < count) {
        // The entry goes with the comma after it.
        const size_t start = index == 0 ? 0 : commas[index - 1] + 1;
        text.erase(start, commas[index] + 1 - start);
    } else {
        // The last entry goes with the comma before it.
        text.erase(commas[index - 1]);
    }
    if (text.empty() || text.front() != '"')
        text.insert(text.begin(), '"');
    if (text.size() < 2 || text.back() != '"')
        text.push_back('"');
    return text;
}
