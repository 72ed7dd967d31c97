// The Table menu's structure commands on pages read from HTML: rows and
// columns added, cells split, rows and columns deleted, cells merged. Each
// command is one undo step that Undo takes back to the same bytes; the
// messages for a missing cell and for corners in two tables change
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/WrittenBody.h"
#include "ViewCommandTest.h"
#include "commands/TableCommands.h"
#include "commands/ViewTools.h"
#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/ScriptedPrompts.h"
#include "util/CommandIds.h"
#include "view/ViewMouse.h"

namespace {

// These marks are written into a page's HTML to place the caret or the two ends of a selection.
// They are std::string so that string literals can be joined to them with +.
const std::string kCaret = editing::kCaretMark;
const std::string kFrom = editing::kSelectionStart;
const std::string kTo = editing::kSelectionEnd;

// The body is a std::string because it is put together from literals and marks at run time. The
// expected text holds no marks, since the written page does not contain them.
struct Case {
    const char* why;
    std::string body;
    void (*command)(CCommandTarget&);
    const char* expected;
};

class TableCommands : public ViewCommandTest {
protected:
    // Catches what the scripted messages report at the end of a test, so a command's prompts are
    // checked even where the test looks at the page alone.
    void TearDown() override { EXPECT_EQ(prompts.Check(), ""); }
    std::string Body() { return editing::BodyOf(s->Written()); }
    // The n-th element of a tag in document order.
    CElement* Nth(int tag, int n)
    {
        // The counter goes down only on elements of the wanted tag, because && skips n-- for the
        // others. Counting starts at 0: Nth(TAG_TD, 1) passes the first TD, which takes n from 1
        // to 0, and returns the second. Nested tables are counted too, as the walk goes through
        // the whole tree. With too few matches the result is null, which callers must check.
        for (CTreeNode* node = s->Root(); node; node = CPageTree::NextInOrder(node, s->Root()))
            if (node->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    // A point inside the n-th cell of the page as laid out.
    CPoint CellPoint(int n)
    {
        // Counts TD cells and not TH, so a page with header cells needs another way to get a
        // point.
        CElement* cell = Nth(TAG_TD, n);
        const CRect box = cell ? cell->GetLineRect(&View(), 0, false) : CRect();
        // Two pixels in from the top left corner, so that the point falls inside the cell and not
        // on its edge.
        return CPoint(box.left + 2, box.top + 2);
    }

    // Each case's command runs as one undo step on its page, giving the
    // expected BODY.
    void RunCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            // Every case gets a page of its own, so a failed case cannot change the table that the
            // next one starts from.
            Open(c.body);
            s->Settle();
            // RunAndUndo hands back the page as the command left it, which is what is compared
            // here. The comparison is of bytes, so quotes and the order of attributes count: one
            // command writes rowspan=3 and another rowspan="2", and an expected string must follow
            // its command.
            EXPECT_EQ(editing::BodyOf(RunAndUndo(c.command)), c.expected);
        }
    }

