// The Edit menu's commands of a page: Undo and Redo (the page tree
// replays the steps), Cut, Copy, Paste and Delete through the clipboard,
// Select All and the selections from the caret to the page's start or end,
// and their menu states. In source mode the source editor handles each
// command itself.
#include <string>

#include "commands/PageCommands.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Clipboard.h"
#include "text/HtmlClipboard.h"
#include "view/SourcePane.h"
#include "util/AppHoldings.h"
#include "util/CharRefs.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

namespace {

// In source mode the Edit commands act on the source pane's text (nothing
// before the pane exists); true when the view is in source mode.
bool RunInSourcePane(CCommandTarget& target, void (ISourcePane::*action)())
{
    if (!target.InSourceMode())
        return false;
    if (ISourcePane* pane = target.SourcePane())
        (pane->*action)();
    return true;
}

bool UndoSwitchOn()
{
    const CAppHoldings* app = AppHoldings();
    return app && app->m_bUndoEnabled;
}

// The menu state of Undo (Redo) over its list: nothing changes while a key
// repeats or before the view shows a page; in source mode the source
// pane's own stack decides; greyed with the undo switch off, when the
// command is not allowed, or when the list is there and empty.
CommandState UndoCommandState(CCommandTarget& target, const UndoList* list, bool allowed, ISourcePane::Stack stack)
{
    using State = CommandState;
    if (target.KeyRepeatPending())
        return State::Leave;
    if (target.InSourceMode()) {
        const ISourcePane* pane = target.SourcePane();
        const size_t steps = !pane ? 0 : stack == ISourcePane::Stack::Undo ? pane->GetUndoCount() : pane->GetRedoCount();
        return steps > 0 ? State::Enable : State::Disable;
    }
    if (!UndoSwitchOn())
        return State::Disable;
    if (!target.HasPage())
        return State::Leave;
    if (!allowed)
        return State::Disable;
    return list && list->empty() ? State::Disable : State::Enable;
}

} // namespace

// --- Undo and Redo ---------------------------------------------------------------

static bool PrepareUndoCommand(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (!UndoSwitchOn())
        return false;
    view.CancelTracking();
    view.m_caret.m_pFirstSelected = nullptr;
    view.m_caret.m_bFirstSelectedValid = false;
    CPageTree* tree = target.Tree();
    if (!tree)
        return false;
    if (CElement* body = target.BodyElement())
        tree->InvalidateSubtree(body->GetTreeNode(), true);
    // Source mode keeps snapshots of the source pane's own.
    return !target.InSourceMode();
}

static void FinishUndoCommand(CCommandTarget& target, bool replayed)
{
    CInputView& view = target.View();
    if (replayed) {
        target.SetModified(true);
        view.RequestInventoryRefresh();
    }
    // Remote pictures of the repaint may come from the download cache.
    AppHoldings()->m_bUndoRedoRepaint = 1;
}

void OnEditUndo(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (RunInSourcePane(target, &ISourcePane::Undo))
        return;
    if (!PrepareUndoCommand(target))
        return;
    const bool replayed = target.Tree()->Undo(&view, 1) != 0;
    if (replayed)
        target.CommandMemory().m_bRedoAllowed = true;
    FinishUndoCommand(target, replayed);
}

void OnEditRedo(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (RunInSourcePane(target, &ISourcePane::Redo))
        return;
    if (!PrepareUndoCommand(target) || !target.CommandMemory().m_bRedoAllowed)
        return;
    FinishUndoCommand(target, target.Tree()->Redo(&view, 1) != 0);
}

CommandState OnUpdateEditUndo(CCommandTarget& target)
{
    CInputView& view = target.View();
    return UndoCommandState(target, view.GetUndoList(), true, ISourcePane::Stack::Undo);
}

CommandState OnUpdateEditRedo(CCommandTarget& target)
{
    CInputView& view = target.View();
    return UndoCommandState(target, view.GetRedoList(), target.CommandMemory().m_bRedoAllowed,
                            ISourcePane::Stack::Redo);
}

