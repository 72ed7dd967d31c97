// Caret movement by character and word (Left and Right), the step past a
// run's end after a move, and the Shift selection from the anchor to the
// caret.
#include <algorithm>
#include <cstdlib>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"
#include "view/RunCaret.h"

namespace {

// The first and the last line piece of an element.
CRect FirstPiece(CInputView* view, const CElement* e)
{
    return e->GetLineRect(view, 0, false);
}

CRect LastPiece(CInputView* view, const CElement* e)
{
    return e->GetLineRect(view, std::max(0, e->GetLineCount() - 1), false);
}

// One character or word within a text run, when the caret does not stand
// at the edge it moves towards; false at that edge.
bool StepWithinRun(CElement& run, bool right, bool word)
{
    if (!IsTextRunTag(run.GetTagCode()) || run.IsPlaceholder())
        return false;
    const std::string& text = run.GetText();
    const int length = static_cast<int>(text.size());
    const int lines = RunLineCount(run);
    int line = std::clamp(run.GetCaretLine(), 0, lines - 1);
    const int offset = std::clamp(run.GetCaretOffset(), 0, length);
    const RunLineSpan span = RunLineSpanOf(run, line);
    if (right) {
        if (word) {
            if (offset >= length)
                return false;
            // Past the next blank and the blanks that follow it.
            int p = offset;
            while (p < length && !IsWordBlankAt(text, p))
                p = static_cast<int>(Utf8NextBoundary(text, p));
            while (p < length && IsWordBlankAt(text, p))
                p = static_cast<int>(Utf8NextBoundary(text, p));
            while (line + 1 < lines && p >= RunLineSpanOf(run, line + 1).start)
                ++line;
            SetRunCaret(run, p, line);
            return true;
        }
        if (offset >= span.end) {
            // The end of a piece: the start of the next one, past the
            // blanks or the line break between them.
            if (line + 1 >= lines)
                return false;
            SetRunCaret(run, RunLineSpanOf(run, line + 1).start, line + 1);
            return true;
        }
        SetRunCaret(run, static_cast<int>(Utf8NextBoundary(text, offset)), line);
        return true;
    }
    if (word) {
        if (offset <= 0)
            return false;
        // Back over the blanks before the caret, then to just after the
        // blank that precedes the word.
        int p = offset;
        while (p > 0 && IsWordBlankAt(text, static_cast<int>(Utf8PrevBoundary(text, p))))
            p = static_cast<int>(Utf8PrevBoundary(text, p));
        while (p > 0 && !IsWordBlankAt(text, static_cast<int>(Utf8PrevBoundary(text, p))))
            p = static_cast<int>(Utf8PrevBoundary(text, p));
        while (line > 0 && p < RunLineSpanOf(run, line).start)
            --line;
        SetRunCaret(run, p, line);
        return true;
    }
    if (offset <= span.start) {
        // The start of a piece: the end of the one before.
        if (line == 0)
            return false;
        SetRunCaret(run, RunLineSpanOf(run, line - 1).end, line - 1);
        return true;
    }
    SetRunCaret(run, static_cast<int>(Utf8PrevBoundary(text, offset)), line);
    return true;
}

// The caret after the last character of a run (on its last piece), or
// before it.
void SetCaretAtRunEnd(CElement& run, bool beforeLast)
{
    const std::string& text = run.GetText();
    const int length = static_cast<int>(text.size());
    const int offset = beforeLast && length > 0 ? static_cast<int>(Utf8PrevBoundary(text, length)) : length;
    SetRunCaret(run, offset, RunLineOfOffset(run, offset));
}

} // namespace

void CViewKeys::MoveCaretHorizontally(bool right, bool ctrl, bool shift)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    if (!shift && tree->GetFirstSelected(&m_view, false))
        CollapseSelectionForMove(right);
    BeginSelectionMove(shift);
    m_view.m_caret.m_rememberedX = m_view.m_caret.m_rememberedY = -1;
    CElement* current = m_view.GetCurrentElement();
    if (!current)
        return;
    if (!StepWithinRun(*current, right, ctrl))
        StepCaretOffElement(right, shift);
    if (IsTextRunTag(m_view.GetCurrentElement()->GetTagCode()) &&
        m_view.GetCurrentElement()->Format().preformatted) {
        // A caret that ends on a line break of preformatted text steps
        // over it.
        if (m_view.GetCurrentElement()->AdjustOffsetAtLineBreak(-1) >= 0)
            m_view.MoveCaretPastBreak(right);
    }
    m_view.PlaceCaretAtStoredPosition();
    m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
    m_view.ScrollCaretIntoView(right ? CInputView::KEY_RIGHT : CInputView::KEY_LEFT);
    if (right)
        AdvanceCaretPastRunEnd();
    if (shift)
        ExtendSelectionToCaret();
}