    CScriptedPrompts prompts;
    // Must come after prompts, which it refers to: it is built later and destroyed earlier.
    CPromptServiceScope promptScope{prompts};
};

// The row cases turn on cells that cover several rows. Adding a row inside such a cell's range
// lengthens its span, 2 to 3, and the new row gets no cell in that column. Deleting works the
// other way. When the deleted row is the one holding the cell, the cell moves into the next row
// with a span one smaller, 3 to 2, and goes in ahead of the cells already there. From 2 it falls
// to 1, and the attribute is dropped.
TEST_F(TableCommands, EachCommandChangesTheTableAsOneUndoStep)
{
    // The merge cases widen the block until no cell is cut at its edge, except one that starts
    // above, which is shortened. Take the case with "b" spanning three rows: the corners "d" and
    // "e" give row 1, columns 0 to 2. "b" reaches into row 2, so the block grows to rows 1 and 2,
    // while "b" keeps row 0 alone. The merged cell takes all of both rows, so they become one row
    // and it has COLSPAN 3 without a ROWSPAN. Contents are joined row by row with <br>.
    const std::vector<Case> cases = {
        {"Add Row After beside a cell of two rows: a cell only beside the cells of the caret's row",
         "<table><tr><td rowspan=2>a</td><td>b" + kCaret + "</td></tr><tr><td>c</td></tr></table>",
         OnAddRowAfter,
         "<table><tr><td rowspan=3>a</td><td>b</td></tr><tr><td></td></tr><tr><td>c</td></tr></table>"},
        {"Add Row After with a selection: a copy of the row, its cells' attributes kept, contents not",
         "<table><tr><td width=50>" + kFrom + "a" + kTo + "</td><td>b</td></tr></table>", OnAddRowAfter,
         "<table><tr><td width=\"50\">a</td><td>b</td></tr><tr><td width=\"50\"></td><td></td></tr></table>"},
        {"Add Row After with a selection beside a cell of two rows: that cell grows, no span copied",
         "<table><tr><td rowspan=2>a</td><td>" + kFrom + "b" + kTo + "</td></tr><tr><td>c</td></tr></table>",
         OnAddRowAfter,
         "<table><tr><td rowspan=3>a</td><td>b</td></tr><tr><td></td></tr><tr><td>c</td></tr></table>"},
        {"Add Row Before in a plain row: a whole row above",
         "<table><tr><td>a</td><td>b</td></tr><tr><td>c" + kCaret + "</td><td>d</td></tr></table>",
         OnAddRowBefore,
         "<table><tr><td>a</td><td>b</td></tr><tr><td></td><td></td></tr><tr><td>c</td><td>d</td></tr></"
         "table>"},
        {"Add Column Before on a 60% cell: 30% and 30%",
         "<table><tr><td width=\"60%\">a" + kCaret +
             "</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
         OnAddColumnBefore,
         "<table><tr><td width=30%></td><td width=30%>a</td><td>b</td></tr>"
         "<tr><td></td><td>c</td><td>d</td></tr></table>"},
        {"Add Column After on a 250 px cell: the real width halved",
         "<table><tr><td width=250>a" + kCaret + "</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
         OnAddColumnAfter,
         "<table><tr><td width=125>a</td><td width=125></td><td>b</td></tr>"
         "<tr><td>c</td><td></td><td>d</td></tr></table>"},
        {"Add Column Before with a selection: the first cell's 250 px halved, not cut to 50 first",
         "<table><tr><td width=250>" + kFrom + "a" + kTo +
             "</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
         OnAddColumnBefore,
         "<table><tr><td width=\"125\"></td><td width=\"125\">a</td><td>b</td></tr>"
         "<tr><td></td><td>c</td><td>d</td></tr></table>"},
        {"Delete Row on a cell of ROWSPAN 3: the cell keeps 2 rows",
         "<table><tr><td rowspan=3>a</td><td>b" + kCaret +
             "</td></tr><tr><td>c</td></tr><tr><td>d</td></tr></table>",
         OnDeleteRow, "<table><tr><td rowspan=\"2\">a</td><td>c</td></tr><tr><td>d</td></tr></table>"},
        {"Delete Row on a row a cell from above spans into: that cell loses a row",
         "<table><tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c" + kCaret +
             "</td></tr><tr><td>d</td></tr></table>",
         OnDeleteRow, "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>d</td></tr></table>"},
        {"Delete Row under two neighbours of two rows: they move down in their order",
         "<table><tr><td rowspan=2>a</td><td rowspan=2>b</td><td>c" + kCaret +
             "</td></tr><tr><td>d</td></tr></table>",
         OnDeleteRow, "<table><tr><td>a</td><td>b</td><td>d</td></tr></table>"},
        {"Delete Row on a cell of ROWSPAN 2: no ROWSPAN left",
         "<table><tr><td rowspan=2>a</td><td>b" + kCaret + "</td></tr><tr><td>c</td></tr></table>",
         OnDeleteRow, "<table><tr><td>a</td><td>c</td></tr></table>"},
        {"Delete Column over a COLSPAN 2 cell: COLSPAN \"1\" and the other rows' cells gone",
         "<table><tr><td colspan=2>a</td></tr><tr><td>b" + kCaret + "</td><td>c</td></tr></table>",
         OnDeleteColumn, "<table><tr><td colspan=\"1\">a</td></tr><tr><td>c</td></tr></table>"},
        {"Delete Row of a one-row table: the table goes, its parent saved by the undo step",
         "<p>x</p><table><tr><td>a" + kCaret + "</td><td>b</td></tr></table><p>y</p>", OnDeleteRow,
         "<p>x</p><p>y</p>"},
        {"Split into Rows with three selected cells, two elements in one: each split once",
         "<table><tr><td>" + kFrom + "a</td><td><b>b</b>c</td><td>d" + kTo + "</td></tr></table>",
         OnSplitIntoRows,
         "<table><tr><td>a</td><td><b>b</b>c</td><td>d</td></tr><tr><td></td><td></td><td></td></tr></"
         "table>"},
        {"Split into Columns at the caret",
         "<table><tr><td>a" + kCaret + "</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
         OnSplitIntoColumns,
         "<table><tr><td>a</td><td></td><td>b</td></tr><tr><td colspan=2>c</td><td>d</td></tr></table>"},
        {"Merge a 2x2 block of a 3x3 table: COLSPAN 2, ROWSPAN 2 and all four contents",
         "<table><tr><td>" + kFrom + "a</td><td>b</td><td>c</td></tr><tr><td>d</td><td>caf\xC3\xA9" + kTo +
             "</td><td>f</td></tr><tr><td>g</td><td>h</td><td>i</td></tr></table>",
         OnMergeCells,
         "<table><tr><td colspan=\"2\" rowspan=\"2\">a<br>b<br>d<br>caf\xC3\xA9</td><td>c</td></tr>"
         "<tr><td>f</td></tr><tr><td>g</td><td>h</td><td>i</td></tr></table>"},
        {"Merge a block cutting a cell of two rows: the block grows over it",
         "<table><tr><td>" + kFrom + "a</td><td rowspan=2>b" + kTo +
             "</td><td>c</td></tr><tr><td>d</td><td>e</td></tr><tr><td>g</td><td>h</td><td>i</td></tr></"
             "table>",
         OnMergeCells,
         "<table><tr><td colspan=\"2\" rowspan=\"2\">a<br>b<br>d</td><td>c</td></tr>"
         "<tr><td>e</td></tr><tr><td>g</td><td>h</td><td>i</td></tr></table>"},
        {"Merge below a cell reaching into the block: that cell ends above it",
         "<table><tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>" + kFrom +
             "d</td></tr><tr><td>e" + kTo + "</td><td>f</td></tr></table>",
         OnMergeCells,
         "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr>"
         "<tr><td colspan=\"2\">d<br>e<br>f</td></tr></table>"},
        {"Merge where a cell from above runs past the block: the block grows to its end, the cell ends above",
         "<table><tr><td>a</td><td rowspan=3>b</td><td>c</td></tr><tr><td>" + kFrom + "d</td><td>e" + kTo +
             "</td></tr><tr><td>f</td><td>g</td></tr></table>",
         OnMergeCells,
         "<table><tr><td>a</td><td>b</td><td>c</td></tr><tr><td colspan=\"3\">d<br>e<br>f<br>g</td></tr></table>"},
        {"Merge keeps the first corner's tag and colour; its width for one column goes",
         "<table><tr><th bgcolor=\"#336699\" width=40>" + kFrom + "a</th><td>b" + kTo + "</td></tr></table>",
         OnMergeCells, "<table><tr><th bgcolor=\"#336699\" colspan=\"2\">a<br>b</th></tr></table>"},
        {"Merge a whole row: one cell, no spans of rows",
         "<table><tr><td>" + kFrom + "a</td><td>b" + kTo + "</td></tr><tr><td>c</td><td>d</td></tr></table>",
         OnMergeCells, "<table><tr><td colspan=\"2\">a<br>b</td></tr><tr><td>c</td><td>d</td></tr></table>"},
    };
    RunCases(cases);
}

TEST_F(TableCommands, MergeCellsIsEnabledOnlyInsideOneTable)
{
    // Both states are asked on the same page because they differ: merge is for Merge Cells, and
    // cell is for the commands that work from a single cell.
    struct Update {
        const char* why;
        std::string body;
        CommandState merge;
        CommandState cell;
    };
    // The rest of a 2x2 table after the text of its first cell. Its first 10 characters are
    // "</td><td>b", so cutting it there puts the selection's end right after "b", inside the
    // second cell. A change to the start of this string needs a new cut position.
    const std::string tail = "</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>";
    // Merge wants both ends of a selection in the same table. The cell state goes by the start
    // alone in these cases: a selection that leaves the table still has it enabled, one that comes
    // in from outside does not. With a bare caret in a cell, Merge is enabled because the command
    // then waits for a drag.
    const Update cases[] = {
        {"cells selected in one table",
         "<table><tr><td>" + kFrom + "a" + tail.substr(0, 10) + kTo + tail.substr(10), CommandState::Enable,
         CommandState::Enable},
        {"a selection running past the table",
         "<table><tr><td>" + kFrom + "a" + tail + "<p>x" + kTo + "y</p>", CommandState::Disable,
         CommandState::Enable},
        {"a selection starting before the table", "<p>x" + kFrom + "y</p><table><tr><td>a" + kTo + tail,
         CommandState::Disable, CommandState::Disable},
        {"the caret in a cell: a drag over cells may start", "<table><tr><td>a" + kCaret + tail,
         CommandState::Enable, CommandState::Enable},
        {"the caret outside tables", "<p>x" + kCaret + "</p><table><tr><td>a" + tail, CommandState::Disable,
         CommandState::Disable},
    };
    for (const Update& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        s->Settle();
        EXPECT_EQ(OnUpdateMergeCells(View().CommandTarget()).state, c.merge);
        EXPECT_EQ(OnUpdateTableCellCommand(View().CommandTarget()).state, c.cell);
    }
}

TEST_F(TableCommands, CornersInTwoTablesShowAMessageAndChangeNothing)
{
    // The same situation is reached in two ways: first with two points handed to the merge
    // function, then with a selection and the menu command. Both must end in the same message.
    Open("<table><tr><td>a</td></tr></table><p>x</p><table><tr><td>b</td></tr></table>");
    s->Settle();
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    // The expected message and its answer are queued first, since the merge asks for them while it
    // runs.
    prompts.Expect("Failed to locate cells", IDOK);
    MergeCellsBetweenPoints(View().CommandTarget(), CellPoint(0), CellPoint(1));
    s->Settle();
    EXPECT_EQ(s->Written(), before);
    // Compared with the count taken earlier on this page. The second half can compare with 0,
    // because Open has started a new page and nothing has been edited on it.
    EXPECT_EQ(UndoSteps(), steps);

    Open("<table><tr><td>" + kFrom + "a</td></tr></table><p>x</p><table><tr><td>b" + kTo +
         "</td></tr></table>");
    s->Settle();
    // Taken after the page has settled and before the command, so a difference can come only from
    // the command.
    const std::string selected = s->Written();
    prompts.Expect("Failed to locate cells", IDOK);
    Run(OnMergeCells);
    EXPECT_EQ(s->Written(), selected);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(TableCommands, OneCornerOutsideTheTableAsksFirstAndMergesNothing)
{
    // The selection starts in a paragraph: only its last corner is a cell,
    // which OK leaves as it is, its colour and width with it.
    for (const int answer : {IDCANCEL, IDOK}) {
        // The colour and width are there as evidence. A merge drops the width of a cell that took
        // up one column, so treating this single cell as a merged block would show in the written
        // bytes.
        Open("<p>x" + kFrom + "y</p><table><tr><td bgcolor=\"#336699\" width=40>a" + kTo +
             "</td><td>b</td></tr></table>");
        s->Settle();
        const std::string before = s->Written();
        // Both answers are tried, and the result has to be the same for both: OK goes on with one
        // cell, which leaves nothing to join.
        prompts.Expect("Only one cell is selected, continue?", answer);
        Run(OnMergeCells);
        EXPECT_EQ(s->Written(), before);
        EXPECT_EQ(UndoSteps(), 0u);
    }
}

TEST_F(TableCommands, CornersInTwoRowGroupsAreNotMerged)
{
    // A ROWSPAN from the header into the body would end at the header's
    // last row, and the body's rows would lose a cell.
    const std::string table = "<table><thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>c</td>"
                              "<td>d</td></tr></tbody><tfoot><tr><td>e</td><td>f</td></tr></tfoot></table>";
    // The pairs cover header with body, body with footer, and header with footer, where the whole
    // body lies between the corners.
    for (const auto& [from, to] : {std::pair{">a<", ">d<"}, std::pair{">d<", ">e<"}, std::pair{">b<", ">f<"}}) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        std::string body = table;
        // Swaps the three characters ">a<" for the same text with the selection's start mark
        // before the letter; from[1] is that letter. Each cell's letter stands between > and <
        // once in this table, so find cannot hit a wrong place.
        body.replace(body.find(from), 3, ">" + kFrom + std::string(1, from[1]) + "<");
        // Searched again in the changed string, because the first replacement moved everything
        // behind it. The end mark goes after the letter, so the selection takes in the whole text
        // of both corner cells.
        body.replace(body.find(to), 3, ">" + std::string(1, to[1]) + kTo + "<");
        Open(body);
        s->Settle();
        const std::string before = s->Written();
        prompts.Expect("Cells of the table's header, body and footer cannot be merged with each other.", IDOK);
        Run(OnMergeCells);
        EXPECT_EQ(s->Written(), before);
        // A refused merge must not leave an empty undo step behind either, which comparing the
        // page alone would not show.
        EXPECT_EQ(UndoSteps(), 0u);
    }
}

TEST_F(TableCommands, AMergedCellShowsItsTextAsTheSavedPageDoes)
{
    // Beside a cell of three lines, the merged cell's two pieces stand on
    // two lines, one under the other, as when the saved page is opened.
    Open("<table><tr><td>a<br>b<br>c</td><td bgcolor=\"#993333\">" + kFrom + "fff</td><td>ggg" + kTo +
         "</td></tr></table>");
    Run(OnMergeCells);
    s->Settle();
    // A difference of two tops, not a position, so it does not depend on where the table stands in
    // the window. The lambda looks up the text runs anew on each call, which lets it measure the
    // reopened page as well.
    const auto gap = [this] {
        return s->Run("ggg")->GetLineRect(&View(), 0, false).top -
               s->Run("fff")->GetLineRect(&View(), 0, false).top;
    };
    // Must be measured before the page is opened again: this is the layout straight after the
    // edit, the one that might differ from a fresh load.
    const int merged = gap();
    // The merged page's text is both checked and used as the next page to open, so the two layouts
    // come from the same HTML.
    const std::string written = Body();
    EXPECT_EQ(
        written,
        "<table><tr><td>a<br>b<br>c</td><td bgcolor=\"#993333\" colspan=\"2\">fff<br>ggg</td></tr></table>");
    Open(written);
    s->Settle();
    // If the merge left the two pieces on one line, or laid them out in another way than a fresh
    // load does, the two distances would differ.
    EXPECT_EQ(merged, gap());
}

TEST_F(TableCommands, ADragFromACellsBlankPartMergesThatCell)
{
    // The second cell's text stands in the middle of a row three lines
    // high: its top is blank.
    Open("<table><tr><td>a<br>b<br>c</td><td bgcolor=\"#336699\">d</td></tr></table>");
    s->Settle();
    const std::string before = s->Written();
    // Counting starts at 0, so this is the second cell, the short one beside the three lines.
    CElement* cell = Nth(TAG_TD, 1);
    ASSERT_NE(cell, nullptr);
    const CRect box = cell->GetLineRect(&View(), 0, false);
    const CRect text = s->Run("d")->GetLineRect(&View(), 0, false);
    // A precondition of the test, not a result. With a gap of at least 9 pixels, the point halfway
    // between the two tops lies 4 or more pixels from both, clearly in the cell and clearly above
    // its text. Without the gap the drag would start on the text and prove nothing about the blank
    // part.
    ASSERT_GT(text.top, box.top + 8) << "the cell has a blank part above its text";
    // The drag goes from right to left. The cell under the first point gives the merged cell its
    // colour and its content first, although the merged cell begins in the other cell's column.
    MergeCellsBetweenPoints(View().CommandTarget(), CPoint(box.left + 3, (box.top + text.top) / 2), CellPoint(0));
    s->Settle();
    EXPECT_EQ(Body(), "<table><tr><td bgcolor=\"#336699\" colspan=\"2\">d<br>a<br>b<br>c</td></tr></table>");
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(TableCommands, MergeByTwoPointsJoinsTheCellsUnderThem)
{
    Open("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>");
    s->Settle();
    const std::string before = s->Written();
    // Given in reverse, second cell first, so the order of the points can be told apart from the
    // order of the cells in the row.
    MergeCellsBetweenPoints(View().CommandTarget(), CellPoint(1), CellPoint(0));
    s->Settle();
    // The first point's cell gives its content first.
    EXPECT_EQ(Body(), "<table><tr><td colspan=\"2\">b<br>a</td></tr><tr><td>c</td><td>d</td></tr></table>");
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(TableCommands, MergeCellsWithoutASelectionMergesWhatTheDragCrosses)
{
    // The drag below needs the installed tools to act on the mouse. The last test in the file does
    // without them, because it checks just that the command is waiting.
    InstallViewTools();
    Open("<table><tr><td>a" + kCaret + "</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>");
    s->Settle();
    const std::string before = s->Written();
    Run(OnMergeCells);
    // Stops the test here if the command is not waiting, since the mouse events below would then
    // be an ordinary click and drag.
    ASSERT_EQ(View().m_caret.m_trackingCommand, ID_TABLE_MERGE_CELLS) << "the command waits for a drag";
    CViewMouse& mouse = View().Mouse();
    // The three calls play one drag and must stay in this order. The left button's flag is passed
    // while the button is held; on release it is 0.
    mouse.OnLButtonDown(CInputView::MOUSE_LEFT, CellPoint(0));
    mouse.OnMouseMove(CInputView::MOUSE_LEFT, CellPoint(1));
    mouse.OnLButtonUp(0, CellPoint(1));
    s->Settle();
    EXPECT_EQ(Body(), "<table><tr><td colspan=\"2\">a<br>b</td></tr><tr><td>c</td><td>d</td></tr></table>");
    // The drag uses the command up. If it stayed set, the next drag in the page would be taken for
    // another merge.
    EXPECT_EQ(View().m_caret.m_trackingCommand, 0);
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(TableCommands, WithoutACellTheRowAndColumnCommandsSayWhy)
{
    // The page does hold a table, with the caret outside it, so the commands must go by the caret
    // and not pick up the nearest cell.
    Open("<p>x" + kCaret + "</p><table><tr><td>a</td></tr></table>");
    s->Settle();
    const std::string before = s->Written();
    for (Command command : {OnDeleteRow, OnDeleteColumn}) {
        // Queued once per command, since each of the two shows the message itself.
        prompts.Expect("Parent <TH> or <TD> not found", IDOK);
        Run(command);
    }
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(TableCommands, MergeWithoutASelectionStartsTheDragOverCells)
{
    // The caret is in a cell and nothing is selected, so there is no block to merge yet.
    Open("<table><tr><td>a" + kCaret + "</td><td>b</td></tr></table>");
    s->Settle();
    const std::string before = s->Written();
    Run(OnMergeCells);
    EXPECT_EQ(View().m_caret.m_trackingCommand, ID_TABLE_MERGE_CELLS);
    // No mouse event follows in this test: starting the wait must not touch the page by itself, so
    // a user who never drags keeps the same bytes.
    EXPECT_EQ(s->Written(), before);
}

} // namespace
