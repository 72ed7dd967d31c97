// Table > Add Row and Add Column (before and after), Split into Columns and
// Rows, Delete Row and Delete Column, with the helpers the table command
// files share.
#include "commands/TableCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "commands/TableCommandsShared.h"
#include "commands/TableGrid.h"
#include "elements/TableElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewKeys.h"

namespace table_commands {

namespace {

constexpr int kTableTags[] = {TAG_TABLE, 0};

} // namespace

CPageTree* EditableTree(CCommandTarget& target)
{
    if (!target.HasPage() || target.InSourceMode() || target.InPreviewMode())
        return nullptr;
    return target.Tree();
}

bool HasSelection(CCommandTarget& target)
{
    CPageTree* tree = target.Tree();
    return tree && tree->GetFirstSelected(&target.View(), false) != nullptr;
}

CTableCellElement* TargetCell(CCommandTarget& target)
{
    return dynamic_cast<CTableCellElement*>(target.View().Keys().FindTargetCell());
}

CTableElement* TableOfCell(CElement* cell)
{
    return cell ? dynamic_cast<CTableElement*>(cell->FindEnclosing(kTableTags, false)) : nullptr;
}

CElement* UndoElementFor(CTableElement& table)
{
    CTreeNode* node = table.GetTreeNode();
    const bool onlyChild = node->GetFirstChild() && node->GetFirstChild() == node->GetLastChild();
    CElement* parent = table.GetParentElement();
    return onlyChild && parent ? parent : &table;
}

void ShowTableMessage(unsigned id, const char* fallback)
{
    GetPromptService().MessageBox(LoadStringOr(id, fallback), PromptButtons::OK, PromptIcon::Information);
}

void SetRowSpan(CTableCellElement& cell, int span, bool emptyForOne)
{
    cell.NoteChange();
    cell.m_nRowSpan = span;
    cell.m_strRowSpan = span == 1 && emptyForOne ? std::string() : QuotedNumber(span);
}

void SetColSpan(CTableCellElement& cell, int span, bool emptyForOne)
{
    cell.NoteChange();
    cell.m_nColSpan = span;
    cell.m_strColSpan = span == 1 && emptyForOne ? std::string() : QuotedNumber(span);
}

void PutCaretInCell(CCommandTarget& target, CElement* cell)
{
    CInputView& view = target.View();
    CTreeNode* stop = cell && target.Tree()
                          ? target.Tree()->FirstDescendantWithFlags(cell->GetTreeNode(), LAYOUT_LAID_OUT)
                          : nullptr;
    if (stop && stop->GetElement()) {
        view.SetCurrentElement(CPageTree::SetCaretAtEdge(stop->GetElement(), 1), true);
        return;
    }
    view.SetCurrentElement(nullptr, false);
    view.m_caret.m_caretResolvePending = true;
}

bool DeleteEmptiedTable(CPageTree& tree, CCommandTarget& target, CTableElement& table)
{
    tree.RebuildTableIndex(table.GetTreeNode());
    if (!table.m_rows.empty())
        return false;
    target.View().SetCurrentElement(nullptr, false);
    target.View().m_caret.m_caretResolvePending = true;
    tree.DeleteNode(table.GetTreeNode(), &target.View());
    return true;
}

void FinishTableChange(CCommandTarget& target, CTableElement* table)
{
    if (table && target.Tree())
        target.Tree()->RebuildTableIndex(table->GetTreeNode());
    // The block of the BODY holding the table is laid out again whole;
    // without the table, the page.
    target.InvalidateElement(table, table == nullptr, true, false);
    target.SetModified(true);
}

} // namespace table_commands

using namespace table_commands;

