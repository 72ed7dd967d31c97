// The table structure operations on pages read through the reader: the
// BODY's content before and after, the grid positions of cells and the
// cells beside them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../document/ReadPageFixture.h"
#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"

namespace {

// Each test reads a small table, finds its cells by the text in them, runs one tree operation and
// checks the page's HTML or the answered positions and cells. Since cells are named by their text,
// every cell a test asks for needs a text of its own on the page.
class TableOps : public ReadPageTest {
protected:
    // The cell holding the text run text.
    CElement* Cell(const std::string& text) const
    {
        // The answer is the run's direct parent, so it is the cell only when the text stands in it
        // without markup between: in a TD holding a B element it would be the B. A missing text
        // gives null.
        CElement* run = Run(text);
        return run ? run->GetParentElement() : nullptr;
    }
    // Input and expected rows go through the same wrapper, so the cases list only what lies inside
    // the TABLE.
    std::string Table(const std::string& rows) const { return "<table>" + rows + "</table>"; }
};

// One insertion: the table before it, the cell it starts from, and the table it must leave,
// compared as exact text.
struct InsertCase {
    const char* why;
    const char* rows; // the table's content
    const char* text; // the operation goes to the cell holding this text
    // True adds a row, false a column; after then picks below or above, right or left.
    bool row;
    bool after;
    // Quotes count here. A span or WIDTH that the insertion writes stands bare (colspan=2), while
    // an attribute it keeps or copies comes out quoted, even if the input had no quotes. A span
    // that drops to 1 loses its attribute.
    const char* expected;
};

// Two behaviours alternate in the cases. A cell spanning one column or row gets a new one beside
// it, and cells of the other rows or columns widen to cover it. A cell spanning several is split
// within its span, so the grid keeps its size and its neighbours stay as they are.
TEST_F(TableOps, InsertTableCellsAddsAndSplitsRowsAndColumns)
{
    // Worked widths: a COLSPAN 3 cell of 60% gives one of its three columns away, so the new cell
    // gets 60 / 3 = 20% and the old one keeps COLSPAN 2 and 40%. A cell of 101 pixels gives 101 /
    // 2 = 50 to both. COLSPAN 99999999 is taken as 1000 and splits into 1 and 999.
    const InsertCase cases[] = {
        {"Add Column After in a 2 x 2 table: the other row spans the new column",
         "<tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>", "a", false, true,
         "<tr><td>a</td><td></td><td>b</td></tr><tr><td colspan=2>c</td><td>d</td></tr>"},
        {"Add Column Before on the last column widens the spanning cell of the other row",
         "<tr><td colspan=\"2\">a</td></tr><tr><td>b</td><td>c</td></tr>", "c", false, false,
         "<tr><td colspan=3>a</td></tr><tr><td>b</td><td></td><td>c</td></tr>"},
        {"a column beside a ROWSPAN cell is copied with its ROWSPAN; the row below spans nothing",
         "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>", "a", false, true,
         "<tr><td rowspan=\"2\">a</td><td rowspan=\"2\"></td><td>b</td></tr><tr><td>c</td></tr>"},
        {"a cell left of a column covered from above does not widen",
         "<tr><td>a</td><td rowspan=2>b</td></tr><tr><td>c</td></tr>", "b", false, true,
         "<tr><td>a</td><td rowspan=\"2\">b</td><td rowspan=\"2\"></td></tr><tr><td>c</td></tr>"},
        {"COLSPAN 3 and WIDTH 60%: Add Column Before splits off a fifth of the width",
         "<tr><td colspan=3 width=\"60%\">a</td></tr><tr><td>b</td><td>c</td><td>d</td></tr>", "a", false,
         false,
         "<tr><td width=20%></td><td colspan=2 width=40%>a</td></tr><tr><td>b</td><td>c</td><td>d</td></tr>"},
        {"a quoted WIDTH of 101 pixels is halved, truncated, into both cells",
         "<tr><td width=\"101\">a</td></tr>", "a", false, true,
         "<tr><td width=50>a</td><td width=50></td></tr>"},
        {"a WIDTH without a number stays as it is in both cells", "<tr><td width=auto>a</td></tr>", "a",
         false, true, "<tr><td width=\"auto\">a</td><td width=\"auto\"></td></tr>"},
        {"a COLSPAN past what browsers take counts as 1000", "<tr><td colspan=99999999>a</td></tr>", "a",
         false, true, "<tr><td colspan=999>a</td><td></td></tr>"},
        {"a TH gets a TH", "<tr><th>a</th></tr>", "a", false, true, "<tr><th>a</th><th></th></tr>"},
        {"Add Row After in a 2 x 2 table: the other column spans the new row",
         "<tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>", "a", true, true,
         "<tr><td>a</td><td rowspan=2>b</td></tr><tr><td></td></tr><tr><td>c</td><td>d</td></tr>"},
        {"Add Row Before: the cell moves down into the new row, the empty copy stays above",
         "<tr><td bgcolor=red>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>", "a", true, false,
         "<tr><td bgcolor=\"red\"></td><td rowspan=2>b</td></tr><tr><td bgcolor=\"red\">a</td></tr>"
         "<tr><td>c</td><td>d</td></tr>"},
        {"a row added below a ROWSPAN cell's last row makes it span one more",
         "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>", "c", true, true,
         "<tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td></td></tr>"},
        {"Add Row After on a ROWSPAN 3 cell splits its last row off, before the cells right of it",
         "<tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>d</td></tr>", "a", true, true,
         "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td></td><td>d</td></tr>"},
        {"Add Row Before on it moves the cell into the next row and leaves an empty one",
         "<tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>d</td></tr>", "a", true, false,
         "<tr><td></td><td>b</td></tr><tr><td rowspan=2>a</td><td>c</td></tr><tr><td>d</td></tr>"},
        {"a split middle cell lands after the cells left of it",
         "<tr><td>a</td><td rowspan=2>b</td><td>c</td></tr><tr><td>d</td><td>e</td></tr>", "b", true, true,
         "<tr><td>a</td><td>b</td><td>c</td></tr><tr><td>d</td><td></td><td>e</td></tr>"},
        {"ROWSPAN 3 in a table of two rows counts as 2",
         "<tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c</td></tr>", "a", true, true,
         "<tr><td>a</td><td>b</td></tr><tr><td></td><td>c</td></tr>"},
        {"a split row keeps no picture; an added column copies it",
         "<tr><td background=\"p.gif\" rowspan=2>a</td></tr><tr></tr>", "a", true, true,
         "<tr><td background=\"p.gif\">a</td></tr><tr><td></td></tr>"},
        {"an added column copies the picture", "<tr><td background=\"p.gif\">a</td></tr>", "a", false, true,
         "<tr><td background=\"p.gif\">a</td><td background=\"p.gif\"></td></tr>"},
        {"a nested table's cell changes only its own table",
         "<tr><td><table><tr><td>x</td></tr></table></td><td>b</td></tr><tr><td>c</td><td>d</td></tr>", "x",
         false, true,
         "<tr><td><table><tr><td>x</td><td></td></tr></table></td><td>b</td></tr><tr><td>c</td><td>d</td></"
         "tr>"},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.why);
        Read(Table(c.rows));
        // Looked up after Read, because the cell has to belong to the page just read.
        CElement* cell = Cell(c.text);
        // A null cell would make the insertion do nothing, so the test stops here instead of
        // reporting a confusing difference in the HTML.
        ASSERT_NE(cell, nullptr);
        Tree()->InsertTableCells(cell, c.row, c.after);
        EXPECT_EQ(BodyHtml(), Table(c.expected));
    }
}

