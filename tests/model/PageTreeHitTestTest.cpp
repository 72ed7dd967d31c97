// Point and line searches over line boxes set by hand, where each case
// needs boxes that a page layout would not give so plainly.
#include <gtest/gtest.h>

#include "TreeFixture.h"
#include "model/PageTree.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

// Runs point, line and float searches, and the edits that shift lines or boxes, against elements
// whose geometry is stored by hand. Tests build a small tree from a text pattern, pick elements
// out of it with At, and give them boxes with Place or line numbers through their setters. They
// then call the tree or the shared view and compare the answer with a table of cases. No layout
// runs in between, so an element has just the boxes, marks and lines that the test stored in it.
// The view carries the float lists and page bounds that the later tests fill and read.
class PageHitTest : public TreeTest {
protected:
    // Gives element a laid-out box on view line `line`.
    void Place(CElement* e, const CRect& box, int flags = LAYOUT_LAID_OUT)
    {
        // A caller that wants further bits has to pass LAYOUT_LAID_OUT along with them, because
        // its argument takes the place of the default.
        e->SetLayoutFlags(flags);
        e->SetLineRect(nullptr, 0, box, false);
    }
    // n counts nodes in document order below the BODY, starting at 1 and including text runs: in
    // "DIV(P(ab))" the DIV is 1, the P is 2 and the run is 3.
    CElement* At(CElement* body, int n) { return Nth(body->GetTreeNode(), n)->GetElement(); }

    CInputView view;
};

TEST_F(PageHitTest, SelectAllKeepsTheSmallestElementUnderThePoint)
{
    CElement* body = Body("DIV(P(ab))");
    CElement* div = At(body, 1);
    CElement* p = At(body, 2);
    CElement* run = At(body, 3);
    Place(div, CRect(0, 0, 200, 100));
    Place(p, CRect(10, 10, 150, 40));
    Place(run, CRect(12, 12, 60, 30));
    // The point (20, 20) lies in all three boxes, so only the fifth argument, 1 here and 0 in the
    // second search, decides which element is the answer.
    CTreeNode* hit = Tree().ElementAtViewPoint(&view, CPoint(20, 20), LAYOUT_LAID_OUT, false, 1, false);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetElement(), run);
    EXPECT_TRUE(run->IsSelected());
    EXPECT_FALSE(div->IsSelected()) << "larger elements are unselected";
    EXPECT_FALSE(p->IsSelected());

    // Cleared by hand so that the second search starts with nothing selected; the last check then
    // shows that a search without select all marks nothing itself.
    run->SetSelected(false);
    hit = Tree().ElementAtViewPoint(&view, CPoint(20, 20), LAYOUT_LAID_OUT, false, 0, false);
    EXPECT_EQ(hit->GetElement(), div) << "without select all the first hit in document order";
    EXPECT_FALSE(div->IsSelected());
}

TEST_F(PageHitTest, AnObjectWithBit8IsHitOnItsBorderOnly)
{
    CElement* body = Body("IMG()");
    CElement* img = At(body, 1);
    // Grown by 2, the box runs from 48 to 102 in both directions. So x 49 is 1 pixel from the left
    // edge, x 51 is 3 pixels from it, and y 103 is just past the bottom.
    Place(img, CRect(50, 50, 100, 100), LAYOUT_LAID_OUT | LAYOUT_PROPAGATE);
    struct Case {
        CPoint point;
        // These are the flags of the search. The picture keeps both of its own flags throughout,
        // so the border rule depends on what the caller asks for as well.
        int flags;
        bool hit;
        const char* why;
    } cases[] = {
        {{75, 75}, LAYOUT_LAID_OUT, false, "the middle of the object, border-only flag set"},
        {{49, 75}, LAYOUT_LAID_OUT, true, "within 1 pixel of the grown left edge"},
        {{51, 75}, LAYOUT_LAID_OUT, false, "3 pixels inside the grown box"},
        {{75, 75}, LAYOUT_PROPAGATE, true, "flags without bit 1: the whole box counts"},
        {{75, 103}, LAYOUT_LAID_OUT, false, "below the box grown by 2"},
    };
    for (const Case& c : cases) {
        CTreeNode* hit = Tree().ElementAtViewPoint(&view, c.point, c.flags, false, 0, false);
        // Node and expectation are both reduced to an element or null, so one comparison covers
        // hits and misses.
        EXPECT_EQ(hit ? hit->GetElement() : nullptr, c.hit ? img : nullptr) << c.why;
    }
}

