// The mouse tools on pages laid out with the fixed metrics, driven as the
// window drives the view: dragging a table's column and row borders, the
// resize handles of floated and inline pictures, Same As, and the feedback
// a drag paints and takes away again.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "PageSessionTest.h"
#include "commands/PageCommands.h"
#include "commands/ViewTools.h"
#include "elements/ImageElements.h"
#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/PictureCache.h"
#include "util/CommandIds.h"
#include "util/FixedMetricsDC.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// Down and Move add kLeft themselves, while Up passes on only the modifiers, since the button is
// no longer down when its release is reported. The test cases therefore hand over kCtrl or kShift
// alone, or 0.
constexpr int kLeft = CInputView::MOUSE_LEFT;
constexpr int kCtrl = CInputView::MOUSE_CTRL;
constexpr int kShift = CInputView::MOUSE_SHIFT;

// Every picture a page names is a loaded 100 by 50 picture.
class BoxPicture : public CPicture {
public:
    int GetWidth() const override { return 100; }
    int GetHeight() const override { return 50; }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    // The pointer stays good only while this picture lives, because the pixels belong to m_pixels.
    const std::uint8_t* GetRgbaPixels() const override { return m_pixels.data(); }
    // Resizing and flipping report 0 and change nothing, so the picture's own size stays 100 by 50
    // and a new size can only come from the page's attributes.
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 0; }
    int FlipVert() override { return 0; }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    // 100 * 50 * 4 gives 20000 bytes, four for each pixel, all 255. The count and value go in
    // parentheses because braces would make a vector of just two elements.
    std::vector<std::uint8_t> m_pixels = std::vector<std::uint8_t>(100 * 50 * 4, 255);
};

// The path is ignored, so the file behind a picture's name is never decoded. Each call hands over
// a new picture that the caller owns.
class BoxPictureOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string&, int, const char*) override
    {
        return std::make_unique<BoxPicture>();
    }
    std::unique_ptr<CPicture> CopyPicture(const CPicture&) override { return std::make_unique<BoxPicture>(); }
};

