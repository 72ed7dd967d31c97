// The colour quantizer and the BMP writer: octree palettes and their
// reduction, nearest colours, dithering to black and white, the headers
// and files written at each depth (checked with ImageMagick), and the
// depths refused.
#include <gtest/gtest.h>

#include "ImageMagickIdentify.h"
#include "TempFolder.h"
#include "util/ColorQuantizer.h"
#include "util/LittleEndian.h"

#include <filesystem>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 24-bit canvas of rows of colours, the top row first.
DibCanvas Canvas(std::initializer_list<std::initializer_list<COLORREF>> rows, int bits = 24)
{
    DibCanvas canvas;
    canvas.Create(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()), bits);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const COLORREF color : row) {
            std::uint8_t* p = canvas.GetRow(canvas.GetHeight() - 1 - y) + x * (bits / 8);
            p[0] = static_cast<std::uint8_t>(GetBValue(color));
            p[1] = static_cast<std::uint8_t>(GetGValue(color));
            p[2] = static_cast<std::uint8_t>(GetRValue(color));
            ++x;
        }
        ++y;
    }
    return canvas;
}

DibCanvas Grey(int value, int width = 1)
{
    DibCanvas canvas;
    canvas.Create(width, 1, 24);
    std::fill(canvas.GetRow(0), canvas.GetRow(0) + 3 * width, static_cast<std::uint8_t>(value));
    return canvas;
}

COLORREF Color(const RgbQuad& entry)
{
    return RGB(entry.red, entry.green, entry.blue);
}

} // namespace

TEST(ColorQuantizer, ThreeColoursAtFourBitsGiveAThreeEntryTable)
{
    TempFolder folder;
    const DibCanvas canvas = Canvas({{kRed, kGreen, kBlue, kRed}, {kBlue, kBlue, kGreen, kRed}});
    const std::string path = folder.File("three.bmp");
    ASSERT_EQ(WriteCanvasAtDepth(canvas, path, 4), CanvasSaveResult::Saved);

    const std::string file = TempFolder::Read(path);
    const auto* b = reinterpret_cast<const std::uint8_t*>(file.data());
    EXPECT_EQ(ReadLE16(b + 14 + 14), 4);           // bits per pixel
    EXPECT_EQ(ReadLE32(b + 14 + 32), 3u);          // colours used
    EXPECT_EQ(ReadLE32(b + 10), 14u + 40 + 3 * 4); // pixel offset
    EXPECT_EQ(ReadLE32(b + 2), file.size());       // file size
    // Exactly the three colours, in the tree's order (blue, green, red).
    const std::uint8_t table[] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0};
    EXPECT_EQ(file.substr(54, 12), std::string(std::begin(table), std::end(table)));
    EXPECT_EQ(IdentifyVerboseLine(path, "Colormap entries:"), "Colormap entries: 3");
    EXPECT_EQ(Identify("%w %h %[colors]", path), "4 2 3");
}

TEST(ColorQuantizer, ReducesTheNewestDeepestNodesFirst)
{
    // Black and almost-black share every level but the last; white comes
    // last. Two colours at most: white's lone branch is merged first (no
    // leaf less), then the pair, whose leaf averages them.
    const DibCanvas canvas = Canvas({{RGB(0, 0, 0), RGB(0, 0, 3), RGB(255, 255, 255)}});
    OctreeQuantizer quantizer(2, 8);
    ASSERT_EQ(quantizer.ProcessImage(canvas), 1);
    EXPECT_EQ(quantizer.GetColorCount(), 2);
    const std::vector<RgbQuad> table = quantizer.GetColorTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Color(table[0]), RGB(0, 0, 1));
    EXPECT_EQ(Color(table[1]), RGB(255, 255, 255));

    // Seventeen greys 0, 2 ... 32 into sixteen colours: the single-child
    // nodes change nothing; the newest node holding two greys, 28 and 30,
    // becomes their average. The table runs from dark to light.
    DibCanvas greys;
    greys.Create(17, 1, 24);
    for (int x = 0; x < 17; ++x)
        std::fill(greys.GetRow(0) + 3 * x, greys.GetRow(0) + 3 * x + 3, static_cast<std::uint8_t>(x * 2));
    OctreeQuantizer sixteen(16, 8);
    ASSERT_EQ(sixteen.ProcessImage(greys), 1);
    EXPECT_EQ(sixteen.GetColorCount(), 16);
    const std::vector<RgbQuad> merged = sixteen.GetColorTable();
    ASSERT_EQ(merged.size(), 16u);
    EXPECT_EQ(Color(merged[0]), RGB(0, 0, 0));
    EXPECT_EQ(Color(merged[13]), RGB(26, 26, 26));
    EXPECT_EQ(Color(merged[14]), RGB(29, 29, 29));
    EXPECT_EQ(Color(merged[15]), RGB(32, 32, 32));

    OctreeQuantizer empty(16, 8);
    EXPECT_EQ(empty.ProcessImage(DibCanvas()), 0);
}