TEST_F(TableOps, OperationsOutsideACellChangeNothing)
{
    // The page does hold a table, so an operation that wrongly fell back to it from the paragraph
    // would show in the comparison.
    Read("<p>a</p><table><tr><td>b</td></tr></table>");
    // Taken from the page as written back, not from the literal above, so the check does not
    // depend on how the writer spells the markup.
    const std::string before = BodyHtml();
    for (bool row : {false, true})
        Tree()->InsertTableCells(Run("a"), row, true);
    // A null element is accepted and ignored, like one outside a table.
    Tree()->InsertTableCells(nullptr, false, true);
    Tree()->NormalizeTableColumnSpans(&view, Run("a"));
    EXPECT_EQ(BodyHtml(), before);
    EXPECT_EQ(Tree()->FindNeighbourCell(Run("a"), 1, &view), nullptr);
}

TEST_F(TableOps, RebuiltIndexListsRowsAndCellsWithTheirOwners)
{
    Read(Table("<tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>"));
    // Leaves rows of unequal length: the first has a, the new cell and b, while in the second c
    // widens to COLSPAN 2. The index therefore lists 3 and 2 cells, counting elements and not grid
    // columns.
    Tree()->InsertTableCells(Cell("a"), false, true);
    auto* table = dynamic_cast<CTableElement*>(Nth(TAG_TABLE));
    ASSERT_NE(table, nullptr);
    Tree()->RebuildTableIndex(table->GetTreeNode());
    // Stops the test before m_rows[0] and m_rows[1] are read from a list that is too short.
    ASSERT_EQ(table->m_rows.size(), 2u);
    EXPECT_EQ(table->m_rows[0]->m_cells.size(), 3u);
    EXPECT_EQ(table->m_rows[1]->m_cells.size(), 2u);
    // A set drops repeated serials, so its size reaches 3 + 2 = 5 only if no cell is listed twice.
    std::set<int> serials;
    for (CTableRowElement* row : table->m_rows) {
        EXPECT_EQ(row->m_pTable, table);
        for (CTableCellElement* cell : row->m_cells) {
            EXPECT_EQ(cell->m_pRow, row);
            EXPECT_EQ(cell->m_pTable, table);
            serials.insert(cell->GetSerial());
        }
    }
    // The new cell is an element of its own, not a second copy of "a".
    EXPECT_EQ(serials.size(), 5u);
    // A second rebuild lists nothing twice.
    Tree()->RebuildTableIndex(table->GetTreeNode());
    // A rebuild that appended without clearing the lists first would give 4 rows here.
    EXPECT_EQ(table->m_rows.size(), 2u);
    EXPECT_EQ(table->m_rows[0]->m_cells.size(), 3u);
}

