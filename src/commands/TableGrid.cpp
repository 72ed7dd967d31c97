// The grid of one table, counted by the page tree (start columns, spans
// lowered to the grid) and indexed by slot.
#include "commands/TableGrid.h"

#include <algorithm>

#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"

CTableGrid::CTableGrid(CPageTree& tree, CTableElement& table) : m_table(&table)
{
    tree.CountTableGrid(table);
    m_rows = table.m_rows;
    m_columns = table.m_nColumnCount;
    const int rows = RowCount();
    // A ROWSPAN reaches only the rows of its own group (the TRs beside its
    // row under one parent).
    m_groupEnd.assign(rows, 0);
    for (int r = rows - 1; r >= 0; --r) {
        const bool sameGroup = r + 1 < rows && m_rows[r + 1]->GetTreeNode()->GetParent() ==
                                                   m_rows[r]->GetTreeNode()->GetParent();
        m_groupEnd[r] = sameGroup ? m_groupEnd[r + 1] : r;
    }
    for (int r = 0; r < rows; ++r)
        for (CTableCellElement* cell : m_rows[r]->m_cells) {
            Place place;
            place.cell = cell;
            place.row = r;
            place.column = cell->m_nColumn;
            place.colSpan = std::max(cell->m_nColSpan, 1);
            place.rowSpan = std::clamp(cell->m_nRowSpan, 1, m_groupEnd[r] - r + 1);
            m_columns = std::max(m_columns, place.LastColumn() + 1);
            m_cells.push_back(place);
        }
    m_slots.assign(rows, std::vector<int>(m_columns, -1));
    for (int k = static_cast<int>(m_cells.size()) - 1; k >= 0; --k) {
        const Place& p = m_cells[k];
        for (int r = p.row; r <= p.LastRow(); ++r)
            for (int c = p.column; c <= p.LastColumn(); ++c)
                m_slots[r][c] = k;
    }
}

const CTableGrid::Place* CTableGrid::Find(const CElement* cell) const
{
    const auto it =
        std::find_if(m_cells.begin(), m_cells.end(), [cell](const Place& p) { return p.cell == cell; });
    return it == m_cells.end() ? nullptr : &*it;
}

const CTableGrid::Place* CTableGrid::At(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_columns)
        return nullptr;
    const int k = m_slots[row][column];
    return k < 0 ? nullptr : &m_cells[k];
}
