// Float edges, object placement, block breaks and CSS lengths of the view.
#include <gtest/gtest.h>

#include <set>

#include "LayoutFixture.h"
#include "text/StyleRecord.h"
#include "model/ElementStyle.h"

namespace {

// Builds a tag table row with its last three fields zero. The block tests pass the name "X" for
// every tag, so the tag number is what tells the elements apart there.
TagTableEntry Row(int tag, const char* name) { return TagTableEntry{name, tag, 0, 0, 0}; }

} // namespace

// Gives each test a page 400 wide in the placing walk: the first line starts at (10, 10) and the
// right limit is 390. The tests write the line box, floats and pass state directly instead of
// laying out a document, so the expected numbers follow from those few values.
class LayoutServices : public LayoutTest {
protected:
    void SetUp() override
    {
        StartPage(400, false);
        // Has to come after StartPage, which sets the walk itself, here to Measuring, before it
        // resets the line table.
        view.m_pass.m_walk = LayoutWalk::Placing;
    }
};

TEST_F(LayoutServices, FloatEdgesAnswerBySpan)
{
    // Two different values mean "no edge" on the left: -10000000 when there are no left floats at
    // all, and -1000000 when there are some but none meets the span. The right side answers
    // 1000000 in both cases.
    EXPECT_EQ(view.LeftFloatEdge(0, 50, nullptr, 0), -10000000) << "no left floats at all";
    EXPECT_EQ(view.RightFloatEdge(0, 50, nullptr, 0), 1000000) << "no right floats at all";
    view.m_lineTable.m_leftFloats.push_back({CRect(10, 40, 60, 80), nullptr});
    view.m_lineTable.m_rightFloats.push_back({CRect(300, 40, 390, 80), nullptr});
    struct Case {
        // The span asked about runs from y to y + height, and both ends count. With floats from 40
        // to 80, a span from 20 with height 20 just touches the top edge, while y = 81 is already
        // past the bottom.
        int y, height, left, right;
        const char* why;
    } cases[] = {
        {40, 0, 60, 300, "a row on the top edge meets (inclusive)"},
        {80, 0, 60, 300, "a row on the bottom edge meets (inclusive)"},
        {81, 0, -1000000, 1000000, "a row below meets nothing"},
        {20, 20, 60, 300, "a span whose end reaches the top"},
        {0, 10, -1000000, 1000000, "a span above"},
        {30, 100, 60, 300, "a span around the float"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.LeftFloatEdge(0, c.y, nullptr, c.height), c.left) << c.why;
        EXPECT_EQ(view.RightFloatEdge(0, c.y, nullptr, c.height), c.right) << c.why;
    }
}

TEST_F(LayoutServices, FloatsArePlacedBelowTheLineAndFoundAgain)
{
    CElement img(nullptr, Row(TAG_IMG, "IMG"));
    img.Marks()->placement = OBJALIGN_FLOAT_LEFT;
    // The line's bottom at 28 sets the float's top: 28 + 7 = 35, and 40 pixels of height bring its
    // bottom to 75.
    view.m_lineTable.m_lineBox = CRect(10, 10, 10, 28); // a line of text 18 high
    CRect box = view.PlaceAlignedObject(&img, 50, 40, -1, &dc, nullptr, 0);
    ASSERT_NE(view.FindFloat(&img), nullptr);
    EXPECT_EQ(view.FindFloat(&img)->box, CRect(10, 35, 60, 75)) << "7 pixels below the line bottom";
    EXPECT_EQ(box.Width(), 1) << "in the line the float is 1 x 1";
    EXPECT_EQ(view.PenX(), 10) << "the pen stays where it was";
    // Placing is repeatable: the record is looked up by element, so laying out the same image
    // again must not add a second float that would narrow the lines twice.
    view.PlaceAlignedObject(&img, 50, 40, -1, &dc, nullptr, 0);
    EXPECT_EQ(view.m_lineTable.m_leftFloats.size(), 1u) << "a second pass overwrites the record";
    EXPECT_EQ(view.LeftFloatEdge(0, 40, &img, 0), 60) << "the next line starts beside it";

    CElement right(nullptr, Row(TAG_IMG, "IMG"));
    right.Marks()->placement = OBJALIGN_FLOAT_RIGHT;
    // The right edge sits at the limit, 400 - 10 = 390, so a width of 30 puts the left edge at
    // 360. The top is again 35, since a float does not move the line.
    view.PlaceAlignedObject(&right, 30, 20, -1, &dc, nullptr, 0);
    ASSERT_NE(view.FindFloat(&right), nullptr);
    EXPECT_EQ(view.FindFloat(&right)->box, CRect(360, 35, 390, 55)) << "at the right limit";
    // The line itself ends at 28, above both floats at 35. The free rectangle still stops at their
    // edges, because it looks further down than the line's own box.
    EXPECT_EQ(view.GetFreeLineRect().left, 60) << "the layout height below the line meets the left float";
    EXPECT_EQ(view.GetFreeLineRect().right, 360) << "and the right float";

    EXPECT_EQ(view.FindFloatAtPoint(20, 50), &img);
    view.ClearFloats();
    EXPECT_EQ(view.FindFloat(&img), nullptr);
}

