// The picture canvas: palette indices at each depth, masks, regions built
// from the pixels that differ from a key colour, and drawing with a key
// colour or everything outside a region left transparent, probed on a
// painting test context.
#include <gtest/gtest.h>

#include "RasterTestDC.h"
#include "util/DibCanvas.h"
#include "util/FixedMetricsDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Sets pixel (x, y), y from the top, of a 24- or 32-bit canvas.
void SetColor(DibCanvas& canvas, int x, int y, COLORREF color)
{
    std::uint8_t* p = canvas.GetRow(canvas.GetHeight() - 1 - y) + x * (canvas.GetBitsPerPixel() / 8);
    p[0] = static_cast<std::uint8_t>(GetBValue(color));
    p[1] = static_cast<std::uint8_t>(GetGValue(color));
    p[2] = static_cast<std::uint8_t>(GetRValue(color));
}

COLORREF ColorAt(const DibCanvas& canvas, int x, int y)
{
    return canvas.GetPixelColor(x, canvas.GetHeight() - 1 - y);
}

// A canvas of the given rows of colours (top row first).
DibCanvas Canvas(int bits, std::initializer_list<std::initializer_list<COLORREF>> rows)
{
    DibCanvas canvas;
    canvas.Create(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()), bits);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const COLORREF color : row)
            SetColor(canvas, x++, y, color);
        ++y;
    }
    return canvas;
}

} // namespace

TEST(DibCanvas, CreatesOnlyKnownDepthsAndSizes)
{
    DibCanvas canvas;
    canvas.Create(33, 2, 1);
    EXPECT_FALSE(canvas.IsEmpty());
    EXPECT_EQ(canvas.GetRowBytes(), 8);
    EXPECT_EQ(canvas.GetColorTable().size(), 2u);
    EXPECT_EQ(DibHeaderSize(canvas.GetDib()), 40);
    for (const auto& [w, h, bits] :
         {std::tuple{4, 4, 2}, {4, 4, 7}, {0, 4, 24}, {4, -1, 24}, {40000, 1, 24}}) {
        canvas.Create(w, h, bits);
        EXPECT_TRUE(canvas.IsEmpty()) << w << "x" << h << " at " << bits;
        EXPECT_EQ(canvas.GetPixelIndex(0, 0), -1);
    }
    canvas.Create(2, 2, 24);
    EXPECT_EQ(canvas.Reset(), 0);
    EXPECT_TRUE(canvas.IsEmpty());
}

TEST(DibCanvas, PixelIndicesByDepth)
{
    struct Case {
        int bits;
        int x;
        int index;
        int byte;           // the byte of the row that changes
        std::uint8_t value; // its value afterwards
    } cases[] = {
        {1, 0, 1, 0, 0x80},   {1, 9, 1, 1, 0x40},  {4, 3, 0xA, 1, 0x0A}, // x = 3: the low nibble of byte 1
        {4, 2, 0xB, 1, 0xB0}, {8, 5, 200, 5, 200},
    };
    for (const Case& c : cases) {
        DibCanvas canvas;
        canvas.Create(16, 3, c.bits);
        canvas.SetPixelIndex(c.x, 1, c.index);
        EXPECT_EQ(canvas.GetRow(1)[c.byte], c.value) << c.bits << " bits, x " << c.x;
        EXPECT_EQ(canvas.GetPixelIndex(c.x, 1), c.index);
        EXPECT_EQ(canvas.GetRow(0)[c.byte], 0) << "other rows keep their pixels";
        canvas.SetPixelIndex(c.x, 1, 0);
        EXPECT_EQ(canvas.GetPixelIndex(c.x, 1), 0);
    }
    DibCanvas trueColor;
    trueColor.Create(4, 4, 24);
    trueColor.SetPixelIndex(1, 1, 7);
    EXPECT_EQ(trueColor.GetPixelIndex(1, 1), -1);
    EXPECT_EQ(trueColor.GetPixelColor(1, 1), RGB(0, 0, 0));

    // Colours of indexed canvases come through the table.
    DibCanvas indexed;
    indexed.Create(2, 1, 8);
    const RgbQuad table[] = {{0, 0, 0, 0}, {30, 20, 10, 0}};
    indexed.SetColorTable(table, 2);
    indexed.SetPixelIndex(1, 0, 1);
    EXPECT_EQ(indexed.GetPixelColor(1, 0), RGB(10, 20, 30));
    LogicalPalette palette{0x300, {{1, 2, 3, 0}}};
    indexed.SetColorTableFromPalette(palette);
    EXPECT_EQ(indexed.GetPixelColor(0, 0), RGB(1, 2, 3));
}

