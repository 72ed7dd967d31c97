// The picture library over real files: one small picture in each format it
// reads (a 7 x 5 white picture with a red top-left pixel), opened, drawn,
// flipped, resized and saved; broken files and bad targets give no picture
// and a reason, never a crash.
#include "platform/gui/Pics.h"
#include "platform/gui/WxDeviceContext.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// VIVADOV_FIXTURES is a string set by the build; the closing slash lets file names be appended
// directly.
const std::string kPictures = std::string(VIVADOV_FIXTURES) + "/pictures/";

struct Rgba {
    int r, g, b, a;
};

// Four bytes a pixel, red first and alpha last, rows from the top without padding: in a picture 7
// wide, pixel (6, 4) starts at byte (4 x 7 + 6) x 4 = 136. Nothing checks the bounds, so x and y
// must lie inside the picture.
Rgba PixelAt(const CPicture& picture, int x, int y)
{
    const std::uint8_t* p = picture.GetRgbaPixels() + (std::size_t(y) * picture.GetWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Loose comparisons: JPEG and resampling shift colours a little.
bool IsRed(Rgba c)
{
    return c.r > 180 && c.g < 90 && c.b < 90 && c.a == 255;
}

bool IsWhite(Rgba c)
{
    return c.r > 200 && c.g > 200 && c.b > 200 && c.a == 255;
}

// The alpha is set to 255 because a colour read from the DC stands for an opaque pixel here; this
// lets IsRed and IsWhite, which demand full alpha, serve for both pictures and screens.
Rgba DcPixel(wxMemoryDC& dc, int x, int y)
{
    wxColour c;
    dc.GetPixel(x, y, &c);
    return {c.Red(), c.Green(), c.Blue(), 255};
}

// Exact, unlike the two above: green is the background the tests clear to, and any blending or
// stray drawing over it must fail the check.
bool IsGreen(Rgba c)
{
    return c.r == 0 && c.g == 255 && c.b == 0;
}

// A private folder for files a test writes, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string of its
        // own.
        std::string pattern = (fs::temp_directory_path() / "pics-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is closed at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FormatCase {
    const char* file;
    // Set when the opened picture should report at most 8 bits a pixel and at least two colours;
    // otherwise 24 bits and a colour count of 0 are expected.
    bool colourTable;
    // Set to relax the check of the red corner after a resize and a save.
    bool lossy;
    const char* why;
};

const FormatCase kFormats[] = {
    {"corner.bmp", false, false, "24-bit BMP with the classic 40-byte header"},
    {"corner.gif", true, false, "GIF: always a colour table"},
    {"corner.jpg", false, true, "JPEG: lossy, and more so once resampled and saved again"},
    {"corner.pcx", false, false, "PCX with three 8-bit planes"},
    {"corner.tga", false, false, "TGA stored bottom-up: the rows must come out turned"},
    {"corner.tif", false, false, "deflate-compressed RGB TIFF"},
    {"corner.png", true, false, "PNG with a two-colour table"},
};

std::unique_ptr<CPics> Open(const std::string& file)
{
    // Starts as a failure, so the check for None proves that a successful open sets the value. The
    // picture may still be null; callers assert on it.
    PictureError error = PictureError::NotFound;
    auto picture = CPics::OpenPicture(kPictures + file, -1, nullptr, &error);
    EXPECT_EQ(error, PictureError::None);
    return picture;
}

} // namespace

TEST(Pics, OpensEachFormatWithItsSizeAndPixels)
{
    for (const auto& c : kFormats) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        auto picture = Open(c.file);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->IsLoaded());
        EXPECT_EQ(picture->GetWidth(), 7);
        EXPECT_EQ(picture->GetHeight(), 5);
        EXPECT_EQ(picture->GetFileName(), kPictures + c.file);
        // Red in the top left and white in two other corners shows the orientation: a picture with
        // its rows upside down would have its red pixel at (0, 4).
        EXPECT_TRUE(IsRed(PixelAt(*picture, 0, 0)));
        EXPECT_TRUE(IsWhite(PixelAt(*picture, 6, 0)));
        EXPECT_TRUE(IsWhite(PixelAt(*picture, 0, 4)));
        if (c.colourTable) {
            EXPECT_LE(picture->GetBitsPerPixel(), 8);
            EXPECT_GE(picture->GetColorCount(), 2);
        } else {
            EXPECT_EQ(picture->GetBitsPerPixel(), 24);
            EXPECT_EQ(picture->GetColorCount(), 0);
        }
        EXPECT_FALSE(picture->m_bTransparent);
    }
}

