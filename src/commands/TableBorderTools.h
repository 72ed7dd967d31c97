// The tools that drag a table's cell borders: a vertical border sets the
// columns' widths (as percentages of the table, or the table's own width
// at its right edge), a horizontal one the rows' heights. Each lives for
// one press, drag and release; the release commits one undo step.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/Geometry.h"
#include "view/ViewTool.h"

class CElement;
class CTableElement;

// What both border tools find at the press: the pressed cell, its row and
// table, and the boxes they had.
struct PressedCell {
    CElement* cell = nullptr;
    CElement* row = nullptr;
    CTableElement* table = nullptr;
    CRect cellBox;
    CRect rowBox;
    CPoint press;
    // Finds the cell whose right (kind 2) or bottom (kind 3) border lies
    // under point, with its row and table; false when one is missing.
    bool Find(CInputView& view, CPoint point, int kind);
    // The row and table of the cell, looked up again at the release (the
    // table's index rebuilt); false when the cell left its table.
    bool FindAgain(CInputView& view);
};

class CColumnBorderTool : public CViewTool {
public:
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    bool OnLButtonUp(CInputView& view, int flags, CPoint point) override;

    PressedCell m_pressed;
    int m_rightLimit = 100000;
    int m_leftLimit = 0;
    // The dragged border is the table's own right edge.
    bool m_tableEdge = false;
    int m_lastX = 0;
    // Every cell whose right edge lies on the dragged border.
    std::vector<CElement*> m_borderCells;

private:
    // The WIDTH texts the table (and the pressed cell given in pixels) take
    // when the table's right edge is dragged to x; none for a table without
    // a WIDTH and such a cell.
    std::vector<std::pair<CElement*, std::string>> TableEdgeWidths(CInputView& view, int x) const;
    // Every cell's WIDTH as its percentage of the row after the border
    // moved to x.
    void CommitInnerBorder(CInputView& view, int x);
};

class CRowBorderTool : public CViewTool {
public:
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    bool OnLButtonUp(CInputView& view, int flags, CPoint point) override;

    PressedCell m_pressed;
    int m_topLimit = 0;
    int m_lastY = 0;
    // Every cell whose bottom lies on or below the dragged border.
    std::vector<CElement*> m_movedCells;
};

// Lays the table out again after a tool changed it: its block is laid out
// anew (the whole table), the view repaints and the page is modified.
void RelayoutChangedTable(CInputView& view, CElement* table);
