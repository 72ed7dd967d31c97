// The paint pass over the fixed-metrics device context: scroll sizes,
// background, picture tiling, run and selection drawing.
#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "util/FixedMetricsDC.h"

// Checks painting by numbers: scroll sizes are computed from plain values, and drawing goes to a
// CFixedMetricsDC whose recorded calls are compared in order, kind, rectangle and colour. The
// tests built on PaintPageTest share its view, document and BODY. Runs are added with AddRun and
// must go through LayOut before their line rectangles or selection bands are asked for. OfKind
// picks one kind of call out of the records, so a test can count fills or texts on their own.
TEST(ScrollSizes, TableOfPages)
{
    struct Case {
        int pageBottom;
        CSize client;
        float scaleY;
        int totalHeight;
        int pageHeight;
        bool barEnabled;
        const char* why;
    };
    // The total is the page bottom plus twice the 10 of the flow's edge, so 39980 becomes 40000.
    // 40000 / 32000 is 1.25, and 0.05 more gives 1.30. A page step is the client height less 40,
    // here 560, divided by the scale and cut to 430. The page that fits gets a step of twice the
    // client height instead.
    const Case cases[] = {
        {40000 - 20, {500, 600}, 1.30f, 32000, static_cast<int>(560 / 1.30f), true,
         "40000 tall: 1.25 from the limit, 0.05 more for the last position"},
        {32000 - 20, {500, 600}, 1.0f, 32000, 560, true, "exactly at the limit: no scale"},
        {200, {500, 600}, 1.0f, 2400, 1200, false, "a page that fits: four client heights, the bar inert"},
        {1000, {500, 600}, 1.0f, 1020, 560, true, "taller than the window"},
    };
    for (const Case& c : cases) {
        const auto s = CInputView::ComputeScrollSizes(c.pageBottom, 300, 10, 10, c.client, 0, 0);
        EXPECT_NEAR(s.scaleY, c.scaleY, 1e-4) << c.why;
        EXPECT_EQ(s.totalHeight, c.totalHeight) << c.why;
        EXPECT_EQ(s.pageHeight, c.pageHeight) << c.why;
        EXPECT_EQ(s.verticalBarEnabled, c.barEnabled) << c.why;
    }
    const auto withBar = CInputView::ComputeScrollSizes(1000, 300, 10, 10, {500, 600}, 0, 17);
    EXPECT_EQ(withBar.totalHeight, 1020 + 17) << "room for the horizontal bar";
    // 20 less 40 would give a step of -20, which is held at 0.
    const auto tiny = CInputView::ComputeScrollSizes(1000, 300, 10, 10, {20, 20}, 0, 0);
    EXPECT_EQ(tiny.pageWidth, 0) << "a negative page size becomes 0";
    EXPECT_EQ(tiny.pageHeight, 0);
}

TEST(ScrollSizes, TallAndWidePagesScrollToTheirEnd)
{
    for (int height : {33000, 40000, 120000, 1000000}) {
        for (int window : {300, 600, 1000}) {
            CInputView view;
            view.m_lineTable.m_pageBottom = height;
            // The same extent to the right as downwards, so one loop covers both axes.
            view.m_lineTable.m_drawnBounds = CRect(10, 10, height, height);
            const auto s = view.UpdateScrollSizes(CSize(window, window), 0, 0);
            // All four heights are over the limit, so the total stays at it and the scale has to
            // carry the rest.
            ASSERT_EQ(s.totalHeight, CInputView::kScrollLimit);
            const int lastScroll = s.totalHeight - window;
            // Shows what the extra 0.05 is for. With 40000 to scroll and a window of 300 the last
            // position is 31700; times 1.25 that is 39625, and the window reaches 39925, short of
            // the end. Times 1.30 it is 41210, past it.
            EXPECT_GE(view.ScrollToPageY(lastScroll) + window, height + 2 * view.m_lineTable.m_flowTop)
                << height << " tall in a window of " << window;
            const double lastX = (s.totalWidth - window) * static_cast<double>(view.m_screen.m_scrollScaleX);
            EXPECT_GE(lastX + window, height + view.m_lineTable.m_flowLeft) << height << " wide";
        }
    }
}

TEST(OffscreenSize, ClientPlusThirty)
{
    EXPECT_EQ(CInputView::OffscreenSizeFor({500, 300}), CSize(530, 330));
    EXPECT_EQ(CInputView::OffscreenSizeFor({500, 301}), CSize(530, 331));
    // The sign is dropped before the 30 is added: 5 + 30 is 35, where -5 + 30 would be 25.
    EXPECT_EQ(CInputView::OffscreenSizeFor({-5, 0}), CSize(35, 30)) << "absolute values";
}