TEST(Pics, FlipsMoveTheCornerPixel)
{
    for (const auto& c : kFormats) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        auto picture = Open(c.file);
        ASSERT_TRUE(picture);
        // The flips add up: the red pixel goes from (0, 0) to (6, 0), then to (6, 4), while the
        // size stays 7 x 5.
        EXPECT_EQ(picture->FlipHorz(), 1);
        EXPECT_TRUE(IsRed(PixelAt(*picture, 6, 0)));
        EXPECT_TRUE(IsWhite(PixelAt(*picture, 0, 0)));
        EXPECT_EQ(picture->FlipVert(), 1);
        EXPECT_TRUE(IsRed(PixelAt(*picture, 6, 4)));
        EXPECT_TRUE(IsWhite(PixelAt(*picture, 6, 0)));
        EXPECT_EQ(picture->GetWidth(), 7);
        EXPECT_EQ(picture->GetHeight(), 5);
    }
}

TEST(Pics, ResizedPictureSavesAndReopensInEachFormat)
{
    TempDir dir;
    for (const auto& c : kFormats) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        auto picture = Open(c.file);
        ASSERT_TRUE(picture);
        // Callers pass the wanted factor less 0.000001.
        EXPECT_EQ(picture->Resize(2.0f - 0.000001f), 1);
        // 7 x 1.999999 = 13.999993 and 5 x 1.999999 = 9.999995, so the sizes must be rounded;
        // cutting off the fraction would give 13 x 9.
        EXPECT_EQ(picture->GetWidth(), 14);
        EXPECT_EQ(picture->GetHeight(), 10);
        // Holds for the GIF and the PNG with colour tables too: resampling makes blended colours
        // that their tables need not contain.
        EXPECT_EQ(picture->GetBitsPerPixel(), 24);

        // The accented and Japanese letters check that a UTF-8 path reaches the file system intact
        // when saving and when opening again.
        const std::string target = dir / (std::string("café-日本-") + c.file);
        PictureError error = PictureError::NotFound;
        ASSERT_EQ(picture->SavePictureAs(target, -1, &error), 1);
        EXPECT_EQ(error, PictureError::None);
        // A successful save makes the target the picture's own file name; a failed one leaves the
        // name alone, as FailedSavesSayWhyAndWriteNothing checks.
        EXPECT_EQ(picture->GetFileName(), target);

        auto reopened = CPics::OpenPicture(target);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetWidth(), 14);
        EXPECT_EQ(reopened->GetHeight(), 10);
        const Rgba corner = PixelAt(*reopened, 0, 0);
        // After resampling and a second JPEG compression the corner is no longer a clear red, so
        // it need only be redder than green by more than 40.
        if (c.lossy)
            EXPECT_GT(corner.r - corner.g, 40);
        else
            EXPECT_TRUE(IsRed(corner));
        EXPECT_TRUE(IsWhite(PixelAt(*reopened, 13, 9)));
    }
    // Only the saved files are left: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              std::ssize(kFormats));
}