TEST_F(PageHitTest, CellEdgesAreFoundOnlyOnCells)
{
    CElement* body = Body("TABLE(TR(TD(P(ab))))");
    CElement* td = At(body, 3);
    CElement* p = At(body, 4);
    Place(td, CRect(10, 10, 100, 50));
    // The paragraph lies inside the cell and its right edge, 80, is 20 pixels short of the cell's
    // edge at 100. A hit at x 80 could therefore come only from the paragraph.
    Place(p, CRect(12, 12, 80, 30));
    struct Case {
        CPoint point;
        // 0 looks for a box around the point, 1 for a top edge, 2 for a right edge and 3 for a
        // bottom edge.
        int kind;
        CElement* found;
        const char* why;
    } cases[] = {
        {{100, 20}, 2, td, "on the cell's right edge"},
        {{102, 20}, 2, td, "one pixel beyond the edge grown by 1"},
        {{98, 20}, 2, nullptr, "3 pixels inside"},
        {{80, 20}, 2, nullptr, "a paragraph's right edge is no cell edge"},
        {{50, 50}, 3, td, "on the cell's bottom edge"},
        {{50, 11}, 1, td, "near the top edge"},
        {{50, 20}, 0, td, "inside: the outermost box in document order"},
        {{200, 200}, 0, nullptr, "outside everything"},
    };
    for (const Case& c : cases) {
        // Starts as a non-null value that points to nothing, so a miss passes only if the search
        // itself stores null.
        CTreeNode* result = reinterpret_cast<CTreeNode*>(1);
        const int answer = Tree().FindCellEdgeAtPoint(&result, &view, c.point, body->GetTreeNode(), {}, c.kind);
        // The answer is 0 when something was found and 1 when not, the reverse of a bool.
        EXPECT_EQ(answer, c.found ? 0 : 1) << c.why;
        EXPECT_EQ(result ? result->GetElement() : nullptr, c.found) << c.why;
    }
    static constexpr int kParagraphs[] = {TAG_P};
    CTreeNode* result = nullptr;
    // The same point with kind 0 gave the TD when the tag list was empty. Naming TAG_P passes over
    // the cell and reaches the paragraph inside it.
    EXPECT_EQ(Tree().FindCellEdgeAtPoint(&result, &view, CPoint(50, 20), body->GetTreeNode(), kParagraphs, 0), 0);
    EXPECT_EQ(result->GetElement(), p) << "a tag list limits the search to its tags";
}

TEST_F(PageHitTest, InsertingALineShiftsFollowingElementsAndTheEndsOfAncestors)
{
    CElement* body = Body("P(ab) P(cd)");
    CElement* p1 = At(body, 1);
    CElement* ab = At(body, 2);
    CElement* p2 = At(body, 3);
    CElement* cd = At(body, 4);
    // One line each: P1 and its run on line 3, P2 and its run on line 4.
    for (CElement* e : {p1, ab, p2, cd}) {
        const int line = (e == p1 || e == ab) ? 3 : 4;
        // closeLastLine is left alone here, because the checks below expect it to be still -1
        // after the shift.
        e->Marks()->openPhaseLine = e->Marks()->closePhaseLine = line;
        e->SetStartLine(line);
        e->SetEndLine(line);
    }
    EXPECT_EQ(Tree().ShiftLineIndices(4, body->GetTreeNode(), ab->GetTreeNode(), 7), 7);
    struct Case {
        CElement* e;
        int open, close, start, end;
        const char* why;
    } cases[] = {
        {ab, 3, 3, 3, 3, "the given node itself stays"},
        {p1, 3, 4, 3, 4, "an ancestor: only its close line and last line"},
        {p2, 5, 5, 5, 5, "a following element opened on line L - 1 or later moves whole"},
        {cd, 5, 5, 5, 5, "and so do its children"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.e->Marks()->openPhaseLine, c.open) << c.why;
        EXPECT_EQ(c.e->Marks()->closePhaseLine, c.close) << c.why;
        EXPECT_EQ(c.e->GetStartLine(), c.start) << c.why;
        EXPECT_EQ(c.e->GetEndLine(), c.end) << c.why;
        EXPECT_EQ(c.e->Marks()->closeLastLine, -1) << c.why << ": an unset index stays unset";
    }
    EXPECT_EQ(body->GetEndLine(), -1) << "the stop node is not touched";

    // A following element opened before L - 1 stays.
    p2->Marks()->openPhaseLine = 1;
    p2->SetStartLine(1);
    Tree().ShiftLineIndicesBelow(p2->GetTreeNode(), 9, 2);
    EXPECT_EQ(p2->GetStartLine(), 1);
}