TEST(ColorQuantizer, NearestColorTakesTheFirstOfEquals)
{
    const RgbQuad entries[] = {{0, 0, 100, 0}, {0, 0, 200, 0}, {0, 0, 150, 0}};
    struct Case {
        int red;
        int expected;
    } cases[] = {
        {0, 0},   {140, 2}, {125, 0}, // as near to 100 as to 150: the first
        {175, 1},                     // as near to 200 as to 150: the first
        {255, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNearestColor(entries, 3, c.red, 0, 0), c.expected) << c.red;
    EXPECT_EQ(FindNearestColor(entries, 0, 1, 2, 3), 0);
}

TEST(ColorQuantizer, DithersToBlackAndWhite)
{
    struct Case {
        int grey;
        int index;
    } cases[] = {{0, 0}, {128, 0}, {129, 1}, {255, 1}};
    for (const Case& c : cases) {
        const auto mono = DitherToMonochrome(Grey(c.grey));
        ASSERT_TRUE(mono);
        EXPECT_EQ(mono->GetBitsPerPixel(), 1);
        EXPECT_EQ(mono->GetPixelIndex(0, 0), c.index) << c.grey;
    }
    const auto table = DitherToMonochrome(Grey(0))->GetColorTable();
    EXPECT_EQ(Color(table[0]), RGB(0, 0, 0));
    EXPECT_EQ(Color(table[1]), RGB(255, 255, 255));

    // One row: 100 is black and hands 100 * 7 / 16 = 43 on, so the next
    // 100 becomes 143, white.
    const auto row = DitherToMonochrome(Grey(100, 2));
    EXPECT_EQ(row->GetPixelIndex(0, 0), 0);
    EXPECT_EQ(row->GetPixelIndex(1, 0), 1);

    // Two rows: the top one is dithered first, its error reaches down.
    DibCanvas two;
    two.Create(1, 2, 24);
    std::fill(two.GetRow(0), two.GetRow(0) + 3, std::uint8_t{100}); // bottom
    std::fill(two.GetRow(1), two.GetRow(1) + 3, std::uint8_t{100}); // top
    const auto dithered = DitherToMonochrome(two);
    EXPECT_EQ(dithered->GetPixelIndex(0, 1), 0) << "top: 100 is black";
    EXPECT_EQ(dithered->GetPixelIndex(0, 0), 1) << "bottom: 100 + 100 * 5 / 16 = 131 is white";

    // The grey weighs green most: pure green (150) is white, pure blue black.
    EXPECT_EQ(DitherToMonochrome(Canvas({{kGreen}}))->GetPixelIndex(0, 0), 1);
    EXPECT_EQ(DitherToMonochrome(Canvas({{kBlue}}))->GetPixelIndex(0, 0), 0);
}

TEST(ColorQuantizer, HeadersAndFilesAtEachDepth)
{
    const DibCanvas canvas = Canvas({{kRed, kGreen, kBlue}});
    struct Case {
        int bits;
        int colors;
        int colorsUsed;
        std::uint32_t imageSize;
    } cases[] = {{1, -1, 2, 4},      {4, -1, 16, 4},  {8, -1, 256, 4}, {8, 5, 5, 4},
                 {16, -1, 65536, 8}, {24, -1, 0, 12}, {32, -1, 0, 12}};
    for (const Case& c : cases) {
        const BmpInfoHeader header = MakeBmpInfoHeader(canvas, c.bits, c.colors);
        EXPECT_EQ(header.width, 3);
        EXPECT_EQ(header.height, 1);
        EXPECT_EQ(header.bitCount, c.bits);
        EXPECT_EQ(header.colorsUsed, c.colorsUsed) << c.bits;
        EXPECT_EQ(header.imageSize, c.imageSize) << c.bits;
    }

    TempFolder folder;
    struct Save {
        int bits;
        const char* identified; // width, height, bit depth, colours
    } saves[] = {{1, "3 1 1 2"}, {8, "3 1 8 3"}, {24, "3 1 8 3"}, {32, "3 1 8 3"}};
    for (const Save& s : saves) {
        const std::string path = folder.File("depth" + std::to_string(s.bits) + ".bmp");
        ASSERT_EQ(WriteCanvasAtDepth(canvas, path, s.bits), CanvasSaveResult::Saved) << s.bits;
        const std::string file = TempFolder::Read(path);
        EXPECT_EQ(ReadLE16(reinterpret_cast<const std::uint8_t*>(file.data()) + 28), s.bits);
        EXPECT_EQ(Identify("%w %h %z %[colors]", path), s.identified) << s.bits;
    }
    // 32 bits from a 24-bit canvas: blue, green, red and a zero byte.
    const std::string file = TempFolder::Read(folder.File("depth32.bmp"));
    EXPECT_EQ(file.substr(54, 4), std::string("\0\0\xff\0", 4));
}

TEST(ColorQuantizer, RefusesOtherDepthsAndWritesNothing)
{
    TempFolder folder;
    const DibCanvas canvas = Canvas({{kRed, kGreen}});
    for (const int bits : {0, 2, 3, 7, 16, 23, 33, -1}) {
        const std::string path = folder.File("refused.bmp");
        EXPECT_EQ(WriteCanvasAtDepth(canvas, path, bits), CanvasSaveResult::BadDepth) << bits;
        EXPECT_FALSE(std::filesystem::exists(path)) << bits;
    }
    EXPECT_EQ(WriteCanvasAtDepth(DibCanvas(), folder.File("empty.bmp"), 8), CanvasSaveResult::QuantizeFailed);
    EXPECT_EQ(WriteCanvasAtDepth(canvas, folder.File("no/folder.bmp"), 24), CanvasSaveResult::WriteFailed);
}

TEST(ColorQuantizer, MonochromeBitsCountFromTheTop)
{
    // 10 pixels a row: 4 bytes a row; two rows, the top one stored last.
    std::uint8_t buffer[8] = {};
    SetMonochromeBit(buffer, 10, 2, 0, 0, true);
    EXPECT_EQ(buffer[4], 0x80);
    SetMonochromeBit(buffer, 10, 2, 9, 1, true);
    EXPECT_EQ(buffer[1], 0x40);
    SetMonochromeBit(buffer, 10, 2, 0, 0, false);
    EXPECT_EQ(buffer[4], 0);
    SetMonochromeBit(buffer, 10, 2, 10, 0, true); // outside: nothing
    EXPECT_EQ(buffer[5], 0);
}

TEST(ColorQuantizer, IndexedCanvasTakesNearestEntries)
{
    const DibCanvas source = Canvas({{RGB(250, 10, 10), RGB(10, 10, 240)}});
    const RgbQuad entries[] = {{255, 0, 0, 0}, {0, 0, 255, 0}}; // blue, red
    DibCanvas indexed;
    BuildIndexedCanvas(source, entries, 2, 4, indexed);
    ASSERT_FALSE(indexed.IsEmpty());
    EXPECT_EQ(indexed.GetPixelIndex(0, 0), 1);
    EXPECT_EQ(indexed.GetPixelIndex(1, 0), 0);
    EXPECT_EQ(indexed.GetPixelColor(0, 0), RGB(255, 0, 0));
    BuildIndexedCanvas(source, entries, 2, 24, indexed);
    EXPECT_TRUE(indexed.IsEmpty());
}