TEST(Pics, ResizeRoundsToWholePixelsAndRefusesBadFactors)
{
    struct Case {
        float factor;
        int result, width, height;
        const char* why;
    };
    // The second case gives 7 x 0.499999 = 3.499993 and 5 x 0.499999 = 2.499995, which round to 3
    // and 2. For 0.01 the sides come to 0.07 and 0.05 and are raised to 1. 5000 x 7 = 35000
    // exceeds 32767, the largest signed 16-bit value.
    const Case cases[] = {
        {0.5f, 1, 4, 3, "7 x 0.5 = 3.5 and 5 x 0.5 = 2.5 round up"},
        {0.5f - 0.000001f, 1, 3, 2, "just below a half rounds down"},
        {1.0f, 1, 7, 5, "factor 1 keeps the picture"},
        {0.01f, 1, 1, 1, "never below one pixel a side"},
        {3.0f, 1, 21, 15, "enlarging works too (previews fit small pictures to a box)"},
        {0.0f, 0, 7, 5, "zero is refused"},
        {-2.0f, 0, 7, 5, "a negative factor is refused"},
        {std::nanf(""), 0, 7, 5, "not a number is refused"},
        {INFINITY, 0, 7, 5, "infinity is refused"},
        {5000.0f, 0, 7, 5, "35000 pixels is more than a 16-bit width holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Opened anew for each case, since a successful Resize changes the picture. A refused
        // factor must leave the 7 x 5 size as it was.
        auto picture = Open("corner.png");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Resize(c.factor), c.result);
        EXPECT_EQ(picture->GetWidth(), c.width);
        EXPECT_EQ(picture->GetHeight(), c.height);
    }
}

