// Table structure operations: the lists of rows and cells, the grid of
// covered columns counted from the tree, where a cell stands in the grid,
// the cells beside it, added rows and columns, and lowered spans.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "view/InputView.h"
#include "elements/TableElements.h"
#include "text/LengthValues.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "util/QuoteText.h"

namespace {

constexpr int kTableTags[] = {TAG_TABLE, 0};
constexpr int kTableOrRowTags[] = {TAG_TABLE, TAG_TR, 0};
constexpr int kCellTags[] = {TAG_TD, TAG_TH, 0};

// The widest COLSPAN taken, as browsers cap it: the grid grows with the
// spans, and one wild value must not make it billions of columns wide.
constexpr int kMaxColumnSpan = 1000;

// A span number as the grid counts it: below 2 it is 1.
int SpanOf(int span)
{
    return std::max(span, 1);
}

// The number of a COLSPAN or ROWSPAN text (empty: 1).
int ParseSpan(const std::string& text)
{
    int value = 1;
    if (!text.empty())
        ParseLength(text, value);
    return value;
}

bool IsCovered(const CTableRowElement& row, int column)
{
    return column >= 0 && column < static_cast<int>(row.m_columnSlots.size()) && row.m_columnSlots[column] == 1;
}

void Cover(CTableRowElement& row, int column)
{
    if (column >= static_cast<int>(row.m_columnSlots.size()))
        row.m_columnSlots.resize(column + 1, 0);
    row.m_columnSlots[column] = 1;
}

CTableRowElement* RowOfNode(const CTreeNode* node)
{
    return node && node->GetTagCode() == TAG_TR ? dynamic_cast<CTableRowElement*>(node->GetElement()) : nullptr;
}

} // namespace

// The lists rebuilt; the COLSPANs parsed, the column count their largest
// sum in a row; then row by row each cell starts at the first column not
// covered, its spans are lowered to the grid (a ROWSPAN to the rows left in
// its row group), and the later columns it covers are marked in its row
// and, for a ROWSPAN, in the TRs that follow its row. The column count
// grows to take in the cells that spans push past it.
void CPageTree::CountTableGrid(CTableElement& table)
{
    RebuildTableIndex(table.GetTreeNode());
    int columns = 0;
    for (CTableRowElement* row : table.m_rows) {
        row->m_columnSlots.clear();
        long sum = 0;
        for (CTableCellElement* cell : row->m_cells) {
            cell->m_nColSpan = std::clamp(ParseSpan(cell->m_strColSpan), 1, kMaxColumnSpan);
            sum += cell->m_nColSpan;
        }
        columns = static_cast<int>(std::max<long>(columns, std::min<long>(sum, INT_MAX)));
    }
    // The rows from each row to the end of its group (one THEAD, TBODY or
    // TFOOT, or the table's own rows): a ROWSPAN ends there, as in browsers.
    const int rows = static_cast<int>(table.m_rows.size());
    std::vector<int> groupRowsLeft(rows, 1);
    for (int r = rows - 2; r >= 0; --r)
        if (table.m_rows[r + 1]->GetTreeNode()->GetParent() == table.m_rows[r]->GetTreeNode()->GetParent())
            groupRowsLeft[r] = groupRowsLeft[r + 1] + 1;
    int width = columns;
    for (int r = 0; r < rows; ++r) {
        CTableRowElement* row = table.m_rows[r];
        int cursor = 0;
        for (CTableCellElement* cell : row->m_cells) {
            while (IsCovered(*row, cursor))
                ++cursor;
            const int column = cursor;
            int& across = cell->m_nColSpan;
            if (across > 1)
                across = static_cast<int>(row->m_cells.size()) == columns || column == columns
                             ? 1
                             : std::min(across, columns);
            if (!cell->m_strRowSpan.empty())
                cell->m_nRowSpan = ParseSpan(cell->m_strRowSpan);
            cell->m_nRowSpan = std::clamp(cell->m_nRowSpan, 1, groupRowsLeft[r]);
            cell->m_nColumn = column;
            for (int k = 1; k < across; ++k)
                Cover(*row, column + k);
            int down = cell->m_nRowSpan - 1;
            for (CTreeNode* n = row->GetTreeNode()->GetNextSibling(); n && down > 0; n = n->GetNextSibling())
                if (CTableRowElement* below = RowOfNode(n)) {
                    for (int k = 0; k < across; ++k)
                        Cover(*below, column + k);
                    --down;
                }
            ++cursor;
        }
        width = std::max(width, cursor);
    }
    table.m_nColumnCount = width;
}

