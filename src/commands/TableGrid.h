// The grid of one table as its cells fill it: for every cell its row (the
// index of its TR in the table's row list), its start column and its
// spans, and for every slot of the grid the cell covering it. The table
// commands read it to find the cells of a row, a column or a block.
#pragma once

#include <vector>

class CElement;
class CPageTree;
class CTableCellElement;
class CTableElement;
class CTableRowElement;

class CTableGrid {
public:
    struct Place {
        CTableCellElement* cell = nullptr;
        int row = 0;
        int column = 0;
        int rowSpan = 1; // rows covered, cut at the end of its row group
        int colSpan = 1;
        int LastRow() const { return row + rowSpan - 1; }
        int LastColumn() const { return column + colSpan - 1; }
    };

    // Counts the table's grid afresh from its tree (rows, cells, spans).
    CTableGrid(CPageTree& tree, CTableElement& table);

    CTableElement& Table() const { return *m_table; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return m_columns; }
    CTableRowElement* Row(int row) const { return m_rows[row]; }
    // Every cell, row by row and in each row in its order.
    const std::vector<Place>& Cells() const { return m_cells; }
    // The place of a cell of this table, or null.
    const Place* Find(const CElement* cell) const;
    // The cell covering a slot, or null for an empty or outside slot.
    const Place* At(int row, int column) const;
    // Whether two rows stand in one row group (one THEAD, TBODY or TFOOT,
    // or among the table's own rows).
    bool SameRowGroup(int a, int b) const { return m_groupEnd[a] == m_groupEnd[b]; }

private:
    CTableElement* m_table;
    std::vector<CTableRowElement*> m_rows;
    std::vector<Place> m_cells;
    int m_columns = 0;
    // Per row: the last row of its group.
    std::vector<int> m_groupEnd;
    // Per row, per column: the index into m_cells covering it, or -1.
    std::vector<std::vector<int>> m_slots;
};
