// Backspace and Delete without a selection. Backspace moves the caret
// where needed and deletes forward with an adjustment: -1 removes the
// character before the caret, 0 the boundary after it.
#include <algorithm>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/Utf8Boundary.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

namespace {

bool IsBreakChar(char c)
{
    return c == '\r' || c == '\n';
}

// Stores a preformatted run's new text and lays its paragraph (or, with
// wholePage, the page) out again.
void StorePreformattedEdit(CInputView& view, CElement* run, std::string text, bool wholePage)
{
    // The text is stored first; the invalidations after it then make the layout work from the new
    // text.
    run->SetText(std::move(text));
    run->MarkEditedInside();
    run->Format().fontSlot = -1;
    view.GetDocument()->GetPageTree()->InvalidateParagraph(run, false);
    view.SetModified(true);
    run->SetRelayout(true);
    view.InvalidateElement(run, wholePage, false, !wholePage);
}

// The previous caret stop of element after a Backspace at its start, with
// its caret set; null when the key stops. adjust becomes 1 when the two do
// not touch (the boundary, not a character, goes).
CElement* StepBackForBackspace(CInputView& view, CPageTree& tree, CElement* current, int& adjust)
{
    CElement* prev = current;
    // This neighbour is only the last resort, used when neither a touching run nor a caret stop is
    // found.
    CElement* before = PrevInDocument(current);
    bool found = false;
    if (CElement* touching = PrevPassingWrappers(current);
        touching && IsTextRunTag(touching->GetTagCode()) && TouchOnLine(touching, current)) {
        // A run that touches it on the line, however deep in inline
        // wrappers either stands.
        prev = touching;
        found = true;
    } else {
        // Empty wrappers are passed over one by one; the walk ends at the first stop that is
        // something else, or with found false when the stops run out.
        found = view.PrevCaretElement(&prev, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND;
        while (found && IsEmptyWrapper(prev))
            found = view.PrevCaretElement(&prev, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND;
    }
    if (!found) {
        // With no stop before the caret, only a P in the same table cell can take the key.
        // Anything else leaves the page as it is.
        if (!before || before->GetTagCode() != TAG_P || !CPageTree::ShareTableCell(before, current))
            return nullptr;
        prev = before;
    }
    const bool sameCell = CPageTree::ShareTableCell(prev, current) != 0;
    bool atStart = false;
    // Three cases follow. In the same cell and with the FORM shared, the last stop in prev takes
    // the caret. In the same cell across a FORM's edge, the key works only when prev is the FORM
    // itself. From another cell, only a table can take the caret, at its start, so the key does
    // not join the text of two cells.
    if (sameCell && tree.ShareAncestorTag(prev, current, TAG_FORM)) {
        prev = HandOverToLastStop(tree, prev);
    } else if (sameCell) {
        if (prev->GetTagCode() != TAG_FORM)
            return nullptr;
    } else {
        CElement* table = OuterTableInCellOf(prev, current);
        if (!table)
            return nullptr;
        prev = table;
        atStart = true;
    }
    CTreeNode* prevNode = prev->GetTreeNode();
    CTreeNode* curNode = current->GetTreeNode();
    if (IsTextRunTag(prev->GetTagCode()) && !atStart) {
        PutRunCaretAtEnd(prev);
    } else {
        const bool isP = prev->GetTagCode() == TAG_P;
        const bool curIsP = current->GetTagCode() == TAG_P;
        CElement* prevP = prev->FindEnclosing(std::span<const int>(kParagraphTag), false);
        const bool shareP =
            prevP && prevP == current->FindEnclosing(std::span<const int>(kParagraphTag), false);
        const bool tableOutside = prev->GetTagCode() == TAG_TABLE &&
                                  !CPageTree::FindAncestorWithTags(prev, TAG_P, TAG_TH, TAG_TD) && !curIsP;
        const bool atZero = atStart || CPageTree::IsAncestorOf(prevNode, curNode) || tableOutside ||
                            (!isP && !curIsP && (shareP || !prevP));
        // Column 0 means before the object, column 1 after it. An object that encloses the caret's
        // element gets 0, since the caret comes from inside it and has not passed its end.
        if (atZero) {
            prev->SetCaret(0, 0, 0);
            // The caret of prev is already set here, but the view's current element is not yet
            // changed, so returning null leaves the caret where the user had it.
            if (isP) {
                // The BODY's first caret stop has nothing before it.
                CTreeNode* bodyFirst = FirstStopNode(tree, view.GetPaneBodyElement());
                if (bodyFirst && CPageTree::SubtreeContains(prevNode, bodyFirst))
                    return nullptr;
            }
        } else {
            // DeleteForward adds its adjustment to this column and compares the sum with the
            // object's length of 1. If adjust stays 0, the caller passes -1, and 1 - 1 = 0 removes
            // the object. If adjust becomes 1, the caller passes 0, and 1 + 0 reaches the length,
            // which joins instead.
            prev->SetCaret(1, 1, 0);
        }
    }
    // Inline wrappers between the two (the caret at the start of a B's
    // first run, say) do not keep them apart.
    if (prev != PrevPassingWrappers(current) || CPageTree::IsLineBreakingElement(current, false))
        adjust = 1;
    return prev;
}

} // namespace

// --- Backspace ---------------------------------------------------------------

bool CViewDeletion::DeleteLeadingPreBreak(CElement* run)
{
    std::string text = run->GetText();
    if (!run->Format().preformatted || run->GetCaretOffset() != 0 || text.empty() || !IsBreakChar(text[0]))
        return false;
    // All leading breaks are counted so that the last of them goes, the one nearest the text.
    // "\n\nab" has count 2 and loses index 1, leaving "\nab"; "\r\n\r\nab" has count 4 and loses
    // indexes 2 and 3, leaving "\r\nab".
    size_t count = 0;
    while (count < text.size() && IsBreakChar(text[count]))
        ++count;
    // One break: the last of the run, with the CR before it when it is
    // the LF of a CR LF pair.
    if (count >= 2 && text[count - 2] == '\r' && text[count - 1] == '\n')
        text.erase(count - 2, 2);
    else
        text.erase(count - 1, 1);
    StorePreformattedEdit(m_view, run, std::move(text), true);
    return true;
}

// Finds the element and the adjustment, then leaves the removal to DeleteForward. Inside a run
// nothing moves: with the caret at column 3, adjust goes from 0 to -1 and the character at column
// 2 is removed.
void CViewDeletion::DeleteBackward(int* removedBreak)
{
    m_view.m_caret.m_sizeStep = false;
    CElement* current = m_view.GetCurrentElement();
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!current || !tree || !current->GetTreeNode())
        return;
    const bool textRun = IsTextRunTag(current->GetTagCode());
    if (textRun && DeleteLeadingPreBreak(current))
        return;
    if (current->GetCaretOffset() == 0) {
        // This is only a test that some caret stop exists before the element. The stop found is
        // thrown away, and StepBackForBackspace makes its own search.
        CElement* prev = current;
        if (m_view.PrevCaretElement(&prev, CPageTree::STEP_FLOW_ITEM) != CPageTree::STEP_FOUND)
            return;
    }
    int adjust = 0;
    if (current->GetTagCode() == TAG_P) {
        // A P that is its cell's first caret stop has nothing before it in the cell, so the key
        // ends here and does not leave the cell.
        if (CElement* cell = CPageTree::FindAncestorWithTags(current, TAG_TD, TAG_TH)) {
            CTreeNode* first = FirstStopNode(*tree, cell);
            if (!first || first == current->GetTreeNode())
                return;
        }
        // A paragraph in a list item skips the step back; DeleteForward passes it on to the list
        // handling with the adjustment -1.
        if (tree->FindAncestorByTag(current->GetTreeNode(), TAG_LI)) {
            adjust = -1;
            DeleteForward(removedBreak, &adjust);
            return;
        }
    }
    // Column 0 of a later line is still inside the run, so no previous element may be looked for:
    // what goes is in this same run.
    if (textRun && current->GetCaretColumn() == 0 && current->GetCaretLine() > 0) {
        DeleteAtWrappedLineStart(m_view, current);
        return;
    }
    const bool atStart = textRun ? current->GetCaretColumn() == 0 && current->GetCaretLine() == 0
                                 : current->GetCaretOffset() == 0;
    if (atStart) {
        CElement* prev = StepBackForBackspace(m_view, *tree, current, adjust);
        if (!prev)
            return;
        // DeleteForward reads the view's current element, so the step back takes effect only
        // through this call.
        m_view.SetCurrentElement(prev, true);
    }
    --adjust;
    DeleteForward(removedBreak, &adjust);
}

// --- Delete --------------------------------------------------------------------

bool CViewDeletion::DeleteTrailingPreBreak(CElement* run, int* removedBreak)
{
    std::string text = run->GetText();
    // A line count of 0 is treated as one line, which keeps lastLine from going below 0.
    const int lastLine = std::max(0, run->GetLineCount() - 1);
    if (!run->Format().preformatted || run->GetCaretColumn() != 0 || run->GetCaretLine() != lastLine ||
        text.empty() || !IsBreakChar(text.back()))
        return false;
    // A CR LF pair counts as one break: "ab\r\n" loses two characters, "ab\n" one.
    const size_t n = text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n' ? 2 : 1;
    text.erase(text.size() - n);
    StorePreformattedEdit(m_view, run, std::move(text), false);
    // The flag is only ever set to 1 here and not reset elsewhere on the way, so a caller that
    // passes a pointer must set it to 0 beforehand.
    if (removedBreak)
        *removedBreak = 1;
    return true;
}

// The special cases come first: a preformatted break, a placeholder, a list paragraph, a BR or an
// empty P. Only then does the column decide between a character, an object and a join with the
// next stop. adjustIn shifts that column; null counts as 0.
void CViewDeletion::DeleteForward(int* removedBreak, int* adjustIn)
{
    m_view.m_caret.m_sizeStep = false;
    CElement* current = m_view.GetCurrentElement();
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!current || !tree || !current->GetTreeNode())
        return;
    const int adjust = adjustIn ? *adjustIn : 0;
    if (CElement* body = m_view.GetPaneBodyElement()) {
        body->SetRelayout(true);
        m_view.SetModified(true);
    }
    const int tag = current->GetTagCode();
    const bool textRun = IsTextRunTag(tag);
    if (textRun && DeleteTrailingPreBreak(current, removedBreak))
        return;
    if (current->IsPlaceholder()) {
        CTreeNode* before = current->GetTreeNode()->GetPrevSibling();
        if (before && before->GetTagCode() == TAG_BR) {
            DeleteAfterPlaceholder(current);
            return;
        }
    }
    // This must come before the test for an empty P below, which would otherwise take an empty
    // list paragraph as an ordinary one.
    if (tag == TAG_P && tree->FindAncestorByTag(current->GetTreeNode(), TAG_LI)) {
        DeleteListParagraph(current, adjust);
        return;
    }
    // The page's own containers are never removed; the caret may rest on the BODY when no other
    // stop was found.
    if (tag == TAG_HTML || tag == TAG_BODY)
        return;
    // An empty P goes in any case, a BR only when a caret stop follows it. A BR with adjust -1 is
    // left to the column test below, which treats it as an object to remove.
    if ((tag == TAG_BR && adjust >= 0) || (tag == TAG_P && !current->GetTreeNode()->GetFirstChild())) {
        CElement* next = current;
        if (tag == TAG_P ||
            m_view.NextCaretElement(&next, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND) {
            DeleteBreakOrEmptyParagraph(current, adjust);
            return;
        }
    }
    // Where the deletion falls: past the end of a line piece, the next
    // piece's first character; past the end of the element, a join.
    int length = 1;
    // Anything but a run is one column long. A run's length is that of its text with tabs
    // expanded.
    if (textRun) {
        std::string line;
        current->GetTextTabsExpanded(line);
        length = static_cast<int>(line.size());
    }
    // With a length of 5 and the caret at column 5, Delete gives 5 + 0 and is past the end, while
    // Backspace gives 5 - 1 = 4 and removes the last character.
    if (current->GetCaretColumn() + adjust >= length) {
        const int lastLine = std::max(0, current->GetLineCount() - 1);
        if (textRun && current->GetCaretLine() < lastLine) {
            // The caret moves to column 0 of the next line, and ColumnToOffset then brings the
            // offset into step with it. There is no return, so the character deletion below goes
            // on from there.
            current->SetCaret(0, current->GetCaretOffset(), current->GetCaretLine() + 1);
            current->ColumnToOffset(0, true);
        } else {
            JoinWithNextStop(current);
            return;
        }
    }
    // A P that gets this far has content, since a childless one was handled above. If it holds its
    // block's first caret stop, it is kept and the caret just goes to that stop.
    if (tag == TAG_P) {
        if (CElement* block = CPageTree::FindAncestorWithTags(current, TAG_TD, TAG_TH, TAG_BODY)) {
            CTreeNode* first = FirstStopNode(*tree, block);
            if (first && CPageTree::SubtreeContains(current->GetTreeNode(), first)) {
                m_view.SetCurrentElement(first->GetElement(), true);
                PutCaretAtStart(first->GetElement());
                FinishDeletion();
                return;
            }
        }
    }
    // False means that the run is now empty, not that nothing happened: the character is gone, and
    // the code below then removes the run itself.
    if (textRun && DeleteCharInRun(current, adjust)) {
        FinishDeletion();
        return;
    }
    if (IsZeroWidth(m_view, current))
        DeleteZeroWidthElement(current);
    else
        DeleteObjectAtCaret(current);
    FinishDeletion();
}

bool CViewDeletion::DeleteCharInRun(CElement* run, int adjust)
{
    m_view.m_caret.m_pTypingRun = run;
    // Character 0 makes InsertTypedChar remove the character at the column instead of adding one.
    // The lower bound keeps an adjustment of -1 at column 0 from giving a negative column.
    const int column = std::max(0, run->GetCaretColumn() + adjust);
    int offset = run->InsertTypedChar(0, column, CViewTyping::IsInsertMode());
    run->Format().fontSlot = -1;
    run->SetRelayout(true);
    // An empty run gets no caret here, because the caller removes it and chooses a new place.
    if (run->GetText().empty())
        return false;
    // The text has just become shorter, so the offset is held within it before it is used as an
    // index.
    offset = std::clamp(offset, 0, static_cast<int>(run->GetText().size()));
    run->SetCaret(run->GetCaretColumn(), offset, run->GetCaretLine());
    run->PrevCharOffset(offset, true);
    // Not just after the blank that starts a wrapped line piece.
    const std::string& text = run->GetText();
    // In "hello world" wrapped after the blank, offset 6 at column 0 of the second line becomes 5,
    // in front of the blank.
    if (run->GetCaretColumn() == 0 && run->GetCaretLine() > 0 && offset > 0 && text[offset - 1] == ' ')
        run->SetCaret(0, offset - 1, run->GetCaretLine());
    return true;
}

void CViewDeletion::DeleteZeroWidthElement(CElement* element)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* node = element->GetTreeNode();
    // An emptied run goes with the inline wrappers that hold nothing else.
    CTreeNode* gone = IsTextRunTag(element->GetTagCode()) ? OutermostLoneWrapper(node) : node;
    // The new caret element is chosen while the node is still in the tree, because every candidate
    // is found from the node's position.
    CElement* target = nullptr;
    CTreeNode* parent = gone->GetParent();
    bool atEnd = false;
    if (element->GetTagCode() == TAG_CAPTION) {
        target = CPageTree::FindAncestorWithTags(element, TAG_TABLE);
    } else if (parent && parent->GetTagCode() == TAG_P && parent->GetFirstChild() == gone &&
               parent->GetLastChild() == gone && !node->GetFirstChild()) {
        // The paragraph it leaves empty holds the caret itself.
        target = parent->GetElement();
    } else if (CElement* after = NextPassingWrappers(element);
               IsTextRunTag(element->GetTagCode()) && TouchOnLine(after, element)) {
        // The caret stays on the run's line: at the start of what touches
        // it after, else at the end of what touches it before.
        target = after;
    } else if (CElement* before = PrevPassingWrappers(element);
               IsTextRunTag(element->GetTagCode()) && TouchOnLine(before, element)) {
        target = before;
        atEnd = true;
    } else if (CTreeNode* next = CPageTree::NextInOrder(node, nullptr)) {
        // The next node in order may be a child of the very element that goes; the choice between
        // unwrapping and deleting below allows for that.
        target = next->GetElement();
    } else {
        target = PrevInDocument(element);
    }
    m_view.SetCurrentElement(target, true);
    // When the caret's new element lies inside what goes, only the wrapper is taken away and its
    // content stays. Deleting the whole subtree would remove the element the caret was just given.
    if (target && CPageTree::IsAncestorOf(gone, target->GetTreeNode()))
        tree->UnwrapNode(gone, -1, &m_view);
    else
        tree->DeleteNode(gone, &m_view);
    if (atEnd)
        PutCaretAtEnd(target);
    else if (target)
        target->SetCaret(0, 0, 0);
}

