// Metafiles drawn with libwmf: a metafile written here renders with its
// rectangle where the records put it; the player reports sizes, draws into
// a rectangle and refuses what it cannot read; and the picture cache turns
// a metafile it cannot open as a picture into one drawn on white.
#include <gtest/gtest.h>

#include "../util/RasterTestDC.h"
#include "../util/TempFolder.h"
#include "../util/TestMetafiles.h"
#include "platform/MetafilePlayer.h"
#include "platform/PictureCache.h"
#include "util/AppHoldings.h"
#include "util/LittleEndian.h"
#include "util/Picture.h"

#include <filesystem>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A placeable metafile of box (10, 20) and 100 x 50 units whose left half
// is red.
std::string WriteRedLeftHalf(const TempFolder& folder, const std::string& name = "half.wmf")
{
    const std::string path = folder.File(name);
    const WindowsMetafile metafile =
        test_metafiles::FilledRectangle(10, 20, 100, 50, CRect(10, 20, 60, 70), kRed);
    EXPECT_EQ(WritePlaceableMetafile(metafile, path, 100, 50, 10, 20), 1);
    return path;
}

// The start of an enhanced metafile: its header record (type 1) with the
// " EMF" signature at offset 40.
std::string EnhancedMetafileBytes()
{
    std::vector<std::uint8_t> bytes(88, 0);
    PutLE32(bytes.data(), 1);
    PutLE32(bytes.data() + 4, 88);
    PutLE32(bytes.data() + 40, 0x464D4520u);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(MetafilePlayer, RendersAMetafileWrittenHere)
{
    TempFolder folder;
    const std::string path = WriteRedLeftHalf(folder);
    const CRgbaPixels pixels = RenderPlaceableMetafile(path, 200, 100);
    ASSERT_EQ(pixels.GetWidth(), 200);
    ASSERT_EQ(pixels.GetHeight(), 100);
    for (const auto& [x, y] : {std::pair{2, 2}, {97, 50}, {50, 97}})
        EXPECT_EQ(pixels.GetColor(x, y), kRed) << x << "," << y;
    for (const auto& [x, y] : {std::pair{103, 2}, {150, 50}, {197, 97}})
        EXPECT_EQ(pixels.GetColor(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(pixels.GetAlpha(150, 50), 255);

    EXPECT_FALSE(RenderPlaceableMetafile(path, 0, 10).GetRgbaPixels());
    TempFolder::Write(folder.File("text.wmf"), "not a metafile at all, but long enough to be read");
    EXPECT_FALSE(RenderPlaceableMetafile(folder.File("text.wmf"), 20, 10).GetRgbaPixels());
}

TEST(MetafilePlayer, ReportsSizesAndDraws)
{
    TempFolder folder;
    const std::string placeable = WriteRedLeftHalf(folder);
    const std::string enhanced = folder.File("picture.emf");
    TempFolder::Write(enhanced, EnhancedMetafileBytes());
    const std::string text = folder.File("page.htm");
    TempFolder::Write(text, "<p>Not a metafile, however long it is.</p>");
    // The header claims more words than the file holds.
    const std::string cut = folder.File("cut.wmf");
    TempFolder::Write(cut, TempFolder::Read(placeable).substr(0, 60));

    struct Case {
        const char* name;
        std::string path;
        bool result;
        CSize size;
    } cases[] = {
        {"placeable", placeable, true, CSize(100, 50)},
        {"enhanced: size (0, 0)", enhanced, true, CSize(0, 0)},
        {"no metafile", text, false, CSize(0, 0)},
        {"cut short", cut, false, CSize(0, 0)},
        {"missing", folder.File("missing.wmf"), false, CSize(0, 0)},
    };
    for (const Case& c : cases) {
        CSize size(-1, -1);
        EXPECT_EQ(PlayMetafileFile(c.path, &size, nullptr, CRect()), c.result) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
    }

    CRasterTestDC dc(60, 40, RGB(0, 0, 255));
    ASSERT_TRUE(PlayMetafileFile(placeable, nullptr, &dc, CRect(10, 10, 50, 30)));
    EXPECT_EQ(dc.Pixel(12, 15), kRed);
    EXPECT_EQ(dc.Pixel(45, 25), kWhite);
    EXPECT_EQ(dc.Pixel(5, 5), RGB(0, 0, 255)) << "nothing outside the rectangle";
    EXPECT_FALSE(PlayMetafileFile(placeable, nullptr, &dc, CRect(10, 10, 10, 30)));
    // An enhanced metafile is recognised but not drawn.
    CRasterTestDC untouched(10, 10);
    EXPECT_TRUE(PlayMetafileFile(enhanced, nullptr, &untouched, CRect(0, 0, 10, 10)));
    EXPECT_TRUE(untouched.GetRecords().empty());
    EXPECT_EQ(IsEnhancedMetafile(placeable), 0);
}

namespace {

// A picture of pixels, as the picture library would make it.
class PixelPicture : public CPicture {
public:
    PixelPicture(const CPictureSource& pixels, const std::string& name)
        : m_pixels(
              pixels.GetWidth(), pixels.GetHeight(),
              std::vector<std::uint8_t>(pixels.GetRgbaPixels(),
                                        pixels.GetRgbaPixels() + pixels.GetWidth() * pixels.GetHeight() * 4))
    {
        m_strFileName = name;
    }
    int GetWidth() const override { return m_pixels.GetWidth(); }
    int GetHeight() const override { return m_pixels.GetHeight(); }
    const std::uint8_t* GetRgbaPixels() const override { return m_pixels.GetRgbaPixels(); }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 0; }
    int FlipVert() override { return 0; }
    COLORREF Color(int x, int y) const { return m_pixels.GetColor(x, y); }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    CRgbaPixels m_pixels;
};

// Reads no picture file at all; makes pictures of pixels.
class MetafileOnlyOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string&, int, const char*) override { return nullptr; }
    std::unique_ptr<CPicture> MakePicture(const CPictureSource& pixels, const std::string& name) override
    {
        ++made;
        return std::make_unique<PixelPicture>(pixels, name);
    }
    int made = 0;
};

} // namespace