TEST_F(PageHitTest, LinesWithObjectsSpanningThem)
{
    CElement* body = Body("FORM() P(ab)");
    CElement* form = At(body, 1);
    form->SetLayoutFlags(LAYOUT_LAID_OUT);
    form->Marks()->openPhaseLine = 2;
    form->Marks()->closePhaseLine = 5;
    struct Case {
        int line;
        CTreeNode* skip;
        // 1 means that the line has no objects, so an object that spans it gives 0.
        int answer;
        const char* why;
    } cases[] = {
        {3, nullptr, 0, "the form spans line 3 and has no lines of its own"},
        {6, nullptr, 1, "after the form"},
        {3, form->GetTreeNode(), 1, "the skipped node does not count"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tree().LineHasNoObjects(&view, c.line, body->GetTreeNode(), c.skip, false), c.answer) << c.why;
}

TEST_F(PageHitTest, FloatsCountOnlyInTheirCellAndForWhatFollowsThem)
{
    // Two cells, each with a picture floating left and a paragraph after it.
    CElement* body = Body("IMG() TABLE(TR(TD(IMG() P(ab)) TD(P(cd))))");
    // Every node counts for At: IMG 1, TABLE 2, TR 3, TD 4, IMG 5, P 6, ab 7, TD 8, P 9. The two
    // text elements are thus the paragraphs and not their runs.
    CElement* pageImg = At(body, 1);
    CElement* cellImg = At(body, 5);
    CElement* firstCellText = At(body, 6);
    CElement* otherCellText = At(body, 9);
    // Both boxes cover the same height, 10 to 60, so position cannot tell the floats apart and
    // only the element passed in decides which of them count.
    view.m_lineTable.m_leftFloats.push_back({CRect(10, 10, 60, 60), pageImg});
    view.m_lineTable.m_leftFloats.push_back({CRect(100, 10, 150, 60), cellImg});
    struct Case {
        CElement* e;
        // The largest right edge among the floats that count, 150 rather than 60 when both do, or
        // -1000000 when none does.
        int edge;
        const char* why;
    } cases[] = {
        {firstCellText, 150, "text after the float in the same cell clears it"},
        {otherCellText, -1000000, "a float in another cell does not count"},
        {cellImg, 150, "a float counts for its own element"},
        {pageImg, 60, "outside cells only the page's float counts"},
        {nullptr, 150, "without an element every float counts"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.LeftFloatEdge(0, 30, c.e, 0), c.edge) << c.why;

    // A float that comes later in the page does not push what is before it.
    view.ClearFloats();
    view.m_lineTable.m_rightFloats.push_back({CRect(300, 10, 350, 60), cellImg});
    // On the right side the answer is a float's left edge, here 300, or 1000000 when no float
    // counts. pageImg comes before cellImg in the page, while firstCellText follows it in the same
    // cell.
    EXPECT_EQ(view.RightFloatEdge(0, 30, pageImg, 0), 1000000);
    EXPECT_EQ(view.RightFloatEdge(0, 30, firstCellText, 0), 300);
}

TEST_F(PageHitTest, MovingSiblingsDownGrowsTheViewsPageBounds)
{
    CElement* body = Body("P(ab) P(cd)");
    CElement* ab = At(body, 2);
    CElement* p2 = At(body, 3);
    CElement* cd = At(body, 4);
    ab->SetLineRect(nullptr, 0, CRect(10, 10, 50, 28), false);
    cd->SetLineRect(nullptr, 0, CRect(10, 40, 90, 58), false);
    Tree().OffsetSiblingsVertically(&view, p2->GetTreeNode(), 0);
    EXPECT_EQ(cd->GetLineRect(nullptr, 0, false), CRect(10, 40, 90, 58)) << "dy 0 moves nothing";
    Tree().OffsetSiblingsVertically(&view, p2->GetTreeNode(), 12);
    EXPECT_EQ(cd->GetLineRect(nullptr, 0, false), CRect(10, 52, 90, 70)) << "the sibling's children move too";
    EXPECT_EQ(ab->GetLineRect(nullptr, 0, false), CRect(10, 10, 50, 28)) << "earlier siblings stay";
    EXPECT_EQ(p2->Marks()->verticalLayout, 12);
    // The run's bottom goes from 58 to 58 + 12 = 70, and the view's drawn bounds have to follow it
    // down.
    EXPECT_EQ(view.m_lineTable.m_drawnBounds.bottom, 70);
    EXPECT_GE(view.m_lineTable.m_pageBottom, 70 - view.m_lineTable.m_drawnBounds.top);
}

// The searches walk a page nested 100,000 levels deep without recursion
// per level.
TEST_F(PageHitTest, DeepPagesNeedNoDeepStack)
{
    constexpr int kDepth = 100000;
    CElement* body = Body();
    CElement* at = body;
    for (int i = 0; i < kDepth; ++i)
        at = Add(at, TAG_DIV);
    CElement* deepest = Add(at, TAG_TEXT);
    deepest->SetText("deep");
    // Only this innermost run gets a box and lines, so the searches that return it have to pass
    // through all the levels above.
    Place(deepest, CRect(10, 10, 50, 28));
    deepest->SetStartLine(0);
    deepest->SetEndLine(0);
    CTreeNode* node = deepest->GetTreeNode();

    EXPECT_EQ(Tree().ElementAtViewPoint(&view, CPoint(20, 20), LAYOUT_LAID_OUT, false, 0, false), node);
    // x 80 is outside the box, which ends at 50. With the fourth argument true the search answers
    // with the closest element instead of null.
    EXPECT_EQ(Tree().ElementAtViewPoint(&view, CPoint(80, 20), LAYOUT_LAID_OUT, true, 0, false), node)
        << "the nearest element";
    CTreeNode* result = nullptr;
    EXPECT_EQ(Tree().FindCellEdgeAtPoint(&result, &view, CPoint(20, 20), body->GetTreeNode(), {}, 0), 0);
    EXPECT_EQ(Tree().FindElementByLine(2, 0, body->GetTreeNode(), false), node);
    EXPECT_EQ(Tree().FindObjectBetweenLines(&view, body->GetTreeNode(), 20, 40, 5), node);
    EXPECT_EQ(Tree().LineHasNoObjects(&view, 0, body->GetTreeNode(), nullptr, false), 1);
    EXPECT_EQ(Tree().ShiftLineIndices(0, nullptr, node, 3), 3);
}

TEST_F(PageHitTest, TextAfterAnObjectIsMeasuredUpToTheNextBreak)
{
    // An IMG followed by a one-line run "hello world" (88 wide in the fixed
    // metrics, 18 high) and a paragraph that starts a new line.
    CElement* body = Body("IMG() hello P(x)");
    CElement* img = At(body, 1);
    CElement* run = At(body, 2);
    // Set afterwards because a space in the pattern separates nodes: "hello world" there would
    // make two runs.
    run->SetText("hello world");
    run->SetLayoutFlags(LAYOUT_LAID_OUT);
    // 148 - 60 gives the stored width of 88, which is 11 characters of 8 pixels. The word "hello"
    // alone is 5 * 8 = 40, the width expected for a room of 50.
    run->SetLineRect(nullptr, 0, CRect(60, 10, 148, 28), false);
    CFixedMetricsDC dc;
    struct Case {
        int room;
        // False begins with what follows the element; true looks at the element itself first, so a
        // paragraph there ends the walk at once.
        bool startAtElement;
        CElement* from;
        // The width is the counted text plus 1. That pixel and the height of 18 are there even
        // when no word fits, but not when nothing was measured.
        CSize size;
        bool nothing;
        const char* why;
    } cases[] = {
        {1000, false, img, {88 + 1, 18}, false, "the stored width of the run, then the paragraph stops the walk"},
        {50, false, img, {40 + 1, 18}, false, "a run wider than the room counts its words that fit"},
        {30, false, img, {0 + 1, 18}, false, "no word fits: the run counts nothing"},
        {0, false, img, {0, 0}, true, "no room"},
        {1000, true, At(body, 3), {0, 0}, true, "starting at an element that breaks the line"},
    };
    for (const Case& c : cases) {
        CSize size(0, 0);
        EXPECT_EQ(view.MeasureTextUpToBreak(&dc, c.from, c.room, size, c.startAtElement), c.nothing) << c.why;
        EXPECT_EQ(size, c.size) << c.why;
    }
}
