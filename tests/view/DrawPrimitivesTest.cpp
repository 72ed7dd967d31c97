// Fills, 3-D edges, form fields, rules, table frames and placed pictures,
// checked on the recording device context.
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "elements/TableElements.h"
#include "util/FixedMetricsDC.h"
#include "model/DrawPrimitives.h"

using namespace DrawColors;

// Calls the drawing routines on a context that records each operation, then compares the records'
// order, rectangles and colours with pixels worked out by hand. No page is laid out: the tests
// write the layout width, line box, floats and current walk into the view themselves, and the
// routines read them from there. The walk matters most, since table frames and traced outlines are
// drawn only while it is Painting and otherwise just give back their bounds. Most cases take a new
// context, so that the record counts belong to that case alone.
TEST(DrawPrimitives, EdgesOnScreenAndOnPaper)
{
    const CRect r(10, 20, 50, 40);
    CFixedMetricsDC screen;
    CInputView::Draw3dRectSafe(screen, r, White, Black);
    ASSERT_EQ(screen.GetRecords().size(), 1u);
    EXPECT_EQ(screen.GetRecords()[0].kind, DrawKind::Draw3dRect);

    // The second argument makes the context a printer, where the edge is built from filled strips
    // instead of one Draw3dRect.
    CFixedMetricsDC paper(CSize(800, 600), true);
    CInputView::Draw3dRectSafe(paper, r, White, Black);
    const auto strips = OfKind(paper, DrawKind::FillRect);
    ASSERT_EQ(strips.size(), 4u) << "four filled strips on a printer";
    // The top and left strips stop one pixel short, at 49 and 39, while the right and bottom
    // strips run the full length. The corners where they meet therefore belong to the second
    // colour.
    EXPECT_EQ(strips[0].rect, CRect(10, 20, 49, 21));
    EXPECT_EQ(strips[1].rect, CRect(10, 20, 11, 39));
    EXPECT_EQ(strips[2].rect, CRect(49, 20, 50, 40));
    EXPECT_EQ(strips[3].rect, CRect(10, 39, 50, 40));
    EXPECT_EQ(strips[0].color, White);
    EXPECT_EQ(strips[3].color, Black);
}

// The first two points are the ends of the base and the third is the tip. With s the half-width of
// the base and t the reach from the centre, the downward arrow has its base from 47 to 53 at y 48
// and its tip at y 52.
TEST(DrawPrimitives, ArrowTriangles)
{
    // Width 16: s = 3, t = 2.
    const auto down = ArrowTriangle(CPoint(50, 50), 16, ArrowDirection::Down);
    EXPECT_EQ(down[0], CPoint(47, 48));
    EXPECT_EQ(down[1], CPoint(53, 48));
    EXPECT_EQ(down[2], CPoint(50, 52));
    const auto right = ArrowTriangle(CPoint(50, 50), 16, ArrowDirection::Right);
    EXPECT_EQ(right[2], CPoint(52, 50));
    // A width of 1 would leave no height for the triangle, so t is held at 1 and the tip still
    // stands one pixel off the centre.
    const auto tiny = ArrowTriangle(CPoint(0, 0), 1, ArrowDirection::Up);
    EXPECT_EQ(tiny[2], CPoint(0, -1)) << "t is at least 1";
}

class FormControls : public PaintPageTest {};

