// Tables read through the HTML reader and laid out with the fixed-metrics
// device context (a size-3 letter is 8 pixels wide, a line 18 high): where
// rows, cells and their content end up, and what the page writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "../view/PageFixture.h"
#include "elements/TableElements.h"
#include "model/TreeNode.h"
#include "util/FixedMetricsDC.h"
#include "util/HtmlColor.h"
#include "view/InputView.h"

namespace {

// Most tests go through ReadAndLayOut; those that compare the written page before and after
// layout, or make an element current first, call Read and LayOut apart. The expected positions
// rest on a margin of 10 pixels on either side, so a page 600 wide gives its content the room from
// 10 to 590.
class TableLayout : public PageTest {
protected:
    std::vector<CElement*> All() const { return Elements(doc->GetPageTree()->GetRoot()); }
    // Keeps the order in which Elements lists the page, and the tests rely on it: front() is the
    // first table, back() the last, and of two nested tables index 0 is the outer one. The
    // dynamic_cast also lets classes derived from T through.
    template <class T>
    std::vector<T*> Of() const
    {
        std::vector<T*> out;
        for (CElement* e : All())
            if (auto* t = dynamic_cast<T*>(e))
                out.push_back(t);
        return out;
    }
    // Compares the whole text of a run, not a part of it, and returns the first match, so a text
    // looked up here should stand only once in its page. A text not found records a failure and
    // gives null; callers that dereference the result directly need the run to exist.
    CElement* Run(const std::string& text) const
    {
        for (CElement* e : All())
            if (e->IsTextRun() && e->GetText() == text)
                return e;
        ADD_FAILURE() << "no run " << text;
        return nullptr;
    }
    // A text not found gives a default rectangle, so the test carries on with the failure Run has
    // already recorded instead of dereferencing null.
    CRect RunBox(const std::string& text, int line = 0)
    {
        CElement* e = Run(text);
        return e ? e->GetLineRect(&view, line, false) : CRect();
    }
    CRect Box(CElement* e) { return e->GetLineRect(&view, 0, false); }
    // The index counts entries of the row's m_cells, not columns: below a rowspan, entry 0 can
    // stand in the second column. Only the first table is looked at. A row or index past the end
    // makes at() throw, while front() needs a page with at least one table.
    CTableCellElement* Cell(int row, int index)
    {
        CTableElement* table = Of<CTableElement>().front();
        return table->m_rows.at(static_cast<std::size_t>(row))->m_cells.at(static_cast<std::size_t>(index));
    }
    void ReadAndLayOut(const std::string& body, int width = 600)
    {
        Read(body);
        LayOut(width);
    }
};

TEST_F(TableLayout, CellsStandSideBySideInTheirColumns)
{
    ReadAndLayOut("<table border=1 cellspacing=2 cellpadding=1><tr><td>ab</td><td>cdef</td></tr>"
                  "<tr><td>g</td><td>h</td></tr></table><p>after</p>");
    const CRect a = Box(Cell(0, 0));
    const CRect b = Box(Cell(0, 1));
    const CRect g = Box(Cell(1, 0));
    EXPECT_EQ(a.top, b.top) << "one row, one top";
    EXPECT_GE(b.left, a.right + 2) << "the spacing between the columns";
    // The texts differ in width (ab is 16 pixels, g only 8), so equal edges show that the column
    // sets a cell's box and not the cell's own content.
    EXPECT_EQ(g.left, a.left) << "a column's cells share their left edge";
    EXPECT_EQ(g.right, a.right);
    EXPECT_GE(g.top, a.bottom + 2) << "the second row below the first";
    // Every text sits inside its cell.
    for (auto [text, cell] : {std::pair{"ab", a}, {"cdef", b}, {"g", g}}) {
        // Border and padding may keep the text away from the cell's edges, so this asks for
        // containment and not for equal edges.
        const CRect r = RunBox(text);
        EXPECT_GE(r.left, cell.left) << text;
        EXPECT_LE(r.right, cell.right) << text;
        EXPECT_GE(r.top, cell.top) << text;
        EXPECT_LE(r.bottom, cell.bottom) << text;
    }
    const CRect table = Box(Of<CTableElement>().front());
    EXPECT_GE(RunBox("after").top, table.bottom) << "the page goes on below the table";
}

TEST_F(TableLayout, VerticalAlignmentInATallRow)
{
    // The third cell makes the row three lines tall.
    ReadAndLayOut("<table cellpadding=0 cellspacing=0><tr valign=top>"
                  "<td valign=bottom>low</td><td>mid</td><td>a<br>b<br>c</td><td valign=top>high</td>"
                  "</tr></table>");
    // Three lines of 18 make the row at least 54 high, and low is a single line, so bottom
    // alignment has to move it down by 36 or more. With CELLPADDING 0 the text can touch the
    // cell's edge, which is why the checks below compare edges exactly.
    const CRect cell = Box(Cell(0, 0));
    EXPECT_EQ(RunBox("low").bottom, cell.bottom) << "VALIGN=BOTTOM puts the content on the cell's bottom";
    EXPECT_EQ(RunBox("high").top, cell.top) << "VALIGN=TOP";
    EXPECT_EQ(RunBox("mid").top, cell.top) << "no VALIGN: the row's";
}

TEST_F(TableLayout, HeaderCellsAreBoldAndCentred)
{
    // The second row is there to widen the columns: its 14 characters take 112 pixels against 8
    // for the H, which leaves enough slack to tell left, centred and right apart.
    ReadAndLayOut("<table cellpadding=0><tr><th>H</th><th align=left>L</th></tr>"
                  "<tr><td>wide wide wide</td><td>also wide text</td></tr></table>");
    EXPECT_TRUE(Run("H")->Format().bold);
    EXPECT_TRUE(Run("L")->Format().bold);
    const CRect cell = Box(Cell(0, 0));
    const CRect h = RunBox("H");
    // The gaps left and right of the H must match; one pixel of difference is allowed because an
    // odd slack cannot be halved evenly.
    EXPECT_NEAR(h.left - cell.left, cell.right - h.right, 1) << "TH without ALIGN is centred";
    EXPECT_EQ(RunBox("L").left, Box(Cell(0, 1)).left) << "TH ALIGN=LEFT";
    EXPECT_FALSE(Run("wide wide wide")->Format().bold);

    // A row's ALIGN reaches its header cells as it reaches the others; the
    // cell's own ALIGN comes first.
    ReadAndLayOut("<table cellpadding=0><tr align=left><th>H</th><th align=right>R</th></tr>"
                  "<tr><td>wide wide wide</td><td>also wide text</td></tr></table>");
    EXPECT_EQ(RunBox("H").left, Box(Cell(0, 0)).left) << "TH in a row ALIGN=LEFT";
    EXPECT_EQ(RunBox("R").right, Box(Cell(0, 1)).right) << "TH ALIGN=RIGHT in that row";
}

TEST_F(TableLayout, NoWrapCellsMeasureTheirWholeLine)
{
    // At 200 pixels the plain cell wraps; the NOWRAP cell keeps one line.
    ReadAndLayOut("<table><tr><td nowrap>one two three four</td><td>five six seven eight</td></tr></table>", 200);
    // The two lines are 18 and 19 characters, 144 and 152 pixels, while a page of 200 has room for
    // 180. One cell has to give way, and it must be the one without NOWRAP.
    EXPECT_EQ(Run("one two three four")->GetLineCount(), 1);
    EXPECT_GE(Box(Cell(0, 0)).Width(), 18 * 8) << "the column takes the whole line";
    EXPECT_GT(Run("five six seven eight")->GetLineCount(), 1);
}

TEST_F(TableLayout, RowSpansAreClampedToTheRows)
{
    ReadAndLayOut("<table><tr><td rowspan=3>tall</td><td>a</td></tr><tr><td>b</td></tr></table>");
    CTableCellElement* tall = Cell(0, 0);
    // The page has ROWSPAN=3 but the table has only two rows, so layout works with 2. Only the
    // number in m_nRowSpan is cut down; the attribute's text keeps its 3, as the last check of
    // this test shows.
    EXPECT_EQ(tall->m_nRowSpan, 2) << "two rows to span";
    CTableElement* table = Of<CTableElement>().front();
    // IsOccupied tells of columns taken by a span coming from a row above, so the row in which the
    // tall cell itself starts reports column 0 as free.
    EXPECT_FALSE(table->m_rows[0]->IsOccupied(0));
    EXPECT_TRUE(table->m_rows[1]->IsOccupied(0)) << "the span covers column 0 of the second row only";
    // Cell(1, 0) is b, the only entry of its row, although it stands in column 1: the span above
    // it has taken column 0.
    EXPECT_EQ(Box(Cell(1, 0)).left, Box(Cell(0, 1)).left) << "b stands in the second column";
    EXPECT_EQ(Box(tall).bottom, Box(Cell(1, 0)).bottom) << "the tall cell reaches the second row's bottom";
    EXPECT_NE(WritePagePlain(*doc).find("rowspan=\"3\""), std::string::npos) << "written as read";
}

TEST_F(TableLayout, ARowWithoutCellsGetsImpliedCellsAndWritesAsRead)
{
    const std::string body = "<table border=1><tr><td>a</td><td>b</td></tr><tr></tr></table>";
    Read(body);
    // Taken after reading and before layout, because layout is what adds the implied cells.
    // Comparing against it later shows that those cells never reach the written page.
    const std::string before = WritePagePlain(*doc);
    LayOut(600);
    CTableElement* table = Of<CTableElement>().front();
    ASSERT_EQ(table->m_rows.size(), 2u);
    // The first row has two cells, so the table has two columns and the empty row is filled up to
    // the same number.
    EXPECT_EQ(table->m_rows[1]->m_cells.size(), 2u) << "one cell per column";
    for (CTableCellElement* cell : table->m_rows[1]->m_cells)
        EXPECT_TRUE(cell->IsImplied());
    EXPECT_GT(Box(table->m_rows[1]->m_cells[0]).Height(), 0);
    EXPECT_EQ(WritePagePlain(*doc), before);
    // The implied cells from the first layout are still in the row, so a second layout has to
    // count them instead of filling the row again.
    LayOut(600);
    EXPECT_EQ(table->m_rows[1]->m_cells.size(), 2u) << "a second layout adds none";
}

TEST_F(TableLayout, ABottomCaptionShowsUnderTheTable)
{
    ReadAndLayOut("<table border=1><caption align=bottom>cap</caption><tr><td>x</td></tr></table><p>next</p>");
    const CRect table = Box(Of<CTableElement>().front());
    const CRect cap = RunBox("cap");
    EXPECT_GE(cap.top, table.bottom) << "below the table";
    EXPECT_GE(RunBox("next").top, cap.bottom) << "the page goes on below the caption";
    // The differences are signed, so the check also holds for a caption wider than its table: both
    // sides then stick out by the same negative amount.
    EXPECT_NEAR(cap.left - table.left, table.right - cap.right, 1) << "centred on the table";
}

TEST_F(TableLayout, RowGroupsCountTheirRowsInOrder)
{
    ReadAndLayOut("<table><thead><tr><td>h</td></tr></thead><tbody><tr><td>b</td></tr></tbody>"
                  "<tfoot><tr><td>f</td></tr></tfoot></table>");
    CTableElement* table = Of<CTableElement>().front();
    // m_rows is one flat list over THEAD, TBODY and TFOOT. The groups stand in the markup in the
    // order they are shown, so the test covers rows running on from group to group, not a group
    // being moved.
    ASSERT_EQ(table->m_rows.size(), 3u);
    EXPECT_LT(RunBox("h").top, RunBox("b").top);
    EXPECT_LT(RunBox("b").top, RunBox("f").top);
}

TEST_F(TableLayout, AListInACellWidensItsColumnByItsIndent)
{
    ReadAndLayOut("<table><tr><td>word</td></tr><tr><td><ul><li>word</li></ul></td></tr></table>"
                  "<table><tr><td>word</td></tr></table>",
                  600);
    // Both tables hold the same word and have no attributes, so any difference in width comes from
    // the list around the word in the first one.
    CTableElement* withList = Of<CTableElement>().front();
    CTableElement* plain = Of<CTableElement>().back();
    EXPECT_GT(Box(withList).Width(), Box(plain).Width() + 20) << "the item's marker and indent need room";
}

TEST_F(TableLayout, ARightTableFloatsAndTextFlowsFromItsTop)
{
    ReadAndLayOut("<p>before</p><table align=right border=1 width=100><tr><td>r</td></tr></table><p>beside</p>");
    const CRect table = Box(Of<CTableElement>().front());
    // The page is 600 wide and its right margin 10, so a table floating right ends at 590.
    EXPECT_EQ(table.right, 600 - 10) << "at the right edge";
    EXPECT_EQ(RunBox("beside").top, table.top) << "the text after it starts level with it";
    EXPECT_LT(RunBox("beside").left, table.left);
}

TEST_F(TableLayout, CentredTablesSitInTheMiddle)
{
    ReadAndLayOut("<center><table width=200><tr><td>c</td></tr></table></center>"
                  "<table align=center width=200><tr><td>d</td></tr></table>");
    for (CTableElement* table : Of<CTableElement>()) {
        const CRect box = Box(table);
        EXPECT_EQ(box.Width(), 200);
        // Each table is 200 wide in a room of 580, which leaves 380, or 190 on each side: left
        // edge at 200, right edge at 400. The first is centred by the CENTER around it, the second
        // by its own ALIGN, and both must land in the same place.
        EXPECT_NEAR(box.left - 10, 590 - box.right, 1);
    }
}

TEST_F(TableLayout, WidthTakesPixelsOrAShareOfTheRoom)
{
    // The room is the page width less 20, and a percentage is taken of that: 50% at 400 is half of
    // 380, so 190, and 100% at 600 is 580. A pixel width stands as given. The expected figure is
    // the table's outer width, with border 2 and spacing 4 inside it.
    const struct {
        const char* width;
        int page;
        int expected;
    } cases[] = {{"380", 400, 380}, {"200", 600, 200}, {"\"50%\"", 400, 190}, {"100%", 600, 580}};
    for (const auto& c : cases) {
        ReadAndLayOut(std::string("<table border=2 cellspacing=4 width=") + c.width +
                          "><tr><td>a</td><td>b</td></tr></table>",
                      c.page);
        EXPECT_EQ(Box(Of<CTableElement>().front()).Width(), c.expected) << c.width << " at " << c.page;
    }
}

TEST_F(TableLayout, ABorderlessTableShowsGreyCellOutlinesOnlyWhileCurrent)
{
    ReadAndLayOut("<table><tr><td>a</td><td>b</td></tr></table>");
    // Paints the page afresh and keeps only the Draw3dRect calls. The records are cleared first,
    // so each call reports its own painting and nothing left over from layout or an earlier paint.
    auto outlines = [&] {
        dc.ClearRecords();
        view.PaintPage(dc, CRect(0, 0, 600, 400));
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : dc.GetRecords())
            if (r.kind == DrawKind::Draw3dRect)
                out.push_back(r);
        return out;
    };
    EXPECT_TRUE(outlines().empty()) << "not the current table: no outline at all";
    // Set directly on the caret state instead of through a click; this alone makes the table
    // current, with no new layout before the second painting.
    view.m_caret.m_pClickedTable = Of<CTableElement>().front();
    const std::vector<DrawRecord> shown = outlines();
    // An ASSERT, because the loop below turns each further record into a cell index; a surplus
    // record would ask Cell for a cell that is not there.
    ASSERT_EQ(shown.size(), 3u) << "the table's light outline and one per cell";
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // Record 0 is the table's own outline, so record 1 belongs to cell 0 and record 2 to cell
        // 1: the cells are outlined in the order of m_cells.
        EXPECT_EQ(shown[i].rect, Box(Cell(0, static_cast<int>(i) - 1)));
        // Draw3dRect takes one colour for the top and left edges and another for the bottom and
        // right. Both being the same grey gives a flat outline and not a raised or sunken one.
        EXPECT_EQ(shown[i].color, RGB(160, 160, 160));
        EXPECT_EQ(shown[i].color2, RGB(160, 160, 160));
    }
}

