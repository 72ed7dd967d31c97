// Hit tests and line searches on laid-out pages. The page below, 130 wide:
//   line 0  (10, 10, 82, 28)   "the quick"      first run, line 0
//   line 1  (10, 30, 82, 48)   "brown fox"      first run, line 1
//   line 2  (10, 65, 50, 83)   "short"          second run (13 lower)
// Each paragraph is laid out too, with a caret box (x, top, x + 1, top) on
// its first line.
#include "PageFixture.h"
#include "model/ContainerElement.h"

namespace {

// Turns points, view line numbers and vertical caret moves into elements of one small laid-out
// page and checks the answers. SetUp builds and lays out the page before each test and keeps its
// two runs; the tests query the page tree, through Hit or directly, and compare the result with
// the element Pick gives for the row. Some searches also set the caret of the run they find, and
// the tests read that back. A last test, on a page of its own, checks the text format reset
// against the BODY's style.
class PageHitTestOnLayout : public PageTest {
protected:
    void SetUp() override
    {
        Build("HTML\n  BODY\n    P\n      \"the quick brown fox\"\n    P\n      \"short\"\n");
        LayOut(130);
        const std::vector<CElement*> e = Elements(Body());
        // Document order below BODY is P, run, P, run, so the runs are at 1 and 3.
        first = e[1];
        second = e[3];
    }
    CElement* Hit(CPoint point, bool nearest)
    {
        CTreeNode* node = Tree().ElementAtViewPoint(&view, point, LAYOUT_LAID_OUT, nearest, 0, false);
        return node ? node->GetElement() : nullptr;
    }
    CPageTree& Tree() { return *doc->GetPageTree(); }
    // 1 the first run, 2 the second, 3 and 4 their paragraphs; else none.
    CElement* Pick(int which) const
    {
        // Both runs are dereferenced to fill the array before which is checked, so SetUp must have
        // found them. A value outside 1 to 4 gives nullptr, the expected answer where a search
        // finds nothing.
        CElement* const picks[] = {nullptr, first, second, first->GetTreeNode()->GetParent()->GetElement(),
                                   second->GetTreeNode()->GetParent()->GetElement()};
        return which >= 1 && which <= 4 ? picks[which] : nullptr;
    }