void CViewDeletion::DeleteObjectAtCaret(CElement* object)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* node = object->GetTreeNode();
    // The caret leaves the object before the tree changes, so the view is not left pointing at a
    // removed element. The next stop is taken only if it lies outside the object and in the same
    // cell; after that come the element before it in the cell, the enclosing table and finally the
    // BODY.
    CElement* next = object;
    const bool nextFound =
        m_view.NextCaretElement(&next, CPageTree::CARET_STOP_PAST_CONTENT) == CPageTree::STEP_FOUND;
    if (nextFound && !CPageTree::SubtreeContains(node, next->GetTreeNode()) &&
        CPageTree::ShareTableCell(next, object)) {
        next = HandOverToFirstStop(*tree, next);
        m_view.SetCurrentElement(next, true);
        PutCaretAtStart(next);
    } else {
        CElement* before = PrevInDocument(object);
        CElement* table = CPageTree::FindAncestorWithTags(object, TAG_TABLE);
        if (before && CPageTree::ShareTableCell(before, object)) {
            m_view.SetCurrentElement(before, true);
            PutCaretAtEnd(before);
        } else if (table) {
            m_view.SetCurrentElement(table, true);
            PutCaretAtEnd(table);
        } else {
            m_view.SetCurrentElement(m_view.GetPaneBodyElement(), true);
        }
    }
    switch (object->GetTagCode()) {
    case TAG_TABLE:
    case TAG_TR:
    case TAG_FORM:
    case TAG_UL:
    case TAG_OL:
    case TAG_APPLET:
    case TAG_RAZADI:
        // These go with all they contain, whereas the default case removes only the element and
        // leaves its children in its place.
        tree->DeleteNode(node, &m_view);
        break;
    case TAG_SELECT:
    case TAG_INPUT: {
        // The form must be looked up before the deletion, as the removed control can no longer
        // lead to it.
        CTreeNode* form = tree->FindAncestorByTag(node, TAG_FORM);
        tree->DeleteNode(node, &m_view);
        // A FORM that has lost its last child goes too. The caret first moves to a stop outside
        // it, or to the BODY, because it may have been put on the form above.
        if (form && !form->GetFirstChild()) {
            CElement* stop = form->GetElement();
            if (m_view.PrevCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND &&
                !CPageTree::SubtreeContains(form, stop->GetTreeNode())) {
                m_view.SetCurrentElement(stop, true);
                PutCaretAtEnd(stop);
            } else {
                m_view.SetCurrentElement(m_view.GetPaneBodyElement(), true);
            }
            tree->DeleteNode(form, &m_view);
        }
        break;
    }
    default:
        tree->UnwrapNode(node, -1, &m_view);
        break;
    }
    CElement* current = m_view.GetCurrentElement();
    // A paragraph with a suitable descendant does not keep the caret itself: the last such
    // descendant takes it, at its end.
    if (current && current->GetTagCode() == TAG_P)
        if (CTreeNode* last = tree->LastDescendantWithFlags(current->GetTreeNode(), 10)) {
            m_view.SetCurrentElement(last->GetElement(), true);
            PutCaretAtEnd(last->GetElement());
        }
}

void CViewDeletion::FinishDeletion()
{
    CElement* current = m_view.GetCurrentElement();
    if (current && current->GetTagCode() == TAG_P)
        current->SetCaret(0, 0, 0);
    m_view.m_pass.m_needsLayout = true;
    // With a current element the layout is invalidated from that element; without one the whole
    // page is.
    if (current)
        m_view.InvalidateElement(current, false, false, true);
    else
        m_view.InvalidateElement(nullptr, true, false, true);
    m_view.ScrollCaretIntoView(0);
}
