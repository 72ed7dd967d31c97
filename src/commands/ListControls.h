// The selection, tip and drag rules of three list and tab controls, without
// a window: a list box of several choices with its own keyboard and mouse
// rules, a tab control with one tip per tab, and a report list whose rows
// the user reorders by dragging.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "util/Geometry.h"

// --- List of several choices -------------------------------------------------

// The command a multiple-choice list sends its parent before each change
// of its selection (posted, so the parent sees the new selection).
constexpr int kMultiSelectChanged = 2023;

// The rows' selection and the caret row (-1: none).
struct MultiSelectState {
    std::vector<bool> selected;
    int caret = -1;
};

// Down or up arrow. Without shift: only the next row is selected. With
// shift: the selection grows to the next row, or shrinks by the caret row
// when the next one is selected already. The caret moves to the next row.
// False (nothing changes) when there is no next row.
bool MultiSelectArrow(MultiSelectState& state, bool down, bool shift);
// A click on row item. Ctrl toggles the row; shift (with a caret) selects
// from the caret row to it and keeps the rest; otherwise only the row is
// selected. The caret moves to the row. False (nothing changes) when item
// is not a row.
bool MultiSelectClick(MultiSelectState& state, int item, bool ctrl, bool shift);

// --- Tabs with tips ----------------------------------------------------------

class CTipTabs {
public:
    static constexpr int kMaxTabs = 20;

    // The tip of tab (0 to 19; other tabs are ignored).
    void SetTabTip(int tab, const std::string& tip);
    // The tip shown for tab: its text, or a single blank for no tab.
    std::string TipText(int tab) const;
    // The pointer is over tab (-1: none). 1 when tab's tip is to show (in
    // *tip); -1 when none shows: no tab, a tab beyond 19, or the pointer
    // has just moved on from another tab (that tip closes first, the next
    // test over the same tab shows the new one). The tab last shown is
    // one for every control of the run.
    int ToolHitTest(int tab, std::string* tip) const;

private:
    std::array<std::string, kMaxTabs> m_tips;
};

// --- Rows moved by dragging --------------------------------------------------

// The rows of a report list, as the drag moves them.
class IListRows {
public:
    virtual ~IListRows() = default;
    virtual int RowCount() const = 0;
    // The columns of the list's header; -1 when the list has none.
    virtual int ColumnCount() const = 0;
    // A new row with empty texts at row.
    virtual void InsertRow(int row) = 0;
    virtual std::string Text(int row, int column) const = 0;
    virtual void SetText(int row, int column, const std::string& text) = 0;
    virtual void DeleteRow(int row) = 0;
};

// Moves the texts of row dragged to just above row drop. Nothing happens
// (false) when drop is no row, is dragged itself, or the list has no
// header. Only the column texts move.
bool MoveDroppedRow(IListRows& rows, int dragged, int drop);

// One drag of a row: where its image sits under the pointer.
class CRowDrag {
public:
    // Starts dragging row: action is the pointer, imageTopLeft the drag
    // image's top-left corner (the row's).
    void Begin(int row, CPoint action, CPoint imageTopLeft);
    bool IsDragging() const { return m_bDragging; }
    int DraggedRow() const { return m_nDragRow; }
    // The pointer within the drag image.
    CPoint Offset() const { return m_offset; }
    // Where the drag image goes for the pointer at point.
    CPoint ImagePosition(CPoint point) const { return CPoint(point.x - m_offset.x, point.y - m_offset.y); }
    // The button went up over row drop (-1: none): the drag ends and the
    // row moves (MoveDroppedRow). False when nothing moved.
    bool Drop(IListRows& rows, int drop);

private:
    bool m_bDragging = false;
    int m_nDragRow = -1;
    CPoint m_offset;
};
