// Inserting a typed character at the caret: the undo step, a selection
// typed over, preformatted text, the choice of the element that takes the
// character and the character typed into a text run.
#include <algorithm>

#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

constexpr int kEnter = 13;
constexpr int kTab = 9;
constexpr int kSpace = 32;
constexpr int kLaidOutFlags = LAYOUT_LAID_OUT;

bool IsLineBreakByte(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

void CViewTyping::SyncCaretColumn(CElement* run)
{
    if (!run)
        return;
    const int offset = std::clamp(run->GetCaretOffset(), 0, static_cast<int>(run->GetText().size()));
    if (run->GetLineLengths().empty()) {
        run->SetCaret(offset, offset, 0);
        return;
    }
    run->SetCaret(run->GetCaretColumn(), offset, run->GetCaretLine());
    const int column = run->PrevCharOffset(offset, true);
    // The line table is the last layout's: characters typed since, while
    // the layout waits (a line out of sight is laid out only once it
    // shows), may take the caret past the end of its last line, where a
    // column would stand still and every further character would go in
    // before the ones typed just before it. Those characters were typed
    // at the caret: its line takes them.
    const int reached = run->ColumnToOffset(column, false);
    if (reached < offset) {
        auto& lengths = run->Marks()->lineLengths;
        const size_t line = static_cast<size_t>(std::clamp(run->GetCaretLine(), 0, static_cast<int>(lengths.size()) - 1));
        lengths[line] += offset - reached;
        run->PrevCharOffset(offset, true);
    }
}

void CViewTyping::AdvanceCaretPoint(CElement* element, const std::string& text)
{
    if (!element || !m_view.GetDocument() || text.empty())
        return;
    const int width = m_view.GetDocument()->MeasureText(text, element, 1, &m_view).cx;
    const int alignment = element->GetLayoutAlignment();
    if (alignment == ALIGN_CENTER)
        m_view.m_caret.m_caretX += width / 2;
    else if (alignment != ALIGN_RIGHT)
        m_view.m_caret.m_caretX += width;
}

void CViewTyping::InsertTypedCharacter(int character, TypingOutputs* out)
{
    TypingOutputs unused;
    if (!out)
        out = &unused;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    const bool enter = character == kEnter;

    // One undo step for a typing run: the block (cell or BODY) the typing
    // changes, else the whole page.
    CElement* current = m_view.GetCurrentElement();
    static constexpr int kUndoBlocks[] = {TAG_TD, TAG_TH, TAG_BODY};
    CElement* block = current ? current->FindEnclosing(kUndoBlocks, true) : nullptr;
    tree->RecordUndo(&m_view, block ? UNDO_ACTION_BLOCK : UNDO_ACTION_PAGE, block ? block : current, 1);

    if (character == kSpace && m_view.m_caret.m_shiftDown)
        character = static_cast<int>(kNoBreakSpaceCode);

    // A selection elsewhere goes first; one that holds the caret's element
    // is typed over below.
    if (tree->GetFirstSelected(&m_view, false) && !(current && current->IsSelected())) {
        m_view.Deletion().DeleteSelection(false);
        tree->InvalidateSubtree(tree->ViewRootNode(&m_view), false);
        current = m_view.GetCurrentElement();
    }
    // Text typed at either end of a link stays out of it.
    if (current) {
        int atStart = 0;
        if (tree->FindLinkAtEdge(current, &atStart, false))
            m_view.CharFormat().link = m_view.CharFormat().plainLink = false;
    }

    if (TypeIntoPreformatted(character, out))
        return;
    if (enter && InsertListItemBreak(character, out) == 1)
        return;
    current = m_view.GetCurrentElement();
    if (enter && (!current || current->GetTagCode() == TAG_BODY)) {
        StartPageWithParagraphs(out);
        return;
    }
    if (TypeOverSelection(character, out))
        return;

    current = m_view.GetCurrentElement();
    if (!current || !m_view.GetDisplayedRoot() || m_view.GetDisplayedRoot() == tree->GetRoot()) {
        if (!m_view.GetDocument()->BuildPageSkeleton(&m_view, false))
            return;
        if (!current)
            m_view.SetCurrentElement(m_view.GetPaneBodyElement(), false);
        current = m_view.GetCurrentElement();
    }

    // Whether the character needs an element of its own, and on which side
    // of the current element it goes.
    bool before = false;
    bool needsElement = true;
    if (!current) {
        const CPoint caret(m_view.m_caret.m_caretX, m_view.m_caret.m_caretY);
        CTreeNode* hit = tree->ElementAtViewPoint(&m_view, caret, CInputView::kCaretHitMode, true, 0, false);
        CElement* under = hit ? hit->GetElement() : nullptr;
        if (!under)
            return;
        current = under;
        if (under->GetTagCode() != TAG_BR) {
            const bool below = under->GetLineRect(&m_view, 0, false).top > m_view.m_caret.m_caretY;
            current = m_view.InsertNewElement(under, TAG_BR, below ? PLACE_BEFORE : PLACE_AFTER, false);
            if (!current)
                return;
        }
        m_view.SetCurrentElement(current, false);
    } else if (current->GetTagCode() == TAG_BR) {
        CTreeNode* prev = current->GetTreeNode()->GetPrevSibling();
        CElement* prevElement = prev ? prev->GetElement() : nullptr;
        if (enter && prevElement && prevElement->GetTagCode() != TAG_BR) {
            if (prevElement->GetLayoutFlags() != kLaidOutFlags)
                if (CTreeNode* last = tree->LastDescendantWithFlags(prev, kLaidOutFlags))
                    prevElement = last->GetElement();
            CPageTree::SetCaretAtEdge(prevElement, 2);
            m_view.SetCurrentElement(prevElement, false);
            current = prevElement;
        } else {
            before = true;
        }
    } else if (CPageTree::IsParagraphHostTag(current->GetTagCode())) {
        // Placed under the host.
    } else if (current->GetTagCode() != TAG_TEXT) {
        const CRect piece = current->GetLineRect(&m_view, 0, false);
        before = m_view.m_caret.m_caretX < (piece.left + piece.right) / 2;
    } else if (!enter && !m_view.GetDocument()->IsCurrentCharFormat(current->Format())) {
        const int offset = current->GetCaretOffset();
        if (offset <= 0) {
            before = true;
        } else if (offset < static_cast<int>(current->GetText().size())) {
            ElementRange& range = current->Selection();
            range.startOffset = range.endOffset = offset;
            range.startColumn = range.endColumn = current->GetCaretColumn();
            range.startLine = range.endLine = current->GetCaretLine();
            tree->SplitTextAtSelection(current->GetTreeNode(), true);
            range = ElementRange{};
        }
    } else {
        needsElement = false;
    }
    const std::string typed = enter ? std::string() : ToUtf8(static_cast<char32_t>(character));
    AdvanceCaretPoint(current, typed);

    CElement* typedInto = nullptr;
    if (needsElement || current->GetTagCode() != TAG_TEXT) {
        typedInto = InsertTypedElement(character, before, out);
    } else if (enter) {
        if (!IsInsertMode()) {
            // Overwrite mode: Enter only moves down a line.
            if (m_view.m_screen.m_pWindowLink)
                m_view.m_screen.m_pWindowLink->PostKey(CInputView::KEY_DOWN);
            return;
        }
        typedInto = BreakTextRun(current, out);
    } else {
        out->fastRelayout = 1;
        TypeIntoRun(current, character);
        typedInto = current;
    }
    if (!typedInto)
        return;

    // Common end: repair the structure below the element typed into and
    // lay the page out unless the fast path redraws the line.
    if (typedInto->GetTreeNode())
        tree->NormalizeSubtree(typedInto->GetTreeNode(), &m_view);
    out->wholePage = 1;
    out->typedInto = typedInto;
    m_view.SetCurrentElement(m_view.GetCurrentElement(), true);
}

void CViewTyping::TypeIntoRun(CElement* run, int character)
{
    const std::string typed = ToUtf8(static_cast<char32_t>(character));
    const int length = static_cast<int>(typed.size());
    if (run->IsPlaceholder()) {
        run->SetText(typed);
        run->ClearLineLengths();
        run->SetCaret(length, length, 0);
        run->SetPlaceholder(false);
        run->MarkEditedInside();
    } else {
        SyncCaretColumn(run);
        const int column = run->GetCaretColumn();
        const int offset = run->GetCaretOffset();
        const int after = run->InsertTypedChar(static_cast<char32_t>(character), column, IsInsertMode());
        run->SetCaret(column + (after - offset), after, run->GetCaretLine());
    }
    run->Format().fontSlot = -1;
    // The character handler lays out the run's line alone when it can,
    // else the page from the run's block.
}

bool CViewTyping::TypeIntoPreformatted(int character, TypingOutputs* out)
{
    CElement* run = m_view.GetCurrentElement();
    const bool enter = character == kEnter;
    if (!m_view.GetDocument()->GetPreformatted() || !run || run->GetTagCode() != TAG_TEXT ||
        !(enter || m_view.GetDocument()->IsCurrentCharFormat(run->Format())))
        return false;
    if (run->IsPlaceholder()) {
        run->SetText("");
        run->SetCaret(0, 0, 0);
        run->SetPlaceholder(false);
    }
    run->MarkEditedInside();
    const std::string& text = run->GetText();
    const int length = static_cast<int>(text.size());
    const int x = std::clamp(run->GetCaretOffset(), 0, length);
    // The filler space of an empty line next to the caret: typing there
    // replaces it.
    const int filler = run->AdjustOffsetAtLineBreak(x);
    std::string left = text.substr(0, static_cast<size_t>(x));
    if (filler == x - 1 && x > 0 && !enter)
        left.pop_back();
    const std::string typed = enter ? std::string("\r\n") : ToUtf8(static_cast<char32_t>(character));
    std::string updated = left + typed;
    if (enter && x >= length)
        updated += ' ';
    size_t restFrom = static_cast<size_t>(x);
    if (filler == x) {
        if (!enter)
            restFrom += 1;
    } else if (!enter && character != kTab && !IsInsertMode() && x < length && !IsLineBreakByte(text[x])) {
        restFrom += Utf8CharLengthAt(text, static_cast<size_t>(x));
    }
    updated += text.substr(std::min(restFrom, text.size()));
    const int typedLength = static_cast<int>(typed.size());
    if (enter) {
        run->SetCaret(0, x + 2, run->GetCaretLine() + 1);
    } else if (filler == x || (filler == x - 1 && x > 0)) {
        run->SetCaret(typedLength, filler + typedLength, run->GetCaretLine());
    } else {
        run->SetCaret(run->GetCaretColumn() + typedLength, x + typedLength, run->GetCaretLine());
    }
    run->SetText(std::move(updated));
    run->Format().fontSlot = -1;
    m_view.m_partial.MarkElementChanged(run);
    m_view.m_pass.m_needsLayout = true;
    if (!enter && character != kTab && FastRelayoutPreLine(run) == 0) {
        m_view.ScrollCaretIntoView(0);
        return true;
    }
    // The character handler lays the page out.
    out->wholePage = 1;
    out->typedInto = run;
    return true;
}

void CViewTyping::StartPageWithParagraphs(TypingOutputs* out)
{
    if (!m_view.GetDocument()->BuildPageSkeleton(&m_view, false))
        return;
    CElement* body = m_view.GetPaneBodyElement();
    if (!body)
        return;
    CElement* second = nullptr;
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CElement> p = CreateElementOfTag(m_view.GetDocument(), TAG_P);
        second = p.get();
        if (!p || !m_view.GetDocument()->AppendChild(body, std::move(p)))
            return;
    }
    second->MarkEditedInside();
    second->SetCaret(0, 0, 0);
    m_view.SetCurrentElement(second, false);
    m_view.m_pass.m_needsLayout = true;
    m_view.SetModified(true);
    m_view.InvalidateElement(second, true, false, true);
    out->wholePage = 1;
    out->typedInto = second;
}

