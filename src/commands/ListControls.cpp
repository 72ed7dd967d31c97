/*
 * Works out selection, tip and row-drag results on plain data, so a list or tab window only has to
 * pass in events and show the outcome. The selection functions change a state the caller owns and
 * leave it untouched when they return false. Tips are stored per control, while the tab last shown
 * is shared through one file-level variable. A row drag starts with Begin and ends in Drop, which
 * hands the stored row to MoveDroppedRow.
 */
#include "commands/ListControls.h"

#include <algorithm>

// --- List of several choices -------------------------------------------------

namespace {

void SelectOnly(MultiSelectState& state, int row)
{
    std::fill(state.selected.begin(), state.selected.end(), false);
    state.selected[static_cast<size_t>(row)] = true;
}

} // namespace

bool MultiSelectArrow(MultiSelectState& state, bool down, bool shift)
{
    const int count = static_cast<int>(state.selected.size());
    const int caret = state.caret;
    if (down ? caret >= count - 1 : caret <= 0)
        return false;
    const int next = down ? caret + 1 : caret - 1;
    if (!shift)
        SelectOnly(state, next);
    else if (state.selected[static_cast<size_t>(next)])
        state.selected[static_cast<size_t>(caret)] = false;
    else
        state.selected[static_cast<size_t>(next)] = true;
    state.caret = next;
    return true;
}

bool MultiSelectClick(MultiSelectState& state, int item, bool ctrl, bool shift)
{
    const int count = static_cast<int>(state.selected.size());
    if (item < 0 || item >= count)
        return false;
    const size_t row = static_cast<size_t>(item);
    if (ctrl) {
        state.selected[row] = !state.selected[row];
    } else if (!shift || state.caret < 0 || state.caret >= count || state.caret == item) {
        SelectOnly(state, item);
    } else {
        const int first = std::min(state.caret, item);
        const int last = std::max(state.caret, item);
        for (int i = first; i <= last; ++i)
            state.selected[static_cast<size_t>(i)] = true;
    }
    // The caret follows the click, so a later shift click extends from here: a click on 2, then
    // shift on 5 and shift on 7, adds 2 to 5 and then 5 to 7.
    state.caret = item;
    return true;
}

// --- Tabs with tips ----------------------------------------------------------

namespace {

// The tab whose tip shows, for every tab control of the run (-1: none).
int g_nTipTab = -1;

} // namespace

void CTipTabs::SetTabTip(int tab, const std::string& tip)
{
    if (tab >= 0 && tab < kMaxTabs)
        m_tips[static_cast<size_t>(tab)] = tip;
}

std::string CTipTabs::TipText(int tab) const
{
    return tab >= 0 && tab < kMaxTabs ? m_tips[static_cast<size_t>(tab)] : std::string(" ");
}

int CTipTabs::ToolHitTest(int tab, std::string* tip) const
{
    if (tab < 0 || tab >= kMaxTabs) {
        g_nTipTab = -1;
        return -1;
    }
    // Moving from tab 3 to tab 5 stores 5 and answers -1 once; the next test on 5 matches and
    // gives its tip. Coming from no tab, the tip shows on the first test.
    if (g_nTipTab != -1 && g_nTipTab != tab) {
        g_nTipTab = tab;
        return -1;
    }
    g_nTipTab = tab;
    if (tip)
        *tip = m_tips[static_cast<size_t>(tab)];
    return 1;
}

// --- Rows moved by dragging --------------------------------------------------

bool MoveDroppedRow(IListRows& rows, int dragged, int drop)
{
    const int columns = rows.ColumnCount();
    if (drop < 0 || drop == dragged || drop >= rows.RowCount() || columns < 0 || dragged < 0 ||
        dragged >= rows.RowCount())
        return false;
    rows.InsertRow(drop);
    // The new row pushes a later source down by one: dragging 3 to 1 copies from row 4 and deletes
    // 4. Dragging 1 to 3 copies from 1, and deleting that leaves the moved row at 2.
    if (drop < dragged)
        ++dragged;
    for (int column = 0; column < columns; ++column)
        rows.SetText(drop, column, rows.Text(dragged, column));
    rows.DeleteRow(dragged);
    return true;
}

void CRowDrag::Begin(int row, CPoint action, CPoint imageTopLeft)
{
    m_bDragging = true;
    m_nDragRow = row;
    m_offset = CPoint(action.x - imageTopLeft.x, action.y - imageTopLeft.y);
}

bool CRowDrag::Drop(IListRows& rows, int drop)
{
    if (!m_bDragging)
        return false;
    // Cleared before the move, so a refused drop ends the drag too.
    m_bDragging = false;
    return MoveDroppedRow(rows, m_nDragRow, drop);
}
