// Caret movement by screen line and by page: Home and End, Up and Down
// (keeping the caret's x over a run of vertical moves), Page Up and Page
// Down.
#include <algorithm>
#include <cstdlib>

#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"
#include "view/RunCaret.h"

namespace {

// The step codes of the screen-line walks.

// The piece of element the caret stands on.
int CaretPiece(const CElement* e)
{
    return IsTextRunTag(e->GetTagCode()) ? std::clamp(e->GetCaretLine(), 0, std::max(0, e->GetLineCount() - 1)) : 0;
}

// The screen line (of the view's line table) of an element's piece.
int ScreenLineOf(const CElement* e, int piece)
{
    return e->GetStartLine() + piece;
}

// The piece of element that lies on a screen line.
int PieceOnLine(const CElement* e, int line)
{
    return std::clamp(line - e->GetStartLine(), 0, std::max(0, e->GetLineCount() - 1));
}

// The next element from `from` that a screen-line walk with code finds and
// that holds no other elements: the wrappers it meets on the way (an A, a
// B) are walked through. line is the walk's line, updated as the step
// test updates it.
CElement* StepToLineLeaf(CPageTree& tree, CInputView* view, CElement* from, bool backward, int code, int& line,
                         bool strict)
{
    CElement* at = from;
    bool descended = true;
    for (;;) {
        CElement* e = at;
        const int r = backward ? tree.StepBackward(view, descended, &e, code, &line, CPoint(), strict, false, 0)
                               : tree.StepForward(view, descended, &e, code, &line, CPoint(), strict, false, 0);
        if (r != CPageTree::STEP_FOUND || e == at || !e->GetTreeNode())
            return nullptr;
        if (!e->GetTreeNode()->HasChildren())
            return e;
        // Past an ancestor the walk goes on after it; a wrapper further on
        // is entered.
        descended = CPageTree::IsAncestorOf(e->GetTreeNode(), at->GetTreeNode());
        at = e;
    }
}

// The caret stop on screen line (or, when none is there, the next line
// beyond it that has one) whose piece lies nearest to x, found by a walk
// from `from` forward (below) or backward; ownPiece, when not -1, is a
// piece of `from` on that line, considered first.
CViewKeys::LineTarget NearestOnLine(CInputView& view, CElement* from, int line, int x, bool below,
                                    int ownPiece)
{
    if (line < 0)
        return {};
    CPageTree& tree = *view.GetDocument()->GetPageTree();
    CViewKeys::LineTarget best;
    int nearest = 100000;
    auto consider = [&](CElement* e, int p) {
        const CRect box = e->GetLineRect(&view, p, false);
        const int distance =
            box.left <= x && x <= box.right ? 0 : std::min(std::abs(box.left - x), std::abs(box.right - x));
        if (distance < nearest) {
            nearest = distance;
            best = {e, p};
        }
    };
    // The own piece, then the first element the walk meets on the line (or
    // on the next line that has one), then the others of that line.
    if (ownPiece >= 0)
        consider(from, ownPiece);
    CElement* e = StepToLineLeaf(tree, &view, from, !below, CPageTree::STEP_LINE_BY_INDEX, line, ownPiece >= 0);
    while (e) {
        consider(e, PieceOnLine(e, line));
        int walkLine = line;
        e = StepToLineLeaf(tree, &view, e, !below, CPageTree::STEP_LINE_BY_INDEX, walkLine, true);
    }
    return best;
}

// The caret stop nearest x on the screen line after (below) or before the
// lines of a table.
CViewKeys::LineTarget BesideTable(CInputView& view, CElement& table, int x, bool below)
{
    CTreeNode* top = table.GetTreeNode();
    int first = -1;
    int last = -1;
    CTreeNode* end = top;
    for (CTreeNode* n = top; n; n = CPageTree::NextInOrder(n, top)) {
        end = n;
        const CElement* e = n->GetElement();
        if (!e || e->GetLineCount() <= 0 || e->GetStartLine() < 0)
            continue;
        first = first < 0 ? e->GetStartLine() : std::min(first, e->GetStartLine());
        last = std::max(last, e->GetStartLine() + e->GetLineCount() - 1);
    }
    if (first < 0 || !end->GetElement())
        return {};
    return below ? NearestOnLine(view, end->GetElement(), last + 1, x, true, -1)
                 : NearestOnLine(view, &table, first - 1, x, false, -1);
}

// Whether a cell's rows reach its table's last row (below) or begin at
// its first.
bool ReachesTableEdge(CPageTree& tree, CElement& cell, CElement& table, bool below)
{
    tree.RebuildTableIndex(table.GetTreeNode());
    const auto* place = dynamic_cast<const CTableCellElement*>(&cell);
    const auto* grid = dynamic_cast<const CTableElement*>(&table);
    if (!place || !grid)
        return true;
    const auto& rows = grid->m_rows;
    const auto at = std::find(rows.begin(), rows.end(), place->m_pRow);
    if (at == rows.end())
        return true;
    const long index = at - rows.begin();
    return below ? index + std::max(1, place->m_nRowSpan) >= static_cast<long>(rows.size()) : index == 0;
}

// The last (end) or first caret stop of the screen line that the caret's
// piece lies on: another piece of a wrapped element ends the walk there.
CViewKeys::LineTarget FindLineEdge(CInputView& view, bool end)
{
    CElement* current = view.GetCurrentElement();
    if (!current || !view.GetDocument())
        return {};
    const int piece = CaretPiece(current);
    if (end ? piece + 1 < current->GetLineCount() : piece > 0)
        return {current, piece};
    CPageTree& tree = *view.GetDocument()->GetPageTree();
    const int line = ScreenLineOf(current, piece);
    CViewKeys::LineTarget edge{current, piece};
    for (CElement* e = current;;) {
        int walkLine = line;
        e = StepToLineLeaf(tree, &view, e, !end, CPageTree::STEP_EXACT_LINE, walkLine, false);
        if (!e)
            break;
        edge = {e, PieceOnLine(e, line)};
        if (e->GetLineCount() > 1)
            break;
    }
    return edge;
}

} // namespace