TEST_F(FormControls, FieldsDrawWhereExpected)
{
    const CRect box(10, 10, 110, 32);
    {
        CFixedMetricsDC dc;
        view.DrawEditControl(dc, box, "");
        EXPECT_TRUE(OfKind(dc, DrawKind::Text).empty()) << "empty value: only the box";
        // The order is the box itself, then the outer edge one pixel in and the inner edge two
        // pixels in.
        ASSERT_EQ(dc.GetRecords().size(), 3u);
        EXPECT_EQ(dc.GetRecords()[0].rect, box);
        EXPECT_EQ(dc.GetRecords()[1].rect, CRect(11, 11, 109, 31)) << "sunken edge, outer";
        EXPECT_EQ(dc.GetRecords()[1].color, Shadow);
        EXPECT_EQ(dc.GetRecords()[2].rect, CRect(12, 12, 108, 30)) << "sunken edge, inner";
        EXPECT_EQ(dc.GetRecords()[2].color, Black);
    }
    {
        CFixedMetricsDC dc;
        // The value is passed with its quotes, as an attribute may be written in the source, and
        // they must not be drawn.
        view.DrawEditControl(dc, box, "\"abc\"");
        const auto texts = OfKind(dc, DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "abc") << "quotes removed";
        EXPECT_EQ(texts[0].color, Black) << "in the text colour";
        EXPECT_EQ(texts[0].clip, CRect(14, 12, 107, 30));
        // The clip runs from 12 to 30, so the line starts at 12 + (18 - 14) / 2 = 14.
        EXPECT_EQ(texts[0].rect.top, 14) << "a 14-high line in the middle of the 18 inside the edges";
    }
    {
        CFixedMetricsDC dc;
        view.DrawButtonControl(dc, box, "OK");
        const auto texts = OfKind(dc, DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        // The extent depends on the selected font, so the form field font has to be selected
        // before measuring, or the expected position would rest on another font.
        dc.SelectFont(FormFieldFont());
        const CSize extent = dc.GetTextExtent("OK");
        EXPECT_EQ(texts[0].font, FormFieldFont()) << "the font the button was measured with";
        EXPECT_EQ(texts[0].rect.left, 60 - extent.cx / 2) << "centred";
        EXPECT_EQ(texts[0].rect.top, (10 + 32 - extent.cy) / 2);
        EXPECT_EQ(dc.GetRecords()[0].color, Face);
        EXPECT_EQ(OfKind(dc, DrawKind::Draw3dRect).size(), 2u);
    }
    {
        CFixedMetricsDC dc;
        CInputView::DrawCheckBoxControl(dc, CRect(0, 0, 13, 13));
        ASSERT_EQ(dc.GetRecords().size(), 2u);
        EXPECT_EQ(dc.GetRecords()[1].rect, CRect(1, 1, 12, 12));
        CFixedMetricsDC radio;
        CInputView::DrawRadioControl(radio, CRect(0, 0, 13, 13));
        // The white disc is drawn as an ellipse, and the two arcs over its halves give the sunken
        // look.
        EXPECT_EQ(OfKind(radio, DrawKind::Ellipse).at(0).brush, White);
        const auto arcs = OfKind(radio, DrawKind::Arc);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_EQ(arcs[0].pen.color, Black) << "upper-left half dark";
        EXPECT_EQ(arcs[1].pen.color, Face);
    }
}

TEST_F(FormControls, ListsAndTextAreas)
{
    const CRect box(0, 0, 120, 80);
    const std::vector<std::string> options{"\"one\"", "two", "three"};
    struct Case {
        bool multi;
        size_t lines;
        const char* why;
    };
    // The same three options are drawn both ways. The quoted first one also shows that quotes are
    // removed from options.
    for (const Case& c : {Case{true, 3, "a list shows every option"}, Case{false, 1, "a drop-down one line"}}) {
        CFixedMetricsDC dc;
        view.DrawSelectControl(dc, box, options, c.multi);
        const auto texts = OfKind(dc, DrawKind::Text);
        ASSERT_EQ(texts.size(), c.lines) << c.why;
        EXPECT_EQ(texts[0].text, "one");
        EXPECT_EQ(OfKind(dc, DrawKind::Polygon).size(), 1u) << "the drop arrow";
    }
    CFixedMetricsDC dc;
    view.DrawTextAreaControl(dc, box, "several words that wrap around in the area many times over and over");
    const auto texts = OfKind(dc, DrawKind::Text);
    ASSERT_GT(texts.size(), 1u) << "wrapped";
    for (const DrawRecord& t : texts) {
        // The visible part of each line is checked, so text may reach past the area as long as its
        // clip stops it short of the scroll bars.
        EXPECT_LE(t.VisibleRect().right, box.right - CInputView::m_nScrollBarWidth) << "never under the bar";
        EXPECT_LE(t.VisibleRect().bottom, box.bottom - CInputView::m_nScrollBarHeight);
    }
    EXPECT_EQ(OfKind(dc, DrawKind::Polygon).size(), 4u) << "four arrow buttons";
}

TEST_F(FormControls, RulePlacement)
{
    view.m_lineTable.m_layoutWidth = 620; // 600 between the margins of 10
    view.m_lineTable.m_lineBox = CRect(10, 50, 10, 50);
    struct Case {
        const char* align;
        int width;
        int left, right;
        const char* why;
    };
    // A negative width is a percentage of the room between the margins: -50 gives 300 of 600,
    // centred at 10 + (600 - 300) / 2 = 160. A positive width is in pixels: 200 at the right
    // starts at 610 - 200 = 410. Without ALIGN the given width is not used at all.
    const Case cases[] = {
        {"CENTER", -50, 160, 460, "half the width, centred"},
        {"", 200, 10, 610, "no ALIGN: the whole width"},
        {"RIGHT", 700, 10, 610, "too wide: cut, spanning the margins"},
        {"left", 200, 10, 210, "any case"},
        {"\"Right\"", 200, 410, 610, "quoted"},
        {"CENTER", -100, 10, 610, "100 percent"},
    };
    for (const Case& c : cases) {
        const CRect rule = view.PlaceRule(c.align, 4, c.width);
        EXPECT_EQ(rule, CRect(c.left, 50, c.right, 54)) << c.why;
    }
    // The float spans 40 to 90 and so covers the rule's top at 50. The rule then starts at the
    // float's right edge, 110, instead of the margin.
    view.m_lineTable.m_leftFloats.push_back({CRect(10, 40, 110, 90), nullptr});
    EXPECT_EQ(view.PlaceRule("", 4, 200), CRect(110, 50, 610, 54)) << "beside a left float";
    CFixedMetricsDC dc;
    CInputView::DrawRuleBox(dc, CRect(10, 50, 610, 54));
    ASSERT_EQ(dc.GetRecords().size(), 2u);
    EXPECT_EQ(dc.GetRecords()[0].color, Grey);
    EXPECT_EQ(dc.GetRecords()[1].rect, CRect(11, 51, 609, 53));
}

TEST_F(FormControls, TableFrames)
{
    auto table = Make<CTableElement>(TAG_TABLE);
    const CRect box(10, 10, 200, 100);
    struct Case {
        int border;
        const char* color;
        const char* light;
        const char* dark;
        COLORREF topLeft, bottomRight;
        const char* why;
    };
    // The dark colour goes to the top and left and the light one to the bottom and right, so the
    // last case expects blue first and green second. Either one replaces BORDERCOLOR on its own
    // sides.
    const Case cases[] = {
        {1, "", "", "", Shadow, Grey, "thin border: shadow and grey"},
        {3, "", "", "", Face, Grey, "three frames: face and grey"},
        {2, "#FF0000", "", "", PALETTERGB(255, 0, 0), PALETTERGB(255, 0, 0), "BORDERCOLOR on both"},
        {2, "#FF0000", "#00FF00", "#0000FF", PALETTERGB(0, 0, 255), PALETTERGB(0, 255, 0), "light and dark replace"},
    };
    // DrawTableBox records frames only in this walk, so it has to be set before the loop.
    view.m_pass.m_walk = LayoutWalk::Painting;
    for (const Case& c : cases) {
        table->m_strBorderColor = c.color;
        table->m_strBorderColorLight = c.light;
        table->m_strBorderColorDark = c.dark;
        CFixedMetricsDC dc;
        EXPECT_EQ(view.DrawTableBox(*table, box, c.border, &dc), box);
        const auto frames = OfKind(dc, DrawKind::Draw3dRect);
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.border)) << c.why;
        for (size_t i = 0; i < frames.size(); ++i) {
            const int n = static_cast<int>(i);
            // One frame is drawn per pixel of border, each a pixel further in: with a border of 3
            // the last is (12, 12, 198, 98).
            EXPECT_EQ(frames[i].rect, CRect(10 + n, 10 + n, 200 - n, 100 - n)) << c.why;
            EXPECT_EQ(frames[i].color, c.topLeft) << c.why;
            EXPECT_EQ(frames[i].color2, c.bottomRight) << c.why;
        }
    }
    // The border colours of the last case are cleared so that the outline below shows its default
    // colour.
    table->m_strBorderColor.clear();
    table->m_strBorderColorLight.clear();
    table->m_strBorderColorDark.clear();
    table->m_strBgColor = "#00FF00";
    CFixedMetricsDC dc;
    // With a border of 0 no frame would be drawn. Being the clicked table is what adds the second
    // record.
    view.m_caret.m_pClickedTable = table.get();
    view.DrawTableBox(*table, box, 0, &dc);
    ASSERT_EQ(dc.GetRecords().size(), 2u);
    EXPECT_EQ(dc.GetRecords()[0].rect, CRect(11, 11, 199, 99)) << "BGCOLOR inside the frame";
    EXPECT_EQ(dc.GetRecords()[0].color, PALETTERGB(0, 255, 0));
    EXPECT_EQ(dc.GetRecords()[1].color, Face) << "the borderless table being edited shows its outline";

    CFixedMetricsDC measuring;
    // The table keeps its background and now has a border of 2, so there is plenty to draw and
    // only the walk holds it back.
    view.m_pass.m_walk = LayoutWalk::Placing;
    view.DrawTableBox(*table, box, 2, &measuring);
    EXPECT_TRUE(measuring.GetRecords().empty()) << "only the stored-layout walk draws";
}