TEST_F(LayoutServices, HandlesHitWithinFivePixels)
{
    // The handles tried here lie on the border of this box: (100, 100), (150, 100) and (200, 130).
    // A point hits when it is less than 5 pixels away in both directions, so an offset of 4 hits
    // and 5 misses.
    FloatRecord r{CRect(100, 100, 200, 160), nullptr};
    struct Case {
        int x, y;
        bool hit;
        const char* why;
    } cases[] = {
        {104, 104, true, "4 pixels from the top-left handle"},
        {105, 100, false, "5 pixels off in x"},
        {150, 96, true, "top-middle"},
        {200, 130, true, "right-middle"},
        {150, 130, false, "the middle of the box"},
    };
    // All three queries must agree on the same hit test: the two code functions return their fixed
    // code on a hit and -1 on a miss.
    for (const Case& c : cases) {
        EXPECT_EQ(r.IsOverHandle(nullptr, c.x, c.y), c.hit) << c.why;
        EXPECT_EQ(r.HandleToolCode(nullptr, c.x, c.y), c.hit ? 30234 : -1) << c.why;
        EXPECT_EQ(r.HandleHitCode(nullptr, c.x, c.y), c.hit ? 13 : -1) << c.why;
    }
}

TEST_F(LayoutServices, WideObjectsWrapOnlyOnNonEmptyLines)
{
    struct Case {
        // With a 200-pixel object and the limit at 390, a pen at 300 would reach 500 and wrap,
        // while a pen at 100 reaches 300 and fits.
        int pen;      // pen x; 10 is an empty line
        bool text;    // something already on the line
        bool pre;
        bool noWrap;
        int top;
        const char* why;
    } cases[] = {
        {300, true, false, false, 32, "too wide for the rest of a non-empty line"},
        {10, false, false, false, 10, "an empty line keeps it"},
        {300, true, true, false, 10, "preformatted text keeps it"},
        {300, true, false, true, 10, "a caption's no-wrap keeps it"},
        {100, true, false, false, 10, "it fits"},
    };
    for (const Case& c : cases) {
        // Starts each case from a new page, since a wrapped object moves the line on. A wrap puts
        // the next line at 28 + 4 = 32, the old bottom plus the line gap.
        StartPage(400, false);
        view.m_pass.m_walk = LayoutWalk::Placing;
        view.m_pass.m_noWrap = c.noWrap;
        // A line without text has no height as well as no width, which is how the cases describe
        // an empty line.
        view.m_lineTable.m_lineBox = CRect(10, 10, c.pen, c.text ? 28 : 10);
        CElement obj(nullptr, Row(TAG_INPUT, "INPUT"));
        obj.Format().preformatted = c.pre;
        const CRect box = view.PlaceAlignedObject(&obj, 200, 20, -1, &dc, nullptr, 0);
        EXPECT_EQ(box.top, c.top) << c.why;
    }
}

