/*
 * Pins down the numbers a drawing surface gives when text is measured by fixed arithmetic and
 * drawing calls are kept as records. Most tests set state such as font, pen, origin, scale or clip
 * on a fresh CFixedMetricsDC, then measure or draw and compare the results. Order matters, because
 * a record holds the state in force when its call was made, and a later setter leaves it alone.
 * Rule tables run through a loop that prints the row's reason on failure.
 */
#include "util/FixedMetricsDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The face is the same throughout, so the expected sizes vary with height and weight alone.
FontSpec Font(int height, int weight = 400)
{
    FontSpec f;
    f.faceName = "Liberation Serif";
    f.pixelHeight = height;
    f.weight = weight;
    return f;
}

struct ExtentCase {
    const char* why;
    FontSpec font;
    std::string text;
    CSize extent;
};

} // namespace

TEST(FixedMetricsDC, TextExtentsFollowTheDocumentedRule)
{
    // Worked rows: height 13 gives 13 / 2 = 6 per character, so "Hello" is 5 * 6 = 30 wide. "a\tb"
    // is 8 + 4 * 8 + 8 = 48. Bytes that do not form a valid UTF-8 character count one by one, so
    // the three-byte surrogate gives 3 * 8 = 24. The stray byte is written in octal because the
    // hex escape "\xFFb" would swallow the b.
    const ExtentCase cases[] = {
        {"ASCII: w = 16 / 2 per character", Font(16), "abc", {24, 18}},
        {"bold adds 1 to every advance", Font(16, 700), "abc", {27, 18}},
        {"semi-bold counts as bold", Font(16, 600), "a", {9, 18}},
        {"a two-byte character is one character", Font(16), "caf\xC3\xA9", {32, 18}},
        {"CJK characters are double width", Font(16), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", {48, 18}},
        {"Hangul syllable is double width", Font(16), "\xED\x95\x9C", {16, 18}},
        {"full-width Latin is double width", Font(16), "\xEF\xBC\xA1", {16, 18}},
        {"euro sign is not wide", Font(16), "\xE2\x82\xAC", {8, 18}},
        {"four-byte emoji is one normal character", Font(16), "\xF0\x9F\x98\x80", {8, 18}},
        {"empty text: no width, the font's height", Font(16), "", {0, 18}},
        {"a tab is four advances", Font(16), "a\tb", {48, 18}},
        {"odd height rounds down", Font(13), "Hello", {30, 14}},
        {"height below 1 counts as 1", Font(0), "ab", {2, 1}},
        {"a stray byte is one character", Font(16), "a\377b", {24, 18}},
        {"a truncated sequence is one character per byte", Font(16), "\xE6\x97", {16, 18}},
        {"an overlong form is not decoded", Font(16), "\xC0\xAF", {16, 18}},
        {"an encoded surrogate is not decoded", Font(16), "\xED\xA0\x80", {24, 18}},
    };
    // A new context for each row keeps one row's font from leaking into the next.
    for (const ExtentCase& c : cases) {
        CFixedMetricsDC dc;
        dc.SelectFont(c.font);
        EXPECT_EQ(dc.GetTextExtent(c.text), c.extent) << c.why;
    }
}

TEST(FixedMetricsDC, FontMetricsFollowTheDocumentedRule)
{
    struct Case {
        const char* why;
        FontSpec font;
        FontMetrics metrics; // height, ascent, descent, internal, external, average
    };
    // Ascent and descent add up to the height (14 + 4 = 18, 11 + 3 = 14), and height less internal
    // leading gives back the pixel height (18 - 2 = 16). Bold adds its one pixel to the average
    // width: 13 / 2 + 1 = 7.
    const Case cases[] = {
        {"16 pixels", Font(16), {18, 14, 4, 2, 0, 8}},
        {"13 pixels: fractions round down", Font(13), {14, 11, 3, 1, 0, 6}},
        {"bold changes only the average width", Font(13, 700), {14, 11, 3, 1, 0, 7}},
    };
    for (const Case& c : cases) {
        CFixedMetricsDC dc;
        dc.SelectFont(c.font);
        EXPECT_EQ(dc.GetFontMetrics(), c.metrics) << c.why;
    }
}

TEST(FixedMetricsDC, PartialExtentsAndOffsetPositionsMapUtf8Offsets)
{
    CFixedMetricsDC dc;
    dc.SelectFont(Font(16));
    const std::string text = "a\xC3\xA9\xE6\x97\xA5"; // "aé日": bytes 1 + 2 + 3
    // One entry per character, holding the x of its right edge: 8, then 8 + 8, then 16 + 16 for
    // the double-width character.
    EXPECT_EQ(dc.GetPartialTextExtents(text), (std::vector<int>{8, 16, 32}));
    // Offsets inside a character repeat the x of its start.
    EXPECT_EQ(dc.GetOffsetPositions(text), (std::vector<int>{0, 8, 8, 16, 16, 16, 32}));
    // Empty text has no characters and so no right edges, yet the offset list still holds the end
    // position 0. An offset list is thus one longer than the text has bytes, as with the 7 entries
    // for 6 bytes above.
    EXPECT_TRUE(dc.GetPartialTextExtents("").empty());
    EXPECT_EQ(dc.GetOffsetPositions(""), (std::vector<int>{0}));
}

TEST(FixedMetricsDC, SettersReturnThePreviousValue)
{
    CFixedMetricsDC dc;
    // The first call to a setter exposes the default, so these lines also fix the state of a new
    // context. The second SelectFont shows that the value handed back is the last one set, not the
    // default.
    EXPECT_EQ(dc.SelectFont(Font(20)), FontSpec{});
    EXPECT_EQ(dc.SelectFont(Font(12)), Font(20));
    const PenSpec red{RGB(255, 0, 0), 2, PenStyle::Dash};
    EXPECT_EQ(dc.SelectPen(red), PenSpec{});
    EXPECT_EQ(dc.SelectBrush(RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(dc.SetTextColor(RGB(9, 9, 9)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetBkColor(RGB(8, 8, 8)), RGB(255, 255, 255));
    EXPECT_EQ(dc.SetBkMode(BkMode::Opaque), BkMode::Transparent);
    EXPECT_EQ(dc.SetOrigin(CPoint(5, 6)), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(CPoint(1, 1)), CPoint(0, 0));
}

TEST(FixedMetricsDC, RecordsCarryTheStateInForce)
{
    CFixedMetricsDC dc;
    dc.SelectFont(Font(16, 700));
    dc.SelectPen({RGB(0, 0, 255), 1, PenStyle::Dot});
    dc.SelectBrush(RGB(0, 255, 0));
    dc.SetTextColor(RGB(255, 0, 0));
    // Set while the background mode is still transparent, so the first text record must not pick
    // it up.
    dc.SetBkColor(RGB(255, 255, 0));

    dc.TextOut(CPoint(3, 4), "ab"); // transparent
    dc.SetBkMode(BkMode::Opaque);
    dc.TextOut(CPoint(3, 4), "ab"); // opaque
    dc.Draw3dRect(CRect(0, 0, 10, 10), RGB(1, 1, 1), RGB(2, 2, 2));
    dc.MoveTo(CPoint(1, 2));
    dc.LineTo(CPoint(5, 2));
    dc.LineTo(CPoint(5, 7)); // continues from the last point
    const CPoint tri[] = {{0, 0}, {4, 0}, {2, 3}};
    dc.Polygon(tri);
    dc.Arc(CRect(0, 0, 8, 8), 0.0, 90.0);

    const auto& r = dc.GetRecords();
    // Seven records: two texts, one for the 3D rectangle with both its colours, two lines, the
    // polygon and the arc. MoveTo moves the current point but adds no record. ASSERT stops the
    // test here, so a short list is not indexed past its end.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].kind, DrawKind::Text);
    EXPECT_EQ(r[0].rect, CRect(3, 4, 3 + 18, 4 + 18)); // bold: 2 * 9 wide
    EXPECT_EQ(r[0].points, (std::vector<CPoint>{{3, 4}}));
    EXPECT_EQ(r[0].text, "ab");
    EXPECT_EQ(r[0].color, RGB(255, 0, 0));
    EXPECT_EQ(r[0].color2, CLR_INVALID) << "transparent text has no background";
    EXPECT_EQ(r[0].font, Font(16, 700));
    EXPECT_EQ(r[1].color2, RGB(255, 255, 0)) << "opaque text carries its background";

    EXPECT_EQ(r[2].kind, DrawKind::Draw3dRect);
    EXPECT_EQ(r[2].color, RGB(1, 1, 1));
    EXPECT_EQ(r[2].color2, RGB(2, 2, 2));

    EXPECT_EQ(r[3].kind, DrawKind::Line);
    EXPECT_EQ(r[3].points, (std::vector<CPoint>{{1, 2}, {5, 2}}));
    EXPECT_EQ(r[4].points, (std::vector<CPoint>{{5, 2}, {5, 7}}));
    EXPECT_EQ(r[4].pen, (PenSpec{RGB(0, 0, 255), 1, PenStyle::Dot}));

    EXPECT_EQ(r[5].kind, DrawKind::Polygon);
    // Right and bottom lie outside a rectangle, so the largest point coordinates 4 and 3 give
    // edges 5 and 4.
    EXPECT_EQ(r[5].rect, CRect(0, 0, 5, 4)) << "box of the covered pixels";
    EXPECT_EQ(r[5].brush, RGB(0, 255, 0));
    EXPECT_EQ(r[6].kind, DrawKind::Arc);
    EXPECT_EQ(r[6].endDegrees, 90.0);
}

TEST(FixedMetricsDC, OriginAndScaleMapRecordsToDevicePixels)
{
    CFixedMetricsDC dc;
    dc.SetOrigin(CPoint(10, 20));
    dc.FillRect(CRect(0, 0, 5, 5), RGB(1, 2, 3));
    dc.SetScale(2.0, 3.0);
    dc.FillRect(CRect(1, 1, 3, 3), RGB(1, 2, 3));
    dc.TextOut(CPoint(0, 0), "ab"); // logical extent (16, 18) is unaffected by the scale
    dc.OffsetOrigin(-10, -20);
    dc.SetScale(0.0, 1.0);                       // ignored
    dc.FillRect(CRect(1, 1, 2, 2), CLR_INVALID); // recorded even though it draws nothing

    const auto& r = dc.GetRecords();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].rect, CRect(10, 20, 15, 25));
    // Scale first, then origin: x is 1 * 2 + 10 = 12 and 3 * 2 + 10 = 16, y is 1 * 3 + 20 = 23 and
    // 3 * 3 + 20 = 29.
    EXPECT_EQ(r[1].rect, CRect(12, 23, 16, 29));
    // The text box is scaled as a rectangle: 16 * 2 + 10 = 42 and 18 * 3 + 20 = 74.
    EXPECT_EQ(r[2].rect, CRect(10, 20, 42, 74));
    // The origin is back at (0, 0), while the scale is still 2 by 3. Had the call with the zero
    // factor been taken even in part, these edges would differ.
    EXPECT_EQ(r[3].rect, CRect(2, 3, 4, 6));
    EXPECT_EQ(dc.GetTextExtent("ab"), CSize(16, 18));

    EXPECT_EQ(dc.LPtoDP(CPoint(5, 5)), CPoint(10, 15));
    EXPECT_EQ(dc.DPtoLP(CPoint(10, 15)), CPoint(5, 5));
    EXPECT_EQ(dc.DPtoLP(dc.LPtoDP(CRect(-3, 4, 7, 9))), CRect(-3, 4, 7, 9));
}

TEST(FixedMetricsDC, ClipIsKeptInDevicePixelsAndSavedOnAStack)
{
    CFixedMetricsDC dc(CSize(300, 200));
    EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 300, 200)) << "unclipped: the whole surface";

    dc.SetOrigin(CPoint(10, 20));
    // The rectangle is logical and is turned into device pixels at once, with the origin in force
    // now: 0 + 10, 0 + 20, 50 + 10, 50 + 20.
    dc.SetClipRect(CRect(0, 0, 50, 50));
    EXPECT_EQ(dc.GetDeviceClip(), CRect(10, 20, 60, 70));
    dc.SetOrigin(CPoint(0, 0)); // moving the origin does not move the clip
    EXPECT_EQ(dc.GetClipBox(), CRect(10, 20, 60, 70));
    dc.FillRect(CRect(0, 0, 40, 40), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetRecords().back().clip, CRect(10, 20, 60, 70));
    EXPECT_EQ(dc.GetRecords().back().VisibleRect(), CRect(10, 20, 40, 40));

    dc.SaveClip();
    dc.IntersectClipRect(CRect(30, 30, 100, 100));
    // The new clip is the overlap with the old one, (10, 20, 60, 70), so it can shrink but not
    // grow.
    EXPECT_EQ(dc.GetDeviceClip(), CRect(30, 30, 60, 70));
    dc.IntersectClipRect(CRect(200, 0, 250, 10)); // disjoint: nothing shows
    // An empty clip is not the same as no clip: it hides everything, whereas an unset clip shows
    // the whole surface.
    EXPECT_TRUE(dc.GetClipBox().IsRectEmpty());
    dc.FillRect(CRect(0, 0, 300, 200), RGB(0, 0, 0));
    EXPECT_TRUE(dc.GetRecords().back().VisibleRect().IsRectEmpty());
    dc.RestoreClip();
    EXPECT_EQ(dc.GetDeviceClip(), CRect(10, 20, 60, 70));

    dc.ResetClip();
    EXPECT_FALSE(dc.GetDeviceClip().has_value());
    dc.RestoreClip(); // nothing saved: no effect
    EXPECT_FALSE(dc.GetDeviceClip().has_value());
    dc.IntersectClipRect(CRect(5, 5, 15, 15)); // unclipped: becomes the clip
    EXPECT_EQ(dc.GetDeviceClip(), CRect(5, 5, 15, 15));
}

