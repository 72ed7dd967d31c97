// Enter and the elements a typed character needs: new text runs, line
// breaks and paragraphs, paragraph splits and list-item breaks.
#include <algorithm>

#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

// Enter and the characters that need a new element are turned here into changes of the page tree.
// A key in a text run goes through the run's break, a key beside another element through the
// making of a new element, and Enter in a list item has an entry of its own; these rely on one
// paragraph split for the tree surgery. They share the view's current element and its caret
// offset, which say where to cut and afterwards where typing goes on. Elements may be deleted on
// the way, so the current element is read again after a split or a removal.
constexpr int kEnter = 13;

// Lists whose items Enter breaks (a DIR or MENU acts as a UL).
constexpr int kListTags[] = {TAG_OL, TAG_UL, TAG_DIR, TAG_MENU};

bool IsListTag(int tag)
{
    return std::find(std::begin(kListTags), std::end(kListTags), tag) != std::end(kListTags);
}

// The LI holding element (element itself included) when that LI lies in a
// list, else null.
CElement* ListItemOf(CElement* element)
{
    // The nearest LI decides. One that stands outside a list answers null, so Enter on a line
    // break in it splits the item's content and does not try to leave a list.
    static constexpr int kItem[] = {TAG_LI};
    CElement* item = element ? element->FindEnclosing(kItem, true) : nullptr;
    return item && item->FindEnclosing(kListTags, false) ? item : nullptr;
}

// A text run that shows nothing but a blank (or nothing at all).
bool IsBlankRun(const CElement& run)
{
    // Exactly one blank counts, so a run of two spaces is content unless it is a placeholder. The
    // no-break space is what this code puts into its own placeholder runs.
    const std::string& t = run.GetText();
    return run.IsPlaceholder() || t.empty() || t == " " || t == "\t" || t == "\r" || t == "\n" ||
           t == kNoBreakSpace;
}

// The DT whose content run ends with the caret at its end, else null.
CElement* TermEndingAt(CElement& run)
{
    // The nearest of these tags decides: a run in a table cell inside a DT finds the TD first, so
    // Enter there breaks the cell's text and starts no definition.
    static constexpr int kItems[] = {TAG_DT, TAG_DD, TAG_LI, TAG_TD, TAG_TH};
    CElement* term = run.FindEnclosing(kItems, false);
    if (!term || term->GetTagCode() != TAG_DT || !term->GetTreeNode() ||
        run.GetCaretOffset() < static_cast<int>(run.GetText().size()))
        return nullptr;
    // Nothing that shows follows the run inside the term.
    const CTreeNode* termNode = term->GetTreeNode();
    // Looks at the later siblings on each level from the run up to the term. With "ab" in a B
    // followed by "cd", nothing follows inside the B, but "cd" beside it ends the search with
    // null. Blank runs are passed over; a following element that is no text run, such as a BR,
    // counts as showing.
    for (const CTreeNode* n = run.GetTreeNode(); n && n != termNode; n = n->GetParent())
        for (const CTreeNode* next = n->GetNextSibling(); next; next = next->GetNextSibling())
            if (!next->GetElement() || !next->GetElement()->IsTextRun() || !IsBlankRun(*next->GetElement()))
                return nullptr;
    return term;
}

// A new DD after term holding an empty run with the caret, in run's format.
CElement* StartDefinitionAfter(CInputView& view, CElement* term, CElement& run)
{
    // A null answer, here or below, makes BreakTextRun go on with the ordinary break.
    CElement* definition = view.InsertNewElement(term, TAG_DD, PLACE_AFTER, false);
    if (!definition)
        return nullptr;
    std::unique_ptr<CElement> made = view.MakeTextRun(std::string(kNoBreakSpace), run.Format(), true);
    // The plain pointer is taken before the move, because the unique_ptr is empty once the
    // document has been given the run.
    CElement* placeholder = made.get();
    if (!placeholder || !view.GetDocument()->AppendChild(definition, std::move(made)))
        return nullptr;
    definition->MarkEditedInside();
    CPageTree::SetCaretAtEdge(placeholder, 1);
    view.SetCurrentElement(placeholder, false);
    view.m_pass.m_needsLayout = true;
    return placeholder;
}

} // namespace

// Deletes the item first and then looks at its former parent, which is why the parent is fetched
// beforehand. The list goes only when it has no child node at all; one remaining item, or even a
// stray text node, keeps it. The caret must already be elsewhere, as RemoveListItem sees to.
void CViewTyping::DeleteListItem(CElement* item)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* node = item->GetTreeNode();
    CTreeNode* list = node->GetParent();
    tree->DeleteNode(node, &m_view);
    if (list && list->GetElement() && IsListTag(list->GetElement()->GetTagCode()) && !list->GetFirstChild())
        tree->DeleteNode(list, &m_view);
}