// --- Home and End --------------------------------------------------------------

CViewKeys::LineTarget CViewKeys::FindLineEndElement()
{
    return FindLineEdge(m_view, true);
}

CViewKeys::LineTarget CViewKeys::FindLineStartElement()
{
    return FindLineEdge(m_view, false);
}

void CViewKeys::MoveCaretToLineEnd(bool end, bool shift)
{
    BeginSelectionMove(shift);
    m_view.m_caret.m_rememberedX = m_view.m_caret.m_rememberedY = -1;
    CElement* current = m_view.GetCurrentElement();
    if (!current)
        return;
    if (shift && current->GetTagCode() == TAG_TABLE && current->GetCaretOffset() == (end ? 0 : 1)) {
        // Shift+End before a table (Shift+Home after it) selects the table.
        m_view.GetDocument()->GetPageTree()->SelectWholeSubtree(current->GetTreeNode());
        m_view.RefreshSelectionRuns();
        m_view.InvalidateClientArea();
        m_view.ScrollCaretIntoView(0);
        return;
    }
    const LineTarget target = end ? FindLineEndElement() : FindLineStartElement();
    if (!target.element)
        return;
    CElement* e = target.element;
    if (IsTextRunTag(e->GetTagCode())) {
        const RunLineSpan span = RunLineSpanOf(*e, target.piece);
        SetRunCaret(*e, end ? span.end : span.start, target.piece);
    } else {
        e->SetCaret(end ? 1 : 0, end ? 1 : 0, 0);
    }
    m_view.SetCurrentElement(e, true);
    m_view.PlaceCaretAtStoredPosition();
    m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
    m_view.ScrollCaretIntoView(0);
    if (shift)
        ExtendSelectionToCaret();
}

// --- Up and Down ---------------------------------------------------------------

CViewKeys::LineTarget CViewKeys::FindElementOnLineAbove(int x)
{
    return FindElementOnNeighbourLine(x, false);
}

CViewKeys::LineTarget CViewKeys::FindElementOnLineBelow(int x)
{
    return FindElementOnNeighbourLine(x, true);
}

CViewKeys::LineTarget CViewKeys::FindElementOnNeighbourLine(int x, bool below)
{
    CElement* current = m_view.GetCurrentElement();
    if (!current || !m_view.GetDocument())
        return {};
    const int piece = CaretPiece(current);
    const int own = piece + (below ? 1 : -1);
    return NearestOnLine(m_view, current, ScreenLineOf(current, piece) + (below ? 1 : -1), x, below,
                         own >= 0 && own < current->GetLineCount() ? own : -1);
}

CViewKeys::LineTarget CViewKeys::NeighbourCellTarget(LineTarget found, int x, bool below)
{
    if (!m_view.GetDocument())
        return found;
    CPageTree& tree = *m_view.GetDocument()->GetPageTree();
    for (CElement* cell = CPageTree::EnclosingCell(m_view.GetCurrentElement()); cell;) {
        if (found.element && CPageTree::IsAncestorOf(cell->GetTreeNode(), found.element->GetTreeNode()))
            break;
        if (CElement* neighbour = tree.FindNeighbourCell(cell, below ? 3 : 2, &m_view)) {
            CElement* stop = CellCaretStop(neighbour);
            // A stop without a laid-out piece has nowhere to put the caret.
            return stop->GetLineCount() > 0 ? LineTarget{stop, 0} : found;
        }
        // The first (last) row: past the table's edge. The screen lines
        // run through the cells in reading order, so the line search alone
        // would land in the next cell of the row.
        CElement* table = CPageTree::FindAncestorWithTags(cell, TAG_TABLE);
        if (!table || !ReachesTableEdge(tree, *cell, *table, below))
            break;
        found = BesideTable(m_view, *table, x, below);
        cell = CPageTree::EnclosingCell(table->GetParentElement());
    }
    return found;
}