TEST(MetafilePlayer, PictureCacheDrawsMetafilesItCannotOpen)
{
    TempFolder folder;
    CAppHoldings holdings;
    holdings.m_strTempFolder = folder.Path() + "/run";
    const std::string path = WriteRedLeftHalf(folder, "logo.wmf");
    auto opener = std::make_unique<MetafileOnlyOpener>();
    MetafileOnlyOpener* made = opener.get();
    CPictureCache cache(std::move(opener));

    CPicture* picture = cache.OpenPicture(path);
    ASSERT_TRUE(picture);
    // 100 x 50 fitted into 250 x 250.
    EXPECT_EQ(picture->GetWidth(), 250);
    EXPECT_EQ(picture->GetHeight(), 125);
    EXPECT_TRUE(picture->m_bConverted);
    EXPECT_EQ(picture->GetFileName(), folder.Path() + "/run/logo.jpg");
    const auto* pixels = static_cast<PixelPicture*>(picture);
    EXPECT_EQ(pixels->Color(10, 60), kRed);
    EXPECT_EQ(pixels->Color(240, 60), kWhite);
    // Shared by path as every picture is.
    EXPECT_EQ(cache.OpenPicture(path), picture);
    EXPECT_EQ(made->made, 1);

    // An enhanced metafile, a cut one and a text file give no picture.
    TempFolder::Write(folder.File("picture.emf"), EnhancedMetafileBytes());
    TempFolder::Write(folder.File("cut.wmf"), TempFolder::Read(path).substr(0, 60));
    TempFolder::Write(folder.File("page.htm"), "<p>text</p>");
    for (const char* name : {"picture.emf", "cut.wmf", "page.htm"})
        EXPECT_FALSE(cache.OpenPicture(folder.File(name))) << name;
    EXPECT_EQ(made->made, 1);
}

TEST(MetafilePlayer, FittingAndNames)
{
    struct Case {
        int w, h;
        CSize fitted;
    } cases[] = {{100, 50, {250, 125}}, {50, 100, {125, 250}}, {80, 80, {250, 250}},
                 {0, 40, {250, 250}},   {40, -3, {250, 250}},  {1000, 3, {250, 1}}};
    for (const Case& c : cases)
        EXPECT_EQ(FitMetafileSize(c.w, c.h), c.fitted) << c.w << "x" << c.h;
    EXPECT_EQ(MakeTempPicturePath("/pics/logo.wmf", "jpg", "/tmp/run"), "/tmp/run/logo.jpg");
    EXPECT_EQ(MakeTempPicturePath("/pics/logo", "jpg", "/tmp/run/"), "/tmp/run/logo.jpg");
    EXPECT_EQ(MakeTempPicturePath("/pics.d/.hidden", "jpg", "/tmp/run"), "/tmp/run/.hidden.jpg");
    EXPECT_EQ(MakeTempPicturePath("a.b.wmf", "jpg", ""), "a.b.jpg");
}