bool CViewTyping::TypeOverSelection(int character, TypingOutputs* out)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CElement* current = m_view.GetCurrentElement();
    if (!current)
        return false;
    if (!current->IsSelected()) {
        tree->InvalidateParagraph(current, false);
        return false;
    }
    const std::vector<CElement*> selected = m_view.Clipboard().SelectedElements();
    if (selected.empty()) {
        tree->InvalidateParagraph(current, false);
        return false;
    }
    for (CElement* e : selected)
        tree->InvalidateParagraph(e, false);
    if (selected.size() > 1 || character == kEnter) {
        m_view.Deletion().DeleteSelection(false);
        return false;
    }
    CElement* only = selected.front();
    if (only->GetTagCode() == TAG_TEXT) {
        // The selected characters give way to the typed one in place.
        const std::string& text = only->GetText();
        const int length = static_cast<int>(text.size());
        const ElementRange& range = only->Selection();
        int start = std::clamp(std::min(range.startOffset, range.endOffset), 0, length);
        const int end = std::clamp(std::max(range.startOffset, range.endOffset), 0, length);
        if (start < end && text[start] == ' ' && end < length && text[end] == ' ')
            ++start;
        const std::string typed = ToUtf8(static_cast<char32_t>(character));
        std::string updated = text.substr(0, static_cast<size_t>(start)) + typed + text.substr(end);
        only->SetText(std::move(updated));
        only->ClearLineLengths();
        const int caret = start + static_cast<int>(typed.size());
        only->SetCaret(caret, caret, 0);
        only->SetSelected(false);
        only->Selection() = ElementRange{};
        only->SetPlaceholder(false);
        only->MarkEditedInside();
        only->Format().fontSlot = -1;
        m_view.m_caret.m_pFirstSelected = nullptr;
        m_view.m_caret.m_bFirstSelectedValid = false;
        m_view.SetCurrentElement(only, false);
        m_view.m_partial.MarkElementChanged(only);
        m_view.m_pass.m_needsLayout = true;
        out->wholePage = 1;
        out->typedInto = only;
        return true;
    }
    // Another element selected alone: an empty run takes its place and
    // its children stay where it was.
    std::unique_ptr<CElement> run = m_view.MakeTextRun("", m_view.CharFormat(), true);
    CElement* made = run.get();
    if (!run || !m_view.GetDocument()->InsertBefore(only, std::move(run)))
        return false;
    only->SetSelected(false);
    m_view.SetCurrentElement(made, false);
    tree->UnwrapNode(only->GetTreeNode(), -1, &m_view);
    m_view.m_caret.m_pFirstSelected = nullptr;
    m_view.m_caret.m_bFirstSelectedValid = false;
    return false;
}