TEST_F(TableLayout, CellsStartFromThePageFormat)
{
    // The view lets go of the old page before doc is replaced, so it does not keep pointing at a
    // page that is gone. The whole page is read here because the test needs a TEXT attribute on
    // BODY itself.
    view.SetDocument(nullptr);
    doc = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*doc, "<html><body text=\"#FF0000\"><b><font color=\"#0000FF\">"
                                    "<table><tr><td>cell</td></tr></table>out</font></b></body></html>"));
    ShowPage();
    LayOut(600);
    const TextFormat& cell = Run("cell")->Format();
    EXPECT_EQ(cell.textColor, ParseHtmlColor("#FF0000")) << "the page's TEXT colour, not the FONT's around the table";
    EXPECT_FALSE(cell.bold) << "the B around the table stops at it";
    // This text follows the table but is still inside the B and FONT, so the formatting that
    // stopped at the table has to be picked up again after it.
    EXPECT_TRUE(Run("out")->Format().bold) << "and holds again after it";
}

TEST_F(TableLayout, AnEmptyCurrentCaptionGetsABlankForTheCaret)
{
    Read("<table border=1><caption></caption><tr><td>x</td></tr></table>");
    const std::string before = WritePagePlain(*doc);
    CCaptionElement* caption = Of<CCaptionElement>().front();
    // The caption must be current before layout runs, since it is layout that puts the blank run
    // into an empty current caption. The current element then moves from the caption to that run,
    // as the checks below show.
    view.SetCurrentElement(caption, false);
    LayOut(600);
    CElement* current = view.GetCurrentElement();
    ASSERT_TRUE(current && current->IsTextRun());
    EXPECT_EQ(current->GetParentElement(), caption);
    EXPECT_TRUE(current->IsImplied());
    EXPECT_EQ(WritePagePlain(*doc), before) << "the blank is not written";
}