namespace {

// The column at which each cell of row's list starts: covered columns are
// passed over, every other column takes the next cell.
std::vector<int> CellStartColumns(const CTableRowElement& row)
{
    std::vector<int> starts;
    starts.reserve(row.m_cells.size());
    for (int column = 0; starts.size() < row.m_cells.size(); ++column)
        if (!IsCovered(row, column))
            starts.push_back(column);
    return starts;
}

int IndexIn(const auto& list, const auto* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// A counted grid with the start columns of every row's cells.
struct CountedGrid {
    CTableElement* table = nullptr;
    std::vector<std::vector<int>> starts; // per row of the table's list

    CountedGrid(CPageTree& tree, CTableElement& t) : table(&t)
    {
        tree.CountTableGrid(t);
        for (const CTableRowElement* row : t.m_rows)
            starts.push_back(CellStartColumns(*row));
    }
    int RowCount() const { return static_cast<int>(starts.size()); }
    CTableRowElement& Row(int r) const { return *table->m_rows[r]; }
    // The start column of cell in row r (-1 when it is not in the row).
    int StartOf(int r, const CTableCellElement* cell) const
    {
        const int k = IndexIn(Row(r).m_cells, cell);
        return k < 0 ? -1 : starts[r][k];
    }
    // The cell of row r that stands at column: the last one starting at
    // or before it, when the column is not covered or that cell reaches
    // over it.
    CTableCellElement* CellAtColumn(int r, int column) const
    {
        const std::vector<int>& s = starts[r];
        const auto after = std::upper_bound(s.begin(), s.end(), column);
        if (after == s.begin())
            return nullptr;
        const int k = static_cast<int>(after - s.begin()) - 1;
        CTableCellElement* cell = Row(r).m_cells[k];
        return !IsCovered(Row(r), column) || s[k] + SpanOf(cell->m_nColSpan) > column ? cell : nullptr;
    }
    // The cell of row r that starts at column, or null.
    CTableCellElement* CellStartingAt(int r, int column) const
    {
        const std::vector<int>& s = starts[r];
        const auto it = std::lower_bound(s.begin(), s.end(), column);
        return it != s.end() && *it == column ? Row(r).m_cells[it - s.begin()] : nullptr;
    }
    // The grid rows from r down to the end of the cell starting at column
    // there: first counts the ROWSPANs of the cells standing above it.
    void RowExtent(int r, int column, const CTableCellElement& cell, int& first, int& end) const
    {
        first = 0;
        for (int k = 0; k < r; ++k)
            if (const CTableCellElement* above = CellAtColumn(k, column))
                first += SpanOf(above->m_nRowSpan);
        end = first + SpanOf(cell.m_nRowSpan);
    }
};

// The cell at or above element, its row (index in the grid) and its start
// column, on the grid of its table counted afresh.
struct CellPlace {
    CTableCellElement* cell = nullptr;
    std::unique_ptr<CountedGrid> grid;
    int row = -1;
    int column = -1;

    CellPlace(CPageTree& tree, CElement* element)
    {
        cell = element ? dynamic_cast<CTableCellElement*>(element->FindEnclosing(kCellTags, true)) : nullptr;
        auto* table = cell ? dynamic_cast<CTableElement*>(cell->FindEnclosing(kTableTags, false)) : nullptr;
        if (!table)
            return;
        grid = std::make_unique<CountedGrid>(tree, *table);
        if (!cell->m_pRow || cell->m_pTable != table)
            return;
        row = IndexIn(table->m_rows, cell->m_pRow);
        if (row >= 0)
            column = grid->StartOf(row, cell);
    }
    bool Found() const { return column >= 0; }
    CTableRowElement& Row() const { return grid->Row(row); }
    int LastColumn() const { return column + SpanOf(cell->m_nColSpan) - 1; }
};

// A new childless cell of cell's tag with its fields.
std::unique_ptr<CTableCellElement> NewCellLike(const CTableCellElement& cell, bool withPicture)
{
    std::unique_ptr<CElement> made = CreateElementOfTag(cell.GetDocument(), cell.GetTagCode());
    auto* fresh = dynamic_cast<CTableCellElement*>(made.get());
    if (!fresh)
        return nullptr;
    made.release();
    if (withPicture)
        fresh->AssignCellFields(cell);
    else
        fresh->AssignCellFieldsNoPicture(cell);
    return std::unique_ptr<CTableCellElement>(fresh);
}

// One more column (row) for a span: 2 when it was below 2.
void WidenSpan(int& span, LeanString& text)
{
    span = SpanOf(span) + 1;
    text = std::to_string(span);
}

// One less; a span back at 1 loses its text, as a cell without a span has
// none.
void NarrowSpan(int& span, LeanString& text)
{
    --span;
    if (span > 1)
        text = std::to_string(span);
    else
        text.clear();
}

// A WIDTH text read for sharing out: quotes and blanks dropped; a "%"
// after the first character ends the number and makes it a percentage.
struct WidthValue {
    long long number = 0;
    bool percent = false;

    explicit WidthValue(const std::string& text)
    {
        std::string s;
        for (char ch : text)
            if (ch != '"' && ch != '\'' && ch != ' ' && ch != '\t')
                s += ch;
        const size_t mark = s.find('%', 1);
        percent = mark != std::string::npos;
        if (percent)
            s.resize(mark);
        number = std::clamp<long long>(std::strtoll(s.c_str(), nullptr, 10), 0, INT_MAX);
    }
    std::string Text(long long n) const { return std::to_string(n) + (percent ? "%" : ""); }
};

// Column mode: a spanning cell gives up one column to a new cell beside
// it; any other cell gets a new cell beside it, over which the cells of
// the other rows standing in its column span.
void InsertColumnCells(CPageTree& tree, const CellPlace& place, bool after)
{
    CTableCellElement& cell = *place.cell;
    std::unique_ptr<CTableCellElement> fresh = NewCellLike(cell, true);
    if (!fresh)
        return;
    // The fields about to change are kept for the open undo step.
    cell.NoteChange();
    const WidthValue width(cell.m_strWidth);
    if (cell.m_nColSpan > 1) {
        fresh->m_nColSpan = 1;
        fresh->m_strColSpan.clear();
        NarrowSpan(cell.m_nColSpan, cell.m_strColSpan);
        if (width.number > 0) {
            const long long c = cell.m_nColSpan;
            cell.m_strWidth = width.Text(width.number * c / (c + 1));
            fresh->m_strWidth = width.Text(width.number / (c + 1));
        }
    } else {
        for (int r = 0; r < place.grid->RowCount(); ++r)
            if (r != place.row)
                if (CTableCellElement* other = place.grid->CellAtColumn(r, place.column)) {
                    other->NoteChange();
                    WidenSpan(other->m_nColSpan, other->m_strColSpan);
                }
        if (width.number > 0) {
            cell.m_strWidth = width.Text(width.number / 2);
            fresh->m_strWidth = cell.m_strWidth;
        }
    }
    if (after)
        tree.InsertAfter(std::move(fresh), cell.GetTreeNode());
    else
        tree.InsertBefore(std::move(fresh), cell.GetTreeNode());
}

// Moves node into row r of the grid where a cell starting at column
// belongs: after the row's cells that start before it.
void MoveIntoRow(CPageTree& tree, const CountedGrid& grid, int r, int column, CTreeNode* node)
{
    CTableRowElement& row = grid.Row(r);
    const std::vector<int>& starts = grid.starts[r];
    const auto before = std::lower_bound(starts.begin(), starts.end(), column);
    if (before != starts.begin())
        tree.MoveNodes(row.GetTreeNode(), node, node, row.m_cells[before - starts.begin() - 1]->GetTreeNode(), true);
    else if (!row.m_cells.empty())
        tree.MoveNodes(row.GetTreeNode(), node, node, row.m_cells.front()->GetTreeNode(), false);
    else
        tree.MoveNodes(row.GetTreeNode(), node, node, nullptr, true);
}

// Row mode: a cell spanning rows gives one of them up to a new cell in
// the row below its top (before) or at its bottom (after); any other cell
// gets a new row next to its own, holding a new cell below (after) or
// above it, over which the cells of the other columns span.
void InsertRowCells(CPageTree& tree, const CellPlace& place, bool after)
{
    CTableCellElement& cell = *place.cell;
    const CountedGrid& grid = *place.grid;
    if (cell.m_nRowSpan > 1) {
        int target = -1;
        if (after) {
            const int end = std::min(grid.RowCount(), place.row + cell.m_nRowSpan);
            for (int r = place.row + 1; r < end; ++r)
                if (IsCovered(grid.Row(r), place.column))
                    target = r;
        } else if (place.row + 1 < grid.RowCount()) {
            target = place.row + 1;
        }
        std::unique_ptr<CTableCellElement> fresh = target >= 0 ? NewCellLike(cell, false) : nullptr;
        if (!fresh)
            return;
        fresh->m_nRowSpan = 1;
        fresh->m_strRowSpan.clear();
        cell.NoteChange();
        CTreeNode* freshNode = tree.InsertAfter(std::move(fresh), cell.GetTreeNode());
        MoveIntoRow(tree, grid, target, place.column, after ? freshNode : cell.GetTreeNode());
        NarrowSpan(cell.m_nRowSpan, cell.m_strRowSpan);
        return;
    }
    std::unique_ptr<CElement> newRow = CopyElement(place.Row(), 1);
    std::unique_ptr<CTableCellElement> fresh = newRow ? NewCellLike(cell, true) : nullptr;
    if (!fresh)
        return;
    fresh->m_nRowSpan = 1;
    fresh->m_strRowSpan.clear();
    // Every other column: the nearest cell starting there, in this row or
    // above, reaches one row further.
    for (int column = 0; column < grid.table->m_nColumnCount;) {
        if (column >= place.column && column <= place.LastColumn()) {
            column = place.LastColumn() + 1;
            continue;
        }
        CTableCellElement* over = nullptr;
        for (int r = place.row; r >= 0 && !over; --r)
            over = grid.CellStartingAt(r, column);
        if (over) {
            over->NoteChange();
            WidenSpan(over->m_nRowSpan, over->m_strRowSpan);
            column += SpanOf(over->m_nColSpan);
        } else {
            ++column;
        }
    }
    CTreeNode* rowNode = tree.InsertAfter(std::move(newRow), place.Row().GetTreeNode());
    if (after) {
        tree.AppendChild(rowNode, std::move(fresh));
    } else {
        tree.InsertAfter(std::move(fresh), cell.GetTreeNode());
        tree.MoveNodes(rowNode, cell.GetTreeNode(), cell.GetTreeNode(), nullptr, false);
    }
}

// The grid extent of one cell, first and last inclusive.
struct CellExtent {
    CTableCellElement* cell;
    int first;
    int last;
};

// Lowers the spans of the cells of the table at or above element over the
// column (row) boundaries that no cell starts at and no cell ends before;
// each lowered span's text is written in double quotes.
void NormalizeSpans(CPageTree& tree, CElement* element, bool columns)
{
    auto* table = element ? dynamic_cast<CTableElement*>(element->FindEnclosing(kTableTags, true)) : nullptr;
    if (!table)
        return;
    const CountedGrid grid(tree, *table);
    std::vector<CellExtent> extents;
    int m = -1;
    for (int r = 0; r < grid.RowCount(); ++r) {
        const CTableRowElement& row = grid.Row(r);
        for (size_t k = 0; k < row.m_cells.size(); ++k) {
            CTableCellElement* cell = row.m_cells[k];
            const int column = grid.starts[r][k];
            CellExtent extent{cell, column, column + SpanOf(cell->m_nColSpan) - 1};
            if (!columns) {
                int end = 0;
                grid.RowExtent(r, column, *cell, extent.first, end);
                extent.last = end - 1;
            }
            m = std::max(m, extent.last);
            extents.push_back(extent);
        }
    }
    std::vector<bool> marked(m + 1, false);
    for (const CellExtent& e : extents) {
        marked[e.first] = true;
        if (e.last + 1 <= m)
            marked[e.last + 1] = true;
    }
    for (int b = m; b >= 0; --b) {
        if (marked[b])
            continue;
        for (const CellExtent& e : extents) {
            if (e.first >= b || e.last < b)
                continue;
            int& span = columns ? e.cell->m_nColSpan : e.cell->m_nRowSpan;
            if (span > 1) {
                e.cell->NoteChange();
                --span;
                (columns ? e.cell->m_strColSpan : e.cell->m_strRowSpan) = QuotedNumber(span);
            }
        }
    }
}

} // namespace

void CPageTree::RebuildTableIndex(CTreeNode* node)
{
    // The tag tells the table elements from the content around them, and
    // the element factory makes each of these tags one class: no type test
    // on every node (a large table is indexed once per cell a command adds).
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        switch (n->GetTagCode()) {
        case TAG_TABLE:
            static_cast<CTableElement*>(e)->m_rows.clear();
            break;
        case TAG_TR: {
            auto* row = static_cast<CTableRowElement*>(e);
            row->m_cells.clear();
            row->m_pTable = static_cast<CTableElement*>(row->FindEnclosing(kTableTags, false));
            if (row->m_pTable)
                row->m_pTable->m_rows.push_back(row);
            break;
        }
        case TAG_TD:
        case TAG_TH: {
            auto* cell = static_cast<CTableCellElement*>(e);
            int matched = 0;
            CElement* up = cell->FindEnclosing(kTableOrRowTags, false, &matched);
            cell->m_pRow = matched == TAG_TR ? static_cast<CTableRowElement*>(up) : nullptr;
            cell->m_pTable = cell->m_pRow ? cell->m_pRow->m_pTable : nullptr;
            if (cell->m_pRow)
                cell->m_pRow->m_cells.push_back(cell);
            break;
        }
        default:
            break;
        }
    }
}