TEST(DibCanvas, MasksOnlyTrueColorCanvases)
{
    DibCanvas canvas = Canvas(24, {{kRed, kBlue}, {kBlue, kGreen}});
    DibCanvas mask = canvas;
    mask.MakeColorMask(kBlue);
    EXPECT_EQ(ColorAt(mask, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(ColorAt(mask, 1, 0), kWhite);
    EXPECT_EQ(ColorAt(mask, 0, 1), kWhite);
    EXPECT_EQ(ColorAt(mask, 1, 1), RGB(0, 0, 0));
    canvas.BlackenMaskedPixels(mask);
    EXPECT_EQ(ColorAt(canvas, 0, 0), kRed);
    EXPECT_EQ(ColorAt(canvas, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(ColorAt(canvas, 1, 1), kGreen);

    DibCanvas indexed;
    indexed.Create(4, 1, 8);
    indexed.SetPixelIndex(2, 0, 9);
    const std::vector<std::uint8_t> before(indexed.GetDib().begin(), indexed.GetDib().end());
    indexed.MakeColorMask(RGB(0, 0, 0));
    EXPECT_EQ(std::vector<std::uint8_t>(indexed.GetDib().begin(), indexed.GetDib().end()), before);
}

TEST(DibCanvas, RegionFromColorCollectsDifferingRuns)
{
    struct Case {
        const char* name;
        DibCanvas canvas;
        COLORREF key;
        std::vector<CRect> rects;
    } cases[] = {
        {"key, other, key", Canvas(32, {{kWhite, kBlue, kWhite}}), kWhite, {CRect(1, 0, 2, 1)}},
        // The key is compared colour by colour: red pixels are the red key.
        {"a red key", Canvas(32, {{kRed, kBlue, kRed}}), kRed, {CRect(1, 0, 2, 1)}},
        {"runs, top row first",
         Canvas(32, {{kBlue, kWhite, kBlue}, {kWhite, kWhite, kWhite}}),
         kWhite,
         {CRect(0, 0, 1, 1), CRect(2, 0, 3, 1)}},
        {"equal rows make one band",
         Canvas(32, {{kWhite, kBlue}, {kWhite, kBlue}, {kBlue, kBlue}}),
         kWhite,
         {CRect(1, 0, 2, 2), CRect(0, 2, 2, 3)}},
        {"nothing differs", Canvas(32, {{kWhite, kWhite}}), kWhite, {}},
    };
    for (Case& c : cases) {
        const CPictureRegion region = c.canvas.RegionFromColor(c.key);
        EXPECT_EQ(region.GetRects(), c.rects) << c.name;
    }
    const CPictureRegion region = Canvas(32, {{kWhite, kBlue}, {kBlue, kWhite}}).RegionFromColor(kWhite);
    EXPECT_EQ(region.GetBox(), CRect(0, 0, 2, 2));
    EXPECT_TRUE(region.PtInRegion(CPoint(1, 0)));
    EXPECT_FALSE(region.PtInRegion(CPoint(0, 0)));
    // Only 32-bit canvases are read.
    EXPECT_TRUE(Canvas(24, {{kWhite, kBlue}}).RegionFromColor(kWhite).IsEmpty());
}

TEST(DibCanvas, FillScaledRegionScalesEachRectangle)
{
    CPictureRegion region;
    region.AddRect(CRect(0, 0, 2, 1));
    region.AddRect(CRect(3, 3, 4, 4));
    struct Case {
        CRect target;
        std::vector<CRect> expected;
    } cases[] = {
        // The same size as the box: one pixel right and down.
        {CRect(0, 0, 4, 4), {CRect(1, 1, 3, 2), CRect(4, 4, 5, 5)}},
        {CRect(0, 0, 8, 8), {CRect(2, 2, 6, 4), CRect(8, 8, 10, 10)}},
        // Squeezed: an empty rectangle keeps one pixel.
        {CRect(0, 0, 1, 1), {CRect(0, 0, 1, 1), CRect(1, 1, 2, 2)}},
    };
    for (const Case& c : cases) {
        CFixedMetricsDC dc;
        FillScaledRegion(dc, c.target, region, kRed);
        std::vector<CRect> filled;
        for (const DrawRecord& record : dc.GetRecords()) {
            EXPECT_EQ(record.kind, DrawKind::FillRect);
            EXPECT_EQ(record.color, kRed);
            filled.push_back(record.rect);
        }
        EXPECT_EQ(filled, c.expected) << c.target.Width();
    }
    CFixedMetricsDC dc;
    FillScaledRegion(dc, CRect(0, 0, 4, 4), CPictureRegion(), kRed);
    EXPECT_TRUE(dc.GetRecords().empty());
}

TEST(DibCanvas, DrawsWithTheKeyColorTransparent)
{
    const DibCanvas canvas = Canvas(24, {{kRed, kBlue}, {kBlue, kGreen}});
    CRasterTestDC dc(10, 10, kWhite);
    canvas.DrawTransparent(dc, 2, 3, kBlue);
    EXPECT_EQ(dc.Pixel(2, 3), kRed);
    EXPECT_EQ(dc.Pixel(3, 3), kWhite);
    EXPECT_EQ(dc.Pixel(2, 4), kWhite);
    EXPECT_EQ(dc.Pixel(3, 4), kGreen);
    // The canvas itself is not changed by drawing.
    EXPECT_EQ(ColorAt(canvas, 1, 0), kBlue);

    CRasterTestDC stretched(10, 10, kWhite);
    canvas.DrawTransparentStretched(stretched, CRect(0, 0, 4, 4), kBlue);
    EXPECT_EQ(stretched.Pixel(1, 1), kRed);
    EXPECT_EQ(stretched.Pixel(2, 1), kWhite);
    EXPECT_EQ(stretched.Pixel(3, 3), kGreen);
    EXPECT_EQ(stretched.Pixel(4, 4), kWhite);
}

TEST(DibCanvas, DrawsOnlyInsideARegion)
{
    const DibCanvas canvas = Canvas(24, {{kRed, kRed}, {kGreen, kGreen}});
    CPictureRegion region;
    region.AddRect(CRect(1, 0, 2, 2));
    CRasterTestDC dc(10, 10, kWhite);
    canvas.DrawThroughRegion(dc, 5, 5, region);
    EXPECT_EQ(dc.Pixel(5, 5), kWhite);
    EXPECT_EQ(dc.Pixel(6, 5), kRed);
    EXPECT_EQ(dc.Pixel(5, 6), kWhite);
    EXPECT_EQ(dc.Pixel(6, 6), kGreen);

    // Scaled: the mask's rectangles are those FillScaledRegion fills.
    CRasterTestDC scaled(10, 10, kWhite);
    CPictureRegion whole;
    whole.AddRect(CRect(0, 0, 2, 2));
    canvas.DrawScaledThroughRegion(scaled, CRect(0, 0, 4, 4), whole);
    // The box (0, 0, 2, 2) scales to (2, 2, 6, 6): only the target's
    // bottom-right quarter, the stretched bottom-right pixel, shows.
    EXPECT_EQ(scaled.Pixel(1, 1), kWhite);
    EXPECT_EQ(scaled.Pixel(0, 3), kWhite);
    EXPECT_EQ(scaled.Pixel(2, 2), kGreen);
    EXPECT_EQ(scaled.Pixel(3, 3), kGreen);
    EXPECT_EQ(scaled.Pixel(4, 4), kWhite) << "nothing outside the target";
}

TEST(DibCanvas, DrawsInBands)
{
    DibCanvas canvas;
    canvas.Create(4, 6, 24);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            SetColor(canvas, x, y, RGB(y * 40, 0, 0));
    // A band height below width * height becomes 1048576 / width rows,
    // which holds the whole of a small canvas; so does one above it.
    for (const int bandHeight : {0, -3, 2, 24, 30}) {
        CRasterTestDC dc(10, 10, kWhite);
        canvas.DrawInBands(dc, 1, 2, bandHeight);
        EXPECT_EQ(dc.GetRecords().size(), 1u) << bandHeight;
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(dc.Pixel(3, 2 + y), RGB(y * 40, 0, 0)) << bandHeight << " row " << y;
        EXPECT_EQ(dc.Pixel(3, 8), kWhite);
    }
    // 2000 pixels a row: bands of 524 rows.
    DibCanvas wide;
    wide.Create(2000, 600, 24);
    SetColor(wide, 0, 599, kRed);
    CRasterTestDC dc(2000, 600, kWhite);
    wide.DrawInBands(dc, 0, 0, 1);
    ASSERT_EQ(dc.GetRecords().size(), 2u);
    EXPECT_EQ(dc.GetRecords()[0].rect, CRect(0, 0, 2000, 524));
    EXPECT_EQ(dc.GetRecords()[1].rect, CRect(0, 524, 2000, 600));
    EXPECT_EQ(dc.Pixel(0, 599), kRed);
    EXPECT_EQ(dc.Pixel(0, 598), RGB(0, 0, 0));
}

TEST(DibCanvas, GreyBlurAveragesTheFirstByte)
{
    // One dark pixel in the middle of a white 3 x 3 picture.
    DibCanvas canvas =
        Canvas(24, {{kWhite, kWhite, kWhite}, {kWhite, RGB(0, 0, 90), kWhite}, {kWhite, kWhite, kWhite}});
    DibCanvas blurred = canvas;
    blurred.GreyBlur(1);
    // Every square holds the dark pixel's blue 90 and eight times 255
    // (places outside the picture count as 255).
    const int grey = (90 + 8 * 255) / 9;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(ColorAt(blurred, x, y), RGB(grey, grey, grey)) << x << "," << y;
    DibCanvas own = canvas;
    own.GreyBlur(0);
    EXPECT_EQ(ColorAt(own, 1, 1), RGB(90, 90, 90));
    EXPECT_EQ(ColorAt(own, 0, 0), kWhite);
    DibCanvas corner = Canvas(32, {{RGB(0, 0, 0), kWhite}, {kWhite, kWhite}});
    corner.GreyBlur(2);
    EXPECT_EQ(ColorAt(corner, 1, 1), RGB((24 * 255) / 25, (24 * 255) / 25, (24 * 255) / 25));
}

TEST(DibCanvas, RendersAPictureOverBlack)
{
    CRgbaPixels picture(2, 1, kRed);
    picture.At(1, 0)[3] = 0; // transparent
    DibCanvas canvas;
    ASSERT_TRUE(canvas.RenderPicture(picture));
    EXPECT_EQ(canvas.GetBitsPerPixel(), 24);
    EXPECT_EQ(ColorAt(canvas, 0, 0), kRed);
    EXPECT_EQ(ColorAt(canvas, 1, 0), RGB(0, 0, 0));
    EXPECT_FALSE(canvas.RenderPicture(CRgbaPixels()));
    EXPECT_TRUE(canvas.IsEmpty());
}