void CViewKeys::CollapseSelectionForMove(bool right)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    // The first (last) selected element that sits on a line: a text run or
    // an object, not a block or a wrapper around them.
    CElement* target = nullptr;
    for (CElement* e = tree->GetFirstSelected(&m_view, false); e; e = tree->GetNextSelected(&m_view, false)) {
        if (!(e->GetLayoutFlags() & LAYOUT_LAID_OUT) || (e->GetTreeNode() && e->GetTreeNode()->HasChildren()))
            continue;
        target = e;
        if (!right)
            break;
    }
    if (target) {
        if (IsTextRunTag(target->GetTagCode())) {
            // One character inside the selection: the step that follows
            // lands on its edge.
            const std::string& text = target->GetText();
            const int length = static_cast<int>(text.size());
            const auto [start, end] = target->Selection().OrderedOffsets();
            const int offset = right ? static_cast<int>(Utf8PrevBoundary(text, std::clamp(end, 0, length)))
                                     : static_cast<int>(Utf8NextBoundary(text, std::clamp(start, 0, length)));
            SetRunCaret(*target, offset, RunLineOfOffset(*target, offset));
        } else {
            target->SetCaret(right ? 0 : 1, right ? 0 : 1, 0);
        }
        m_view.SetCurrentElement(target, true);
    }
    m_view.ClearSelection();
}

void CViewKeys::StepCaretOffElement(bool right, bool shift)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CElement* current = m_view.GetCurrentElement();
    const bool text = IsTextRunTag(current->GetTagCode());
    if (!text && FirstPiece(&m_view, current).Width() > 1) {
        // Over an object: from one side of it to the other.
        if (!right && current->GetCaretOffset() == 1) {
            current->SetCaret(0, 0, 0);
            return;
        }
        if (right && current->GetCaretOffset() == 0) {
            current->SetCaret(1, 1, 0);
            return;
        }
    }
    CTreeNode* node = current->GetTreeNode();
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    const bool currentBreaks = CPageTree::IsLineBreakingElement(current, false);
    CElement* stop = current;
    if (right) {
        if (m_view.NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) != CPageTree::STEP_FOUND) {
            // No stop follows: the element after it in the page, if any.
            CTreeNode* after = CPageTree::NextAfterSubtree(node, root);
            if (after && after->GetElement()) {
                m_view.SetCurrentElement(after->GetElement(), true);
                after->GetElement()->SetCaret(0, 0, 0);
            }
            return;
        }
        const bool stopIsText = IsTextRunTag(stop->GetTagCode());
        if (stopIsText && stop->GetText().empty())
            return; // an empty run is not entered
        // Touching: the stop comes right after the old element on the
        // same line, so their boundary is one caret position.
        const bool touching = CPageTree::NextInlineLeaf(node, false) == stop->GetTreeNode() &&
                              !currentBreaks &&
                              LastPiece(&m_view, current).right <= FirstPiece(&m_view, stop).left;
        if (stopIsText) {
            const int offset =
                touching && !stop->IsPlaceholder() ? static_cast<int>(Utf8NextBoundary(stop->GetText(), 0)) : 0;
            SetRunCaret(*stop, offset, 0);
        } else {
            const int tag = stop->GetTagCode();
            const bool after = touching || (tag == TAG_BR && current->GetTagCode() != TAG_BR) ||
                               (shift && (tag == TAG_HR || tag == TAG_TABLE));
            stop->SetCaret(after ? 1 : 0, after ? 1 : 0, 0);
        }
        m_view.SetCurrentElement(stop, true);
        return;
    }
    if (m_view.PrevCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) != CPageTree::STEP_FOUND) {
        // No stop before it: the element just before it in the page,
        // unless that holds it.
        CTreeNode* before = node->GetPrevSibling();
        if (before) {
            while (before->GetLastChild())
                before = before->GetLastChild();
        } else {
            before = node->GetParent();
        }
        if (before && before->GetElement() && before != root && CPageTree::IsAncestorOf(root, before) &&
            !CPageTree::IsAncestorOf(before, node)) {
            CElement* e = before->GetElement();
            m_view.SetCurrentElement(e, true);
            if (IsTextRunTag(e->GetTagCode()))
                SetCaretAtRunEnd(*e, false);
            else
                e->SetCaret(1, 1, 0);
        }
        return;
    }
    const int tag = stop->GetTagCode();
    const bool touching = CPageTree::PrevInlineLeaf(node) == stop->GetTreeNode() && !currentBreaks &&
                          LastPiece(&m_view, stop).right <= FirstPiece(&m_view, current).left;
    if (IsTextRunTag(tag)) {
        if (stop->IsPlaceholder())
            SetRunCaret(*stop, 0, 0);
        else
            SetCaretAtRunEnd(*stop, touching);
    } else if (tag == TAG_P) {
        // A paragraph hands the caret to the last element in it that can
        // take it.
        if (CTreeNode* last = tree->LastDescendantWithFlags(stop->GetTreeNode(), LAYOUT_LAID_OUT)) {
            stop = last->GetElement();
            if (IsTextRunTag(stop->GetTagCode()))
                SetCaretAtRunEnd(*stop, false);
            else
                stop->SetCaret(1, 1, 0);
        } else {
            stop->SetCaret(0, 0, 0);
        }
    } else {
        const bool before = (shift && (tag == TAG_HR || tag == TAG_TABLE)) || touching;
        stop->SetCaret(before ? 0 : 1, before ? 0 : 1, 0);
    }
    m_view.SetCurrentElement(stop, true);
}

