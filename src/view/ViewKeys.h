// The view's keys and caret movement: the key-down and key-up handlers,
// Left and Right by character and word, Home and End, Up and Down, Page Up
// and Page Down, the Shift selection from the anchor to the caret, and Tab
// through table cells (ViewKeys.cpp, ViewKeysMoves.cpp,
// ViewKeysLineMoves.cpp, ViewKeysCells.cpp). The view owns one; callers
// reach it through CInputView::Keys(). The key codes are
// CInputView::CaretKey.
#pragma once

#include "util/Geometry.h"

class CElement;
class CInputView;

class CViewKeys {
public:
    explicit CViewKeys(CInputView& view) : m_view(view) {}
    CViewKeys(const CViewKeys&) = delete;
    CViewKeys& operator=(const CViewKeys&) = delete;

    // Key-down and key-up with the key codes of CaretKey (letters and
    // digits by their upper-case code); the window sets m_caret's Shift and
    // Ctrl state first. True when the view handled the key (the window
    // then does not pass it on).
    bool OnKeyDown(int key, int repeat, int flags);
    bool OnKeyUp(int key, int repeat, int flags);
    // Tab and Shift+Tab from the character handler.
    void MoveToNextCell();
    void MoveToPreviousCell();
    // The cell a table command works on: the first selected element's (a
    // selected TABLE's rows passed over), else the current element's; the
    // element itself when it is a TD or TH, else its nearest one; or null.
    CElement* FindTargetCell();
    // Puts a row before (after) the target cell's row: a copy of the row's
    // attributes holding empty copies of its cells. False without a cell.
    bool InsertTableRow(bool before);
    // Tab and Shift+Tab: the caret to the start of cell's first caret stop
    // (an empty cell gets one), scrolled into view when asked.
    void EnterCell(CElement* cell, bool scroll);
    // After a move: steps the caret off the end of a run (or a BR) onto
    // the next caret stop when that stop continues the same screen line.
    void AdvanceCaretPastRunEnd();
    // Extends the selection from the anchor to the caret point.
    void ExtendSelectionToCaret();
    // Where Home, End, Up and Down take the caret: an element and its line
    // piece; no element when there is none.
    struct LineTarget {
        CElement* element = nullptr;
        int piece = 0;
    };
    // The first (last) caret stop of the caret's screen line.
    LineTarget FindLineStartElement();
    LineTarget FindLineEndElement();
    // The caret stop of the screen line above (below) the caret's whose
    // piece ends nearest to x.
    LineTarget FindElementOnLineAbove(int x);
    LineTarget FindElementOnLineBelow(int x);

private:
    // The movement keys (ViewKeysMoves.cpp, ViewKeysLineMoves.cpp).
    void MoveCaretHorizontally(bool right, bool ctrl, bool shift);
    void CollapseSelectionForMove(bool right);
    void StepCaretOffElement(bool right, bool shift);
    void MoveCaretVertically(bool down, bool shift);
    void MoveCaretToLineEnd(bool end, bool shift);
    void MoveCaretByPage(bool down, bool ctrl);
    LineTarget FindElementOnNeighbourLine(int x, bool below);
    // Up and Down in a table cell: a target outside the caret's cell (or
    // none) becomes the first caret stop of the cell above (below); from
    // the table's first (last) row the target is the caret stop nearest x
    // on the screen line before (after) the table, the same rule then
    // applying to a cell around that table.
    LineTarget NeighbourCellTarget(LineTarget found, int x, bool below);
    // The first caret stop of a cell (an empty cell gets one); the cell
    // itself when it holds none.
    CElement* CellCaretStop(CElement* cell);
    // Makes target current with the caret nearest point, clamped into its
    // piece, and recreates the caret.
    void PlaceCaretInPiece(const LineTarget& target, CPoint point);
    // Shift keeps the selection as painted and the anchor; without it the
    // selection goes.
    void BeginSelectionMove(bool shift);
    // Steps of the key handler around the key table.
    void EnterLinkMode();
    void FinishKey(int key, bool shift);

    CInputView& m_view;
};
