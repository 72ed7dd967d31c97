// The picture canvas and the metafile player drawing on a real toolkit
// bitmap: the key colour and the outside of a region leave the bitmap as
// it was, and a metafile lands in its rectangle. The picture library makes
// pictures of rendered pixels for the picture cache.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "../../util/TempFolder.h"
#include "../../util/TestMetafiles.h"
#include "platform/MetafilePlayer.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/gui/PicsOpener.h"
#include "util/DibCanvas.h"
#include "util/Picture.h"

#include <memory>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// A white 80 x 40 bitmap; Pixel() reads it back after drawing.
class CanvasDrawingTest : public ::testing::Test {
protected:
    // The bitmap must be selected and cleared before the device context is made over it, so that
    // each test starts on plain white.
    CanvasDrawingTest() : m_bitmap(80, 40, 24)
    {
        m_mem.SelectObject(m_bitmap);
        m_mem.SetBackground(*wxWHITE_BRUSH);
        m_mem.Clear();
        m_dc = std::make_unique<CWxDeviceContext>(m_mem);
    }

    // The first call takes the bitmap out of the memory DC and keeps a copy as an image; later
    // calls read that copy. Do all drawing before the first Pixel(), as anything drawn afterwards
    // would not be seen.
    COLORREF Pixel(int x, int y)
    {
        if (!m_image.IsOk()) {
            m_mem.SelectObject(wxNullBitmap);
            m_image = m_bitmap.ConvertToImage();
        }
        return RGB(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }

    // A 24-bit canvas: its left half red, its right half blue, a green
    // bottom row.
    static DibCanvas RedAndBlue(int width, int height)
    {
        DibCanvas canvas;
        canvas.Create(width, height, 24);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // Row 0 is the bottom row, as rows count upwards in the canvas. With width 10, x 0
                // to 4 is red and 5 to 9 blue.
                const COLORREF c = row == 0 ? kGreen : x < width / 2 ? kRed : kBlue;
                // Three bytes a pixel, stored blue, green, red. GetRow finds the start of each
                // row, so its length in bytes need not be known here.
                std::uint8_t* p = canvas.GetRow(row) + 3 * x;
                p[0] = static_cast<std::uint8_t>(GetBValue(c));
                p[1] = static_cast<std::uint8_t>(GetGValue(c));
                p[2] = static_cast<std::uint8_t>(GetRValue(c));
            }
        }
        return canvas;
    }

    wxBitmap m_bitmap;
    wxMemoryDC m_mem;
    wxImage m_image;
    // Declared last so that it is destroyed before the memory DC it was made over, which in turn
    // goes before the bitmap.
    std::unique_ptr<CWxDeviceContext> m_dc;
};

} // namespace

TEST_F(CanvasDrawingTest, KeyColorLeavesTheBitmap)
{
    const DibCanvas canvas = RedAndBlue(10, 6);
    // Covers x 5 to 14 and y 5 to 10, so (6, 6) falls in the red half, (13, 6) in the blue half
    // and y 10 on the green row.
    canvas.DrawTransparent(*m_dc, 5, 5, kBlue);
    // The 10 x 6 canvas grows four times to 40 x 24: red ends at x 60, and the green row fills y
    // 20 to 23.
    canvas.DrawTransparentStretched(*m_dc, CRect(40, 0, 80, 24), kBlue);
    EXPECT_EQ(Pixel(6, 6), kRed);
    EXPECT_EQ(Pixel(13, 6), kWhite) << "blue is the key";
    EXPECT_EQ(Pixel(13, 10), kGreen) << "the bottom row";
    EXPECT_EQ(Pixel(16, 6), kWhite) << "right of the canvas";
    EXPECT_EQ(Pixel(45, 5), kRed);
    EXPECT_EQ(Pixel(75, 5), kWhite);
    EXPECT_EQ(Pixel(75, 22), kGreen);
}

TEST_F(CanvasDrawingTest, RegionShowsOnlyItsInside)
{
    const DibCanvas canvas = RedAndBlue(10, 6);
    CPictureRegion region;
    // Covers x 0 to 2 and y 0 to 1. The canvas is red at (4, 1) and (1, 3) as well, so only the
    // region can keep those white.
    region.AddRect(CRect(0, 0, 3, 2));
    canvas.DrawThroughRegion(*m_dc, 0, 0, region);
    EXPECT_EQ(Pixel(1, 1), kRed);
    EXPECT_EQ(Pixel(4, 1), kWhite);
    EXPECT_EQ(Pixel(1, 3), kWhite);
}

TEST_F(CanvasDrawingTest, MetafileLandsInItsRectangle)
{
    TempFolder folder;
    const std::string path = folder.File("half.wmf");
    // The picture is 100 x 50 with only its left half painted red.
    ASSERT_EQ(
        WritePlaceableMetafile(test_metafiles::FilledRectangle(0, 0, 100, 50, CRect(0, 0, 50, 50), kRed),
                               path, 100, 50, 0, 0),
        1);
    // Scaled to 40 x 20 at (10, 10), the red half ends at x 30: (28, 28) is just inside, (32, 12)
    // lies in the unpainted half and (60, 12) outside the rectangle.
    ASSERT_TRUE(PlayMetafileFile(path, nullptr, m_dc.get(), CRect(10, 10, 50, 30)));
    EXPECT_EQ(Pixel(12, 12), kRed);
    EXPECT_EQ(Pixel(28, 28), kRed);
    EXPECT_EQ(Pixel(32, 12), kWhite);
    EXPECT_EQ(Pixel(60, 12), kWhite);
}

TEST(PicsOpenerPixels, MakesAPictureOfPixels)
{
    CRgbaPixels pixels(3, 2, kRed);
    // Raises the blue byte of the last pixel, turning it from red to magenta, so that a swapped
    // row, column or colour order shows.
    pixels.At(2, 1)[2] = 255;
    CPicsOpener opener;
    const std::unique_ptr<CPicture> picture = opener.MakePicture(pixels, "/tmp/run/logo.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 3);
    EXPECT_EQ(picture->GetHeight(), 2);
    EXPECT_EQ(picture->GetFileName(), "/tmp/run/logo.jpg");
    const std::uint8_t* rgba = picture->GetRgbaPixels();
    ASSERT_TRUE(rgba);
    EXPECT_EQ(RGB(rgba[0], rgba[1], rgba[2]), kRed);
    // Pixel (2, 1) is number 1 * 3 + 2 = 5, and at four bytes a pixel it starts at byte 20.
    EXPECT_EQ(RGB(rgba[20], rgba[21], rgba[22]), RGB(255, 0, 255));
    EXPECT_FALSE(opener.MakePicture(CRgbaPixels(), "x.jpg"));
    // The same pixels made a picture above, so here it is the unknown file extension that gives
    // null.
    EXPECT_FALSE(opener.MakePicture(pixels, "x.unknown"));
}