TEST_F(TableLayout, TypingWidensItsColumnAndTheCaretFollows)
{
    ReadAndLayOut("<table><tr><td>a</td><td>b</td></tr></table>");
    const int before = Box(Cell(0, 1)).left;
    CElement* b = Run("b");
    view.SetCurrentElement(b, false);
    // The caret is put into b and placed before the table changes, so that there is a position for
    // FollowCaretAfterLayout to carry along.
    b->SetCaret(1, 1, 0);
    view.PlaceCaretAtStoredPosition();
    // The new text has 18 characters instead of one, 144 pixels against 8. The check below asks
    // only for a shift of more than 80, so it does not depend on how the columns share the room.
    Run("a")->SetText("a much longer text");
    LayOut(600);
    EXPECT_GT(Box(Cell(0, 1)).left, before + 8 * 10);
    // Has to come after layout: it moves the caret to where b stands now, and before LayOut b
    // still has its old place.
    view.FollowCaretAfterLayout();
    // (The core test has no font to measure the b by: the caret stands on
    // b's piece, where the table moved it.)
    EXPECT_GE(view.m_caret.m_caretX, RunBox("b").left) << "the caret moved with the b it followed";
    EXPECT_LE(view.m_caret.m_caretX, RunBox("b").right);
}

TEST_F(TableLayout, CellsOutsideATableAreTextAndOneNotice)
{
    // A TD straight inside a TABLE has no row (the reader never builds
    // one; a damaged copy or an edit could).
    Build("HTML\n"
          "  BODY\n"
          "    TABLE\n"
          "      TD\n"
          "        \"stray\"\n"
          "    P\n"
          "      \"after\"\n");
    LayOut(600);
    EXPECT_GT(RunBox("stray").Height(), 0) << "its content is laid out";
    EXPECT_GE(RunBox("after").top, RunBox("stray").bottom);
    LayOut(600);
    // The page has been laid out twice by now, so a notice added on every layout would show as
    // two. The ASSERT also guards the index in the next check.
    ASSERT_EQ(doc->m_pageNotices.size(), 1u) << "one notice for the page, however often it is laid out";
    EXPECT_EQ(doc->m_pageNotices[0], "File format corrupted!!!");
}