    CElement* first = nullptr;
    CElement* second = nullptr;
};

TEST_F(PageHitTestOnLayout, TheLaidOutPageIsTheOneDescribed)
{
    ASSERT_EQ(Lines(), (std::vector<CRect>{{10, 10, 82, 28}, {10, 30, 82, 48}, {10, 65, 50, 83}}));
    EXPECT_EQ(first->GetLineCount(), 2);
    EXPECT_EQ(second->GetLineRect(&view, 0, false), CRect(10, 65, 50, 83));
}

TEST_F(PageHitTestOnLayout, PointsFindTheElementUnderThemOrTheNearest)
{
    struct Case {
        CPoint point;
        bool nearest;
        int found; // as Pick
        const char* why;
    } cases[] = {
        {{20, 15}, false, 1, "on the first line"},
        {{20, 40}, false, 1, "on its wrapped second line"},
        {{30, 70}, false, 2, "on the second paragraph"},
        {{83, 20}, false, 1, "just right of the first line, whose box is grown by 2"},
        {{9, 9}, false, 3, "the paragraph's caret box comes first in the page"},
        {{60, 70}, false, 0, "right of the short line"},
        {{60, 70}, true, 2, "the nearest: in the band of the short line"},
        {{120, 35}, true, 1, "the nearest: right of the wrapped line"},
        {{20, 58}, true, 2, "the nearest: between the paragraphs, closer below"},
    };
    // Numbers behind the less plain rows: x 83 is inside 82 + 2 while x 60 is outside 50 + 2, and
    // (9, 9) falls in the caret box (10, 10, 11, 10) once that is grown to (8, 8, 13, 12). At y 58
    // the line above ended 10 earlier and the one below starts 7 later, so the second run wins.
    for (const Case& c : cases) {
        CElement* expected = Pick(c.found);
        EXPECT_EQ(Hit(c.point, c.nearest), expected) << c.why;
    }
}

TEST_F(PageHitTestOnLayout, TheNearestSearchPicksTheLineInTheBand)
{
    // Right of the second line of the first run: the caret line follows.
    ASSERT_EQ(Hit(CPoint(120, 40), true), first);
    EXPECT_EQ(first->GetCaretLine(), 1);
    // y 12 lies in the band of the first line, 10 to 28, so the hit has to set the caret line back
    // from the 1 left by the search above.
    ASSERT_EQ(Hit(CPoint(120, 12), true), first);
    EXPECT_EQ(first->GetCaretLine(), 0);
}

TEST_F(PageHitTestOnLayout, ViewLinesFindTheirElements)
{
    struct Case {
        int line;
        int kind;
        int found; // as Pick
        const char* why;
    } cases[] = {
        {0, 2, 3, "a paragraph laid out on a line opens it"},
        {1, 2, 1, "within the run's range"},
        {2, 2, 4, "the second paragraph"},
        {2, 4, 0, "kind 4 asks for skipped elements only"},
        {7, 2, 0, "past the page"},
    };
    for (const Case& c : cases) {
        CTreeNode* node = Tree().FindElementByLineFromRoot(&view, c.line, false, c.kind);
        CElement* expected = Pick(c.found);
        EXPECT_EQ(node ? node->GetElement() : nullptr, expected) << c.why;
    }
    // Searching the second paragraph for line 0: it starts below that line,
    // so its subtree gives nothing.
    EXPECT_EQ(Tree().FindElementByLine(2, 0, second->GetTreeNode()->GetParent(), false), nullptr);
}

TEST_F(PageHitTestOnLayout, VerticalCaretMovesFindTheObjectCrossed)
{
    struct Case {
        int x, fromY, toY;
        int found; // as Pick
        int column, offset, line;
        const char* why;
    } cases[] = {
        {20, 75, 20, 1, 0, 19, 1, "up onto a two-line run: the end of its last line"},
        {20, 40, 75, 2, 0, 0, 0, "down from the wrapped line: the start of the run below"},
        {70, 40, 75, 0, 0, 0, 0, "down past the right end of the short run"},
    };
    for (const Case& c : cases) {
        // No row expects a column or offset of 5, so a match must come from this search and not
        // from an earlier row.
        first->SetCaret(5, 5, 0);
        second->SetCaret(5, 5, 0);
        CTreeNode* node = Tree().FindObjectBetweenLines(&view, Body(), c.x, c.fromY, c.toY);
        CElement* expected = Pick(c.found);
        ASSERT_EQ(node ? node->GetElement() : nullptr, expected) << c.why;
        if (!expected)
            continue;
        EXPECT_EQ(expected->GetCaretColumn(), c.column) << c.why;
        // 19 is the length of "the quick brown fox": a move up enters the run at its end, although
        // y 20 lies on its first line.
        EXPECT_EQ(expected->GetCaretOffset(), c.offset) << c.why;
        EXPECT_EQ(expected->GetCaretLine(), c.line) << c.why;
    }
}

} // namespace

namespace {

using PageDefaults = PageTest;

TEST_F(PageDefaults, ResetTextFormatTakesTheBodyFontFamily)
{
    Build("HTML\n  BODY\n    P\n      \"x\"\n");
    auto* body = dynamic_cast<CContainerElement*>(Body()->GetElement());
    ASSERT_NE(body, nullptr);
    body->SetStyle("\"font-family: Verdana\"");
    LayOut(300);
    ASSERT_TRUE(body->IsStyleBuilt());
    TextFormat format;
    // These fields are set away from the values checked below, so the reset has to write them.
    format.bold = true;
    format.preformatted = true;
    format.faceName = "Courier";
    view.ResetTextFormat(&format);
    // The format holds only the marker for the default face; the family itself is read from the
    // view.
    EXPECT_EQ(format.faceName, kUseDefaultFace);
    EXPECT_FALSE(format.bold);
    EXPECT_FALSE(format.preformatted);
    EXPECT_TRUE(format.defaultTextColor);
    EXPECT_EQ(view.GetDefaultFace(), "Verdana") << "the BODY's font family stands for the default face";
}

} // namespace