void CViewKeys::PlaceCaretInPiece(const LineTarget& target, CPoint point)
{
    const CRect box = target.element->GetLineRect(&m_view, target.piece, false);
    point.x = std::clamp(point.x, box.left + 1, std::max(box.left + 1, box.right - 1));
    point.y = std::clamp(point.y, box.top, std::max(box.top, box.bottom - 1));
    const CPoint caret = m_view.GetDocument()->ComputeCaretPointInView(&m_view, point, target.element);
    m_view.m_caret.m_caretX = caret.x;
    m_view.m_caret.m_caretY = caret.y;
    if (m_view.GetCurrentElement() && m_view.GetCurrentElement()->GetTagCode() == TAG_BR) {
        m_view.MoveCaretPastBreak(false);
        m_view.PlaceCaretAtStoredPosition();
    }
    m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
}

void CViewKeys::MoveCaretVertically(bool down, bool shift)
{
    BeginSelectionMove(shift);
    CElement* current = m_view.GetCurrentElement();
    if (!current)
        return;
    if (m_view.m_caret.m_rememberedX == -1 && m_view.m_caret.m_rememberedY == -1) {
        m_view.m_caret.m_rememberedX = m_view.m_caret.m_caretX;
        m_view.m_caret.m_rememberedY = m_view.m_caret.m_caretY;
    }
    if (!shift)
        m_view.m_caret.m_caretX = m_view.m_caret.m_rememberedX;
    const int x = m_view.m_caret.m_caretX;
    // Another piece of the same element, when x lies inside it.
    LineTarget target;
    const int next = CaretPiece(current) + (down ? 1 : -1);
    if (next >= 0 && next < current->GetLineCount()) {
        const CRect box = current->GetLineRect(&m_view, next, false);
        if (box.left <= x && x < box.right)
            target = {current, next};
    }
    if (!target.element)
        target = NeighbourCellTarget(down ? FindElementOnLineBelow(x) : FindElementOnLineAbove(x), x, down);
    if (!target.element) {
        // Nothing above or below: the caret stays; Shift takes back the
        // selection as it was.
        if (shift) {
            CPageTree* tree = m_view.GetDocument()->GetPageTree();
            tree->RestoreSavedSelection(m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot()
                                                                  : tree->GetRoot());
            m_view.RefreshSelectionRuns();
        }
        return;
    }
    const CRect box = target.element->GetLineRect(&m_view, target.piece, false);
    PlaceCaretInPiece(target, CPoint(x, box.top + 1));
    m_view.ScrollCaretIntoView(down ? CInputView::KEY_DOWN : CInputView::KEY_UP);
    if (!shift)
        AdvanceCaretPastRunEnd();
    else
        ExtendSelectionToCaret();
}

// --- Page Up and Page Down -------------------------------------------------------

void CViewKeys::MoveCaretByPage(bool down, bool ctrl)
{
    const bool shift = m_view.m_caret.m_shiftDown;
    CViewWindowLink* link = m_view.m_screen.m_pWindowLink;
    BeginSelectionMove(shift);
    if (!link)
        return;
    const CViewWindowLink::ScrollState state = link->GetScrollState();
    if (ctrl) {
        // To the top or the bottom of the page; the caret stays.
        const int target = down ? std::max(0, state.limit.y) : 0;
        m_view.OnScrollBy(CSize(0, target - state.position.y), true);
        return;
    }
    const int page = state.client.cy;
    const CPoint origin = m_view.PageOriginAt(state.position);
    const int scrollTarget = m_view.PageToScrollY(std::max(0, origin.y + (down ? page : -page)));
    m_view.OnScrollBy(CSize(0, scrollTarget - state.position.y), true);

    CPoint point(m_view.m_caret.m_caretX, m_view.m_caret.m_caretY + (down ? page : -page));
    if (down) {
        if (CElement* current = m_view.GetCurrentElement()) {
            const int first = current->GetLineRect(&m_view, 0, false).Height();
            if (first > page)
                point.y += first;
        }
        point.y += 1;
    }
    if (CElement* hit =
            m_view.GetDocument()->HitTestElement(&m_view, point, CInputView::kCaretHitMode, true)) {
        const CPoint caret = m_view.GetDocument()->ComputeCaretPointInView(&m_view, point, hit);
        m_view.m_caret.m_caretX = caret.x;
        m_view.m_caret.m_caretY = caret.y;
        m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
    }
    m_view.ScrollCaretIntoView(0);
    if (shift) {
        ExtendSelectionToCaret();
        m_view.InvalidateClientArea();
    }
}
