// Ctrl+Home and Ctrl+End: the caret to the first or last caret stop of the
// page (in source mode, to the start or end of the text); and the scroll
// that shows a text the spell checker found.
#include <algorithm>
#include <string>

#include "commands/PageSearchShared.h"
#include "commands/SourceEditor.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

namespace {

// The caret-stepping mode of the jumps.
constexpr int kStepMode = 2;

// Whether element's text stands in a preformatted block.
bool InPreformatted(CElement* element)
{
    return CPageTree::FindAncestorWithTags(element, TAG_PRE, TAG_LISTING) != nullptr;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

void OnDocumentStart(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (SourceEditorOf(target.View()))
            SourceEditorOf(target.View())->MoveCaretToStart();
        return;
    }
    CPageTree* tree = target.Tree();
    CTreeNode* root = tree ? tree->ViewRootNode(&view) : nullptr;
    if (!root || !root->GetElement())
        return;
    if (CViewWindowLink* link = view.WindowLink())
        link->ScrollToPosition(CPoint(link->GetScrollState().position.x, 0));
    CElement* stop = tree->NextCaretElement(&view, root->GetElement(), kStepMode);
    if (!stop)
        return;
    // An inline wrapper (I, B, A ...) hands the caret to its first run, as a
    // click there would: the line keys then walk the line from a run.
    stop = HandOverToFirstStop(*tree, stop);
    int offset = 0;
    if (stop->IsTextRun() && InPreformatted(stop)) {
        // Leading line ends are passed over, never past the last character.
        const std::string& text = stop->GetText();
        while (offset + 1 < static_cast<int>(text.size()) && IsLineEnd(text[static_cast<size_t>(offset)]))
            ++offset;
    }
    stop->SetCaret(offset, offset, 0);
    if (stop->IsTextRun())
        stop->PrevCharOffset(offset, true);
    view.SetCurrentElement(stop, true);
    view.PlaceCaretAtStoredPosition();
    view.UpdateCaret(CInputView::CARET_RECREATE, view.m_caret.m_caretHeight);
    view.ScrollCaretIntoView(0);
}

void OnDocumentEnd(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (SourceEditorOf(target.View()))
            SourceEditorOf(target.View())->MoveCaretToEnd();
        return;
    }
    CPageTree* tree = target.Tree();
    CTreeNode* root = tree ? tree->ViewRootNode(&view) : nullptr;
    if (!root || !root->GetElement())
        return;
    if (CViewWindowLink* link = view.WindowLink()) {
        const CViewWindowLink::ScrollState state = link->GetScrollState();
        link->ScrollToPosition(CPoint(state.position.x, state.limit.y));
    }
    CElement* element = target.CurrentElement();
    if (!element)
        element = tree->NextCaretElement(&view, root->GetElement(), kStepMode);
    if (!element)
        element = root->GetElement();
    const int mode = element->GetTagCode() == TAG_HTML ? 1 : kStepMode;
    for (CElement* next = element; view.NextCaretElement(&next, mode) == 0 && next && next != element;)
        element = next;
    element = HandOverToLastStop(*tree, element);
    if (IsTextRunTag(element->GetTagCode())) {
        const std::string& text = element->GetText();
        int offset = static_cast<int>(text.size());
        if (InPreformatted(element))
            while (offset > 0 && IsLineEnd(text[static_cast<size_t>(offset - 1)]))
                --offset;
        element->SetCaret(offset, offset, 0);
        element->PrevCharOffset(offset, true);
    } else {
        element->SetCaret(1, 1, 0);
    }
    view.SetCurrentElement(element, true);
    view.PlaceCaretAtStoredPosition();
    view.ScrollCaretIntoView(0);
    view.UpdateCaret(CInputView::CARET_RECREATE, view.m_caret.m_caretHeight);
}

void ScrollToFoundText(CCommandTarget& target, CElement* run)
{
    CInputView& view = target.View();
    if (!run || !run->IsTextRun())
        return;
    // The caret goes to the end of the selected text, and the window
    // scrolls so that it shows.
    int start = 0, end = 0;
    GetRunSelectionRange(run, start, end);
    const int caret = std::max(start, end);
    run->SetCaret(caret, caret, 0);
    run->PrevCharOffset(caret, true);
    view.SetCurrentElement(run, true);
    view.PlaceCaretAtStoredPosition();
    view.ScrollCaretIntoView(0);
    view.UpdateCaret(CInputView::CARET_RECREATE, view.m_caret.m_caretHeight);
}
