/*
 * Draws through a CWxDeviceContext into an in-memory bitmap and reads single pixels back to check
 * shapes, text, clipping, mapping, pictures and font measures. The fixture selects a 200 x 100
 * white bitmap into a memory DC and wraps the device context round that DC. The first pixel read
 * takes the bitmap out of the DC and keeps an image of it, so a test has to finish its drawing
 * before it checks pixels. The font lookup test at the end needs no fixture.
 */
#include "platform/gui/WxDeviceContext.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A picture from a list of RGBA pixels.
class CTestPicture : public CPictureSource {
public:
    // The size of rgba is not checked: it has to hold w * h * 4 bytes, so a 2 x 1 picture needs 8.
    CTestPicture(int w, int h, std::vector<std::uint8_t> rgba) : m_w(w), m_h(h), m_rgba(std::move(rgba)) {}
    int GetWidth() const override { return m_w; }
    int GetHeight() const override { return m_h; }
    const std::uint8_t* GetRgbaPixels() const override { return m_rgba.data(); }

private:
    int m_w;
    int m_h;
    std::vector<std::uint8_t> m_rgba;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

FontSpec Sans(int height, int weight = 400)
{
    FontSpec f;
    f.faceName = "DejaVu Sans";
    f.pixelHeight = height;
    f.weight = weight;
    return f;
}

// A white 200 x 100 bitmap with a device context on it; Pixel() reads back.
class WxDeviceContextTest : public ::testing::Test {
protected:
    WxDeviceContextTest() : m_bitmap(200, 100, 24)
    {
        // Clear() paints the selected bitmap with the background brush, so both have to be set
        // before it; otherwise the white that the tests compare against is not there.
        m_mem.SelectObject(m_bitmap);
        m_mem.SetBackground(*wxWHITE_BRUSH);
        m_mem.Clear();
        m_dc = std::make_unique<CWxDeviceContext>(m_mem);
    }

    COLORREF Pixel(int x, int y)
    {
        // A bitmap should not be converted while a DC still holds it, so the first read deselects
        // it. From then on m_mem no longer draws into m_bitmap, and later reads come from the kept
        // image.
        if (!m_image.IsOk()) {
            m_mem.SelectObject(wxNullBitmap);
            m_image = m_bitmap.ConvertToImage();
        }
        return RGB(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }

    // Counts the pixels of r, right and bottom excluded, whose red is below 128. Only red is
    // looked at, so pure green and pure blue count as dark too; keep r off coloured areas when
    // counting text.
    int DarkPixels(const CRect& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (GetRValue(Pixel(x, y)) < 128)
                    ++n;
        return n;
    }

    wxBitmap m_bitmap;
    wxMemoryDC m_mem;
    wxImage m_image;
    // Declared last so that it is destroyed first, while the memory DC it draws on and the bitmap
    // still exist.
    std::unique_ptr<CWxDeviceContext> m_dc;
};

} // namespace

TEST_F(WxDeviceContextTest, FillRectCoversExactlyItsPixels)
{
    m_dc->FillRect(CRect(10, 10, 30, 30), kRed);
    m_dc->FillRect(CRect(40, 10, 50, 20), CLR_INVALID); // no colour: nothing
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(29, 29), kRed);
    EXPECT_EQ(Pixel(30, 30), kWhite) << "right and bottom are outside";
    EXPECT_EQ(Pixel(9, 10), kWhite);
    EXPECT_EQ(Pixel(45, 15), kWhite);
}

TEST_F(WxDeviceContextTest, Draw3dRectPaintsTheEdgesInTwoColours)
{
    // The rectangle spans pixels 10 to 19, so the first colour runs along x = 10 and y = 10 and
    // the second along x = 19 and y = 19.
    m_dc->Draw3dRect(CRect(10, 10, 20, 20), kRed, kBlue);
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(15, 10), kRed);
    EXPECT_EQ(Pixel(10, 15), kRed);
    EXPECT_EQ(Pixel(19, 15), kBlue);
    EXPECT_EQ(Pixel(15, 19), kBlue);
    EXPECT_EQ(Pixel(19, 10), kBlue) << "top-right corner belongs to the bottom-right colour";
    EXPECT_EQ(Pixel(10, 19), kBlue) << "bottom-left corner too";
    EXPECT_EQ(Pixel(15, 15), kWhite);
}

