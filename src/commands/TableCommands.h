// The Table menu's structure commands: rows and columns added before or
// after the caret's cell, cells split into columns or rows, the caret's
// row or column deleted, and cells merged into one (TableCommands.cpp,
// TableMerge.cpp). Each change is one undo step of the table, after which
// the block holding the table is laid out again.
#pragma once

#include "util/Geometry.h"
#include "view/CommandTarget.h"

void OnAddRowBefore(CCommandTarget& target);
void OnAddRowAfter(CCommandTarget& target);
void OnAddColumnBefore(CCommandTarget& target);
void OnAddColumnAfter(CCommandTarget& target);
void OnSplitIntoColumns(CCommandTarget& target);
void OnSplitIntoRows(CCommandTarget& target);
void OnDeleteRow(CCommandTarget& target);
void OnDeleteColumn(CCommandTarget& target);
// With a selection, merges the block between its first and last cell;
// without one, starts the drag whose two points MergeCellsBetweenPoints
// takes.
void OnMergeCells(CCommandTarget& target);
// Merges the block of cells whose corners lie under two page points; two
// tables, or no cell under either point: "Failed to locate cells", no
// change.
void MergeCellsBetweenPoints(CCommandTarget& target, CPoint first, CPoint second);

// Enabled in page mode when there is a cell to work on.
CommandUi OnUpdateTableCellCommand(CCommandTarget& target);
// Enabled for a selection that stays inside one table, or with no
// selection while the caret is in a cell (a drag over cells then picks
// the block).
CommandUi OnUpdateMergeCells(CCommandTarget& target);