namespace {

void AddCellsBeside(CCommandTarget& target, CPageTree& tree, CElement* cell, bool rows, bool after);

// Whether a cell of more than one row starts in or crosses the row of
// place.
bool RowMeetsARowSpan(const CTableGrid& grid, const CTableGrid::Place& place)
{
    for (const CTableGrid::Place& p : grid.Cells())
        if (p.rowSpan > 1 && p.row <= place.row && p.LastRow() >= place.row)
            return true;
    return false;
}

// Add Row with a selection: a row copied from the target cell's row (its
// attributes, empty copies of its cells). A copy of a row that a cell of
// several rows meets would carry that span into the new row and break the
// grid; such a row gets its new cells as the caret's command gives them.
void InsertRowForSelection(CCommandTarget& target, bool before)
{
    CTableCellElement* cell = TargetCell(target);
    if (!cell) {
        ShowTableMessage(IDS_NO_PARENT_CELL, "Parent <TH> or <TD> not found");
        return;
    }
    CTableElement* table = TableOfCell(cell);
    CPageTree* tree = target.Tree();
    if (table && tree) {
        const CTableGrid grid(*tree, *table);
        const CTableGrid::Place* place = grid.Find(cell);
        if (place && RowMeetsARowSpan(grid, *place)) {
            AddCellsBeside(target, *tree, cell, true, !before);
            return;
        }
    }
    target.View().Keys().InsertTableRow(before);
}

// Add Column with a selection: a new cell in every row at the target
// cell's column, of the neighbouring cell's tag, with the target cell's
// attributes but no spans and no width. The first row's first cell, when
// it has a width, gives half of it to that row's new cell.
void InsertColumnForSelection(CCommandTarget& target, bool before)
{
    CTableCellElement* cell = TargetCell(target);
    CTableElement* table = TableOfCell(cell);
    if (!cell) {
        ShowTableMessage(IDS_NO_PARENT_CELL, "Parent <TH> or <TD> not found");
        return;
    }
    CPageTree* tree = target.Tree();
    if (!table || !tree)
        return;
    const CTableGrid grid(*tree, *table);
    const CTableGrid::Place* place = grid.Find(cell);
    if (!place)
        return;
    target.RecordUndo(UNDO_ACTION_BLOCK, table);
    const int column = before ? place->column : place->LastColumn();
    bool widthShared = false;
    for (int r = 0; r < grid.RowCount(); ++r) {
        CTableRowElement* row = grid.Row(r);
        if (row->m_cells.empty())
            continue;
        // The cell the new one stands beside: the one at the column when it
        // starts in this row, else the nearest one of the row on that side.
        CTableCellElement* neighbour = nullptr;
        bool after = !before;
        const CTableGrid::Place* at = grid.At(r, column);
        if (at && at->row == r) {
            neighbour = at->cell;
        } else {
            for (CTableCellElement* c : row->m_cells)
                if (c->m_nColumn < column)
                    neighbour = c;
            after = neighbour != nullptr;
            if (!neighbour)
                neighbour = row->m_cells.front();
        }
        std::unique_ptr<CElement> made = CreateElementOfTag(target.Document(), neighbour->GetTagCode());
        auto* fresh = dynamic_cast<CTableCellElement*>(made.get());
        if (!fresh)
            continue;
        fresh->AssignCellFieldsNoPicture(*cell);
        SetColSpan(*fresh, 1, true);
        SetRowSpan(*fresh, 1, true);
        fresh->m_strWidth.clear();
        if (!widthShared) {
            widthShared = true;
            CTableCellElement* first = row->m_cells.front();
            // Half the real width: 250 pixels give 125, 60% gives 30%.
            const std::string text = StripQuotes(first->m_strWidth);
            const long number = text.empty() ? 0 : std::strtol(text.c_str(), nullptr, 10);
            if (number > 0) {
                first->NoteChange();
                const bool percent = text.find('%') != std::string::npos;
                first->m_strWidth = percent ? QuotedPercent(static_cast<int>(number / 2))
                                            : QuotedNumber(static_cast<int>(number / 2));
                fresh->m_strWidth = first->m_strWidth;
            }
        }
        made.release();
        std::unique_ptr<CElement> owned(fresh);
        if (after)
            tree->InsertAfter(std::move(owned), neighbour->GetTreeNode());
        else
            tree->InsertBefore(std::move(owned), neighbour->GetTreeNode());
    }
    FinishTableChange(target, table);
}

// Add Row or Add Column: with a selection, a whole row or column at the
// target cell; without one, a new cell beside every cell that spans
// exactly the caret cell's rows (columns), the cells across them growing
// over the new row (column).
void AddCells(CCommandTarget& target, bool rows, bool after)
{
    CPageTree* tree = EditableTree(target);
    if (!tree)
        return;
    if (HasSelection(target)) {
        if (rows)
            InsertRowForSelection(target, !after);
        else
            InsertColumnForSelection(target, !after);
        return;
    }
    AddCellsBeside(target, *tree, CPageTree::EnclosingCell(target.CurrentElement()), rows, after);
}

// A new cell beside every cell that spans exactly cell's rows (columns),
// the cells across them growing over the new row (column); one undo step.
void AddCellsBeside(CCommandTarget& target, CPageTree& tree, CElement* cell, bool rows, bool after)
{
    CTableElement* table = TableOfCell(cell);
    if (!table)
        return;
    std::vector<CElement*> beside;
    {
        const CTableGrid grid(tree, *table);
        const CTableGrid::Place* place = grid.Find(cell);
        if (!place)
            return;
        for (const CTableGrid::Place& p : grid.Cells()) {
            const bool same = rows ? p.row == place->row && p.rowSpan == place->rowSpan
                                   : p.column == place->column && p.colSpan == place->colSpan;
            if (same)
                beside.push_back(p.cell);
        }
    }
    target.RecordUndo(UNDO_ACTION_BLOCK, table);
    for (CElement* c : beside)
        tree.InsertTableCells(c, rows, after);
    FinishTableChange(target, table);
}

// The cells to split: with a selection, each cell of the selection's
// table holding a selected element, once; none when the selection leaves
// the table. Without one, the caret's cell.
std::vector<CElement*> CellsToSplit(CCommandTarget& target, CPageTree& tree, CTableElement*& table)
{
    std::vector<CElement*> cells;
    CInputView& view = target.View();
    CElement* first = tree.GetFirstSelected(&view, false);
    if (!first) {
        CElement* current = target.CurrentElement();
        table = current ? dynamic_cast<CTableElement*>(current->FindEnclosing(kTableTags, false)) : nullptr;
        if (table && CPageTree::EnclosingCell(current))
            cells.push_back(current);
        return cells;
    }
    table = dynamic_cast<CTableElement*>(first->FindEnclosing(kTableTags, true));
    if (!table)
        return cells;
    const CTreeNode* tableNode = table->GetTreeNode();
    for (CElement* e = first; e; e = tree.GetNextSelected(&view, false)) {
        if (e == table)
            continue;
        if (!CPageTree::IsAncestorOf(tableNode, e->GetTreeNode()))
            return {};
        CElement* cell = CPageTree::EnclosingCell(e);
        if (cell && CPageTree::IsAncestorOf(tableNode, cell->GetTreeNode()) &&
            std::find(cells.begin(), cells.end(), cell) == cells.end())
            cells.push_back(cell);
    }
    return cells;
}

void SplitCells(CCommandTarget& target, bool rows)
{
    CPageTree* tree = EditableTree(target);
    if (!tree)
        return;
    CTableElement* table = nullptr;
    const std::vector<CElement*> cells = CellsToSplit(target, *tree, table);
    if (cells.empty())
        return;
    target.RecordUndo(UNDO_ACTION_BLOCK, table);
    target.View().ClearSelection();
    for (CElement* cell : cells)
        tree->InsertTableCells(cell, rows, true);
    FinishTableChange(target, table);
}

// The cells of earlier rows spanning into the rows about to go lose a row
// for each of them (the doomed cells aside).
void ShrinkSpansOver(const CTableGrid& grid, const std::vector<int>& rows,
                     const std::vector<CTableCellElement*>& doomed)
{
    for (const CTableGrid::Place& p : grid.Cells()) {
        if (std::find(doomed.begin(), doomed.end(), p.cell) != doomed.end())
            continue;
        const auto covered =
            std::count_if(rows.begin(), rows.end(), [&p](int r) { return p.row < r && p.LastRow() >= r; });
        if (covered > 0)
            SetRowSpan(*p.cell, p.rowSpan - static_cast<int>(covered), true);
    }
}

// Deletes row r with its cells' content; a cell of the row spanning
// further down moves into the next row with a row less, after the cells
// there that start left of it (the cells moved before it among them), so
// that the moved cells keep their columns.
void DeleteGridRow(CPageTree& tree, CCommandTarget& target, const CTableGrid& grid, int r)
{
    ShrinkSpansOver(grid, {r}, {});
    CTreeNode* lastMoved = nullptr;
    int lastMovedColumn = -1;
    for (const CTableGrid::Place& p : grid.Cells()) {
        if (p.row != r || p.rowSpan < 2)
            continue;
        SetRowSpan(*p.cell, p.rowSpan - 1, true);
        CTableRowElement* next = grid.Row(r + 1);
        CTreeNode* anchor = lastMoved;
        int anchorColumn = lastMovedColumn;
        for (CTableCellElement* c : next->m_cells) {
            const CTableGrid::Place* at = grid.Find(c);
            if (at && at->column < p.column && at->column > anchorColumn) {
                anchor = c->GetTreeNode();
                anchorColumn = at->column;
            }
        }
        CTreeNode* node = p.cell->GetTreeNode();
        if (anchor)
            tree.MoveNodes(next->GetTreeNode(), node, node, anchor, true);
        else
            tree.MoveNodes(next->GetTreeNode(), node, node, nullptr, false);
        lastMoved = node;
        lastMovedColumn = p.column;
    }
    tree.DeleteNode(grid.Row(r)->GetTreeNode(), &target.View());
}

// Deletes grid column k: a cell spanning it loses a column (its COLSPAN
// written even at 1), any other cell covering it goes, and a row left
// without cells goes with it. Answers the caret's cell, null when it went.
CElement* DeleteGridColumn(CPageTree& tree, CCommandTarget& target, const CTableGrid& grid, int k,
                           CElement* home)
{
    std::vector<CTableCellElement*> doomed;
    std::vector<int> emptied;
    for (int r = 0; r < grid.RowCount(); ++r) {
        const CTableGrid::Place* at = grid.At(r, k);
        if (!at || at->row != r)
            continue;
        if (at->colSpan > 1) {
            SetColSpan(*at->cell, at->colSpan - 1, false);
            continue;
        }
        doomed.push_back(at->cell);
        if (grid.Row(r)->m_cells.size() == 1)
            emptied.push_back(r);
    }
    ShrinkSpansOver(grid, emptied, doomed);
    for (CTableCellElement* cell : doomed) {
        if (cell == home)
            home = nullptr;
        tree.DeleteNode(cell->GetTreeNode(), &target.View());
    }
    for (int r : emptied)
        tree.DeleteNode(grid.Row(r)->GetTreeNode(), &target.View());
    return home;
}

void DeleteRowOrColumn(CCommandTarget& target, bool column)
{
    CPageTree* tree = EditableTree(target);
    if (!tree)
        return;
    CTableCellElement* cell = TargetCell(target);
    if (!cell) {
        ShowTableMessage(IDS_NO_PARENT_CELL, "Parent <TH> or <TD> not found");
        return;
    }
    CTableElement* table = TableOfCell(cell);
    if (!table)
        return;
    CInputView& view = target.View();
    const CTableGrid grid(*tree, *table);
    const CTableGrid::Place* place = grid.Find(cell);
    if (!place)
        return;
    // The caret's next cell: beside the deleted one in the next row (the
    // next column), else the previous.
    CElement* home = tree->FindNeighbourCell(cell, column ? 1 : 3, &view);
    if (!home)
        home = tree->FindNeighbourCell(cell, column ? 0 : 2, &view);
    CElement* undoElement = UndoElementFor(*table);
    target.RecordUndo(UNDO_ACTION_BLOCK, undoElement);
    view.ClearSelection();
    view.SetCurrentElement(nullptr, false);
    if (column)
        home = DeleteGridColumn(*tree, target, grid, place->column, home);
    else
        DeleteGridRow(*tree, target, grid, place->row);
    // A table left without rows goes when the undo step saved its parent.
    if (undoElement != table && DeleteEmptiedTable(*tree, target, *table)) {
        FinishTableChange(target, nullptr);
        return;
    }
    PutCaretInCell(target, home);
    FinishTableChange(target, table);
}

} // namespace

void OnAddRowBefore(CCommandTarget& target)
{
    AddCells(target, true, false);
}

void OnAddRowAfter(CCommandTarget& target)
{
    AddCells(target, true, true);
}

void OnAddColumnBefore(CCommandTarget& target)
{
    AddCells(target, false, false);
}

void OnAddColumnAfter(CCommandTarget& target)
{
    AddCells(target, false, true);
}

void OnSplitIntoColumns(CCommandTarget& target)
{
    SplitCells(target, false);
}

void OnSplitIntoRows(CCommandTarget& target)
{
    SplitCells(target, true);
}

void OnDeleteRow(CCommandTarget& target)
{
    DeleteRowOrColumn(target, false);
}

void OnDeleteColumn(CCommandTarget& target)
{
    DeleteRowOrColumn(target, true);
}

CommandUi OnUpdateTableCellCommand(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    const bool enabled = EditableTree(target) && TargetCell(target);
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}