TEST_F(TableLayout, NestedTablesWidenTheirCell)
{
    ReadAndLayOut("<table border=1><tr><td>x</td><td><table border=1><tr><td>inner inner</td><td>more text</td>"
                  "</tr></table></td></tr></table>");
    std::vector<CTableElement*> tables = Of<CTableElement>();
    ASSERT_EQ(tables.size(), 2u);
    const CRect inner = Box(tables[1]);
    // Cell looks in the first table, which is the outer one, so this is the cell around the nested
    // table. The nested table must lie inside it on all four sides.
    const CRect cell = Box(Cell(0, 1));
    EXPECT_GE(inner.left, cell.left);
    EXPECT_LE(inner.right, cell.right);
    EXPECT_GE(inner.top, cell.top);
    EXPECT_LE(inner.bottom, cell.bottom);
    EXPECT_EQ(Run("inner inner")->GetLineCount(), 1) << "wide enough for its content";
}

TEST_F(TableLayout, EmptyCellsKeepTheirSpaceAndWriteNothing)
{
    const std::string body = "<table border=1><tr><td></td><td>x</td></tr></table>";
    Read(body);
    // As with implied cells, the page is written once before layout and compared afterwards, so
    // whatever layout does to give the empty cell its width must not show in the markup.
    const std::string before = WritePagePlain(*doc);
    LayOut(600);
    EXPECT_GT(Box(Cell(0, 0)).Width(), 2) << "room for the caret";
    EXPECT_EQ(WritePagePlain(*doc), before);
}

} // namespace