// Works in two steps: it first makes a BR, P or text run, or nothing, and then places it by the
// kind of the current element. Enter that made nothing is carried out as a split. The answer is
// the view's current element at the end, which may be a placeholder behind the new BR and not the
// new element itself; null means that nothing received the character.
CElement* CViewTyping::InsertTypedElement(int character, bool before, TypingOutputs* out)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CElement* current = m_view.GetCurrentElement();
    const bool enter = character == kEnter;
    const bool shift = m_view.m_caret.m_shiftDown;
    const bool atBreakOrHost =
        current->GetTagCode() == TAG_BR || CPageTree::IsParagraphHostTag(current->GetTagCode());
    static constexpr int kItem[] = {TAG_LI};
    CElement* item = current->FindEnclosing(kItem, true);

    std::unique_ptr<CElement> made;
    // Shift+Enter makes a BR anywhere. Plain Enter makes a P only on a BR or paragraph host
    // outside an LI; on one inside a list's item it leaves the list. In the remaining Enter cases
    // made stays null, which leads to the split further down.
    if (enter && (shift || (atBreakOrHost && !item))) {
        if (shift) {
            made = CreateElementOfTag(m_view.GetDocument(), TAG_BR);
        } else {
            made = CreateElementOfTag(m_view.GetDocument(), TAG_P);
            if (made && current->GetTagCode() == TAG_P) {
                // CopyFrom brings over the old paragraph's serial, text, caret and selection with
                // its attributes. The new P gets its own serial back and the rest is cleared, so
                // that it starts empty and unselected.
                const int serial = made->GetSerial();
                made->CopyFrom(*current);
                made->SetSerial(serial);
                made->SetText("");
                made->SetCaret(0, 0, 0);
                made->Selection() = ElementRange{};
            }
            std::string alignment = GetEffectiveAlignment(current);
            if (made && !alignment.empty() && alignment != "LEFT")
                tree->SetElementAlignment(made.get(),
                                          ParseAlignmentCode(m_view.GetDocument(), alignment, false));
        }
    } else if (enter && atBreakOrHost && ListItemOf(current)) {
        // This deletes the item that holds current, so the call ends at once and current is not
        // touched again.
        RemoveListItem(current);
        m_view.m_pass.m_needsLayout = true;
        out->wholePage = 1;
        return nullptr;
    } else if (!enter) {
        // Text is not put straight into the BODY: a P is appended first and becomes current, so
        // the placement below appends the run inside that P.
        if (current->GetTagCode() == TAG_BODY) {
            std::unique_ptr<CElement> p = CreateElementOfTag(m_view.GetDocument(), TAG_P);
            CElement* paragraph = p.get();
            if (!p)
                return nullptr;
            tree->SetElementAlignment(paragraph, -1);
            if (!m_view.GetDocument()->AppendChild(current, std::move(p)))
                return nullptr;
            m_view.SetCurrentElement(paragraph, false);
            current = paragraph;
        }
        made = m_view.MakeTextRun(ToUtf8(static_cast<char32_t>(character)), m_view.CharFormat(), false);
    }

    // Placement.
    CElement* receiver = made.get();
    // Both facts are read before the tree changes, since the split branch gives up current.
    const int currentTag = current->GetTagCode();
    const bool placeholderWasCurrent = current->IsPlaceholder();
    bool advance = true;
    if (made && CPageTree::IsParagraphHostTag(currentTag)) {
        if (made->GetTagCode() == TAG_BR) {
            CTreeNode* linked = m_view.GetDocument()->AppendChild(current, std::move(made));
            // The break being the first child means the host was empty. It then gets a second BR,
            // which takes the caret, so the caret stands one line below the empty first one.
            if (linked && linked == current->GetTreeNode()->GetFirstChild()) {
                std::unique_ptr<CElement> second = CreateElementOfTag(m_view.GetDocument(), TAG_BR);
                receiver = second.get();
                m_view.GetDocument()->AppendChild(current, std::move(second));
            }
        } else if (made->GetTagCode() == TAG_TEXT || currentTag != TAG_P) {
            // A text run goes inside its host, and so does a P whose host is not itself a P. Only
            // a P made on a P goes beside it, since paragraphs do not nest.
            m_view.GetDocument()->AppendChild(current, std::move(made));
        } else {
            m_view.GetDocument()->InsertAfter(current, std::move(made));
        }
    } else if (!enter || shift) {
        if (made && before) {
            m_view.GetDocument()->InsertBefore(current, std::move(made));
            if (receiver->GetTagCode() == TAG_BR) {
                // The line break goes before; the caret stays at the start
                // of the element after it.
                receiver = current;
                CPageTree::SetCaretAtEdge(current, 1);
                advance = false;
            }
        } else if (made) {
            m_view.GetDocument()->InsertAfter(current, std::move(made));
        }
    } else {
        // Enter beside an element of its own: the paragraph (and a list
        // item around it) breaks there.
        CElement* listItem = item;
        // The split handles the paragraph alone. If an LI surrounds it, the item is then broken at
        // the place where the caret ended up.
        SplitParagraphAtCaret(current, before ? 1 : 0);
        if (listItem && listItem->GetTreeNode() && m_view.GetCurrentElement() &&
            m_view.GetCurrentElement()->GetTreeNode()) {
            CElement* caretElement = m_view.GetCurrentElement();
            const int offset = caretElement->GetCaretOffset();
            // The offset is 0 only while the ancestors are split, so the cut is made with the
            // caret at the start of its element; the true offset is put back right after.
            caretElement->SetCaret(caretElement->GetCaretColumn(), 0, caretElement->GetCaretLine());
            tree->SplitAncestorsAtCaret(listItem->GetTreeNode()->GetParent(), caretElement->GetTreeNode());
            caretElement->SetCaret(caretElement->GetCaretColumn(), offset, caretElement->GetCaretLine());
            // Either half can come out of the split without content, so both are filled. The test
            // against listItem keeps one item from being filled twice.
            tree->FillEmptyListItem(listItem);
            if (CElement* second = caretElement->FindEnclosing(kItem, true); second && second != listItem)
                tree->FillEmptyListItem(second);
        }
        // On a BR outside an LI a P was made above but never linked. The split brings its own
        // paragraph, so this one is dropped, and receiver, which pointed to it, is set anew.
        made.reset();
        receiver = m_view.GetCurrentElement();
        advance = false;
        current = nullptr; // the split may have deleted it
    }
    if (!receiver)
        return nullptr;

    m_view.m_pass.m_needsLayout = true;
    receiver->MarkEditedInside();
    if (advance && receiver->GetTagCode() == TAG_TEXT) {
        // The length is in bytes of UTF-8: a typed "é" puts the caret at 2, behind the whole
        // character.
        const int length = static_cast<int>(receiver->GetText().size());
        receiver->SetCaret(length, length, 0);
    } else if (advance && receiver->GetTagCode() == TAG_BR) {
        receiver->SetCaret(1, 1, 0);
    }
    // A placeholder only gave the caret a place to stand, so it goes once something was put beside
    // it. The test against receiver spares it when a BR went in front and the caret stayed in it.
    if (current && current != receiver && placeholderWasCurrent && current->GetTreeNode())
        tree->DeleteNode(current->GetTreeNode(), &m_view);
    m_view.SetCurrentElement(receiver, false);

    // A line break typed with Enter: the caret goes to the next line.
    if (enter && receiver->GetTagCode() == TAG_BR) {
        // Behind a last BR there is nothing that could hold the caret, so a placeholder run is
        // added for the new line.
        if (receiver->GetTreeNode()->GetNextSibling()) {
            m_view.Keys().AdvanceCaretPastRunEnd();
        } else if (std::unique_ptr<CElement> run =
                       m_view.MakeTextRun(std::string(kNoBreakSpace), m_view.CharFormat(), true)) {
            CElement* placeholder = run.get();
            if (m_view.GetDocument()->InsertAfter(receiver, std::move(run)))
                m_view.SetCurrentElement(placeholder, false);
        }
    }
    if (receiver->GetTagCode() == TAG_TEXT)
        tree->SyncFormatElements(receiver, m_view.m_caret.m_sizeStep);
    return m_view.GetCurrentElement();
}