TEST_F(WxDeviceContextTest, LinesAndShapesUseThePenAndBrush)
{
    m_dc->SelectPen({kBlue, 1, PenStyle::Solid});
    m_dc->MoveTo(CPoint(0, 50));
    m_dc->LineTo(CPoint(100, 50));
    EXPECT_EQ(m_dc->GetCurrentPosition(), CPoint(100, 50));

    // With the null pen only the brush paints, so the points inside both shapes must come out
    // green.
    m_dc->SelectPen({kRed, 1, PenStyle::Null});
    m_dc->SelectBrush(kGreen);
    const CPoint square[] = {{120, 10}, {160, 10}, {160, 40}, {120, 40}};
    m_dc->Polygon(square);
    m_dc->Ellipse(CRect(120, 50, 160, 90));

    EXPECT_EQ(Pixel(50, 50), kBlue);
    EXPECT_EQ(Pixel(50, 52), kWhite);
    EXPECT_EQ(Pixel(140, 25), kGreen);
    EXPECT_EQ(Pixel(140, 70), kGreen) << "ellipse centre";
    // The centre is (140, 70) and the radius 20; this point is 19 away on both axes, about 27 in a
    // straight line, so outside the ellipse.
    EXPECT_EQ(Pixel(121, 51), kWhite) << "ellipse bounding-box corner";
}

TEST_F(WxDeviceContextTest, ArcIsAnOutlineOnly)
{
    m_dc->SelectPen({kBlue, 2, PenStyle::Solid});
    m_dc->SelectBrush(kGreen);
    // The circle has its centre at (50, 50) and radius 40. An arc over the top passes y = 10,
    // while a full circle would also mark the bottom near y = 89.
    m_dc->Arc(CRect(10, 10, 90, 90), 0.0, 180.0); // upper half
    EXPECT_EQ(Pixel(50, 30), kWhite) << "the brush does not fill the arc";
    // A threshold instead of exact blue, since a smoothed curve may blend with the white.
    EXPECT_LT(GetRValue(Pixel(50, 10)), 128) << "top of the arc drawn";
    EXPECT_EQ(Pixel(50, 88), kWhite) << "lower half not drawn";
}

TEST_F(WxDeviceContextTest, TextDrawsInItsBoxAndOpaqueModeFillsTheBox)
{
    m_dc->SelectFont(Sans(16));
    // Measured with the font that both TextOut calls use; the box checks below rely on that.
    const CSize extent = m_dc->GetTextExtent("Hello");
    m_dc->TextOut(CPoint(10, 10), "Hello");
    m_dc->SetBkMode(BkMode::Opaque);
    m_dc->SetBkColor(kGreen);
    m_dc->TextOut(CPoint(10, 50), "Hello");

    EXPECT_GT(DarkPixels(CRect(CPoint(10, 10), extent)), 20);
    EXPECT_EQ(DarkPixels(CRect(0, 0, 200, 9)), 0) << "nothing above the box";
    // TextOut takes the top-left corner of the box, so its last pixel lies at corner + extent - 1.
    EXPECT_EQ(Pixel(10 + extent.cx - 1, 50 + extent.cy - 1), kGreen) << "opaque background";
    EXPECT_EQ(Pixel(10 + extent.cx + 1, 50), kWhite);
}

TEST_F(WxDeviceContextTest, ClippedFillLeavesTheOutsideUntouched)
{
    // The origin is added when the clip is set: 0 + 20 to 10 + 20 gives device columns 20 to 29.
    // Were it added again at drawing time, the reset below would move the clip to column 0.
    m_dc->SetOrigin(CPoint(20, 0));
    m_dc->SetClipRect(CRect(0, 0, 10, 10)); // device (20, 0, 30, 10)
    m_dc->SetOrigin(CPoint(0, 0));          // the clip stays where it was set
    m_dc->FillRect(CRect(0, 0, 200, 100), kRed);
    EXPECT_EQ(Pixel(20, 0), kRed);
    EXPECT_EQ(Pixel(29, 9), kRed);
    EXPECT_EQ(Pixel(30, 9), kWhite);
    EXPECT_EQ(Pixel(19, 5), kWhite);
    EXPECT_EQ(Pixel(25, 10), kWhite);
}