TEST_F(LayoutServices, BlockBreaksAddParagraphSpacingAndEmptyLineHeight)
{
    // A line with text is (10, 10)-(50, 28); the line gap is 4.
    struct Case {
        int tag;
        // 100 is the element's start and 101 its end. The same tag can act differently in each: P
        // adds its 13 pixels only at the end.
        int phase;
        bool text;   // the current line holds something
        bool skip;   // the element's skip-layout flag
        int nextTop; // where the next line starts
        int lastLineHeight; // height of the last line record; -1: no record
        const char* why;
    } cases[] = {
        {TAG_P, 101, true, false, 28 + 4 + 13, 18, "a closing P adds 13 to the line gap"},
        {TAG_P, 100, true, false, 28 + 4, 18, "an opening P breaks with the line gap alone"},
        {TAG_P, 101, true, true, 10, -1, "a P whose layout is skipped does nothing"},
        {TAG_UL, 100, true, false, 28, 18, "a list breaks without the line gap"},
        {TAG_ADDRESS, 100, false, false, 10, -1, "an empty line is not broken before an ADDRESS"},
        {TAG_ADDRESS, 101, false, false, 10 + 20 + 4, 20, "an empty ADDRESS is one line 20 high"},
        {TAG_CENTER, 101, false, false, 10 + 20 + 4, 20, "so is an empty CENTER"},
        {TAG_CENTER, 101, false, true, 10, -1, "unless its layout is skipped"},
        {TAG_TD, 100, true, false, 10, -1, "a cell breaks only after its content"},
        {TAG_DIR, 101, false, false, 10, -1, "an empty line after a DIR stays where it is"},
        {TAG_SPAN, 101, true, false, 10, -1, "tags outside the table do nothing"},
    };
    for (const Case& c : cases) {
        StartPage(400, false);
        view.m_pass.m_walk = LayoutWalk::Placing;
        // The next top is traced from this box. A closing P after text gives 28 + 4 + 13 = 45; an
        // empty ADDRESS gets a line of its own, so 10 + 20 + 4 = 34.
        view.m_lineTable.m_lineBox = c.text ? CRect(10, 10, 50, 28) : CRect(10, 10, 10, 10);
        CElement e(nullptr, Row(c.tag, "X"));
        e.Marks()->skipLayout = c.skip;
        view.BreakForBlock(&e, c.phase);
        EXPECT_EQ(view.LineTop(), c.nextTop) << c.why;
        // The empty table is tested before back() is called, because back() on an empty vector is
        // undefined. A missing record thus fails its case and the loop goes on.
        if (c.lastLineHeight < 0)
            EXPECT_TRUE(view.GetLines().empty()) << c.why;
        else if (!view.GetLines().empty())
            EXPECT_EQ(view.GetLines().back().Box().Height(), c.lastLineHeight) << c.why;
        else
            ADD_FAILURE() << c.why << ": no line record";
    }
}

TEST(CssLengthsAt96, ConvertAsTheViewMeasures)
{
    CInputView view;
    CFixedMetricsDC dc;
    TextFormat format;
    // The results are whole pixels at 96 to the inch, cut towards zero: 10pt is 10 * 96 / 72 =
    // 13.33, so 13, and 1.5cm is 56.69, so 56. A percentage is taken of the format's size number,
    // not of its pixel height: 50% of 3 is 1.5, so 1.
    struct Case {
        const char* text;
        int size;
        int pixels;
        const char* why;
    } cases[] = {
        {"12PX", 3, 12, "upper-case unit"},
        {"2in", 3, 192, "inches"},
        {"10pt", 3, 13, "13.33 truncated"},
        {"1.5cm", 3, 56, "56.7 truncated"},
        {"50%", 3, 1, "of the format size, truncated"},
        {"-3px", 3, -3, "a leading minus"},
        {"+3px", 3, 0, "no number and no keyword"},
        {"2em", 3, 32, "em of the CSS font height"},
        {"smaller", 1, 0, "nothing smaller than size 1"},
        {"larger", 7, 0, "nothing larger than size 7"},
        {"", 3, 0, "empty"},
        {"7q", 3, 7, "a one-character unit counts as pixels"},
    };
    for (const Case& c : cases) {
        format.size = c.size;
        EXPECT_EQ(view.CssLengthToPixels(c.text, &dc, format), c.pixels) << c.text << ": " << c.why;
    }
    // The format is shared with the loop, so the size is set again here and does not depend on the
    // table's last row.
    format.size = 3;
    EXPECT_EQ(view.CssLengthToPixels("2ex", &dc, format), 2 * dc.GetTextExtent("x").cx) << "ex is x's width";
}