TEST(FixedMetricsDC, TileRectsStartOnTheOriginGrid)
{
    struct Case {
        const char* why;
        CRect dest;
        CPoint origin;
        std::vector<CRect> tiles;
    };
    // In the second row the grid has lines at x = -2, 2, 6 and y = -3, 1, 5, and the tiles come
    // row by row. In the third, the left edge -5 must round down to -8; rounding towards zero
    // would start at -4 and leave a column bare.
    const Case cases[] = {
        {"origin at the corner", CRect(0, 0, 8, 4), CPoint(0, 0), {{0, 0, 4, 4}, {4, 0, 8, 4}}},
        {"grid shifted right: first tile starts left of dest",
         CRect(0, 0, 5, 3),
         CPoint(2, 1),
         {{-2, -3, 2, 1}, {2, -3, 6, 1}, {-2, 1, 2, 5}, {2, 1, 6, 5}}},
        {"origin far away, negative side",
         CRect(-5, 0, -1, 4),
         CPoint(0, 0),
         {{-8, 0, -4, 4}, {-4, 0, 0, 4}}},
        {"empty dest", CRect(3, 3, 3, 9), CPoint(0, 0), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDeviceContext::TileRects(CSize(4, 4), c.dest, c.origin), c.tiles) << c.why;
    // A tile without width cannot step across the target, so the result is an empty list.
    EXPECT_TRUE(CDeviceContext::TileRects(CSize(0, 4), CRect(0, 0, 9, 9), CPoint()).empty());
}