// The fixture turns page elements into mouse points and sends presses, moves and releases to the
// view's mouse handler. Tests measure boxes first, drag, and then compare the written BODY, the
// undo list and the new layout. Opening a page again within a test gives the next case an
// untouched start.
class TableTools : public PageSessionTest {
protected:
    void SetUp() override { InstallViewTools(); }
    // A page whose pictures (a.gif) are 100 by 50.
    void OpenWithPicture(const std::string& body)
    {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the page that names it is opened.
        std::ofstream(folder / "a.gif") << "GIF";
        // The old session goes first. Assigning over it would build the new one while the old one
        // still existed.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // The opener has to be in place before Open, so that the page's pictures come from it and
        // layout gets the 100 by 50 size.
        s->app.SetPictureOpener(std::make_unique<BoxPictureOpener>());
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, folder / "page.html")) << s->error;
    }
    editing::EditingSession& Session() { return *s; }
    CRazoruDoc* Doc() { return s->doc.get(); }
    CTreeNode* Root() const { return s->Root(); }
    // Counts from 0 in document order and gives null when there are too few. n-- stands last in
    // the condition, so it counts down only on elements with the right tag: in a table of two by
    // two, Nth(TAG_TD, 2) is the first cell of the second row.
    CElement* Nth(int tag, int n) const
    {
        for (CTreeNode* node = Root(); node; node = CPageTree::NextInOrder(node, Root()))
            if (node->GetElement() && node->GetElement()->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    // The BODY's content as written, without line breaks and the blanks
    // that start lines.
    std::string Body()
    {
        // The line breaks must go before the search, because a dot in this regex syntax does not
        // match one and a BODY of several lines would not be found. A page without a BODY is
        // returned whole.
        std::string page = s->Written();
        std::erase(page, '\r');
        page = std::regex_replace(page, std::regex("\n[ \t]*"), "");
        std::smatch m;
        return std::regex_search(page, m, std::regex("<body[^>]*>(.*)</body>", std::regex::icase))
                   ? m[1].str()
                   : page;
    }

    void Down(CPoint p, int flags = 0)
    {
        View().Mouse().OnLButtonDown(flags | kLeft, p);
        Session().Settle();
    }
    void Move(CPoint p, int flags = 0)
    {
        View().Mouse().OnMouseMove(flags | kLeft, p);
        Session().Settle();
    }
    // Takes the modifiers as they are and leaves out kLeft, unlike Down and Move.
    void Up(CPoint p, int flags = 0)
    {
        View().Mouse().OnLButtonUp(flags, p);
        Session().Settle();
    }
    // A press at from, moves in steps to to, the release there.
    void Drag(CPoint from, CPoint to, int flags = 0)
    {
        Down(from, flags);
        // Multiplying before dividing keeps the steps even and puts the last move exactly on the
        // target: 60 pixels give 15, 30, 45 and 60. A short way of 3 pixels gives 0, 1, 2 and 3.
        // The release then repeats the last position.
        for (int step = 1; step <= 4; ++step)
            Move(CPoint(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4), flags);
        Up(to, flags);
    }
    void Undo()
    {
        OnEditUndo(View().CommandTarget());
        Session().Settle();
    }
    size_t UndoSteps() { return View().GetUndoList()->size(); }
    CRect Box(CElement* e) { return e->GetLineRect(&View(), 0, false); }
    // A point on the right border of a cell, and on its bottom border.
    CPoint RightBorder(CElement* cell)
    {
        const CRect b = Box(cell);
        return {b.right + 1, (b.top + b.bottom) / 2};
    }
    // The same idea turned round: one pixel under the cell, at the middle of its width, away from
    // the column borders.
    CPoint BottomBorder(CElement* cell)
    {
        const CRect b = Box(cell);
        return {(b.left + b.right) / 2, b.bottom + 1};
    }
    // The cells' WIDTH values (without quotes), row by row.
    std::vector<std::vector<std::string>> CellWidths()
    {
        // Each TR starts a new row and a cell joins the row started last, so a cell must come
        // after some TR; back() on an empty list would be undefined. A cell without a WIDTH adds
        // an empty string.
        std::vector<std::vector<std::string>> rows;
        for (CTreeNode* n = Root(); n; n = CPageTree::NextInOrder(n, Root())) {
            CElement* e = n->GetElement();
            if (e && e->GetTagCode() == TAG_TR)
                rows.emplace_back();
            // Cells are found by their class and not by a tag code. The cast of a null element
            // gives null, so nodes without an element drop out here too.
            if (auto* cell = dynamic_cast<CTableCellElement*>(e))
                rows.back().push_back(StripQuotes(cell->m_strWidth.str()));
        }
        return rows;
    }
    // The value of the first name="value" attribute written in the BODY.
    std::string Written(const std::string& name)
    {
        std::smatch m;
        // The match refers to characters of this string, so the BODY is kept in a variable until
        // the value is copied out. Only quoted values are found, and "(none)" keeps a missing
        // attribute apart from an empty one.
        const std::string body = Body();
        return std::regex_search(body, m, std::regex(name + "=\"([^\"]*)\"", std::regex::icase)) ? m[1].str()
                                                                                                 : "(none)";
    }
    CImageElement* Image() { return dynamic_cast<CImageElement*>(Nth(TAG_IMG, 0)); }
    void SelectImage()
    {
        Image()->SelectWhole(1);
        // The selection was set on the element directly, so the cached one is dropped before the
        // view is asked to work with the picture's handles.
        Doc()->GetPageTree()->InvalidateSelectionCache(&View());
    }
    // The page painted whole with the fixed metrics, as text to compare.
    std::string Painted()
    {
        CFixedMetricsDC dc(CSize(800, 600));
        View().PaintPage(dc, CRect(0, 0, 800, 600));
        std::string out;
        // One line for each drawing record: kind, rectangle, text, pen width and pen colour. The
        // pen comes last, so a test can look for a certain pen by the end of a line.
        for (const DrawRecord& r : dc.GetRecords()) {
            out += std::to_string(static_cast<int>(r.kind)) + " " + std::to_string(r.rect.left) + "," +
                   std::to_string(r.rect.top) + "," + std::to_string(r.rect.right) + "," +
                   std::to_string(r.rect.bottom) + " " + r.text + " " + std::to_string(r.pen.width) + " " +
                   std::to_string(r.pen.color) + "\n";
        }
        return out;
    }
    int FeedbackLines() { return static_cast<int>(View().Mouse().State().m_feedback.size()); }

    // Holds a.gif beside the path given for page.html, so the relative name in the IMG leads to an
    // existing file.
    CTestFolder folder;
};

// No cell has a WIDTH of its own, so any cell width found after a drag was written by that drag.
const char* const kThreeByThree = "<table border=1 width=400>"
                                  "<tr><td>a</td><td>b</td><td>c</td></tr>"
                                  "<tr><td>d</td><td>e</td><td>f</td></tr>"
                                  "<tr><td>g</td><td>h</td><td>i</td></tr></table>";

TEST_F(TableTools, AnInnerColumnBorderDragWritesEveryCellInPercentRowsSummingTo100)
{
    Open(kThreeByThree);
    const std::string before = Body();
    CElement* first = Nth(TAG_TD, 0);
    const int oldWidth = Box(first).Width();
    const size_t steps = UndoSteps();
    const CPoint press = RightBorder(first);
    // Sixty pixels to the right with a drift of four down, so the path is not perfectly level.
    Drag(press, CPoint(press.x + 60, press.y + 4));

    const auto widths = CellWidths();
    ASSERT_EQ(widths.size(), 3u);
    for (const auto& row : widths) {
        ASSERT_EQ(row.size(), 3u);
        int sum = 0;
        for (const std::string& w : row) {
            // The sign is checked first because stoi stops at it without complaint: "34%" and a
            // plain "34" would both add 34.
            ASSERT_EQ(w.back(), '%') << w;
            sum += std::stoi(w);
        }
        // Whole percentages of three columns can easily miss the total, as 33 + 33 + 33 makes 99,
        // so the rounding rest has to land in one of the columns.
        EXPECT_EQ(sum, 100) << row[0] << " " << row[1] << " " << row[2];
        EXPECT_EQ(row, widths[0]) << "every row alike";
    }
    // The border moved 60 pixels, but one percent of 400 is 4 pixels, so the test asks only for
    // more than 40. The cell is looked up again and measured in the new layout.
    EXPECT_GT(Box(Nth(TAG_TD, 0)).Width(), oldWidth + 40) << "the table was laid out again";
    // Nine cells change and the drag has four moves, yet all of it is one step, which the single
    // Undo below takes back.
    EXPECT_EQ(UndoSteps(), steps + 1);
    Undo();
    EXPECT_EQ(Body(), before);
}

TEST_F(TableTools, AColumnBorderReleasedPastItsLimitLandsFivePixelsInside)
{
    // The first column's left edge is the limit: a release 3 pixels left of
    // it writes what a release at the limit + 5 writes.
    std::string written[2];
    // With the limit at x, the first pass releases at x - 3 and the second at x + 5. Both start
    // from a newly opened page.
    for (int k = 0; k < 2; ++k) {
        Open(kThreeByThree);
        CElement* first = Nth(TAG_TD, 0);
        const int limit = Box(first).left;
        const CPoint press = RightBorder(first);
        const CPoint release(k == 0 ? limit - 3 : limit + 5, press.y);
        Down(press);
        // The last move stops 20 pixels inside the limit, so the release point was never seen by a
        // move. The limit must therefore be applied to the release itself.
        Move(CPoint(limit + 20, press.y));
        Up(release);
        written[k] = Body();
    }
    EXPECT_EQ(written[0], written[1]);
    // Five of the table's 400 pixels are 1.25 percent, which is 1 in whole percent.
    EXPECT_TRUE(std::regex_search(written[0], std::regex("WIDTH=\"1%\"", std::regex::icase))) << written[0];
}

TEST_F(TableTools, APercentTableDraggedAtItsRightEdgeTakesTheLargerPercentage)
{
    struct Case {
        const char* why;
        int dx;
    } cases[] = {{"wider", 120}, {"narrower", -150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open("<table width=\"50%\"><tr><td>a</td><td>b</td></tr></table>");
        CElement* table = Nth(TAG_TABLE, 0);
        // The box is copied before the drag, because the expected values are worked out from the
        // old width.
        const CRect box = Box(table);
        const CPoint press = RightBorder(Nth(TAG_TD, 1));
        const int x = press.x + c.dx;
        Drag(press, CPoint(x, press.y));
        // Scales the old 50 percent by the new width over the old one: an edge pulled to twice the
        // box's width would give 100. The division drops the fraction.
        const int scaled = (x - box.left) * 50 / box.Width();
        // Takes the pointer's place in the 800 pixel window instead, so x = 400 would give 50
        // whatever the table's left edge is.
        const int placed = x * 100 / 800; // the window's client area from x 0
        EXPECT_EQ(Written("WIDTH"), std::to_string(std::max(scaled, placed)) + "%");
        // With equal values the check above would pass whichever of the two had been written.
        EXPECT_NE(scaled, placed) << "the case tells the two apart";
    }
}

TEST_F(TableTools, TheRightEdgeOfATableWithoutWidthsKeepsItAndRecordsNothing)
{
    Open("<table><tr><td>a</td><td>b</td></tr></table>");
    const std::string before = Body();
    const size_t steps = UndoSteps();
    const CPoint press = RightBorder(Nth(TAG_TD, 1));
    Drag(press, CPoint(press.x + 80, press.y));
    EXPECT_EQ(Body(), before);
    EXPECT_EQ(UndoSteps(), steps);
    // The modified flag is checked apart from the text and the undo list, since a document could
    // be marked as changed with both of them still the same.
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(TableTools, ARowBorderDraggedTenPixelsGrowsTheTableHeightByTen)
{
    Open("<table border=1><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>");
    const std::string before = Body();
    CElement* table = Nth(TAG_TABLE, 0);
    // All heights are taken before the drag; afterwards the same calls would measure the new
    // layout.
    const int oldHeight = Box(table).Height();
    const int firstRow = Box(Nth(TAG_TD, 0)).Height();
    const int secondRow = Box(Nth(TAG_TD, 2)).Height();
    const CPoint press = BottomBorder(Nth(TAG_TD, 0));
    Drag(press, CPoint(press.x + 3, press.y + 10));
    EXPECT_EQ(StripQuotes(dynamic_cast<CTableElement*>(table)->m_strHeight.str()),
              std::to_string(oldHeight + 10));
    // Finds the cell anew at each call and reads the stored HEIGHT, not the laid out one.
    auto height = [&](int n) {
        return StripQuotes(dynamic_cast<CTableCellElement*>(Nth(TAG_TD, n))->m_strHeight.str());
    };
    EXPECT_EQ(height(0), std::to_string(firstRow + 10)) << "the row above the border grows";
    EXPECT_EQ(height(1), std::to_string(firstRow + 10));
    // The lower row gets its measured height written although it does not change. The ten extra
    // pixels of the table are then accounted for by the row above alone.
    EXPECT_EQ(height(2), std::to_string(secondRow)) << "the row below moves down whole";
    // The laid out height is checked as well, so the written heights and the layout must agree.
    EXPECT_EQ(Box(Nth(TAG_TABLE, 0)).Height(), oldHeight + 10);
    Undo();
    EXPECT_EQ(Body(), before);
}

TEST_F(TableTools, CtrlKeepsTheProportionOnASideHandleOfAFloatedPictureNotOnACorner)
{
    // Pulling the bottom middle down by 50 doubles the height from 50 to 100. With Ctrl the width
    // doubles too, to 200; without it the width stays 100. The corner moves by 30 and 50 and gives
    // 130 by 100, where a kept proportion would have given 200 by 100.
    struct Case {
        const char* why;
        int handle; // 4 bottom-right corner, 5 bottom middle
        int flags;
        CSize by;
        const char* width;
        const char* height;
    } cases[] = {
        {"bottom middle with Ctrl", 5, kCtrl, CSize(0, 50), "200", "100"},
        {"bottom middle without", 5, 0, CSize(0, 50), "100", "100"},
        {"a corner ignores Ctrl", 4, kCtrl, CSize(30, 50), "130", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenWithPicture("<p><img src=\"a.gif\" width=100 height=50 align=left>text</p>");
        SelectImage();
        const FloatRecord* record = View().FindFloat(Image());
        ASSERT_NE(record, nullptr);
        const CRect box = record->box;
        // Without HSPACE and VSPACE the float's box is just the picture, so the handles can be
        // worked out from the box.
        ASSERT_EQ(box.Size(), CSize(100, 50));
        const CPoint press =
            c.handle == 5 ? CPoint((box.left + box.right) / 2, box.bottom) : box.BottomRight();
        const size_t steps = UndoSteps();
        Drag(press, press + c.by, c.flags);
        EXPECT_EQ(Written("WIDTH"), c.width);
        EXPECT_EQ(Written("HEIGHT"), c.height);
        EXPECT_EQ(UndoSteps(), steps + 1);
    }
}

TEST_F(TableTools, AResizeBelowThePicturesSpacesStoresOne)
{
    OpenWithPicture("<p><img src=\"a.gif\" width=100 height=50 hspace=20 vspace=20 align=left>text</p>");
    SelectImage();
    const FloatRecord* record = View().FindFloat(Image());
    ASSERT_NE(record, nullptr);
    const CRect box = record->box;
    // 100 + 2 * 20 is 140 and 50 + 2 * 20 is 90.
    ASSERT_EQ(box.Size(), CSize(140, 90)) << "the float's box holds the spaces";
    // The right-bottom corner dragged to 30 by 30: less than the spaces.
    Drag(box.BottomRight(), CPoint(box.left + 30, box.top + 30));
    // Taking both spaces from the 30 pixels leaves 30 - 40 = -10 each way. The stored size stops
    // at 1, so neither zero nor a negative number reaches the page.
    EXPECT_EQ(Written("WIDTH"), "1");
    EXPECT_EQ(Written("HEIGHT"), "1");
}

TEST_F(TableTools, ACornerOfAnInlinePictureKeepsItsRatioUnlessShiftStartedTheDrag)
{
    // The corner goes from 100 by 50 to 200 by 60, a factor of 2 across and 1.2 down. The larger
    // one applied to both sides gives 200 by 100; with Shift each side takes its own, 200 by 60.
    struct Case {
        const char* why;
        int flags;
        const char* width;
        const char* height;
    } cases[] = {
        {"the larger factor for both", 0, "200", "100"},
        {"Shift: the corner follows", kShift, "200", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenWithPicture("<p>a <img src=\"a.gif\" width=100 height=50> b</p>");
        SelectImage();
        // An inline picture is measured by its line box; FindFloat serves the floated ones.
        const CRect box = Box(Image());
        ASSERT_EQ(box.Size(), CSize(100, 50));
        const size_t steps = UndoSteps();
        Drag(box.BottomRight(), CPoint(box.left + 200, box.top + 60), c.flags);
        EXPECT_EQ(Written("WIDTH"), c.width);
        EXPECT_EQ(Written("HEIGHT"), c.height);
        EXPECT_EQ(UndoSteps(), steps + 1);
        EXPECT_EQ(FeedbackLines(), 0);
    }
}

TEST_F(TableTools, SameAsOnLinkTextCopiesItsFormatAndLinkToTheSelection)
{
    // The marks around "plain" make it the selection, which is the text that receives the format.
    Open("<p>\xE2\x80\xB9plain\xE2\x80\xBA then <a href=\"x.html\"><b>linked</b></a></p>");
    const std::string before = Body();
    const PageCommand* sameAs = FindPageCommand(ID_SAME_AS);
    ASSERT_NE(sameAs, nullptr);
    ASSERT_TRUE(RunPageCommand(View().CommandTarget(), *sameAs));
    // The command only starts the tool. Nothing is copied until the click below, and the cursor of
    // the tool shows while no button is down.
    ASSERT_NE(View().Mouse().ActiveTool(), nullptr);
    View().Mouse().OnMouseMove(0, CPoint(300, 300));
    EXPECT_EQ(View().Mouse().State().m_cursorKind, CViewMouse::CURSOR_SAME_AS);
    const size_t steps = UndoSteps();
    const CRect linked = Box(Session().Run("linked"));
    // Four pixels into the run and at half its height, so the click falls on the linked text
    // itself. The release at the same point makes it a click and not a drag.
    Down(CPoint(linked.left + 4, (linked.top + linked.bottom) / 2));
    Up(CPoint(linked.left + 4, (linked.top + linked.bottom) / 2));
    EXPECT_EQ(View().Mouse().ActiveTool(), nullptr) << "one click ends it";
    const std::string body = Body();
    // Either nesting of B and A is accepted, since both give the same bold link.
    EXPECT_TRUE(std::regex_search(
        body, std::regex("<b><a href=\"x.html\">plain</a></b>|<a href=\"x.html\"><b>plain</b></a>",
                         std::regex::icase)))
        << body;
    EXPECT_EQ(UndoSteps(), steps + 1);
    Undo();
    EXPECT_EQ(Body(), before);
}

TEST_F(TableTools, SameAsIsGreyedWithoutSelectedText)
{
    Open("<p>plain\xE2\x80\xB8 text</p>");
    // With a caret and no selected text there is nothing to receive a format, so the command is
    // disabled before any tool starts.
    EXPECT_EQ(PageCommandState(View().CommandTarget(), *FindPageCommand(ID_SAME_AS)).state,
              CommandState::Disable);
}

TEST_F(TableTools, ThePointerShowsTheBorderWhereAPressDragsIt)
{
    // The cells' text lines reach to their borders: the border wins.
    Open("<table border=1><tr><td>aaa</td><td>bbb</td></tr><tr><td>ccc</td><td>ddd</td></tr></table>");
    // The moves carry no button flag, so they only hover: the cursor must tell where a press would
    // drag before one is made. Kind 9 belongs to the column border here and kind 8 to the row
    // border.
    View().Mouse().OnMouseMove(0, RightBorder(Nth(TAG_TD, 0)));
    EXPECT_EQ(View().Mouse().State().m_cursorKind, 9);
    View().Mouse().OnMouseMove(0, BottomBorder(Nth(TAG_TD, 0)));
    EXPECT_EQ(View().Mouse().State().m_cursorKind, 8);
    const CRect text = Box(Session().Run("aaa"));
    View().Mouse().OnMouseMove(0, CPoint(text.left + 4, (text.top + text.bottom) / 2));
    EXPECT_EQ(View().Mouse().State().m_cursorKind, CViewMouse::CURSOR_TEXT);
}

TEST_F(TableTools, AClickWithoutMovementRecordsNothing)
{
    // A null body marks the case that needs OpenWithPicture.
    struct Case {
        const char* why;
        const char* body;
    } cases[] = {
        {"column border", kThreeByThree},
        {"row border", kThreeByThree},
        {"floated picture's handle", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.body)
            Open(c.body);
        else
            OpenWithPicture("<p><img src=\"a.gif\" width=100 height=50 align=left>text</p>");
        CPoint at;
        // The label also chooses the press point, so it must match these strings exactly. Any
        // other label takes the picture branch, which needs an IMG on the page.
        if (std::string(c.why) == "column border") {
            at = RightBorder(Nth(TAG_TD, 0));
        } else if (std::string(c.why) == "row border") {
            at = BottomBorder(Nth(TAG_TD, 0));
        } else {
            SelectImage();
            at = View().FindFloat(Image())->box.BottomRight();
        }
        // Taken after the picture is selected, so the comparison covers the click alone.
        const std::string before = Body();
        const size_t steps = UndoSteps();
        Down(at);
        // Without this check a press that missed its border would also record nothing, and the
        // test would pass for the wrong reason.
        ASSERT_NE(View().Mouse().ActiveTool(), nullptr) << "the press started a tool";
        // One pixel each way still counts as no movement.
        Move(CPoint(at.x + 1, at.y + 1));
        Up(CPoint(at.x + 1, at.y + 1));
        EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);
        EXPECT_EQ(UndoSteps(), steps);
        EXPECT_EQ(Body(), before);
    }
}

TEST_F(TableTools, FeedbackPaintsOverThePageAndEscTakesItAwayUnchanged)
{
    Open(kThreeByThree);
    const std::string before = Body();
    const std::string painted = Painted();
    const size_t steps = UndoSteps();
    const CPoint press = RightBorder(Nth(TAG_TD, 0));
    Down(press);
    Move(CPoint(press.x + 30, press.y));
    EXPECT_EQ(FeedbackLines(), 3) << "one line per cell of the border";
    const std::string during = Painted();
    EXPECT_NE(during, painted);
    // Painted ends each record with pen width, pen colour and a line break, so this text matches a
    // pen of width 3 and colour 0 and cannot match in the middle of a record.
    EXPECT_NE(during.find(" 3 0\n"), std::string::npos) << "a black line three pixels wide on a white page";
    // A move repaints the old and the new line's boxes.
    Session().window.repaints.clear();
    Move(CPoint(press.x + 40, press.y));
    ASSERT_EQ(Session().window.repaints.size(), 2u);
    // The old line's box comes first, then the new one's. Each begins 3 pixels left of its line,
    // which leaves room for the wide pen.
    EXPECT_EQ(Session().window.repaints[0].left, press.x + 30 - 3);
    EXPECT_EQ(Session().window.repaints[1].left, press.x + 40 - 3);

    ASSERT_TRUE(Session().Press("Esc"));
    EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);
    // The button comes up after Esc has ended the tool. This late release must not finish the drag
    // after all.
    Up(CPoint(press.x + 40, press.y));
    EXPECT_EQ(FeedbackLines(), 0);
    EXPECT_EQ(Painted(), painted) << "the page paints as before the drag";
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Body(), before);
}

} // namespace