// --- Delete, Cut, Copy, Paste ------------------------------------------------------

void OnEditDelete(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (RunInSourcePane(target, &ISourcePane::Delete))
        return;
    view.Deletion().EraseSelection();
}

CommandState OnUpdateEditDelete(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.KeyRepeatPending() || !target.HasPage())
        return CommandState::Leave;
    if (target.InSourceMode()) {
        // The source editor knows its selection; before it is made, the
        // window's control is asked.
        const bool selection = target.SourcePane()
                                   ? target.SourcePane()->HasSelection()
                                   : target.EditQueries() && target.EditQueries()->SourceHasSelection();
        return selection ? CommandState::Enable : CommandState::Disable;
    }
    CPageTree* tree = target.Tree();
    return tree && tree->GetFirstSelected(&view, true) ? CommandState::Enable : CommandState::Disable;
}

CommandState OnUpdateEditCopy(CCommandTarget& target)
{
    return OnUpdateEditDelete(target);
}

CommandState OnUpdateEditCut(CCommandTarget& target)
{
    return OnUpdateEditDelete(target);
}

CommandState OnUpdateEditPaste(CCommandTarget& target)
{
    if (target.KeyRepeatPending() || !target.HasPage())
        return CommandState::Leave;
    if (!target.EditQueries() || target.EditQueries()->IsPaintingSuspended())
        return CommandState::Disable;
    const bool can = target.InSourceMode() ? target.EditQueries()->SourceCanPaste()
                                           : target.EditQueries()->ClipboardHasPage();
    return can ? CommandState::Enable : CommandState::Disable;
}

void OnEditCopy(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (RunInSourcePane(target, &ISourcePane::Copy))
        return;
    view.CancelTracking();
    view.Clipboard().CopySelectionToClipboard();
}

void OnEditCut(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (RunInSourcePane(target, &ISourcePane::Cut))
        return;
    // What could not be put on the clipboard stays in the page.
    if (view.Clipboard().CopySelectionToClipboard())
        OnEditDelete(target);
}

void OnEditPaste(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (RunInSourcePane(target, &ISourcePane::Paste))
        return;
    CPageTree* tree = target.Tree();
    if (!tree)
        return;
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return;
    view.CancelTracking();
    std::string data;
    const bool html = clipboard.HasHtml() && clipboard.GetHtml(&data);
    if (html || (clipboard.HasText() && clipboard.GetText(&data))) {
        // One undo step takes back the replaced selection and the pasted
        // content together.
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        if (tree->GetFirstSelected(&view, false))
            view.Deletion().DeleteSelection(false);
        if (html)
            view.Clipboard().InsertFragmentAtCaret(ExtractPastedHtml(data));
        else if (view.CharFormat().preformatted)
            // Blanks and line ends stay as they are; only the characters
            // markup would read otherwise are spelled as references.
            view.Clipboard().InsertFragmentAtCaret(EntityEncodeText(data));
        else
            view.Clipboard().InsertFragmentAtCaret(PlainTextToHtml(data));
    }
    clipboard.Close();
    view.m_caret.m_pFirstSelected = nullptr;
    view.m_caret.m_bFirstSelectedValid = false;
    view.ClearSelection();
}

static void SelectRunRange(CElement* run, int from, int to)
{
    ElementRange range;
    range.startOffset = from;
    range.startColumn = from;
    range.startLine = 0;
    range.endOffset = to;
    range.endColumn = to;
    range.endLine = 0;
    run->Selection() = range;
    run->SetSelected(from != to);
}

void OnEditSelectAll(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (RunInSourcePane(target, &ISourcePane::SelectAll))
        return;
    view.m_caret.m_pFirstSelected = nullptr;
    view.m_caret.m_bFirstSelectedValid = false;
    CPageTree* tree = target.Tree();
    CElement* body = target.BodyElement();
    if (!tree || !body || target.InSourceMode())
        return;
    for (CTreeNode* child = body->GetTreeNode()->GetFirstChild(); child; child = child->GetNextSibling())
        tree->SelectWholeSubtree(child);
    view.Clipboard().FinishPageSelection(nullptr, false);
}