TEST(BoxMetrics, ResolveWithPrecedence)
{
    CInputView view;
    CFixedMetricsDC dc;
    ElementStyle style;
    // The whole declaration list stands in double quotes, which the call has to accept. Order in
    // the text does not decide: border-width comes last, yet the top side keeps the 2 pixels of
    // border-top.
    ASSERT_TRUE(view.ComputeInlineBoxMetrics(
        "\"border-top: 2px solid red; border-top-color: blue; font-size: 12pt; border-width: 1px\"", &style, &dc,
        TextFormat()));
    EXPECT_EQ(style.borderColorTop, "blue") << "the side's own colour wins over its shorthand";
    EXPECT_EQ(style.borderWidth.top, 2) << "the shorthand's width where no side width is given";
    EXPECT_EQ(style.borderStyleTop, "solid");
    EXPECT_EQ(style.borderWidth.left, 1) << "border-width on the other sides";
    // The sign carries the unit, as in TextFormat's size: negative is a height in pixels. 12pt is
    // 12 * 96 / 72 = 16, so -16, and 150% of the parent's 16 below gives -24.
    EXPECT_EQ(style.fontSize, -16) << "a length is a pixel height";

    ElementStyle pct;
    view.ComputeInlineBoxMetrics("font-size: 150%", &pct, &dc, TextFormat());
    EXPECT_EQ(pct.fontSize, -24) << "a percentage of the parent's 16 pixels is a pixel height";

    StyleRecord record;
    record[kSlotMarginLeft] = "9px";
    record[kSlotColor] = "green";
    ElementStyle kept;
    kept.margin.left = 3;
    // The last argument true means fill in only what is missing: the record's 9px loses to the
    // margin of 3 set beforehand, while the unset colour is taken over.
    view.ComputeBoxMetrics(&record, &kept, &dc, TextFormat(), true);
    EXPECT_EQ(kept.margin.left, 3) << "only missing values are filled";
    EXPECT_EQ(kept.color, "green");
    view.ComputeBoxMetrics(&record, &kept, nullptr, TextFormat(), false);
    EXPECT_EQ(kept.margin.left, 3) << "no DC: untouched";
}

TEST(FaceLists, FallBackToTheFirstUsableFace)
{
    const std::set<std::string> installed = {"Arial", "Verdana"};
    // Captures the set by reference and stands in for the system's font check, so the outcome does
    // not depend on the machine's fonts. "Single" is not in the set and is still taken: a list of
    // one face is not checked.
    auto usable = [&](const std::string& face) { return installed.count(face) > 0; };
    struct Case {
        const char* list;
        const char* face;
        const char* why;
    } cases[] = {
        {"Verdana, Arial", "Verdana", "the first usable face"},
        {"Nowhere, Arial", "Arial", "an unavailable face is passed over"},
        {"Nowhere, Never", "Times New Roman", "none usable"},
        {"Single", "Single", "one face is taken as it stands"},
    };
    for (const Case& c : cases) {
        FontSpec font;
        CInputView::CreateFontFromFaceList(font, c.list, usable);
        EXPECT_EQ(font.faceName, c.face) << c.why;
    }
}

TEST_F(LayoutServices, AlignTextsGiveThePlacementInTheMeasuringPass)
{
    struct Case {
        const char* align;
        int placement;
        const char* why;
    } cases[] = {
        {"\"LEFT\"", OBJALIGN_FLOAT_LEFT, "LEFT with its double quotes is a left float"},
        {"right", OBJALIGN_FLOAT_RIGHT, "case is ignored"},
        {"AbsMiddle", OBJALIGN_MIDDLE, "ABSMIDDLE is MIDDLE"},
        {"texttop", OBJALIGN_TOP, "TEXTTOP is TOP"},
        {"baseline", OBJALIGN_BOTTOM, "BASELINE is BOTTOM"},
        {"nonsense", OBJALIGN_LEFT, "an unknown value takes the paragraph's alignment"},
        {"", 5, "an empty text keeps the stored code"},
    };
    for (const Case& c : cases) {
        StartPage(400, false);
        view.m_pass.m_walk = LayoutWalk::Measuring;
        CElement obj(nullptr, Row(TAG_IMG, "IMG"));
        // The 5 is stored beforehand so that a kept value can be told from a computed one. The
        // empty text leaves it there, whereas an unknown word replaces it with OBJALIGN_LEFT.
        obj.Marks()->placement = 5;
        obj.SetAlignText(c.align);
        view.PlaceAlignedObject(&obj, 20, 20, -1, &dc, nullptr, 0);
        EXPECT_EQ(obj.Marks()->placement, c.placement) << c.why;
    }
}