TEST_F(FormControls, TracedOutlinesAndPlacedPictures)
{
    const int xs[] = {5, 50, 20};
    const int ys[] = {9, 3, 40};
    CFixedMetricsDC dc;
    // The bounds are the smallest and largest coordinates as they are, with no pixel added at the
    // right or bottom.
    EXPECT_EQ(view.TracePolyline(xs, ys, 3, &dc), CRect(5, 3, 50, 40));
    EXPECT_TRUE(dc.GetRecords().empty()) << "bounds only outside the drawing walk";
    view.m_pass.m_walk = LayoutWalk::Painting;
    // The radius stands between the centre's coordinates: x 20 and y 30 with radius 5 give 15 to
    // 25 across and 25 to 35 down.
    EXPECT_EQ(view.TraceCircle(20, 5, 30, &dc), CRect(15, 25, 25, 35));
    EXPECT_EQ(view.TracePolyline(xs, ys, 3, nullptr), CRect(5, 3, 50, 40)) << "no context: bounds only";
    // The single record is the circle: the first polyline came before the Painting walk and the
    // second had no context.
    ASSERT_EQ(dc.GetRecords().size(), 1u);
    EXPECT_EQ(dc.GetRecords()[0].kind, DrawKind::Ellipse);

    auto picture = RgbaPicture::Marked(4, 4, Black, White);
    CFixedMetricsDC placed;
    // The picture is 4 by 4 and is stretched over the whole box. The border of 2 is drawn inside
    // that box, its second frame one pixel in, so it does not widen the space taken.
    view.DrawPlacedPicture(placed, picture.get(), CRect(0, 0, 104, 54), 0, 0, 2, RGB(0, 0, 238));
    EXPECT_EQ(OfKind(placed, DrawKind::Picture).at(0).rect, CRect(0, 0, 104, 54));
    const auto frames = OfKind(placed, DrawKind::Polyline);
    ASSERT_EQ(frames.size(), 2u) << "one frame per pixel of border";
    EXPECT_EQ(frames[0].pen.color, RGB(0, 0, 238));
    EXPECT_EQ(frames[0].rect, CRect(0, 0, 104, 54));
    EXPECT_EQ(frames[1].rect, CRect(1, 1, 103, 53));
}