static CElement* SelectionToPageEdgeStart(CCommandTarget& target)
{
    CElement* current = target.CurrentElement();
    CElement* body = target.BodyElement();
    if (!current || !body || current == body || !current->GetTreeNode() ||
        !CPageTree::IsAncestorOf(body->GetTreeNode(), current->GetTreeNode()))
        return nullptr;
    return current;
}

void OnSelectToStart(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    CElement* current = SelectionToPageEdgeStart(target);
    if (!tree || !current || target.InSourceMode())
        return;
    CTreeNode* node = current->GetTreeNode();
    CTreeNode* first = target.BodyElement()->GetTreeNode()->GetFirstChild();
    if (first == node || CPageTree::IsAncestorOf(first, node)) {
        // Each level from the current element up to the first child, with
        // everything before it on that level.
        for (CTreeNode* n = node;; n = n->GetParent()) {
            n->GetElement()->SelectWhole(1);
            for (CTreeNode* before = n->GetPrevSibling(); before; before = before->GetPrevSibling())
                tree->SelectWholeSubtree(before);
            if (n == first)
                break;
        }
    } else {
        tree->SelectWholeSubtree(first);
        tree->SelectBetween(first, node);
    }
    first->GetElement()->SelectWhole(1);
    // The current element's own part: up to the caret.
    const int caret = current->GetCaretOffset();
    if (current->IsTextRun())
        SelectRunRange(current, 0, caret);
    else
        current->SelectWhole(caret != 0 ? 1 : 0);
    // The caret goes to the selection's start.
    CElement* stop = nullptr;
    for (CTreeNode* n = first; n && !stop; n = n->GetNextSibling())
        if (n->GetElement() && (n->GetElement()->GetLayoutFlags() & LAYOUT_LAID_OUT) && n->GetTagCode() != TAG_P)
            stop = n->GetElement();
        else if (CTreeNode* inside = FirstStopNode(*tree, n->GetElement()))
            stop = inside->GetElement();
    view.Clipboard().FinishPageSelection(stop, false);
}

void OnSelectToEnd(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    CElement* current = SelectionToPageEdgeStart(target);
    if (!tree || !current || target.InSourceMode())
        return;
    CTreeNode* bodyNode = target.BodyElement()->GetTreeNode();
    CTreeNode* last = CPageTree::DeepestLastChild(bodyNode);
    if (!last)
        return;
    tree->SelectBetween(current->GetTreeNode(), last);
    last->GetElement()->SelectWhole(1);
    // The current element's own part: from the caret on.
    const int caret = current->GetCaretOffset();
    if (current->IsTextRun())
        SelectRunRange(current, caret, static_cast<int>(current->GetText().size()));
    else
        current->SelectWhole(caret == 0 ? 1 : 0);
    // The caret goes to the last caret stop, found from the deepest last
    // node upwards.
    CElement* stop = nullptr;
    for (CTreeNode* n = last; n && !stop && n != bodyNode->GetParent(); n = n->GetParent())
        if (n != bodyNode && n->GetTagCode() != TAG_P && n->GetElement() &&
            (n->GetElement()->GetLayoutFlags() & LAYOUT_LAID_OUT) && !n->GetFirstChild())
            stop = n->GetElement();
        else if (CTreeNode* inside = LastStopNode(*tree, n->GetElement()))
            stop = inside->GetElement();
    view.Clipboard().FinishPageSelection(stop, true);
    if (CViewWindowLink* link = view.WindowLink()) {
        const CViewWindowLink::ScrollState state = link->GetScrollState();
        link->ScrollToPosition(CPoint(state.position.x, state.limit.y));
    }
}
