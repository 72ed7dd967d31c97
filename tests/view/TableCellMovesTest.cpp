// Up and Down through a laid-out table go to the cell above or below even
// when a taller cell beside them holds the nearer screen line; the mouse
// selects a row at a table's left edge, a column at its top edge and a
// block of cells when dragged from one cell to another; a click beside a
// borderless table's content makes it the table being edited.
#include <string>

#include "EditingSession.h"

namespace {

using editing::EditingSession;

const std::string kCaret = editing::kCaretMark;

std::string Page(const std::string& body)
{
    return "<html><body>" + body + "</body></html>";
}

// Marks the caret before the text of the cell that holds it.
std::string WithCaretAt(std::string html, const std::string& text)
{
    const size_t at = html.find(">" + text + "<");
    return at == std::string::npos ? html : html.insert(at + 1, kCaret);
}

// The text of the current element.
std::string CaretText(EditingSession& s)
{
    CElement* current = s.view.GetCurrentElement();
    return current ? current->GetText() : "none";
}

// The texts of the selected cells, in document order, blank-separated.
std::string SelectedCells(EditingSession& s)
{
    std::string out;
    for (CTreeNode* n = s.Root(); n; n = CPageTree::NextInOrder(n, s.Root())) {
        if ((n->GetTagCode() != TAG_TD && n->GetTagCode() != TAG_TH) || !n->GetElement()->IsSelected())
            continue;
        std::string text;
        for (CTreeNode* m = n; m; m = CPageTree::NextInOrder(m, n))
            if (m->GetElement() && m->GetElement()->IsTextRun())
                text += m->GetElement()->GetText();
        out += (out.empty() ? "" : " ") + text;
    }
    return out;
}

// A 3 x 3 table whose first column's first cell and second column's last
// cell are taller than the others: their lines lie beside and between the
// lines of the other cells of their rows.
const std::string kGrid = "<p>top</p><table border=1>"
                          "<tr><td>a1<br>a1b<br>a1c</td><td>b1</td><td>c1</td></tr>"
                          "<tr><td>a2</td><td>b2</td><td>c2</td></tr>"
                          "<tr><td>a3</td><td>b3<br>b3b</td><td>c3</td></tr>"
                          "</table><p>after</p>";

// A COLSPAN=2 cell over two cells, beside a tall cell.
const std::string kColumnSpan = "<table border=1>"
                                "<tr><td colspan=2>wide</td><td>c1<br>c1b<br>c1c</td></tr>"
                                "<tr><td>a2</td><td>b2</td><td>c2</td></tr>"
                                "</table>";

// A ROWSPAN=2 cell beside two rows.
const std::string kRowSpan = "<table border=1>"
                             "<tr><td rowspan=2>tall<br>tall2<br>tall3</td><td>b1</td></tr>"
                             "<tr><td>b2</td></tr>"
                             "<tr><td>a3</td><td>b3</td></tr>"
                             "</table><p>after</p>";

// A ROWSPAN=2 cell in the last two rows.
const std::string kRowSpanToEnd = "<table border=1>"
                                  "<tr><td>a1</td><td>b1</td></tr>"
                                  "<tr><td rowspan=2>tall<br>tall2</td><td>b2</td></tr>"
                                  "<tr><td>b3</td></tr>"
                                  "</table><p>after</p>";

// A table in a cell, beside a tall cell.
const std::string kNested = "<table border=1>"
                            "<tr><td>a1<br>a1b<br>a1c<br>a1d<br>a1e</td>"
                            "<td>b1<table border=1><tr><td>i1</td></tr><tr><td>i2</td></tr></table></td></tr>"
                            "<tr><td>a2</td><td>b2</td></tr>"
                            "</table>";

TEST(TableCellMoves, UpAndDownGoToTheCellAboveAndBelow)
{
    struct Case {
        const char* why;
        const std::string& page;
        const char* from;
        const char* keys;
        const char* to;
    };
    const Case cases[] = {
        {"Up past a tall cell's last line to the cell above", kGrid, "b2", "Up", "b1"},
        {"Down past a tall cell's middle line to the cell below", kGrid, "b1", "Down", "b2"},
        {"Down into a cell of two lines", kGrid, "b2", "Down", "b3"},
        {"Down twice down a column", kGrid, "c1", "Down Down", "c3"},
        {"Down and Up again", kGrid, "c2", "Down Up", "c2"},
        {"within a cell of three lines the next line", kGrid, "a1", "Down", "a1b"},
        {"within a cell of two lines the next line", kGrid, "b3", "Down", "b3b"},
        {"Up from the first row leaves the table", kGrid, "a1", "Up", "top"},
        {"Up from the first row's middle cell leaves the table", kGrid, "b1", "Up", "top"},
        {"Down from the last row leaves the table", kGrid, "c3", "Down", "after"},
        {"Down from a cell's last line in the last row leaves the table", kGrid, "b3", "Down Down", "after"},
        {"Up from under a COLSPAN cell into it", kColumnSpan, "b2", "Up", "wide"},
        {"Down from a COLSPAN cell into the first cell under it", kColumnSpan, "wide", "Down", "a2"},
        {"Down beside a COLSPAN cell", kColumnSpan, "c1", "Down Down Down", "c2"},
        {"Up beside a ROWSPAN cell", kRowSpan, "b2", "Up", "b1"},
        {"Down beside a ROWSPAN cell", kRowSpan, "b1", "Down", "b2"},
        {"Up into the row a ROWSPAN cell spans", kRowSpan, "b3", "Up", "b2"},
        {"Down from a ROWSPAN cell reaching the last row leaves the table", kRowSpanToEnd, "tall",
         "Down Down", "after"},
        {"Down within a nested table", kNested, "i1", "Down", "i2"},
        {"Up out of a nested table into its cell's text", kNested, "i1", "Up", "b1"},
        {"Down out of a nested table to the cell below its cell", kNested, "i2", "Down", "b2"},
        {"Up from under a cell holding a table", kNested, "b2", "Up", "b1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.from + " " + c.keys);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page(WithCaretAt(c.page, c.from)), 600)) << s.error;
        ASSERT_EQ(CaretText(s), c.from);
        const std::string before = s.Written();
        ASSERT_TRUE(s.Press(c.keys)) << s.error;
        EXPECT_EQ(CaretText(s), c.to);
        EXPECT_EQ(s.Written(), before) << "moving changes nothing";
    }
}

// The mouse as a window drives it; the page is laid out after each event
// when the view asks for it.
void Move(EditingSession& s, CPoint p, int flags = 0)
{
    s.view.Mouse().OnMouseMove(flags, p);
    s.Settle();
}

void Click(EditingSession& s, CPoint p)
{
    Move(s, p);
    s.view.Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, p);
    s.Settle();
    s.view.Mouse().OnLButtonUp(0, p);
    s.Settle();
}

void Drag(EditingSession& s, CPoint from, CPoint to)
{
    Move(s, from);
    s.view.Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, from);
    s.Settle();
    Move(s, to, CInputView::MOUSE_LEFT);
    s.view.Mouse().OnLButtonUp(0, to);
    s.Settle();
}

