// Every table command at every cell (and every merge at every pair of
// corner cells) of small tables with ROWSPAN, COLSPAN and row groups. After
// each command the written table must form an even grid as a browser forms
// it (every row covers the table's width once), no cell's text may go that
// the command does not delete, the cells must keep their places, and the
// command must be one undo step that Undo and Redo take back and make
// again byte for byte (the suite runs the undo journal's checking mode,
// which compares each replayed page with the one its step found).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../view/WrittenBody.h"
#include "BrowserTableGrid.h"
#include "ViewCommandTest.h"
#include "commands/TableCommands.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "platform/ScriptedPrompts.h"

namespace {

using table_check::BrowserTableGrid;
using table_check::GridCell;

const std::string kCaret = editing::kCaretMark;
const std::string kFrom = editing::kSelectionStart;
const std::string kTo = editing::kSelectionEnd;

// Tables whose cells hold one letter each, all different.
struct SweepTable {
    const char* id; // the test's name
    const char* name;
    std::string html;
};

const std::vector<SweepTable>& Tables()
{
    static const std::vector<SweepTable> tables = {
        {"TwoNeighboursOfTwoRows", "two neighbours of two rows",
         "<table><tr><td rowspan=2>a</td><td rowspan=2>b</td><td>c</td></tr><tr><td>d</td></tr>"
         "<tr><td>e</td><td>f</td><td>g</td></tr></table>"},
        {"MiddleCellOfThreeRows", "a middle cell of three rows",
         "<table><tr><td>a</td><td rowspan=3>b</td><td>c</td></tr><tr><td>d</td><td>e</td></tr>"
         "<tr><td>f</td><td>g</td></tr></table>"},
        {"ColumnsAndABlock", "columns and a block of two by two",
         "<table><tr><td colspan=2>a</td><td>b</td></tr><tr><td>c</td><td colspan=2 rowspan=2>d</td></tr>"
         "<tr><td>e</td></tr></table>"},
        {"FirstColumnUnderAWideCell", "a first column of three rows under a wide cell",
         "<table><tr><td rowspan=3>a</td><td>b</td><td>c</td></tr><tr><td colspan=2>d</td></tr>"
         "<tr><td>e</td><td>f</td></tr></table>"},
        {"HeaderOverThreeBodyRows", "a header over three body rows",
         "<table><thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>c</td><td>d</td></tr>"
         "<tr><td>e</td><td>f</td></tr><tr><td>g</td><td>h</td></tr></tbody></table>"},
        {"HeaderBodyFooter", "header, body with a span, footer",
         "<table><thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>c</td><td rowspan=2>d</td></tr>"
         "<tr><td>e</td></tr></tbody><tfoot><tr><td colspan=2>f</td></tr></tfoot></table>"},
        {"RowSpanPastItsBody", "a ROWSPAN running past its body",
         "<table><tbody><tr><td rowspan=5>a</td><td>b</td></tr><tr><td>c</td></tr></tbody>"
         "<tbody><tr><td>d</td><td>e</td></tr></tbody></table>"},
    };
    return tables;
}

// html with marks around a cell's letter.
std::string Marked(const std::string& html, const std::string& letter, const std::string& before,
                   const std::string& after)
{
    std::string out = html;
    const std::string cell = ">" + letter + "<";
    const size_t at = out.find(cell);
    if (at != std::string::npos)
        out.replace(at, cell.size(), ">" + before + letter + after + "<");
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// What a command may do to the cells that keep their text.
enum class Keeps {
    Columns,    // each keeps its column; rows of one row keep their order
    Rows,       // each keeps its row; columns of one column keep their order
    ColumnOnly, // each keeps its column (rows may close up)
    RowOnly,    // the cells keep their rows' order (rows and columns left
                // empty may close up)
    Places,     // each keeps its row and column
    Letters,    // only the letters are checked
};

struct SweptCommand {
    const char* name;
    void (*run)(CCommandTarget&);
    Keeps keeps;
    // The letters the command deletes, from the grid before it and the
    // cell it works on.
    std::vector<std::string> (*lost)(const BrowserTableGrid&, const GridCell&);
};

std::vector<std::string> NothingLost(const BrowserTableGrid&, const GridCell&)
{
    return {};
}

// Delete Row: the cells of the row that end in it.
std::vector<std::string> RowLost(const BrowserTableGrid& grid, const GridCell& at)
{
    std::vector<std::string> out;
    for (const GridCell& c : grid.Cells())
        if (c.row == at.row && c.rowSpan == 1)
            out.insert(out.end(), c.labels.begin(), c.labels.end());
    return out;
}

// Delete Column: the cells of one column that cover the column.
std::vector<std::string> ColumnLost(const BrowserTableGrid& grid, const GridCell& at)
{
    std::vector<std::string> out;
    for (const GridCell& c : grid.Cells())
        if (c.column <= at.column && c.LastColumn() >= at.column && c.colSpan == 1)
            out.insert(out.end(), c.labels.begin(), c.labels.end());
    return out;
}

const std::vector<SweptCommand>& Commands()
{
    static const std::vector<SweptCommand> commands = {
        {"Add Row Before", OnAddRowBefore, Keeps::Columns, NothingLost},
        {"Add Row After", OnAddRowAfter, Keeps::Columns, NothingLost},
        {"Add Column Before", OnAddColumnBefore, Keeps::Rows, NothingLost},
        {"Add Column After", OnAddColumnAfter, Keeps::Rows, NothingLost},
        {"Split into Rows", OnSplitIntoRows, Keeps::Columns, NothingLost},
        {"Split into Columns", OnSplitIntoColumns, Keeps::Rows, NothingLost},
        {"Delete Row", OnDeleteRow, Keeps::ColumnOnly, RowLost},
        {"Delete Column", OnDeleteColumn, Keeps::RowOnly, ColumnLost},
    };
    return commands;
}

class TableSweep : public ViewCommandTest, public ::testing::WithParamInterface<size_t> {
protected:
    void TearDown() override { EXPECT_EQ(prompts.Check(), ""); }

    // Opens html, runs action as one undo step that Undo and Redo take
    // back and make again byte for byte, and answers the page's BODY after
    // it. With refused set, the action must change nothing and record no
    // step.
    std::string RunChecked(const std::string& html, const std::function<void()>& action, bool refused = false)
    {
        Open(html);
        s->Settle();
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        action();
        s->Settle();
        const std::string after = s->Written();
        if (refused) {
            EXPECT_EQ(after, before) << "a refused command changes nothing";
            EXPECT_EQ(UndoSteps(), steps);
            return editing::BodyOf(after);
        }
        EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
        Run(OnEditUndo);
        EXPECT_EQ(s->Written(), before) << "Undo gives the page back";
        Run(OnEditRedo);
        EXPECT_EQ(s->Written(), after) << "Redo makes the change again";
        return editing::BodyOf(after);
    }

    // The grid after a command is even, holds the letters it held less the
    // lost ones, and keeps the cells in place as keeps says.
    void CheckGrid(const BrowserTableGrid& before, const std::string& body, std::vector<std::string> lost,
                   Keeps keeps)
    {
        const BrowserTableGrid after(body);
        SCOPED_TRACE("after:\n" + after.Picture() + "before:\n" + before.Picture());
        if (!after.HasTable()) {
            EXPECT_EQ(before.RowCount(), 1) << "only a one-row table may go";
            return;
        }
        EXPECT_EQ(after.Unevenness(), "");
        std::vector<std::string> kept;
        for (const std::string& letter : before.Labels())
            if (std::find(lost.begin(), lost.end(), letter) == lost.end())
                kept.push_back(letter);
        EXPECT_EQ(Sorted(after.Labels()), Sorted(kept)) << "no text lost";
        for (size_t i = 0; i < kept.size(); ++i) {
            const GridCell* was = before.CellWith(kept[i]);
            const GridCell* now = after.CellWith(kept[i]);
            if (!was || !now)
                continue;
            if (keeps == Keeps::Columns || keeps == Keeps::ColumnOnly || keeps == Keeps::Places) {
                EXPECT_EQ(now->column, was->column) << kept[i] << " keeps its column";
            }
            if (keeps == Keeps::Rows || keeps == Keeps::Places) {
                EXPECT_EQ(now->row, was->row) << kept[i] << " keeps its row";
            }
            for (size_t j = 0; j < i; ++j) {
                const GridCell* wasOther = before.CellWith(kept[j]);
                const GridCell* nowOther = after.CellWith(kept[j]);
                if (!wasOther || !nowOther || was == wasOther)
                    continue;
                // A cell over several rows (columns) may give one of them
                // to a new cell before it.
                if (keeps == Keeps::Columns && was->rowSpan == 1 && wasOther->rowSpan == 1) {
                    EXPECT_EQ(Sign(now->row - nowOther->row), Sign(was->row - wasOther->row))
                        << kept[i] << " and " << kept[j] << " keep their rows' order";
                }
                if (keeps == Keeps::RowOnly) {
                    EXPECT_EQ(Sign(now->row - nowOther->row), Sign(was->row - wasOther->row))
                        << kept[i] << " and " << kept[j] << " keep their rows' order";
                }
                if (keeps == Keeps::Rows && was->colSpan == 1 && wasOther->colSpan == 1) {
                    EXPECT_EQ(Sign(now->column - nowOther->column), Sign(was->column - wasOther->column))
                        << kept[i] << " and " << kept[j] << " keep their columns' order";
                }
            }
        }
    }

    // A merge of the block between the cells of two letters: one cell holds
    // them all, first's letter first, over the block's columns; the cells
    // outside keep their columns. A refused merge leaves the table as it
    // was.
    void CheckMerge(const BrowserTableGrid& before, const std::string& body, const std::string& first,
                    const std::string& second, bool refused)
    {
        const BrowserTableGrid after(body);
        if (refused) {
            EXPECT_EQ(after.Picture(), before.Picture());
            return;
        }
        CheckGrid(before, body, {}, Keeps::Letters);
        const GridCell* merged = after.CellWith(first);
        if (!merged)
            return;
        SCOPED_TRACE("after:\n" + after.Picture() + "before:\n" + before.Picture());
        EXPECT_EQ(merged->labels.front(), first) << "the first corner's content comes first";
        EXPECT_NE(after.CellWith(second), nullptr);
        EXPECT_EQ(after.CellWith(second), merged) << "both corners in the merged cell";
        int left = merged->column;
        int right = merged->LastColumn();
        for (const std::string& letter : merged->labels)
            if (const GridCell* was = before.CellWith(letter)) {
                left = std::min(left, was->column);
                right = std::max(right, was->LastColumn());
            }
        EXPECT_EQ(merged->column, left) << "the merged cell starts at the block's first column";
        EXPECT_EQ(merged->LastColumn(), right) << "the merged cell ends at the block's last column";
        for (const GridCell& c : after.Cells()) {
            if (&c == merged || c.labels.empty())
                continue;
            if (const GridCell* was = before.CellWith(c.labels.front())) {
                EXPECT_EQ(c.column, was->column) << c.labels.front() << " keeps its column";
            }
        }
    }

    // A point in the middle of the box of the cell holding letter.
    CPoint MiddleOfCell(const std::string& letter)
    {
        CElement* run = s->Run(letter);
        CElement* cell = run ? CPageTree::EnclosingCell(run) : nullptr;
        const CRect box = cell ? cell->GetLineRect(&View(), 0, false) : CRect();
        return CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }

    // Stops a sweep once it has shown enough.
    bool Enough() const { return ::testing::Test::HasFailure() && ++m_failedCases > 12; }

    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};

private:
    mutable int m_failedCases = 0;
};

TEST_P(TableSweep, RowAndColumnCommandsAtTheCaretAndOnASelectedCell)
{
    const SweepTable& table = Tables()[GetParam()];
    const BrowserTableGrid grid(table.html);
    ASSERT_EQ(grid.Unevenness(), "") << table.name;
    for (const SweptCommand& command : Commands())
        for (const GridCell& cell : grid.Cells())
            for (const bool selected : {false, true}) {
                const std::string& letter = cell.labels.front();
                SCOPED_TRACE(std::string(table.name) + ": " + command.name + (selected ? " on " : " at ") +
                             letter);
                const std::string html = selected ? Marked(table.html, letter, kFrom, kTo)
                                                  : Marked(table.html, letter, "", kCaret);
                const std::string body = RunChecked(html, [&] { Run(command.run); });
                CheckGrid(grid, body, command.lost(grid, cell), command.keeps);
                if (Enough())
                    return;
            }
}

TEST_P(TableSweep, DeletingTheTextOfCellsKeepsTheTable)
{
    const SweepTable& table = Tables()[GetParam()];
    const BrowserTableGrid grid(table.html);
    const std::vector<std::string> letters = grid.Labels();
    for (size_t i = 0; i < letters.size(); ++i)
        for (size_t j = i; j < letters.size(); ++j) {
            SCOPED_TRACE(std::string(table.name) + ": Delete from " + letters[i] + " to " + letters[j]);
            const std::string html =
                i == j ? Marked(table.html, letters[i], kFrom, kTo)
                       : Marked(Marked(table.html, letters[i], kFrom, ""), letters[j], "", kTo);
            const std::string body = RunChecked(html, [&] { ASSERT_TRUE(s->Press("Delete")); });
            const std::vector<std::string> lost(letters.begin() + static_cast<long>(i),
                                                letters.begin() + static_cast<long>(j) + 1);
            CheckGrid(grid, body, lost, Keeps::Places);
            if (Enough())
                return;
        }
}

TEST_P(TableSweep, MergeEveryPairOfCorners)
{
    const SweepTable& table = Tables()[GetParam()];
    const BrowserTableGrid grid(table.html);
    const std::vector<std::string> letters = grid.Labels();
    for (const std::string& first : letters)
        for (const std::string& second : letters) {
            if (first == second)
                continue;
            const GridCell* a = grid.CellWith(first);
            const GridCell* b = grid.CellWith(second);
            for (const bool dragged : {true, false}) {
                const bool forward = std::find(letters.begin(), letters.end(), first) <
                                     std::find(letters.begin(), letters.end(), second);
                if (!dragged && !forward)
                    continue; // a selection runs forward
                SCOPED_TRACE(std::string(table.name) + ": merge " + first + " with " + second +
                             (dragged ? " by a drag" : " selected"));
                const bool twoGroups = a->group != b->group;
                if (twoGroups)
                    prompts.Expect("header, body and footer", IDOK);
                std::string body;
                if (dragged)
                    body = RunChecked(
                        table.html,
                        [&] {
                            MergeCellsBetweenPoints(View().CommandTarget(), MiddleOfCell(first),
                                                    MiddleOfCell(second));
                        },
                        twoGroups);
                else
                    body = RunChecked(
                        Marked(Marked(table.html, first, kFrom, ""), second, "", kTo),
                        [&] { Run(OnMergeCells); }, twoGroups);
                CheckMerge(grid, body, first, second, twoGroups);
                if (Enough())
                    return;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableSweep, ::testing::Range<size_t>(0, Tables().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return Tables()[info.param].id;
                         });

} // namespace