TEST_F(PaintPageTest, BackgroundColourWithoutAndWithBody)
{
    CFixedMetricsDC dc;
    body->m_crBackground = RGB(1, 2, 3);
    view.PaintBackground(dc, CRect(0, 0, 50, 40));
    ASSERT_EQ(dc.GetRecords().size(), 1u);
    EXPECT_EQ(dc.GetRecords()[0].color, RGB(1, 2, 3));
    EXPECT_EQ(dc.GetRecords()[0].rect, CRect(0, 0, 50, 40));

    // A view that was given no document, so it finds no BODY to take a colour from.
    CInputView noPage;
    CFixedMetricsDC dc2;
    // The clip box lies away from the origin, so the recorded rectangle can have come from nowhere
    // else.
    dc2.SetClipRect(CRect(5, 5, 25, 15));
    noPage.PaintBackground(dc2, CRect());
    ASSERT_EQ(dc2.GetRecords().size(), 1u);
    EXPECT_EQ(dc2.GetRecords()[0].color, app.m_crPageBack) << "no BODY: the default colour";
    EXPECT_EQ(dc2.GetRecords()[0].rect, CRect(5, 5, 25, 15)) << "an empty area means the clip box";
}

TEST_F(PaintPageTest, BackgroundPictureTilesFromThePageGrid)
{
    SetBodyPicture(RgbaPicture::Marked(16, 16, RGB(0, 0, 255), RGB(255, 0, 0)));
    CFixedMetricsDC dc;
    // The area below is in page coordinates, while the recorded tile start is the page's origin on
    // the device, which is why it equals this offset.
    dc.SetOrigin(CPoint(-100, -37)); // scrolled
    view.PaintBackground(dc, CRect(105, 40, 140, 60));
    const auto tiles = OfKind(dc, DrawKind::TiledPicture);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].points.at(0), CPoint(-100, -37)) << "tile grid at the page origin, whatever the area";
    // Marked gives every pixel an alpha of 255, so nothing behind the tiles can show through.
    EXPECT_TRUE(OfKind(dc, DrawKind::FillRect).empty()) << "an opaque picture needs no fill";
    // 105 lies between 96 and 112, and 40 between 32 and 48, so the tile covering the area's
    // corner starts at (96, 32). Tiling from the area's own corner would shift the pattern with
    // each partial repaint.
    const auto grid = CDeviceContext::TileRects({16, 16}, CRect(105, 40, 140, 60), CPoint(0, 0));
    EXPECT_EQ(grid.front().TopLeft(), CPoint(96, 32)) << "first tile at the multiples of 16";
}

TEST_F(PaintPageTest, ElementPictureTilesWithNotches)
{
    auto pic = RgbaPicture::Marked(10, 10, RGB(0, 0, 0), RGB(0, 0, 0));
    struct Case {
        CPoint first, last;
        std::vector<CRect> bands;
        const char* why;
    };
    const CRect r(0, 0, 100, 60);
    // Far outside the rectangle, which is how a missing first or last point is passed.
    const CPoint none(-10000, -10000);
    // The first point cuts away what lies left of it on the first line, the last point what lies
    // right of it on the last. With (30, 20) and (70, 40) in a 100 by 60 rectangle that leaves 30
    // to 100 down to 20, the full width down to 40, and 0 to 70 down to 60.
    const Case cases[] = {
        {none, none, {r}, "no points: the rectangle"},
        {{30, 20}, none, {{30, 0, 100, 20}, {0, 20, 100, 60}}, "starts inside the first line"},
        {none, {70, 40}, {{0, 0, 100, 40}, {0, 40, 70, 60}}, "ends inside the last line"},
        {{30, 20}, {70, 40}, {{30, 0, 100, 20}, {0, 20, 100, 40}, {0, 40, 70, 60}}, "both notches"},
        {{0, 20}, {100, 40}, {r}, "points on the edge are not inside"},
    };
    for (const Case& c : cases) {
        CFixedMetricsDC dc;
        view.DrawPicture(dc, pic.get(), r, c.first, c.last, true);
        const auto tiles = OfKind(dc, DrawKind::TiledPicture);
        ASSERT_EQ(tiles.size(), c.bands.size()) << c.why;
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].rect, c.bands[i]) << c.why;
            // The start is the same for each band, so the pattern runs on across the notches
            // without a seam.
            EXPECT_EQ(tiles[i].points.at(0), CPoint(0, 0)) << "tiles start at the rectangle's corner";
        }
    }
    CFixedMetricsDC dc;
    view.DrawPicture(dc, nullptr, r, none, none, true);
    view.DrawPicture(dc, pic.get(), CRect(0, 0, 0, 10), none, none, true);
    EXPECT_TRUE(dc.GetRecords().empty()) << "no picture or an empty rectangle draws nothing";
}