struct PositionCase {
    const char* why;
    const char* rows;
    const char* text;
    // All count from 0. lastColumn is included in the cell, endRow is one past it: a COLSPAN=2
    // cell at the top left has columns 0 to 1 and rows 0 to 1, which is one row.
    int firstColumn, lastColumn, firstRow, endRow;
};

TEST_F(TableOps, CellPositionsFollowTheSpans)
{
    const PositionCase cases[] = {
        {"the cell after a COLSPAN=2 cell", "<tr><td colspan=2>a</td><td>b</td></tr>", "b", 2, 2, 0, 1},
        {"the COLSPAN=2 cell itself", "<tr><td colspan=2>a</td><td>b</td></tr>", "a", 0, 1, 0, 1},
        {"a cell pushed right by a ROWSPAN from above",
         "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>", "c", 1, 1, 1, 2},
        {"the ROWSPAN cell", "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>", "a", 0, 0, 0, 2},
        {"rows counted through the spans above",
         "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>d</td><td>e</td></tr>", "e", 1, 1, 2,
         3},
        {"a cell left of a column covered from above does not count in it",
         "<tr><td>a</td><td rowspan=2>b</td></tr><tr><td>c</td></tr><tr><td>d</td><td>e</td></tr>", "e", 1, 1, 2,
         3},
        {"a ROWSPAN past the table's rows is cut to them", "<tr><td rowspan=5>a</td></tr><tr><td>b</td></tr>", "a",
         0, 0, 0, 2},
        {"rows of THEAD and TBODY count in order",
         "<thead><tr><td>h</td></tr></thead><tbody><tr><td>a</td></tr><tr><td>b</td></tr></tbody>", "b", 0, 0, 2,
         3},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.why);
        Read(Table(c.rows));
        // -2 is neither a valid position nor the -1 for "no cell", so an output left unwritten is
        // noticed.
        int first = -2, last = -2, top = -2, end = -2;
        // The text run is passed, not its cell: the position functions find the enclosing cell
        // themselves.
        Tree()->GetCellColumnPosition(Run(c.text), &first, &last);
        EXPECT_EQ(first, c.firstColumn);
        EXPECT_EQ(last, c.lastColumn);
        // 0 means success; the columns function reports a failure only through its outputs.
        EXPECT_EQ(Tree()->GetCellRowPosition(Run(c.text), &top, &end), 0);
        EXPECT_EQ(top, c.firstRow);
        EXPECT_EQ(end, c.endRow);
    }
    // Outside a table: -1 and failure.
    Read("<p>x</p>");
    // The start values differ from the ones expected below, which proves that both functions write
    // their outputs on failure too: -1 for columns, 0 for rows.
    int first = 0, last = 0, top = 7, end = 7;
    Tree()->GetCellColumnPosition(Run("x"), &first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_NE(Tree()->GetCellRowPosition(Run("x"), &top, &end), 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(end, 0);
}

TEST_F(TableOps, NeighbourCellsInTheRowAndByOverlapInTheNextRows)
{
    Read(Table("<tr><td>a</td><td>b</td><td>c</td></tr><tr><td colspan=2>d</td><td>e</td></tr>"));
    // The boxes a grid layout gives: columns 50 pixels wide, rows 20 high.
    const struct {
        const char* text;
        // Up and down go by these boxes, so they are set on the cells before the first lookup. b
        // (50 to 100) lies over d (0 to 100); c only touches d at 100 and leads to e.
        CRect box;
    } boxes[] = {{"a", CRect(0, 0, 50, 20)},   {"b", CRect(50, 0, 100, 20)},  {"c", CRect(100, 0, 150, 20)},
                 {"d", CRect(0, 20, 100, 40)}, {"e", CRect(100, 20, 150, 40)}};
    for (const auto& b : boxes)
        Cell(b.text)->SetLineRect(&view, 0, b.box, false);
    const struct {
        const char* from;
        // 0 is left, 1 right, 2 up, 3 down; another number such as 7 finds nothing. Up from d,
        // both a and b overlap it equally and the left one, a, is the answer.
        int direction;
        const char* to; // null: no cell
    } cases[] = {
        {"a", 0, nullptr}, {"a", 1, "b"}, {"c", 1, nullptr}, {"e", 0, "d"}, {"b", 3, "d"},
        {"c", 3, "e"},     {"d", 2, "a"}, {"e", 2, "c"},     {"a", 2, nullptr},
        {"d", 3, nullptr}, // the last row has no row below
        {"e", 3, nullptr}, {"b", 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " direction " + std::to_string(c.direction));
        // Compares element pointers. The null check comes first because Cell takes a std::string,
        // which must not be built from a null pointer.
        EXPECT_EQ(Tree()->FindNeighbourCell(Run(c.from), c.direction, &view), c.to ? Cell(c.to) : nullptr);
    }
}

// One normalization, run over columns or over rows.
struct NormalizeCase {
    const char* why;
    const char* rows;
    bool columns;
    const char* expected; // null: unchanged
};

// A boundary between two columns or rows stays if some cell ends at it; otherwise the spans
// crossing it shrink by one. COLSPAN 3 alone in a table crosses two unused boundaries and drops to
// 1. With b and c in the row below, b ends at the first boundary, so a COLSPAN 2 above them stays.
TEST_F(TableOps, NormalizedSpansLoseTheBoundariesNoCellUses)
{
    // Unlike an insertion, normalizing keeps the attribute at 1 and writes it quoted. An emptied
    // TR stays in the table as well.
    const NormalizeCase cases[] = {
        {"two cells of a one-row table merged into COLSPAN 2", "<tr><td colspan=2>ab</td></tr>", true,
         "<tr><td colspan=\"1\">ab</td></tr>"},
        {"a COLSPAN another row needs stays", "<tr><td colspan=2>a</td></tr><tr><td>b</td><td>c</td></tr>", true,
         nullptr},
        {"a column every row spans goes",
         "<tr><td colspan=2>a</td><td>b</td></tr><tr><td colspan=2>c</td><td>d</td></tr>", true,
         "<tr><td colspan=\"1\">a</td><td>b</td></tr><tr><td colspan=\"1\">c</td><td>d</td></tr>"},
        {"two boundaries unused lower a COLSPAN twice", "<tr><td colspan=3>a</td></tr>", true,
         "<tr><td colspan=\"1\">a</td></tr>"},
        {"a column a cell of another row ends before stays",
         "<tr><td rowspan=2>a</td><td colspan=2>b</td></tr><tr><td>c</td></tr>", true, nullptr},
        {"a row every cell spans goes", "<tr><td rowspan=2>a</td><td rowspan=2>b</td></tr><tr></tr>", false,
         "<tr><td rowspan=\"1\">a</td><td rowspan=\"1\">b</td></tr><tr></tr>"},
        {"a ROWSPAN the next row's cell needs stays", "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>",
         false, nullptr},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.why);
        Read(Table(c.rows));
        // The reader's unquoted spans are written back quoted, so an unchanged table is compared
        // with this text and not with c.rows.
        const std::string before = BodyHtml();
        if (c.columns)
            Tree()->NormalizeTableColumnSpans(&view, Nth(TAG_TD));
        else
            Tree()->NormalizeTableRowSpans(&view, Nth(TAG_TD));
        EXPECT_EQ(BodyHtml(), c.expected ? Table(c.expected) : before);
    }
}