TEST_F(WxDeviceContextTest, EmptyClipDrawsNothingAndRestoreBringsBackTheOld)
{
    m_dc->SetClipRect(CRect(0, 0, 50, 50));
    m_dc->SaveClip();
    m_dc->IntersectClipRect(CRect(100, 0, 150, 50)); // disjoint
    m_dc->FillRect(CRect(0, 0, 200, 100), kRed);
    m_dc->RestoreClip();
    // The restored clip ends at 50, so of this fill only pixels 40 to 49 on each axis turn blue.
    m_dc->FillRect(CRect(40, 40, 200, 100), kBlue);
    EXPECT_EQ(Pixel(120, 20), kWhite) << "nothing through an empty clip";
    EXPECT_EQ(Pixel(10, 10), kWhite);
    EXPECT_EQ(Pixel(45, 45), kBlue);
    EXPECT_EQ(Pixel(55, 45), kWhite);
}

TEST_F(WxDeviceContextTest, OriginAndScaleMoveAndStretchDrawing)
{
    m_dc->SetOrigin(CPoint(100, 0));
    m_dc->SetScale(2.0, 2.0);
    // Device = origin + logical * scale: x is 100 + 5 * 2 = 110 and y is 0 + 5 * 2 = 10.
    m_dc->FillRect(CRect(5, 5, 10, 10), kRed);  // device (110, 10, 120, 20)
    m_dc->SetClipRect(CRect(-50, 20, -45, 25)); // device (0, 40, 10, 50)
    // Maps to device (-100, 0, 200, 100), the whole bitmap, so the clip alone keeps the red square
    // from being painted over.
    m_dc->FillRect(CRect(-100, 0, 50, 50), kBlue);
    // The clip box comes back in logical units, the mapping undone: (0 - 100) / 2 = -50.
    EXPECT_EQ(m_dc->GetClipBox(), CRect(-50, 20, -45, 25));

    EXPECT_EQ(Pixel(0, 40), kBlue);
    EXPECT_EQ(Pixel(9, 49), kBlue);
    EXPECT_EQ(Pixel(10, 45), kWhite) << "clip edge stays on its device pixel";
    EXPECT_EQ(Pixel(5, 39), kWhite);
    EXPECT_EQ(Pixel(110, 10), kRed);
    EXPECT_EQ(Pixel(119, 19), kRed);
    EXPECT_EQ(Pixel(120, 20), kWhite);
    EXPECT_EQ(Pixel(109, 15), kWhite);
}

TEST_F(WxDeviceContextTest, PicturesStretchTileAndHonourAlpha)
{
    // 2 x 1: red, blue.
    const CTestPicture pair(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    // Each source pixel covers ten columns. The checks at x = 4 and x = 15 stay clear of the seam
    // at x = 10, where scaling may blend the two colours.
    m_dc->DrawPicture(pair, CRect(0, 0, 20, 10));
    // 4 x 1 tile: red, green, blue, transparent; grid origin at x = 2.
    const CTestPicture tile(4, 1, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0});
    // Tiles start at 2, 6, 10 and so on, so the one starting at 30 is cut on the left: column 31
    // shows (31 - 2) % 4 = 1, green. The one starting at 42 is cut after two columns.
    m_dc->TilePicture(tile, CRect(31, 20, 44, 23), CPoint(2, 0));
    EXPECT_FALSE(m_dc->GetDeviceClip().has_value()) << "tiling restores the clip";

    EXPECT_EQ(Pixel(4, 5), kRed);
    EXPECT_EQ(Pixel(15, 5), kBlue);
    EXPECT_EQ(Pixel(20, 5), kWhite);
    const COLORREF cycle[] = {kRed, kGreen, kBlue, kWhite}; // transparent shows white
    for (int x = 31; x < 44; ++x)
        EXPECT_EQ(Pixel(x, 21), cycle[(x - 2) % 4]) << "x " << x;
    EXPECT_EQ(Pixel(30, 21), kWhite) << "clipped at the left of dest (red there otherwise)";
    EXPECT_EQ(Pixel(44, 21), kWhite) << "clipped at the right of dest (blue there otherwise)";
    EXPECT_EQ(Pixel(31, 23), kWhite) << "below dest";
}