// Tries three cases in turn: the end of a DT starts a DD, a list item is split or left, and
// otherwise the run is cut at the caret and the text after it moves behind a BR or into a new
// paragraph. Shift skips the first two. The caller has to go on with the answered element, because
// run may have been deleted.
CElement* CViewTyping::BreakTextRun(CElement* run, TypingOutputs* out)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    const bool shift = m_view.m_caret.m_shiftDown;
    if (!shift)
        if (CElement* term = TermEndingAt(*run)) {
            // Enter at the end of a term starts its definition.
            if (CElement* definition = StartDefinitionAfter(m_view, term, *run)) {
                out->wholePage = 1;
                return definition;
            }
        }
    // Cells are searched together with lists so that the nearer one wins: Enter in a table cell
    // inside a list item breaks the cell's text and not the item.
    static constexpr int kListsAndCells[] = {TAG_OL, TAG_UL, TAG_DIR, TAG_MENU, TAG_TD, TAG_TH};
    CElement* nearest = run->FindEnclosing(kListsAndCells, false);
    if (!shift && nearest && IsListTag(nearest->GetTagCode())) {
        // A list item holding nothing but a blank: Enter leaves the list.
        if (IsBlankRun(*run) && !run->GetTreeNode()->GetPrevSibling() &&
            !run->GetTreeNode()->GetNextSibling()) {
            // The run is deleted along with its item, so the answer is read from the view.
            RemoveListItem(run);
            out->wholePage = 1;
            return m_view.GetCurrentElement();
        }
        int atStart = 0;
        CElement* current = m_view.SplitTextRunAtCaret(run, &atStart);
        SplitParagraphAtCaret(current, atStart);
        current = m_view.GetCurrentElement();
        static constexpr int kItem[] = {TAG_LI};
        if (CElement* item = current ? current->FindEnclosing(kItem, false) : nullptr) {
            tree->LiftNode(item->GetTreeNode()->GetParent(), current->GetTreeNode());
            tree->FillEmptyListItem(item);
        }
        // A P cannot show the caret within text, so when the split leaves the P itself current the
        // caret moves to its first laid-out descendant.
        if (current && current->GetTagCode() == TAG_P)
            if (CTreeNode* stop = tree->FirstDescendantWithFlags(current->GetTreeNode(), LAYOUT_LAID_OUT))
                m_view.SetCurrentElement(CPageTree::SetCaretAtEdge(stop->GetElement(), 1), false);
        tree->ClearSelectionFlags(tree->ViewRootNode(&m_view), false);
        if (m_view.GetCurrentElement() && m_view.GetCurrentElement()->GetTreeNode())
            tree->NormalizeSubtree(m_view.GetCurrentElement()->GetTreeNode(), &m_view);
        out->wholePage = 1;
        return m_view.GetCurrentElement();
    }

    // The text after the caret leaves the run.
    run->MarkEditedInside();
    const std::string text = run->GetText();
    // The clamp keeps substr in range: an offset beyond the text would make it throw, and a
    // negative one would turn into a huge size_t.
    const int offset = std::clamp(run->GetCaretOffset(), 0, static_cast<int>(text.size()));
    const bool atStart = offset == 0;
    // For "abcd" with the caret at 2, the run keeps "ab" and rest is "cd". At 4 rest is empty. At
    // 0 the run is not cut and rest is just a no-break space standing in for it, so realRest is
    // false in both of the last two cases.
    const std::string rest = atStart ? std::string(kNoBreakSpace) : text.substr(static_cast<size_t>(offset));
    if (!atStart) {
        run->SetText(text.substr(0, static_cast<size_t>(offset)));
        run->Format().fontSlot = -1;
    }
    // Measuring an empty string gives the height of the run's font alone; the height for size 1
    // serves when that yields nothing.
    const int fontHeight = m_view.GetDocument()->MeasureText(std::string(), run, -1, &m_view).cy;
    m_view.m_caret.m_caretHeight = fontHeight > 0 ? fontHeight : m_view.FontHeightForSize(1, false);
    const bool realRest = !rest.empty() && rest != kNoBreakSpace;

    CElement* current = run;
    bool split = false;
    bool restPlaced = false;
    if (atStart) {
        if (shift) {
            // The break goes before the run, which keeps the caret at its
            // start on the new line.
            m_view.InsertNewElement(run, TAG_BR, PLACE_BEFORE, false);
            run->SetCaret(0, 0, 0);
        } else {
            // The second half gets a copy of run and run itself may be deleted. The code below
            // that reads run's format is not reached then, as realRest is false at the start of a
            // run.
            SplitParagraphAtCaret(run, 1);
            split = true;
        }
        current = m_view.GetCurrentElement();
    } else {
        const bool lastLine = run->GetCaretLine() >= run->GetLineCount() - 1;
        // At the very end of a link the break is made from the A and not from its text, so the BR
        // or new paragraph comes after the link and what is typed next is not part of it.
        if (run->IsLinkText() && !realRest && lastLine)
            if (CElement* link = CPageTree::FindAncestorWithTags(run, TAG_A))
                current = link;
        static constexpr int kBlocks[] = {TAG_P, TAG_TD, TAG_TH};
        CElement* block = run->FindEnclosing(kBlocks, false);
        if (shift) {
            CElement* lineBreak = m_view.InsertNewElement(current, TAG_BR, PLACE_AFTER, false);
            if (lineBreak) {
                current = lineBreak;
                m_view.SetCurrentElement(lineBreak, false);
                lineBreak->SetCaret(1, 1, 0);
            }
            CElement* next = current;
            if (!realRest && lineBreak) {
                // With no text left to carry over, the caret needs a place behind the BR. It goes
                // to the next caret stop if something after the BR in its P is selected, or if no
                // P encloses it; otherwise, or when there is no next stop, a run with one space is
                // added.
                if (!IsLastSelectedIn(lineBreak, TAG_P) &&
                    m_view.NextCaretElement(&next, CPageTree::CARET_STOP_ANY) == 0) {
                    CPageTree::SetCaretAtEdge(next, 1);
                    current = next;
                } else if (std::unique_ptr<CElement> space = m_view.MakeTextRun(" ", run->Format(), true)) {
                    CElement* placeholder = space.get();
                    if (m_view.GetDocument()->InsertAfter(lineBreak, std::move(space)))
                        current = placeholder;
                }
                m_view.SetCurrentElement(current, false);
            }
        } else if (!block || block->GetTagCode() != TAG_P) {
            // The run lies in no P, for instance loose in a table cell. "ab|cd" leaves "ab" loose
            // and puts a new P after it, which receives "cd" as its child further down.
            if (CElement* paragraph = m_view.InsertNewElement(current, TAG_P, PLACE_AFTER, false)) {
                paragraph->MarkEditedInside();
                current = paragraph;
                m_view.SetCurrentElement(paragraph, false);
            }
        } else {
            // Handing rest to the split keeps the inline elements: a B holding "ab|cd" ends as a B
            // with "ab" in the first paragraph and a B with "cd" in the second. restPlaced then
            // prevents "cd" from being inserted a second time.
            SplitParagraphAtCaret(current, 0, realRest && current == run ? &rest : nullptr);
            split = true;
            restPlaced = realRest && current == run;
            current = m_view.GetCurrentElement();
        }
    }
    if (realRest && current && !restPlaced) {
        // What still has to be placed goes behind the BR for Shift, or into the P just made for a
        // run that had none.
        const InsertPlace where = shift || split ? PLACE_AFTER : PLACE_LAST_CHILD;
        if (CElement* restRun = m_view.InsertNewElement(current, TAG_TEXT, where, false)) {
            m_view.GetDocument()->ApplyTextFormatToRun(restRun, nullptr, &run->Format());
            restRun->Format() = run->Format();
            restRun->Format().fontSlot = -1;
            restRun->SetText(rest);
            // The run has not been through a layout yet. The flag is set by hand so that searches
            // for laid-out nodes, like those in SplitParagraphAtCaret, can already find it as a
            // place for the caret.
            restRun->SetLayoutFlags(LAYOUT_LAID_OUT);
            restRun->SetCaret(0, 0, 0);
            restRun->MarkEditedInside();
            m_view.SetCurrentElement(restRun, false);
        }
    }
    m_view.m_pass.m_needsLayout = true;
    out->wholePage = 1;
    return m_view.GetCurrentElement();
}

