// The view's caret stops (the elements the caret keys move between) and
// the caret's step over a BR or a line break of preformatted text.
#include <algorithm>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

// Which way the caret leaves a line break of preformatted text.
enum class BreakStep {
    None,     // the caret stays
    Set,      // the caret takes the offset, column and line worked out
    NextStop, // the caret goes to the next caret stop
};

struct BreakMove {
    BreakStep step = BreakStep::None;
    int offset = 0;
    int column = 0;
    int line = 0;
};

// Where the caret of a preformatted run goes from a line break at its
// caret offset. hasNextStop tells whether a caret stop follows the run.
// A step back is one whole character; the column is the one of the new
// offset on its line.
BreakMove StepOverPreformattedBreak(CElement& run, bool forward, bool hasNextStop)
{
    const std::string& text = run.GetText();
    const int length = static_cast<int>(text.size());
    const int p = run.GetCaretOffset();
    if (text.empty() || p <= 0 || p > length)
        return {};
    BreakMove move{BreakStep::Set, p, run.GetCaretColumn(), run.GetCaretLine()};
    const int back = static_cast<int>(Utf8PrevBoundary(text, p));
    auto stepBack = [&](bool toLineStart) {
        move.offset = back;
        move.column = toLineStart ? 0 : run.PrevCharOffset(back, false);
        return move;
    };
    auto stepOver = [&](int to) {
        move.offset = to;
        move.column = 0;
        ++move.line;
        return move;
    };
    // Forward from the last break of the text: to the next stop, or one
    // back when there is none.
    auto lastBreak = [&](bool toLineStart) {
        return hasNextStop ? BreakMove{BreakStep::NextStop} : stepBack(toLineStart);
    };
    if (p == length) {
        // Only a text ending in a line feed and a blank (the blank holds
        // an empty last line).
        if (p < 3 || text[p - 2] != '\n' || text[p - 1] != ' ')
            return {};
        return forward ? lastBreak(true) : stepBack(true);
    }
    const char c = text[p];
    const bool pair = c == '\r' && p + 1 < length && text[p + 1] == '\n';
    if (c == '\r' && (pair || run.AdjustOffsetAtLineBreak(-1) >= 0)) {
        if (!forward)
            return stepBack(false);
        return p < length - 2 ? stepOver(p + 2) : lastBreak(false);
    }
    if (c == '\n') {
        if (!forward)
            return stepBack(false);
        return p + 1 != length ? stepOver(p + 1) : lastBreak(false);
    }
    return {};
}

// Inline content around other elements (a B, an I) that has no line piece
// of its own: the caret passes through it to what it holds.
bool PassesCaretThrough(const CElement* e)
{
    return e->GetTreeNode() && e->GetTreeNode()->HasChildren() && e->GetLineCount() == 0 &&
           !CPageTree::IsLineBreakingElement(e, false);
}

} // namespace

int CInputView::NextCaretElement(CElement** element, int mode)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !element || !*element)
        return CPageTree::STEP_CONTINUE;
    CElement* e = *element;
    for (;;) {
        const int r = tree->StepToNextCaretStop(this, &e, mode);
        if (r != CPageTree::STEP_FOUND)
            return r;
        if (!PassesCaretThrough(e)) {
            *element = e;
            return r;
        }
        // On into its content.
        if (mode == CPageTree::CARET_STOP_PAST_CONTENT)
            mode = CPageTree::CARET_STOP_ANY;
    }
}

int CInputView::PrevCaretElement(CElement** element, int stepCode)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !element || !*element)
        return CPageTree::STEP_CONTINUE;
    CElement* const start = *element;
    CElement* e = start;
    for (;;) {
        const int r = tree->StepToPrevCaretStop(this, &e, stepCode);
        if (r != CPageTree::STEP_FOUND)
            return r;
        if (!PassesCaretThrough(e)) {
            *element = e;
            return r;
        }
        // A wrapper before the start hands over its last element; one that
        // holds the start is passed.
        if (!CPageTree::IsAncestorOf(e->GetTreeNode(), start->GetTreeNode()))
            if (CTreeNode* last = tree->LastDescendantWithFlags(e->GetTreeNode(), LAYOUT_LAID_OUT);
                last && last->GetElement() && !PassesCaretThrough(last->GetElement())) {
                *element = last->GetElement();
                return r;
            }
    }
}

void CInputView::MoveCaretPastBreak(bool forward)
{
    CElement* current = GetCurrentElement();
    if (!current)
        return;
    if (current->GetTagCode() == TAG_BR) {
        current->SetCaret(0, 0, current->GetCaretLine());
        CElement* stop = current;
        if (forward) {
            if (NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND) {
                SetCurrentElement(stop, true);
                CPageTree::SetCaretAtEdge(stop, 1);
            }
        } else if (PrevCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND &&
                   !CPageTree::IsLineBreakingElement(stop, false)) {
            SetCurrentElement(stop, true);
            CPageTree::SetCaretAtEdge(stop, 2);
            if (IsTextRunTag(stop->GetTagCode())) {
                // After the last character of the last piece.
                const auto& lengths = stop->GetLineLengths();
                const int column = lengths.empty() ? stop->GetCaretOffset() : lengths.back();
                const int line = lengths.empty() ? std::max(0, stop->GetLineCount() - 1)
                                                 : static_cast<int>(lengths.size()) - 1;
                stop->SetCaret(column, stop->GetCaretOffset(), line);
            }
        }
        current = GetCurrentElement();
    }
    if (!current->Format().preformatted)
        return;
    CElement* next = current;
    const bool hasNextStop = forward && NextCaretElement(&next, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND;
    const BreakMove move = StepOverPreformattedBreak(*current, forward, hasNextStop);
    if (move.step == BreakStep::Set) {
        current->SetCaret(move.column, move.offset, move.line);
    } else if (move.step == BreakStep::NextStop) {
        CPageTree::SetCaretAtEdge(next, 1);
        SetCurrentElement(next, true);
    }
}