TEST_F(TableLayout, CentredFullWidthTablesStartAtTheirContainersLeft)
{
    ReadAndLayOut("<table width=100% align=center><tr><td>a</td></tr></table>"
                  "<table width=100% align=center cellpadding=4><tr><td>b</td></tr></table>"
                  "<table width=50% align=center><tr><td>c</td></tr></table>",
                  400);
    const std::vector<CTableElement*> tables = Of<CTableElement>();
    ASSERT_EQ(tables.size(), 3u);
    // On a page of 400 the container runs from 10 to 390. The two 100% tables fill its 380 pixels
    // and leave nothing to centre, so both must start at 10.
    const CRect first = Box(tables[0]);
    const CRect second = Box(tables[1]);
    const CRect third = Box(tables[2]);
    EXPECT_EQ(first.left, 10);
    EXPECT_EQ(second.left, 10) << "the second starts below the first, at the left";
    EXPECT_GE(second.top, first.bottom);
    EXPECT_LE(second.right, 390);
    // 50% of 380 is 190, which leaves 95 on each side: the table runs from 105 to 295.
    EXPECT_EQ(third.left - 10, 390 - third.right) << "a narrower one is centred";
    EXPECT_GE(third.top, second.bottom);
}

TEST_F(TableLayout, ARowsAlignAndValignReachItsCells)
{
    struct Case {
        const char* row;
        const char* cell;
        const char* why;
        int expected; // 0 top, 1 bottom, 2 middle of the tall cell's lines
    } cases[] = {
        {"<tr valign=top>", "<td>", "the row's VALIGN", 0},
        {"<tr valign=bottom>", "<td>", "the row's VALIGN", 1},
        {"<tr valign=bottom>", "<td valign=top>", "the cell's own VALIGN first", 0},
        {"<tr>", "<td>", "neither: centred", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ReadAndLayOut(std::string("<table>") + c.row + c.cell + "a</td><td>b<br>c<br>d</td></tr></table>");
        // The cells have their default padding here, so the lines of the tall cell serve as the
        // measure instead of the cell's box: b gives the top, d the bottom.
        const CRect a = RunBox("a");
        const int top = RunBox("b").top;
        const int bottom = RunBox("d").bottom;
        // With lines of 18 and b's top at t, d ends at t + 54. The one-line a then belongs at t
        // for top, at t + 36 for bottom and at (t + t + 54 - 18) / 2 = t + 18 for the middle.
        const int expected = c.expected == 0 ? top : c.expected == 1 ? bottom - a.Height() : (top + bottom - a.Height()) / 2;
        EXPECT_NEAR(a.top, expected, 1);
    }
    ReadAndLayOut("<table width=300 border=0 cellpadding=0 cellspacing=0><tr align=right><td>a</td></tr></table>");
    EXPECT_EQ(RunBox("a").right, Box(Cell(0, 0)).right) << "the row's ALIGN";
}

// Column widths from real cells: each cell's minimum (its widest word) and
// natural width (its whole line) as the fixed metrics measure them (8
// pixels a letter or blank), and the WIDTH requests of the table and its
// cells, shared out over the room of the page (page width - 20). No
// spacing, padding or border, so a cell is as wide as its column.
TEST_F(TableLayout, ColumnWidthsFollowContentAndRequests)
{
    // The last case in figures: the room is 600 - 20 = 580 and the contents are 8 and 24 pixels, a
    // ratio of 1 to 3, which gives 145 and 435. In the case of naturals wider than the room, each
    // line needs 168 pixels but only 180 are there for both, so each column gets 90.
    struct Case {
        const char* what;
        int page;
        const char* table;
        const char* cells;
        std::vector<int> widths;
    } cases[] = {
        // Minimums 32 and 16, naturals 72 and 16: an auto table aims at the
        // naturals + 2 and grows its columns from their minimums in
        // proportion, so the first stays under its natural width.
        {"auto table whose content fits", 600, "", "<td>aaaa bbbb</td><td>cc</td>", {60, 16}},
        // Pixel WIDTHs fix their columns; the last takes the + 2.
        {"pixel widths", 600, "", "<td width=100>a</td><td width=50>b</td>", {100, 52}},
        // A percentage of the table's WIDTH; the auto column takes the rest.
        {"a percentage and an auto column", 600, " width=400", "<td width=25%>a</td><td>b</td>", {100, 300}},
        // Minimums wider than the table's WIDTH win.
        {"minimums wider than WIDTH",
         600,
         " width=100",
         "<td>aaaaaaaaaaaa</td><td>bbbbbbbbbbbb</td>",
         {96, 96}},
        // Naturals wider than the room: the columns share it.
        {"naturals wider than the room",
         200,
         "",
         "<td>aaaaaaaaaa bbbbbbbbbb</td><td>cccccccccc dddddddddd</td>",
         {90, 90}},
        // A 100% table's short columns fill the room in proportion.
        {"100% with short content", 600, " width=100%", "<td>a</td><td>bbb</td>", {145, 435}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadAndLayOut(std::string("<table cellspacing=0 cellpadding=0 border=0") + c.table + "><tr>" +
                          c.cells + "</tr></table>",
                      c.page);
        std::vector<int> widths;
        // Runs over the expected widths, so the row needs at least that many cells; further cells
        // would go unnoticed.
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            widths.push_back(Box(Cell(0, static_cast<int>(i))).Width());
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(Box(Cell(0, 0)).left, 10) << "the table starts at the page's left";
    }
    // Centred in a container whose margin narrows the page from the left
    // (50 to 590): a 100% table starts at the container's left, never
    // beyond it, and a narrower one sits in the container's middle.
    for (auto [width, left] : {std::pair{"100%", 50}, {"200", 220}}) {
        // The container is 590 - 50 = 540 wide. A table of 200 leaves 340, so 170 on each side,
        // and starts at 50 + 170 = 220; a 100% table leaves nothing and starts at 50.
        ReadAndLayOut(
            std::string("<div style=\"margin-left: 40px\"><center><table cellspacing=0 cellpadding=0 "
                        "width=") +
                width + "><tr><td>a</td></tr></table></center></div>",
            600);
        const CRect box = Box(Of<CTableElement>().front());
        EXPECT_EQ(box.left, left) << width;
        EXPECT_EQ(590 - box.right, box.left - 50) << width;
    }
}
