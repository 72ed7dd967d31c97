// What the table command files (TableCommands.cpp, TableMerge.cpp) share:
// the cell a command works on, the element its undo step saves, span
// texts, the caret's new cell and the end of a change.
#pragma once

#include <string>

class CCommandTarget;
class CElement;
class CPageTree;
class CTableCellElement;
class CTableElement;

namespace table_commands {

// The page tree of a view showing a page in page mode, or null.
CPageTree* EditableTree(CCommandTarget& target);
bool HasSelection(CCommandTarget& target);
// The cell a command works on: the first selected element's (a selected
// TABLE's rows passed over), else the current element's; or null.
CTableCellElement* TargetCell(CCommandTarget& target);
// The TABLE a cell belongs to (its nearest TABLE above), or null.
CTableElement* TableOfCell(CElement* cell);
// What an undo step of a change that may empty the table saves: the
// table, or its parent when the table's node has one child only.
CElement* UndoElementFor(CTableElement& table);
// Shows a table command's message (OK button).
void ShowTableMessage(unsigned id, const char* fallback);
// A span's number and its text: quoted, or empty for a span of 1 when
// emptyForOne is set.
void SetRowSpan(CTableCellElement& cell, int span, bool emptyForOne);
void SetColSpan(CTableCellElement& cell, int span, bool emptyForOne);
// The caret at the start of cell's first caret stop; with no cell (or no
// stop laid out yet), the caret is placed anew after the next layout.
void PutCaretInCell(CCommandTarget& target, CElement* cell);
// Deletes table when it has no row left; true when it did.
bool DeleteEmptiedTable(CPageTree& tree, CCommandTarget& target, CTableElement& table);
// After a table changed: its lists rebuilt, the block holding it laid out
// again at the next paint, the page modified.
void FinishTableChange(CCommandTarget& target, CTableElement* table);

} // namespace table_commands