// Grids wider and longer than 300 columns or rows edit as small ones do.
TEST_F(TableOps, TablesOfMoreThan300ColumnsOrRowsEdit)
{
    // One past 300. The spans 301 and 302 in the strings below are written out by hand and have to
    // change along with it.
    constexpr int kCount = 301;
    std::string cells;
    for (int k = 0; k < kCount; ++k)
        cells += "<td>" + std::to_string(k) + "</td>";
    // "300" names the last cell of the wide row and, in the second table, the cell of the bottom
    // row.
    const std::string last = std::to_string(kCount - 1);
    Read(Table("<tr>" + cells + "</tr><tr><td colspan=301>w</td></tr>"));
    int first = 0, lastColumn = 0;
    Tree()->GetCellColumnPosition(Run(last), &first, &lastColumn);
    EXPECT_EQ(first, kCount - 1);
    // Adding to the right of the last column also widens w, which ends at that same column, from
    // 301 to 302.
    Tree()->InsertTableCells(Run(last), false, true);
    EXPECT_EQ(BodyHtml(), Table("<tr>" + cells + "<td></td></tr><tr><td colspan=302>w</td></tr>"));

    // 301 rows below a cell spanning them all: a row added at the bottom.
    std::string rows = "<tr><td rowspan=301>a</td><td>0</td></tr>";
    std::string expected = "<tr><td rowspan=302>a</td><td>0</td></tr>";
    // Starts at 1 because the first row already holds 0 beside the spanning cell, which makes 301
    // rows in all.
    for (int k = 1; k < kCount; ++k) {
        rows += "<tr><td>" + std::to_string(k) + "</td></tr>";
        expected += "<tr><td>" + std::to_string(k) + "</td></tr>";
    }
    Read(Table(rows));
    int top = 0, end = 0;
    ASSERT_EQ(Tree()->GetCellRowPosition(Run(last), &top, &end), 0);
    EXPECT_EQ(top, kCount - 1);
    EXPECT_EQ(end, kCount);
    // The spanning cell ends in the same row as the last cell, so it grows to 302 and the new row
    // needs only one cell, for the second column.
    Tree()->InsertTableCells(Run(last), true, true);
    EXPECT_EQ(BodyHtml(), Table(expected + "<tr><td></td></tr>"));
}

} // namespace