TEST_F(LayoutServices, ObjectsAlignInTheFreeRoomOfTheirLine)
{
    // Layout width 400: the room runs from 10 to 390; the object is 50 x 20;
    // a line with something on it is 40 high (10 to 50).
    struct Case {
        // Traced with the room from 10 to 390: a right edge at the limit gives x = 390 - 50 = 340,
        // and centring gives 10 + (380 - 50) / 2 = 175. On a line from 10 to 50, BOTTOM gives top
        // 50 - 20 = 30 and MIDDLE 10 + (40 - 20) / 2 = 20.
        int placement;
        int paragraph; // the alignment of the object's paragraph
        int pen;       // 10: an empty line
        int x, top;
        const char* why;
    } cases[] = {
        {OBJALIGN_RIGHT, 0, 100, 340, 10, "RIGHT after text: its right edge at the limit"},
        {OBJALIGN_RIGHT, 0, 10, 340, 10, "RIGHT alone on its line"},
        {OBJALIGN_TOP, 0, 100, 100, 10, "TOP at the pen, at the line top"},
        {OBJALIGN_BOTTOM, 0, 100, 100, 30, "BOTTOM on the bottom of the line"},
        {OBJALIGN_MIDDLE, 0, 100, 100, 20, "MIDDLE: on the middle of the line"},
        {OBJALIGN_BOTTOM, ALIGN_CENTER, 10, 175, 10, "a centred paragraph centres it"},
        {OBJALIGN_BOTTOM, ALIGN_RIGHT, 10, 340, 10, "a right-aligned paragraph moves it right"},
    };
    for (const Case& c : cases) {
        StartPage(400, false);
        view.m_pass.m_walk = LayoutWalk::Placing;
        view.m_lineTable.m_lineBox = CRect(10, 10, c.pen, c.pen > 10 ? 50 : 10);
        CElement obj(nullptr, Row(TAG_INPUT, "INPUT"));
        obj.Marks()->placement = c.placement;
        obj.Marks()->paragraphAlign = c.paragraph;
        const CRect box = view.PlaceAlignedObject(&obj, 50, 20, -1, &dc, nullptr, 0);
        EXPECT_EQ(box.left, c.x) << c.why;
        EXPECT_EQ(box.top, c.top) << c.why;
        EXPECT_EQ(box.Width(), 50) << c.why;
        // The returned box is the only answer about where the object stands; the call does not
        // advance the pen past it.
        EXPECT_EQ(view.PenX(), c.pen) << c.why << ": the pen stays";
    }
}

// The steps share one view and build on each other, so their order matters: insets and indentation
// must be set before the content extent grows, and the wide content before the cell flag overrides
// it.
TEST_F(LayoutServices, ExtentsGrowAndTheAvailableWidthFollowsCells)
{
    view.GrowPageExtent(CRect(20, 30, 60, 50));
    EXPECT_EQ(view.m_lineTable.m_rcPageExtent, CRect(20, 30, 60, 50)) << "an empty extent becomes the box";
    view.GrowPageExtent(CRect(10, 40, 50, 90));
    EXPECT_EQ(view.m_lineTable.m_rcPageExtent, CRect(10, 30, 60, 90)) << "then it grows to the union";

    view.m_pass.m_boxInsets = BoxSides{2, 3, 4, 5}; // left, right, top, bottom
    view.m_pass.m_nIndentation = 7;
    view.GrowContentExtent(CRect(0, 0, 400, 300), TAG_TEXT);
    EXPECT_EQ(view.m_pass.m_nMeasuredWidth, 0) << "text runs measure themselves";
    view.GrowContentExtent(CRect(0, 0, 50, 20), TAG_IMG);
    // Right inset, indentation, left inset, box width and one more pixel: 63. The height below has
    // no indentation: 4 + 5 + 20 + 1 = 30.
    EXPECT_EQ(view.m_pass.m_nMeasuredWidth, 3 + 7 + 2 + 50 + 1);
    EXPECT_EQ(view.m_pass.m_nMeasuredHeight, 4 + 5 + 20 + 1);

    view.m_lineTable.m_contentRight = 500;
    EXPECT_EQ(view.GetAvailableWidth(), 500) << "the content is wider than the layout width";
    // The flag switches the source of the width: the cell's right edge of 120 is returned although
    // the content edge is still 500.
    view.m_pass.m_bCellMeasuring1 = true;
    view.m_lineTable.m_layoutRect.right = 120;
    EXPECT_EQ(view.GetAvailableWidth(), 120) << "a cell being measured offers its own right edge";
}