TEST_F(WxDeviceContextTest, TextExtentsGrowWithTheTextAndMapCharacters)
{
    m_dc->SelectFont(Sans(16));
    const FontMetrics fm = m_dc->GetFontMetrics();
    // The pixel height is the em: DejaVu Sans lines are 1.164 em tall.
    EXPECT_NEAR(fm.height, 16 * 1.164, 1.0);
    EXPECT_EQ(fm.internalLeading, fm.height - 16);
    EXPECT_EQ(fm.height, fm.ascent + fm.descent);
    EXPECT_GT(fm.aveCharWidth, 0);

    const CSize one = m_dc->GetTextExtent("a");
    const CSize three = m_dc->GetTextExtent("aaa");
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(three.cx, one.cx);
    EXPECT_EQ(one.cy, fm.height);
    // Empty text has no width but still the full line height.
    EXPECT_EQ(m_dc->GetTextExtent(""), CSize(0, fm.height));

    struct Case {
        const char* why;
        std::string text;
        // Counted in characters, not bytes: the two-byte case has 5 bytes but 4 characters.
        std::size_t characters;
    };
    const Case cases[] = {
        {"ASCII", "Hello", 5},
        {"two-byte character", "caf\xC3\xA9", 4},
        {"three-byte characters", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},
        {"a bad byte is one character", "a\377b", 3},
    };
    for (const Case& c : cases) {
        // One running width for each character, measured from the start of the text, so the values
        // must rise strictly.
        const std::vector<int> partial = m_dc->GetPartialTextExtents(c.text);
        ASSERT_EQ(partial.size(), c.characters) << c.why;
        for (std::size_t i = 1; i < partial.size(); ++i)
            EXPECT_GT(partial[i], partial[i - 1]) << c.why;
        // One pixel of slack, as the two measurements may round differently.
        EXPECT_NEAR(partial.back(), m_dc->GetTextExtent(c.text).cx, 1) << c.why;
        // One position for each byte boundary, both ends included: 5 bytes in 4 characters give 6
        // offsets but 4 partial widths.
        const std::vector<int> offsets = m_dc->GetOffsetPositions(c.text);
        ASSERT_EQ(offsets.size(), c.text.size() + 1) << c.why;
        EXPECT_EQ(offsets.back(), partial.back()) << c.why;
    }

    m_dc->SelectFont(Sans(16, 700));
    EXPECT_GT(m_dc->GetTextExtent("Hello world").cx, 0);
    // Kept before the font changes, because GetTextExtent measures with the font selected at the
    // time.
    const int bold = m_dc->GetTextExtent("Hello world").cx;
    m_dc->SelectFont(Sans(16));
    EXPECT_GT(bold, m_dc->GetTextExtent("Hello world").cx) << "bold is wider";
    m_dc->SelectFont(Sans(32));
    EXPECT_GT(m_dc->GetFontMetrics().height, fm.height) << "pixel height is honoured";
}

// The text measures above count on the real DejaVu Sans; with a substitute face the 1.164 em line
// height need not hold.
TEST(WxDeviceContextFonts, InstalledFacesAreFound)
{
    for (const char* face : {"Liberation Serif", "DejaVu Sans"}) {
        EXPECT_TRUE(wxFontEnumerator::IsValidFacename(face)) << face;
        FontSpec spec;
        spec.faceName = face;
        spec.pixelHeight = 20;
        spec.weight = 700;
        spec.italic = true;
        const wxFont& font = CWxDeviceContext::GetWxFont(spec);
        // Stops the test here, since an invalid font has no face, weight or style to ask for.
        ASSERT_TRUE(font.IsOk()) << face;
        EXPECT_EQ(font.GetFaceName(), face);
        EXPECT_EQ(font.GetNumericWeight(), 700);
        EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_EQ(&CWxDeviceContext::GetWxFont(spec), &font) << "the cache hands back the same font";
    }
}
