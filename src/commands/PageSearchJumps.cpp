// Ctrl+Home and Ctrl+End: the caret to the first or last caret stop of the
// page (in source mode, to the start or end of the text); and the scroll
// that shows a text the spell checker found.
#include <algorithm>
#include <string>

#include "commands/SourceEditor.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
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

void CInputView::OnDocumentStart()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            SourceEditorOf(*this)->MoveCaretToStart();
        return;
    }
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CTreeNode* root = tree ? tree->ViewRootNode(this) : nullptr;
    if (!root || !root->GetElement())
        return;
    if (CViewWindowLink* link = m_screen.m_pWindowLink)
        link->ScrollToPosition(CPoint(link->GetScrollState().position.x, 0));
    CElement* stop = tree->NextCaretElement(this, root->GetElement(), kStepMode);
    if (!stop)
        return;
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
    SetCurrentElement(stop, true);
    PlaceCaretAtStoredPosition();
    UpdateCaret(CARET_RECREATE, m_caret.m_caretHeight);
    ScrollCaretIntoView(0);
}

void CInputView::OnDocumentEnd()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            SourceEditorOf(*this)->MoveCaretToEnd();
        return;
    }
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CTreeNode* root = tree ? tree->ViewRootNode(this) : nullptr;
    if (!root || !root->GetElement())
        return;
    if (CViewWindowLink* link = m_screen.m_pWindowLink) {
        const CViewWindowLink::ScrollState state = link->GetScrollState();
        link->ScrollToPosition(CPoint(state.position.x, state.limit.y));
    }
    CElement* element = GetCurrentElement();
    if (!element)
        element = tree->NextCaretElement(this, root->GetElement(), kStepMode);
    if (!element)
        element = root->GetElement();
    const int mode = element->GetTagCode() == TAG_HTML ? 1 : kStepMode;
    for (CElement* next = element; NextCaretElement(&next, mode) == 0 && next && next != element;)
        element = next;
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
    SetCurrentElement(element, true);
    PlaceCaretAtStoredPosition();
    ScrollCaretIntoView(0);
    UpdateCaret(CARET_RECREATE, m_caret.m_caretHeight);
}

void CInputView::ScrollToFoundText(CElement* run)
{
    if (!run || !run->IsTextRun())
        return;
    // The caret goes to the end of the selected text, and the window
    // scrolls so that it shows.
    int start = 0, end = 0;
    GetRunSelectionRange(run, start, end);
    const int caret = std::max(start, end);
    run->SetCaret(caret, caret, 0);
    run->PrevCharOffset(caret, true);
    SetCurrentElement(run, true);
    PlaceCaretAtStoredPosition();
    ScrollCaretIntoView(0);
    UpdateCaret(CARET_RECREATE, m_caret.m_caretHeight);
}