// Answers 0 before changing anything when the key or the place does not fit, so the caller can
// treat the character otherwise. Else it makes a BR for Shift, leaves the list when the item is
// empty, or splits the item so that the caret lands in the later half.
int CViewTyping::InsertListItemBreak(int character, TypingOutputs* out)
{
    CElement* current = m_view.GetCurrentElement();
    if (character != kEnter || !current || !m_view.GetDocument())
        return 0;
    // The table tags stop the search: with a table inside the LI, Enter in one of its cells finds
    // the cell first and answers 0.
    static constexpr int kItemOrTable[] = {TAG_LI, TAG_TABLE, TAG_TH, TAG_TD, TAG_TR};
    CElement* item = current->FindEnclosing(kItemOrTable, true);
    if (!item || item->GetTagCode() != TAG_LI || !item->FindEnclosing(kListTags, false))
        return 0;
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* itemNode = item->GetTreeNode();
    tree->InvalidateParagraph(item, false);
    out->wholePage = 1;
    out->fastRelayout = 0;
    // The caret's element and everything around it up to the item (an
    // implied P included) is edited: both halves are written alike.
    current->MarkEditedInside();

    if (current->GetTagCode() == TAG_TEXT) {
        // Only a caret strictly inside the text needs the run cut. The caret is then set to the
        // start of the element answered, so atStart below is true and the item breaks in front of
        // that element.
        const int offset = current->GetCaretOffset();
        if (offset > 0 && offset < static_cast<int>(current->GetText().size())) {
            int atStart = 0;
            current = m_view.SplitTextRunAtCaret(current, &atStart);
            CPageTree::SetCaretAtEdge(current, 1);
        }
    }
    // The item itself as current element counts as not at the start, because nothing can be put in
    // front of it and still be inside the item.
    const bool atStart = current->GetCaretOffset() == 0 && current != item;
    // The next (previous) caret stop after (before) from inside the item,
    // or null. A stop inside a list nested in the item belongs to another
    // item: Enter at the end of "a" in <li>a<ul><li>b... makes a new item
    // after "a", not an empty one in front of "b".
    auto stopInItem = [&](bool forward, CElement* from) -> CElement* {
        CElement* stop = from;
        const int found = forward ? m_view.NextCaretElement(&stop, CPageTree::CARET_STOP_ANY)
                                  : m_view.PrevCaretElement(&stop, CPageTree::STEP_FLOW_ITEM);
        if (found != 0 || !stop || !CPageTree::SubtreeContains(itemNode, stop->GetTreeNode()))
            return nullptr;
        return ListItemOf(stop) == item ? stop : nullptr;
    };
    // A placeholder run beside current (after it, or before it).
    auto placeholderBeside = [&](bool after) -> CElement* {
        // current is captured by reference, so a caller sets it to the wanted neighbour first.
        // When it is the item itself, the run goes inside as last child, whatever after says.
        std::unique_ptr<CElement> run =
            m_view.MakeTextRun(std::string(kNoBreakSpace), m_view.CharFormat(), true);
        CElement* made = run.get();
        if (current == item)
            return m_view.GetDocument()->AppendChild(item, std::move(run)) ? made : nullptr;
        CTreeNode* linked = after ? m_view.GetDocument()->InsertAfter(current, std::move(run))
                                  : m_view.GetDocument()->InsertBefore(current, std::move(run));
        return linked ? made : nullptr;
    };

    if (m_view.m_caret.m_shiftDown) {
        if (!atStart) {
            CElement* lineBreak = m_view.InsertNewElement(current, TAG_BR, PLACE_AFTER, false);
            if (CElement* next = lineBreak ? stopInItem(true, lineBreak) : nullptr) {
                current = next;
            } else if (lineBreak) {
                current = lineBreak;
                current = placeholderBeside(true);
            }
            if (current)
                m_view.SetCurrentElement(CPageTree::SetCaretAtEdge(current, 1), false);
        } else {
            // The caret needs no move here: it stays at the start of current, which now follows
            // the break.
            m_view.InsertNewElement(current, TAG_BR, PLACE_BEFORE, false);
        }
    } else {
        // The item is empty when its nodes are only the blank run and the elements around that
        // run. A no-break space in a B in a P passes, as B and P are ancestors of the run; the
        // same run followed by a BR does not.
        bool empty = current == item ? !itemNode->GetFirstChild()
                                     : current->GetTagCode() == TAG_TEXT && IsBlankRun(*current);
        for (CTreeNode* n = CPageTree::NextInOrder(itemNode, itemNode); empty && n;
             n = CPageTree::NextInOrder(n, itemNode))
            empty = n == current->GetTreeNode() || CPageTree::IsAncestorOf(n, current->GetTreeNode());
        if (empty) {
            // The item and current are gone after this, so what follows reads only the view's
            // current element.
            RemoveListItem(current);
            if (CElement* now = m_view.GetCurrentElement(); now && now->GetTagCode() == TAG_P)
                if (CTreeNode* stop = tree->FirstDescendantWithFlags(now->GetTreeNode(), 116))
                    m_view.SetCurrentElement(stop->GetElement(), false);
        } else {
            // Split the item: the part from the caret on forms a new item.
            CElement* anchor = nullptr;
            // The split is made at the anchor's caret. At the start, the anchor is the stop before
            // current with the caret at its end: "|ab" leaves a placeholder in the first item and
            // "ab" in the second. Otherwise it is the stop after current with the caret at its
            // start: "ab|" keeps "ab" and gives the second item a placeholder, which also becomes
            // current.
            if (atStart) {
                anchor = stopInItem(false, current);
                if (!anchor)
                    anchor = placeholderBeside(false);
                if (anchor)
                    CPageTree::SetCaretAtEdge(anchor, 2);
            } else {
                anchor = stopInItem(true, current);
                if (!anchor)
                    anchor = placeholderBeside(true);
                if (anchor)
                    CPageTree::SetCaretAtEdge(anchor, 1);
                current = anchor;
            }
            // An item that held its text without a P gives the new item
            // none either: the split's copy of the P stays implied too.
            CTreeNode* onlyChild = itemNode->GetFirstChild();
            const bool impliedP = onlyChild && onlyChild == itemNode->GetLastChild() &&
                                  onlyChild->GetTagCode() == TAG_P && onlyChild->GetElement()->IsImplied();
            // The neighbours are noted before the split, because the new item is recognised
            // afterwards as the sibling that differs from them.
            CTreeNode* const before = itemNode->GetPrevSibling();
            CTreeNode* const after = itemNode->GetNextSibling();
            if (anchor && anchor->GetTreeNode())
                tree->SplitAncestorsAtCaret(itemNode->GetParent(), anchor->GetTreeNode());
            // The split's copy stands just before or just after the item.
            CTreeNode* made = itemNode->GetPrevSibling() != before  ? itemNode->GetPrevSibling()
                              : itemNode->GetNextSibling() != after ? itemNode->GetNextSibling()
                                                                    : nullptr;
            // Each half is checked again, since only an LI whose single child is a P may have that
            // P marked as implied.
            for (CTreeNode* half : {itemNode, made})
                if (CTreeNode* p =
                        impliedP && half && half->GetTagCode() == TAG_LI ? half->GetFirstChild() : nullptr;
                    p && p == half->GetLastChild() && p->GetTagCode() == TAG_P)
                    p->GetElement()->SetImplied(true);
            if (current) {
                CPageTree::SetCaretAtEdge(current, 1);
                m_view.SetCurrentElement(current, false);
            }
        }
    }
    m_view.m_pass.m_needsLayout = true;
    // OnChar starts the new layout at typedInto, so it must be an element that survived the split
    // or removal; the current element is one.
    out->typedInto = m_view.GetCurrentElement();
    m_view.SetModified(true);
    return 1;
}

