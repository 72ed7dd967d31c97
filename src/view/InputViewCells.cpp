// Tab and Shift+Tab from the character handler: a tab character in
// preformatted text, blanks that indent a paragraph's text. (Moving between
// table cells needs the table grid; a cell takes what a paragraph takes.)
#include <algorithm>
#include <string>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

// True when the caret stands in preformatted text: a PRE or inside one.
bool IsInPre(CElement* e)
{
    return e->GetTagCode() == TAG_PRE || CPageTree::FindAncestorWithTags(e, TAG_PRE);
}

// Puts text into a run at its caret, as it stands, and moves the caret past
// it on the same line.
void InsertAtCaret(CElement& run, const std::string& text)
{
    std::string content = run.GetText();
    const size_t offset = std::min(static_cast<size_t>(std::max(0, run.GetCaretOffset())), content.size());
    content.insert(offset, text);
    run.SetText(std::move(content));
    run.MarkEditedInside();
    // A column counts bytes, a tab the four columns it shows.
    int columns = 0;
    for (char c : text)
        columns += c == '\t' && run.Format().preformatted ? 4 : 1;
    run.SetCaret(run.GetCaretColumn() + columns, static_cast<int>(offset + text.size()), run.GetCaretLine());
}

// Tab in preformatted text: a tab character at the caret.
bool InsertPreformattedTab(CInputView& view, CElement* current)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc->GetPageTree();
    if (IsTextRunTag(current->GetTagCode())) {
        tree->RecordUndo(&view, UNDO_ACTION_BLOCK, current->GetParentElement(), 0);
        if (current->IsPlaceholder()) {
            current->SetText("\t");
            current->SetPlaceholder(false);
            current->SetCaret(4, 1, 0);
        } else {
            InsertAtCaret(*current, "\t");
        }
    } else if (current->GetTagCode() == TAG_P) {
        tree->RecordUndo(&view, UNDO_ACTION_BLOCK, current, 0);
        CElement* run = view.InsertNewElement(current, TAG_TEXT, 1, false);
        if (!run)
            return false;
        TextFormat format;
        doc->GetCharFormat(format);
        format.preformatted = true;
        run->Format() = format;
        run->SetText("\t");
        run->SetCaret(4, 1, 0);
        view.SetCurrentElement(run, false);
        current = run;
    } else {
        return false;
    }
    view.m_caret.m_caretResolvePending = true;
    view.InvalidateElement(current, false, true, false);
    return true;
}

} // namespace

void CInputView::MoveToNextCell()
{
    CElement* current = GetCurrentElement();
    if (!current || !m_pDocument)
        return;
    if (IsInPre(current)) {
        InsertPreformattedTab(*this, current);
        return;
    }
    CPageTree* tree = m_pDocument->GetPageTree();
    CElement* paragraph = CPageTree::FindAncestorWithTags(current, TAG_P);
    if (!IsTextRunTag(current->GetTagCode()) || current->IsSelected() || !paragraph)
        return; // the indent commands take the rest
    CTreeNode* first = tree->FirstDescendantWithFlags(paragraph->GetTreeNode(), LAYOUT_LAID_OUT);
    if (first && first->GetElement() == current && current->GetCaretOffset() == 0)
        return;
    // Three no-break spaces and a space (a no-break space too before a
    // space, which would otherwise join it).
    tree->RecordUndo(this, UNDO_ACTION_BLOCK, paragraph, 0);
    const std::string& text = current->GetText();
    const size_t offset = static_cast<size_t>(current->GetCaretOffset());
    const bool spaceFollows = offset < text.size() && text[offset] == ' ';
    const std::string noBreak = "\xC2\xA0";
    InsertAtCaret(*current, noBreak + noBreak + noBreak + (spaceFollows ? noBreak : " "));
    m_caret.m_caretResolvePending = true;
    SetModified(true);
    InvalidateElement(current, false, true, false);
}

void CInputView::MoveToPreviousCell()
{
    CElement* current = GetCurrentElement();
    if (!current || !m_pDocument)
        return;
    if (IsInPre(current))
        InsertPreformattedTab(*this, current);
    // Elsewhere the indent commands take it.
}