// The middle of the first piece of the run holding text.
CPoint Middle(EditingSession& s, const std::string& text)
{
    const CElement* run = s.Run(text);
    if (!run)
        return CPoint(-1000, -1000);
    const CRect box = run->GetLineRect(&s.view, 0, false);
    return CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// The box of the first TABLE of the page (the n-th, 0 the first).
CRect TableBox(EditingSession& s, int n = 0)
{
    for (CTreeNode* node = s.Root(); node; node = CPageTree::NextInOrder(node, s.Root()))
        if (node->GetTagCode() == TAG_TABLE && n-- == 0)
            return node->GetElement()->GetLineRect(&s.view, 0, false);
    return CRect();
}

const std::string kTwoTables = "<table border=1><tr><td>a1</td><td>b1</td><td>c1</td></tr>"
                               "<tr><td>a2</td><td>b2</td><td>c2</td></tr>"
                               "<tr><td>a3</td><td>b3</td><td>c3</td></tr></table>"
                               "<p>between</p>"
                               "<table border=1><tr><td>x1</td><td>y1</td></tr></table>";

TEST(TableCellMoves, TheMouseSelectsRowsColumnsAndBlocksOfCells)
{
    struct Case {
        const char* why;
        const std::string& page;
        // The pointer: at a table's left (top) edge level with (below) a
        // cell's text, or dragged from one text to another.
        enum { LeftEdge, TopEdge, DragBetween } how;
        const char* from;
        const char* to;
        int kind; // the pointer's kind before the press (edges only)
        const char* selected;
    };
    const Case cases[] = {
        {"a row at the left edge", kTwoTables, Case::LeftEdge, "a2", "", CViewMouse::CURSOR_TABLE_ROW,
         "a2 b2 c2"},
        {"a column at the top edge", kTwoTables, Case::TopEdge, "b1", "", CViewMouse::CURSOR_TABLE_COLUMN,
         "b1 b2 b3"},
        {"a row beside a COLSPAN cell", kColumnSpan, Case::LeftEdge, "wide", "", CViewMouse::CURSOR_TABLE_ROW,
         "wide c1c1bc1c"},
        {"a column under a COLSPAN cell", kColumnSpan, Case::TopEdge, "b2", "",
         CViewMouse::CURSOR_TABLE_COLUMN, "wide b2"},
        {"a block of four cells", kTwoTables, Case::DragBetween, "a1", "b2", 0, "a1 b1 a2 b2"},
        {"a block dragged upwards from right to left", kTwoTables, Case::DragBetween, "c3", "b2", 0,
         "b2 c2 b3 c3"},
        {"a block as wide as a COLSPAN cell", kColumnSpan, Case::DragBetween, "wide", "a2", 0, "wide a2 b2"},
        {"from one table into another: both whole", kTwoTables, Case::DragBetween, "b2", "y1", 0,
         "a1 b1 c1 a2 b2 c2 a3 b3 c3 x1 y1"},
        {"from a paragraph into a table: the table whole", kTwoTables, Case::DragBetween, "between", "x1", 0,
         "x1 y1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page(c.page), 600)) << s.error;
        const CRect table = TableBox(s);
        const CPoint at = Middle(s, c.from);
        if (c.how == Case::DragBetween) {
            Drag(s, at, Middle(s, c.to));
        } else {
            const CPoint edge = c.how == Case::LeftEdge ? CPoint(table.left, at.y) : CPoint(at.x, table.top);
            Move(s, edge);
            EXPECT_EQ(s.view.Mouse().State().m_cursorKind, c.kind);
            Click(s, edge);
        }
        EXPECT_EQ(SelectedCells(s), c.selected);
    }
}

TEST(TableCellMoves, ADragWithinOneCellSelectsText)
{
    EditingSession s;
    ASSERT_TRUE(
        s.Open(Page("<table border=1><tr><td>first <b>bold</b> last</td><td>b</td></tr></table>"), 600))
        << s.error;
    Drag(s, Middle(s, "first "), Middle(s, " last"));
    EXPECT_EQ(SelectedCells(s), "");
    EXPECT_EQ(s.SelectedText(), "st |<B>|bold| la");
}

TEST(TableCellMoves, AClickBesideABorderlessTablesContentMakesItTheTableBeingEdited)
{
    // The first cell is as wide as the longer text below it.
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>text</p><table><tr><td>a</td><td>b</td></tr>"
                            "<tr><td>a longer text</td><td>b2</td></tr></table><p>more</p>"),
                       600))
        << s.error;
    const CPoint a = Middle(s, "a");
    const CRect cell = CPageTree::FindAncestorWithTags(s.Run("a"), TAG_TD)->GetLineRect(&s.view, 0, false);
    ASSERT_GT(cell.right, a.x + 30) << "the cell is wider than its text";
    Click(s, CPoint(cell.right - 5, a.y));
    ASSERT_NE(s.view.m_caret.m_pClickedTable, nullptr);
    EXPECT_EQ(s.view.m_caret.m_pClickedTable->GetTagCode(), TAG_TABLE);
    EXPECT_EQ(SelectedCells(s), "") << "the click selects nothing";
    EXPECT_TRUE(CPageTree::IsAncestorOf(s.view.m_caret.m_pClickedTable->GetTreeNode(),
                                        s.view.GetCurrentElement()->GetTreeNode()))
        << "the caret goes to the nearest text in the table";
    // A click on text elsewhere ends the table's editing.
    Click(s, Middle(s, "more"));
    EXPECT_EQ(s.view.m_caret.m_pClickedTable, nullptr);
    EXPECT_EQ(CaretText(s), "more");
}

} // namespace