// Climbs from element to the nearest P, or else to a cell, item or form, and splits there; under
// the BODY it only adds an empty P. With atStart, element's content begins the second half,
// otherwise it ends the first and the caret moves on into the second. A caller must not count on
// element afterwards, because atStart inside a P deletes it and leaves its copy current.
void CViewTyping::SplitParagraphAtCaret(CElement* element, int atStart, const std::string* rest)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree || !element || !element->GetTreeNode())
        return;
    // A new P beside element.
    auto paragraphBeside = [&](CElement* anchor) -> CElement* {
        std::unique_ptr<CElement> p = CreateElementOfTag(m_view.GetDocument(), TAG_P);
        CElement* made = p.get();
        if (!p)
            return nullptr;
        CTreeNode* linked = atStart ? m_view.GetDocument()->InsertBefore(anchor, std::move(p))
                                    : m_view.GetDocument()->InsertAfter(anchor, std::move(p));
        return linked ? made : nullptr;
    };
    auto finish = [&]() {
        if (CElement* now = m_view.GetCurrentElement(); now && now->GetTreeNode())
            tree->CancelBigSmallPairs(now->GetTreeNode());
    };

    if (element->GetTagCode() == TAG_P) {
        m_view.SetCurrentElement(element, false);
        // With atStart the empty P goes in front and the caret stays in element; otherwise the P
        // comes after it and takes the caret.
        CElement* made = paragraphBeside(element);
        if (made && !atStart)
            m_view.SetCurrentElement(CPageTree::SetCaretAtEdge(made, 1), false);
        finish();
        return;
    }
    // On each round node is the child of parent that holds the caret, so in a cell or item it ends
    // up as the top-level piece from which siblings are moved.
    for (CTreeNode* node = element->GetTreeNode(); node->GetParent(); node = node->GetParent()) {
        CTreeNode* parent = node->GetParent();
        const int parentTag = parent->GetElement() ? parent->GetElement()->GetTagCode() : 0;
        if (parentTag == TAG_BODY || parentTag == TAG_HTML)
            break;
        if (parentTag == TAG_P) {
            // Clone the paragraph with its content; each copy keeps its side.
            // Both halves are edited: an implied P is written on either side.
            CElement* paragraph = parent->GetElement();
            paragraph->MarkEditedInside();
            std::unique_ptr<CElement> clone = paragraph->Clone(1);
            CElement* copy = clone.get();
            if (!clone || !m_view.GetDocument()->InsertAfter(paragraph, std::move(clone)))
                return;
            copy->MarkEditedInside();
            paragraph->CloneChildrenInto(copy, tree, 1);
            CTreeNode* copyNode = copy->GetTreeNode();
            // twin is the copy's counterpart of element and marks the cutting point in the clone;
            // without it the halves could not be told apart.
            CTreeNode* twin = tree->FindNodeByCloneSource(copyNode, element->GetTreeNode());
            if (!twin)
                return;
            CElement* current = nullptr;
            // Here element and its twin both stay, one on each side: children A, B, C with the
            // caret in B become A, B and B, C, where the second B shows rest.
            if (!atStart && rest && !rest->empty()) {
                // The run's copy takes the text after the caret, inside the
                // same inline elements as before.
                tree->DeletePrecedingUpTo(copyNode, twin, false);
                tree->DeleteFollowingUpTo(parent, element->GetTreeNode(), false);
                current = twin->GetElement();
                current->SetText(*rest);
                current->Format().fontSlot = -1;
                current->SetLayoutFlags(LAYOUT_LAID_OUT);
                current->MarkEditedInside();
                current->SetCaret(0, 0, 0);
                m_view.SetCurrentElement(current, false);
                finish();
                return;
            }
            // The last argument tells whether the node at the cut goes too. For children A, B, C
            // with the caret at B, atStart gives A and B, C; otherwise the result is A, B and C. B
            // therefore ends up in exactly one half.
            if (atStart) {
                tree->DeletePrecedingUpTo(copyNode, twin, false);
                tree->DeleteFollowingUpTo(parent, element->GetTreeNode(), true);
                current = twin->GetElement();
            } else {
                tree->DeletePrecedingUpTo(copyNode, twin, true);
                tree->DeleteFollowingUpTo(parent, element->GetTreeNode(), false);
                CTreeNode* stop = tree->FirstDescendantWithFlags(copyNode, LAYOUT_LAID_OUT);
                // Empty text runs at the front of the copy are removed so that the caret lands on
                // something that shows. The search restarts after each deletion because stop no
                // longer exists; if nothing is left, the caret goes to the P itself.
                while (stop && stop->GetElement()->GetTagCode() == TAG_TEXT &&
                       stop->GetElement()->GetText().empty()) {
                    tree->DeleteNode(stop, &m_view);
                    stop = tree->FirstDescendantWithFlags(copyNode, LAYOUT_LAID_OUT);
                }
                current = stop ? stop->GetElement() : copy;
            }
            m_view.SetCurrentElement(CPageTree::SetCaretAtEdge(current, 1), false);
            finish();
            return;
        }
        if (parentTag == TAG_LI || parentTag == TAG_TD || parentTag == TAG_TH || parentTag == TAG_FORM) {
            // Loose content in a cell, item or form: a new P takes the
            // siblings on the caret's side, up to the next P.
            std::unique_ptr<CElement> p = CreateElementOfTag(m_view.GetDocument(), TAG_P);
            CElement* made = p.get();
            if (!p)
                return;
            // For loose pieces A, B, C followed by a P, with the caret in B, atStart moves B and C
            // into the new P, otherwise only C.
            CTreeNode* first = atStart ? node : node->GetNextSibling();
            CTreeNode* last = first;
            while (last && last->GetNextSibling() && last->GetNextSibling()->GetTagCode() != TAG_P)
                last = last->GetNextSibling();
            // The loop halts in front of a P, so last is a P only when first already was one.
            // Nothing is moved then and the new paragraph stays empty, as no P may go inside
            // another.
            if (last && last->GetTagCode() == TAG_P)
                first = last = nullptr;
            CTreeNode* madeNode = atStart
                                      ? m_view.GetDocument()->InsertBefore(node->GetElement(), std::move(p))
                                      : m_view.GetDocument()->InsertAfter(node->GetElement(), std::move(p));
            if (!madeNode)
                return;
            if (first)
                tree->MoveNodes(madeNode, first, last, nullptr, false);
            if (!atStart) {
                // An empty new P has no laid-out node in it, so it takes the caret itself.
                CTreeNode* stop = tree->FirstDescendantWithFlags(madeNode, LAYOUT_LAID_OUT);
                m_view.SetCurrentElement(CPageTree::SetCaretAtEdge(stop ? stop->GetElement() : made, 1),
                                         false);
            }
            finish();
            return;
        }
    }
    // Reached when neither a P nor a cell, item or form encloses element. No siblings are moved;
    // an empty P is put beside it.
    m_view.SetCurrentElement(element, false);
    if (CElement* made = paragraphBeside(element); made && !atStart)
        m_view.SetCurrentElement(CPageTree::SetCaretAtEdge(made, 1), false);
    finish();
}