TEST(Pics, MissingAndCorruptFilesGiveNoPictureAndAReason)
{
    TempDir dir;
    WriteBytes(dir / "empty.png", "");
    WriteBytes(dir / "page.png", "<html><body>not a picture</body></html>");
    // A sound TGA under the wrong name: the contents are readable, so the failure comes from the
    // name.
    WriteBytes(dir / "tga-named.gif", ReadBytes(kPictures + "corner.tga"));
    // The first 13 bytes are the length of a GIF's signature and screen descriptor. Without them
    // the rest carries no GIF signature, and the .tga name decides how it is read.
    WriteBytes(dir / "garbage.tga", ReadBytes(kPictures + "corrupt.gif").substr(13));
    fs::create_directory(dir / "folder.png");

    struct Case {
        std::string path;
        PictureError error;
        const char* why;
    };
    const Case cases[] = {
        {"", PictureError::NotFound, "empty path"},
        {dir / "missing.gif", PictureError::NotFound, "no such file"},
        {dir / "folder.png", PictureError::NotFound, "a folder is no picture file"},
        {kPictures + "corrupt.gif", PictureError::Unreadable, "GIF header followed by garbage"},
        {dir / "empty.png", PictureError::Unreadable, "empty file"},
        {dir / "page.png", PictureError::Unreadable, "an HTML page under a picture name"},
        {dir / "tga-named.gif", PictureError::Unreadable,
         "TGA has no signature: only a .tga name makes the library read one"},
        {dir / "garbage.tga", PictureError::Unreadable, "garbage under a .tga name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts as None, the reverse of Open(), so each failure has to set its own reason.
        PictureError error = PictureError::None;
        EXPECT_EQ(CPics::OpenPicture(c.path, -1, nullptr, &error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST(Pics, FailedSavesSayWhyAndWriteNothing)
{
    TempDir dir;
    auto picture = Open("corner.gif");
    ASSERT_TRUE(picture);
    const std::string existing = dir / "old.gif";
    // Known contents, so that a save which fails but still touches the folder can be noticed
    // below.
    WriteBytes(existing, "old contents");

    struct Case {
        std::string path;
        PictureError error;
        const char* why;
    };
    const Case cases[] = {
        {"relative/pic.gif", PictureError::InvalidPath, "a relative path would depend on the current folder"},
        {"", PictureError::InvalidPath, "empty path"},
        {dir / "pic.xyz", PictureError::UnsupportedFormat, "no format has this extension"},
        {dir / "noextension", PictureError::UnsupportedFormat, "no extension at all"},
        {dir / "missing/pic.gif", PictureError::WriteFailed, "the folder does not exist"},
        {existing + "/pic.gif", PictureError::WriteFailed, "a file stands where the folder should be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PictureError error = PictureError::None;
        // The same picture goes through all the cases, so a failed save must leave it fit for the
        // next try and for the successful save at the end.
        EXPECT_EQ(picture->SavePictureAs(c.path, -1, &error), 0);
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(ReadBytes(existing), "old contents");
    // The one entry is old.gif: neither a partial target nor a temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(picture->GetFileName(), kPictures + "corner.gif");

    // A successful save replaces the old file.
    ASSERT_EQ(picture->SavePictureAs(existing), 1);
    auto reopened = CPics::OpenPicture(existing);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetWidth(), 7);
}

TEST(Pics, TransparentColourIsWrittenToGifAndPngAndSurvivesFlipAndResize)
{
    TempDir dir;
    for (const char* name : {"clear.gif", "clear.png"}) {
        SCOPED_TRACE(name);
        // The BMP opens as an opaque 24-bit picture, so the transparency in the saved files can
        // come only from the two members set below.
        auto picture = Open("corner.bmp");
        ASSERT_TRUE(picture);
        picture->m_bTransparent = true;
        // White covers 34 of the 35 pixels, so the red corner is the one pixel that stays opaque.
        picture->m_crTransparent = RGB(255, 255, 255);
        ASSERT_EQ(picture->SavePictureAs(dir / name), 1);

        auto reopened = CPics::OpenPicture(dir / name);
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(IsRed(PixelAt(*reopened, 0, 0)));
        EXPECT_EQ(PixelAt(*reopened, 1, 0).a, 0);
        EXPECT_EQ(PixelAt(*reopened, 6, 4).a, 0);

        EXPECT_EQ(reopened->FlipHorz(), 1);
        EXPECT_TRUE(IsRed(PixelAt(*reopened, 6, 0)));
        // This pixel was at (6, 0) before the flip, so alpha has to move together with the
        // colours.
        EXPECT_EQ(PixelAt(*reopened, 0, 0).a, 0);

        // Resampling blends the edge; the corner stays mostly covered.
        EXPECT_EQ(reopened->Resize(2.0f), 1);
        // At 14 x 10 the red pixel covers columns 12 and 13 of rows 0 and 1. The far corner stays
        // fully clear, while (13, 0) may lose some alpha to its clear neighbours.
        EXPECT_EQ(PixelAt(*reopened, 0, 0).a, 0);
        EXPECT_GT(PixelAt(*reopened, 13, 0).a, 128);
    }
    // A GIF's transparency comes back as the picture's transparent colour:
    // the colour its reader gives the transparent pixels.
    auto gif = CPics::OpenPicture(dir / "clear.gif");
    ASSERT_TRUE(gif);
    EXPECT_TRUE(gif->m_bTransparent);
    const Rgba clear = PixelAt(*gif, 1, 0);
    EXPECT_EQ(gif->m_crTransparent, RGB(clear.r, clear.g, clear.b));
}

TEST(Pics, GifOfManyColoursKeepsItsTransparentPixels)
{
    // 64 x 64 distinct colours: more than a GIF colour table holds, so the
    // colours are reduced; the white block must stay transparent and no
    // other pixel may become transparent.
    wxImage image(64, 64);
    // The colours run from 0 to 252 in steps of 4 with blue fixed at 100, so no pixel of the
    // gradient equals the white that is made transparent. A GIF colour table holds at most 256
    // colours, far fewer than these 4096.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.SetRGB(x, y, x * 4, y * 4, 100);
    // Covers x and y from 60 to 63, which is the 4 x 4 = 16 pixels counted below.
    image.SetRGB(wxRect(60, 60, 4, 4), 255, 255, 255);
    wxBitmap bitmap(image, 24);
    wxMemoryDC dc(bitmap);
    auto picture = CPics::NewPicture(dc, CRect(0, 0, 64, 64), "MANY.GIF");
    ASSERT_TRUE(picture);
    picture->m_bTransparent = true;
    picture->m_crTransparent = RGB(255, 255, 255);

    TempDir dir;
    ASSERT_EQ(picture->SavePictureAs(dir / "many.gif"), 1);
    auto reopened = CPics::OpenPicture(dir / "many.gif");
    ASSERT_TRUE(reopened);
    int transparent = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            transparent += PixelAt(*reopened, x, y).a == 0;
    EXPECT_EQ(transparent, 16);
    EXPECT_EQ(PixelAt(*reopened, 62, 62).a, 0);
    // Pixel (40, 20) was written as 40 x 4 = 160 red and 20 x 4 = 80 green; the margin of 24
    // allows for the reduced colour table.
    const Rgba c = PixelAt(*reopened, 40, 20);
    EXPECT_NEAR(c.r, 160, 24);
    EXPECT_NEAR(c.g, 80, 24);
}

TEST(Pics, NewPictureCopiesAnAreaOfTheDeviceContext)
{
    wxBitmap bitmap(20, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLUE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxRED_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    // With its one-pixel outline the square fills x 5 to 8 and y 2 to 5, all red.
    dc.DrawRectangle(5, 2, 4, 4);

    PictureError error = PictureError::NotFound;
    // Right and bottom are left out, so the area is 9 - 5 = 4 wide and 7 - 2 = 5 high: the red
    // square and one blue row under it.
    auto picture = CPics::NewPicture(dc, CRect(5, 2, 9, 7), "COPY.PNG", -1, &error);
    ASSERT_TRUE(picture);
    EXPECT_EQ(error, PictureError::None);
    EXPECT_EQ(picture->GetWidth(), 4);
    EXPECT_EQ(picture->GetHeight(), 5);
    EXPECT_EQ(picture->GetFileName(), "COPY.PNG");
    EXPECT_EQ(picture->GetBitsPerPixel(), 24);
    EXPECT_TRUE(IsRed(PixelAt(*picture, 0, 0)));
    EXPECT_TRUE(IsRed(PixelAt(*picture, 3, 3)));
    // Row 4 of the copy is y 6 of the DC, just below the square.
    const Rgba below = PixelAt(*picture, 0, 4);
    EXPECT_EQ(below.b, 255);
    EXPECT_EQ(below.r, 0);

    struct Case {
        CRect rect;
        std::string name;
        PictureError error;
        const char* why;
    };
    // The third rectangle runs from 3 to 3, so its width is 0; 40000 in the last is above the
    // signed 16-bit limit of 32767.
    const Case cases[] = {
        {CRect(0, 0, 4, 4), "COPY.XYZ", PictureError::UnsupportedFormat, "the library writes no .xyz"},
        {CRect(0, 0, 4, 4), "COPY", PictureError::UnsupportedFormat, "no extension to choose a format"},
        {CRect(3, 3, 3, 8), "COPY.PNG", PictureError::BadSize, "no width"},
        {CRect(0, 0, 40000, 2), "COPY.PNG", PictureError::BadSize, "wider than a 16-bit width"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CPics::NewPicture(dc, c.rect, c.name, -1, &error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    // A rectangle given right to left is the same area.
    auto flipped = CPics::NewPicture(dc, CRect(9, 7, 5, 2), "COPY.BMP");
    ASSERT_TRUE(flipped);
    // Taken as written the width would be 5 - 9 = -4; the corners have to be put in order first.
    EXPECT_EQ(flipped->GetWidth(), 4);

    // Closing takes over the ownership, hence the move; a null picture is accepted as well.
    CPics::ClosePicture(std::move(picture));
    CPics::ClosePicture(nullptr);
}

TEST(Pics, DisplayPictureStretchesIntoTheRectangle)
{
    auto picture = Open("corner.gif");
    ASSERT_TRUE(picture);
    wxBitmap bitmap(60, 40, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();

    // The drawing order every caller uses; four times the picture's size.
    const std::uint32_t flags = picture->m_dwDrawFlags;
    picture->m_dwDrawFlags = 0;
    // Passed in holding a palette, so that finding it empty after SetPal proves the call cleared
    // it.
    wxPalette previous(CPics::CreateStandardPalettes());
    EXPECT_EQ(picture->SetPal(dc, &previous, 0), 0u);
    EXPECT_FALSE(previous.IsOk());
    // The rectangle is 28 x 20 and leaves out its right and bottom edges: (37, 29) is the last
    // pixel painted and (38, 30) must keep the background.
    EXPECT_EQ(picture->DisplayPicture(dc, CRect(10, 10, 38, 30)), 1);
    picture->m_dwDrawFlags = flags;

    // Enlarged smoothly: the red corner pixel blends into the white beside
    // it, red where it stands.
    EXPECT_TRUE(IsRed(DcPixel(dc, 10, 10)));
    EXPECT_TRUE(IsWhite(DcPixel(dc, 37, 10)));
    EXPECT_TRUE(IsWhite(DcPixel(dc, 37, 29)));
    EXPECT_TRUE(IsGreen(DcPixel(dc, 9, 9)));
    EXPECT_TRUE(IsGreen(DcPixel(dc, 38, 30)));

    // At its own size the pixels are exact; an empty rectangle draws nothing.
    EXPECT_EQ(picture->DisplayPicture(dc, CRect(45, 0, 52, 5)), 1);
    // The rectangle is 52 - 45 = 7 by 5, the picture's own size, so nothing is resampled: pure red
    // has no green at all, and the white next to it has full green.
    EXPECT_EQ(DcPixel(dc, 45, 0).g, 0);
    EXPECT_EQ(DcPixel(dc, 46, 0).g, 255);
    EXPECT_EQ(picture->DisplayPicture(dc, CRect(0, 0, 0, 5)), 0);
    EXPECT_TRUE(IsGreen(DcPixel(dc, 0, 0)));
}

namespace {

// A picture made from an image drawn in a memory DC (a picture held in
// memory, as NewPicture makes them).
std::unique_ptr<CPics> PictureOf(const wxImage& image)
{
    wxBitmap bitmap(image, 24);
    wxMemoryDC source(bitmap);
    // Both the bitmap and its DC end with this function, so the picture must hold its own copy of
    // the pixels.
    return CPics::NewPicture(source, CRect(0, 0, image.GetWidth(), image.GetHeight()), "MADE.PNG");
}

} // namespace

TEST(Pics, PicturesDrawnAtAnotherSizeAreSmoothedAndKeptPerSize)
{
    // A black and white checkerboard of single pixels: shrunk to half its
    // size, every pixel is the average of four (grey), where a plain
    // stretch would leave black and white.
    wxImage board(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Each 2 x 2 block holds two black and two white pixels, averaging 510 / 4 = 127.5,
            // about the middle of the 96 to 160 range checked below.
            const unsigned char v = (x + y) % 2 ? 255 : 0;
            board.SetRGB(x, y, v, v, v);
        }
    auto checkers = PictureOf(board);
    ASSERT_TRUE(checkers);
    // Two pixels, black and white: enlarged, the colours meet in a ramp.
    wxImage pair(2, 1);
    pair.SetRGB(0, 0, 0, 0, 0);
    pair.SetRGB(1, 0, 255, 255, 255);
    auto ramp = PictureOf(pair);
    ASSERT_TRUE(ramp);

    wxBitmap canvas(100, 40, 24);
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
    CWxDeviceContext drawing(dc);
    drawing.DrawPicture(*checkers, CRect(0, 0, 8, 8));
    // Two pixels spread over 80 columns give each one 40, leaving room for a visible ramp where
    // they meet.
    drawing.DrawPicture(*ramp, CRect(10, 0, 90, 10));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int grey = DcPixel(dc, x, y).g;
            EXPECT_GT(grey, 96) << x << "," << y;
            EXPECT_LT(grey, 160) << x << "," << y;
        }
    int between = 0;
    // Starts below any colour value so that the first column passes. The slack of 2 in the loop
    // lets rounding dip a little without counting as a step back.
    int last = -1;
    for (int x = 10; x < 90; ++x) {
        const int v = DcPixel(dc, x, 5).g;
        between += v > 20 && v < 235;
        EXPECT_GE(v + 2, last) << "the ramp does not step back, x " << x;
        last = v;
    }
    EXPECT_GT(between, 20) << "a stretch of grey between black and white, not one hard edge";
    EXPECT_LT(DcPixel(dc, 10, 5).g, 64);
    EXPECT_GT(DcPixel(dc, 89, 5).g, 191);

    // The bitmap of a size is made once and kept while other sizes are
    // drawn.
    const wxBitmap eight = checkers->BitmapAtSize(8, 8);
    const wxBitmap twelve = checkers->BitmapAtSize(12, 12);
    EXPECT_EQ(twelve.GetWidth(), 12);
    EXPECT_TRUE(checkers->BitmapAtSize(8, 8).IsSameAs(eight));
    EXPECT_TRUE(checkers->BitmapAtSize(12, 12).IsSameAs(twelve));
    EXPECT_EQ(checkers->BitmapAtSize(16, 16).GetWidth(), 16) << "its own size";
    // A size without width gives an invalid bitmap, which callers can test with IsOk.
    EXPECT_FALSE(checkers->BitmapAtSize(0, 5).IsOk());
}

TEST(Pics, PaintDibDrawsAPackedBitmap)
{
    // corner.bmp without its 14-byte file header is a packed DIB.
    const std::string file = ReadBytes(kPictures + "corner.bmp");
    const std::vector<std::uint8_t> dib(file.begin() + 14, file.end());
    wxBitmap bitmap(50, 30, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();

    EXPECT_EQ(CPics::PaintDIB(dc, dib, CRect(0, 0, 7, 5)), 1);
    EXPECT_EQ(DcPixel(dc, 0, 0).g, 0);
    EXPECT_EQ(DcPixel(dc, 6, 4).g, 255);
    // Drawn at four times its size, 28 x 20; column 38 lies just outside and stays green.
    EXPECT_EQ(CPics::PaintDIB(dc, dib, CRect(10, 0, 38, 20)), 1);
    EXPECT_TRUE(IsRed(DcPixel(dc, 10, 0)));
    EXPECT_TRUE(IsWhite(DcPixel(dc, 37, 19)));
    EXPECT_TRUE(IsGreen(DcPixel(dc, 38, 20)));

    std::vector<std::uint8_t> unknownHeader = dib;
    // The block begins with its header size, low byte first, so this turns the 40 into 64 and
    // leaves the rest as it was.
    unknownHeader[0] = 64;
    struct Case {
        std::vector<std::uint8_t> block;
        const char* why;
    };
    // A row of 7 pixels takes 21 bytes, padded to 24, so the whole block needs 40 + 5 x 24 = 160.
    // Cut at 30 it ends inside the header; cut at 60 it has 20 bytes of pixels, less than one row.
    const Case cases[] = {
        {{}, "empty block"},
        {std::vector<std::uint8_t>(dib.begin(), dib.begin() + 30), "cut inside the header"},
        {std::vector<std::uint8_t>(dib.begin(), dib.begin() + 60), "cut inside the pixel rows"},
        {unknownHeader, "a header size no DIB has"},
    };
    // Wipes the earlier drawings back to green, so a refused block that still painted something
    // would show at (0, 0).
    dc.Clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CPics::PaintDIB(dc, c.block, CRect(0, 0, 7, 5)), 0);
        EXPECT_TRUE(IsGreen(DcPixel(dc, 0, 0)));
    }
    // The block is good here; it is the empty rectangle that makes the call return 0.
    EXPECT_EQ(CPics::PaintDIB(dc, dib, CRect(0, 0, 0, 0)), 0);
}