void CViewKeys::AdvanceCaretPastRunEnd()
{
    CElement* current = m_view.GetCurrentElement();
    if (!current || current->IsSelected() || !m_view.GetDocument())
        return;
    const bool text = IsTextRunTag(current->GetTagCode());
    const int offset = current->GetCaretOffset();
    CElement* stop = current;
    if (current->GetTagCode() == TAG_BR) {
        if (offset != 1 || m_view.NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) != CPageTree::STEP_FOUND)
            return;
    } else {
        const bool atEnd = text ? offset >= static_cast<int>(current->GetText().size()) : offset == 1;
        if (!atEnd || m_view.NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) != CPageTree::STEP_FOUND ||
            stop->GetTagCode() == TAG_BR || stop->GetLineCount() <= 0)
            return;
        // The stop must continue the caret's piece on the same screen line.
        const int piece = text ? current->GetCaretLine() : 0;
        const CRect here = current->GetLineRect(&m_view, piece, false);
        const CRect there = FirstPiece(&m_view, stop);
        if (std::abs(there.left - here.right) >= 3 || stop->GetStartLine() != current->GetStartLine() + piece)
            return;
    }
    m_view.SetCurrentElement(stop, true);
    CPageTree::SetCaretAtEdge(stop, 1);
    m_view.PlaceCaretAtStoredPosition();
    m_view.UpdateCaret(CInputView::CARET_UPDATE, m_view.m_caret.m_caretHeight);
}

void CViewKeys::ExtendSelectionToCaret()
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    CElement* current = m_view.GetCurrentElement();
    if (!tree || !current || m_view.m_caret.m_selectionAnchor.x == -100000)
        return;
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    auto [anchor, anchorOffset] = m_view.ElementAtAnchor();
    tree->ClearSelectionFlags(root, false);
    if (anchor) {
        CElement* first = anchor;
        int firstOffset = anchorOffset;
        CElement* last = current;
        int lastOffset = current->GetCaretOffset();
        const bool swap = first == last ? lastOffset < firstOffset
                                        : CPageTree::IsBeforeInDocument(last->GetTreeNode(), first->GetTreeNode());
        if (swap) {
            std::swap(first, last);
            std::swap(firstOffset, lastOffset);
        }
        // A run from one offset to another; another element whole when
        // the edge lies before (first) or after (last) it.
        auto markRun = [](CElement* run, int from, int to) {
            if (from >= to)
                return;
            ElementRange range;
            range.startOffset = from;
            range.startLine = RunLineOfOffset(*run, from);
            range.startColumn = from <= RunLineSpanOf(*run, range.startLine).start ? 0 : run->PrevCharOffset(from, false);
            range.endOffset = to;
            range.endLine = RunLineOfOffset(*run, to);
            range.endColumn = run->PrevCharOffset(to, false);
            run->Selection() = range;
            run->SetSelected(true);
        };
        auto markEdge = [&](CElement* e, int from, int to, bool whole) {
            if (IsTextRunTag(e->GetTagCode()))
                markRun(e, from, to);
            else if (whole)
                e->SelectWhole(1);
        };
        if (first == last) {
            markEdge(first, firstOffset, lastOffset, firstOffset == 0 && lastOffset == 1);
        } else {
            markEdge(first, firstOffset, static_cast<int>(first->GetText().size()), firstOffset == 0);
            tree->SelectBetween(first->GetTreeNode(), last->GetTreeNode());
            markEdge(last, 0, lastOffset, lastOffset == 1);
        }
    }
    m_view.RefreshSelectionRuns();
    tree->PaintSelectionChanges(nullptr, &m_view, root);
    if (current->IsSelected())
        m_view.UpdateCaret(CInputView::CARET_HIDE, 0);
}