TEST_F(PaintPageTest, PaintPageDrawsBackgroundElementsAndSelectionInItsArea)
{
    CFixedMetricsDC dc;
    CElement* run = AddRun("hello world");
    run->Format().textColor = RGB(0, 0, 128);
    LayOut(dc, *run, 400);
    // Painting starts with an empty record, so index 0 below is its first call.
    dc.ClearRecords();
    // PaintPage draws elements through this hook; here it is the fixture's walk over the BODY's
    // text runs.
    view.m_screen.m_pDrawElements = &PaintPageTest::DrawBodyRuns;
    run->SetSelected(true);
    run->Selection().startOffset = 3;
    run->Selection().endOffset = 7;
    view.PaintPage(dc, CRect(0, 0, 300, 100));

    const auto& rec = dc.GetRecords();
    ASSERT_GE(rec.size(), 4u);
    EXPECT_EQ(rec[0].kind, DrawKind::FillRect) << "background first";
    EXPECT_EQ(rec[0].rect, CRect(0, 0, 300, 100));
    const auto texts = OfKind(dc, DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u) << "the run, then its highlighted piece";
    EXPECT_EQ(texts[0].text, "hello world");
    EXPECT_EQ(texts[0].color, RGB(0, 0, 128)) << "in the run's colour";
    EXPECT_EQ(texts[1].color, CInputView::InverseColor(RGB(0, 0, 128)));
    // Characters 3 to 7 at 8 pixels each: from one pixel right of the
    // third character to one pixel right of the seventh.
    const CRect piece = run->GetLineRect(&view, 0, false);
    const auto fills = OfKind(dc, DrawKind::FillRect);
    // The background and the selection band.
    ASSERT_EQ(fills.size(), 2u);
    // 3 * 8 + 1 is 25 and 7 * 8 + 1 is 57, both measured from the left of the run's only line.
    EXPECT_EQ(fills[1].rect, CRect(piece.left + 25, piece.top, piece.left + 57, piece.bottom));
    // The band takes the run's text colour and the text on it the inverse, so the piece stays
    // readable whatever the colour.
    EXPECT_EQ(fills[1].color, RGB(0, 0, 128));
    EXPECT_EQ(texts[1].clip, fills[1].rect) << "the inverse text stays inside the band";
    EXPECT_EQ(dc.GetDeviceClip(), std::nullopt) << "the clip is put back";
}

TEST_F(PaintPageTest, SelectionBandsPerPiece)
{
    CFixedMetricsDC dc;
    CElement* run = AddRun("aaaa bbbb cccc");
    // 60 wide less 10 at each side leaves 40, which is "aaaa " at 8 pixels a character, so the
    // next word has to wrap.
    LayOut(dc, *run, 10 + 10 + 8 * 5); // one word a line
    ASSERT_EQ(run->GetLineCount(), 3);
    struct Case {
        int first, end;
        std::vector<int> lefts, rights; // relative to each piece's left
        const char* why;
    };
    // The pieces start at offsets 0, 5 and 10. A band ends one pixel past its last character, so 2
    // characters give 17 and a whole word 33; the space after a word is not covered, or it would
    // be 41. For 2 to 12 the last band covers 12 - 10 = 2 characters, again 17.
    const Case cases[] = {
        {0, 2, {0}, {17}, "a range at a piece's start begins at its left edge"},
        {2, 12, {17, 0, 0}, {33, 33, 17}, "across three pieces"},
        {5, 9, {0}, {33}, "exactly the second piece"},
        {4, 4, {}, {}, "empty range"},
    };
    for (const Case& c : cases) {
        run->Selection().startOffset = c.first;
        run->Selection().endOffset = c.end;
        const auto bands = view.SelectionBands(dc, *run);
        ASSERT_EQ(bands.size(), c.lefts.size()) << c.why;
        for (size_t i = 0; i < bands.size(); ++i) {
            // Three bands match the three lines in order; a single band lies on the second line if
            // the range starts at 5 or later, otherwise on the first. A case giving two bands
            // would need a rule of its own.
            const int line = static_cast<int>(c.lefts.size() == 3 ? i : (c.first >= 5 ? 1 : 0));
            const CRect piece = run->GetLineRect(&view, line, false);
            EXPECT_EQ(bands[i].left - piece.left, c.lefts[i]) << c.why;
            EXPECT_EQ(bands[i].right - piece.left, c.rights[i]) << c.why;
            EXPECT_EQ(bands[i].top, piece.top) << c.why;
        }
    }
}

TEST_F(PaintPageTest, RepaintLinesAsksTheWindowOnce)
{
    struct Window : CInputView::CViewWindowLink {
        std::vector<CRect> asked;
        void RequestRepaint(const CRect& area) override { asked.push_back(area); }
    } window;
    CFixedMetricsDC dc;
    CElement* run = AddRun("aaaa bbbb cccc");
    LayOut(dc, *run, 60);
    view.m_screen.m_pWindowLink = &window;
    // The run has pieces 0 to 2, so asking for 1 to 5 covers pieces 1 and 2 alone.
    const CRect area = view.RepaintLinesNow(*run, 1, 5);
    ASSERT_EQ(window.asked.size(), 1u);
    CRect expected;
    expected.UnionRect(run->GetLineRect(&view, 1, false), run->GetLineRect(&view, 2, false));
    // Whole-number half of a line's height, added on all four sides.
    const int grow = run->GetLineRect(&view, 0, false).Height() / 2;
    expected.InflateRect(grow, grow);
    EXPECT_EQ(area, expected) << "pieces that exist, grown by half a line";
    EXPECT_EQ(window.asked[0], expected);
    // The window is local to this test while the view belongs to the fixture and outlives it, so
    // the link is taken out before the window goes.
    view.m_screen.m_pWindowLink = nullptr;
    EXPECT_EQ(view.RepaintLinesNow(*run, 7, 9), CRect()) << "no such pieces: nothing";
}