CElement* CPageTree::FindNeighbourCell(CElement* element, int direction, CInputView* view)
{
    const CellPlace place(*this, element);
    if (!place.Found())
        return nullptr;
    const std::vector<CTableCellElement*>& cells = place.Row().m_cells;
    const int k = IndexIn(cells, place.cell);
    switch (direction) {
    case 0:
        return k > 0 ? cells[k - 1] : nullptr;
    case 1:
        return k + 1 < static_cast<int>(cells.size()) ? cells[k + 1] : nullptr;
    case 2:
    case 3: {
        const int r = place.row + (direction == 2 ? -1 : 1);
        if (r < 0 || r >= place.grid->RowCount())
            return nullptr;
        const CRect box = place.cell->GetLineRect(view, 0, false);
        for (CTableCellElement* candidate : place.grid->Row(r).m_cells) {
            const CRect other = candidate->GetLineRect(view, 0, false);
            if ((box.left <= other.left && other.left < box.right) ||
                (box.left < other.right && other.right <= box.right) ||
                (other.left < box.right && box.right <= other.right))
                return candidate;
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

void CPageTree::GetCellColumnPosition(CElement* element, int* first, int* last)
{
    const CellPlace place(*this, element);
    *first = place.Found() ? place.column : -1;
    *last = place.Found() ? place.LastColumn() : -1;
}

std::vector<CPageTree::CellColumns> CPageTree::GetTableCellColumns(CElement* element)
{
    std::vector<CellColumns> out;
    auto* table = element ? dynamic_cast<CTableElement*>(element->FindEnclosing(kTableTags, true)) : nullptr;
    if (!table)
        return out;
    const CountedGrid grid(*this, *table);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (size_t k = 0; k < grid.starts[r].size(); ++k) {
            CTableCellElement* cell = grid.Row(r).m_cells[k];
            const int first = grid.starts[r][k];
            out.push_back({cell, r, first, first + SpanOf(cell->m_nColSpan) - 1});
        }
    return out;
}

int CPageTree::GetCellRowPosition(CElement* element, int* first, int* end)
{
    *first = 0;
    *end = 0;
    const CellPlace place(*this, element);
    if (!place.Found())
        return 1;
    place.grid->RowExtent(place.row, place.column, *place.cell, *first, *end);
    return 0;
}

void CPageTree::InsertTableCells(CElement* element, bool row, bool after)
{
    const CellPlace place(*this, element);
    if (!place.Found())
        return;
    if (row)
        InsertRowCells(*this, place, after);
    else
        InsertColumnCells(*this, place, after);
}

void CPageTree::NormalizeTableColumnSpans(CInputView*, CElement* element)
{
    NormalizeSpans(*this, element, true);
}

void CPageTree::NormalizeTableRowSpans(CInputView*, CElement* element)
{
    NormalizeSpans(*this, element, false);
}
