// Packed DIBs: measurements of the three header forms, colour tables,
// drawing the top of a DIB, bitmaps turned into DIBs at each depth, and
// BMP files written, read back and checked with ImageMagick.
#include <gtest/gtest.h>

#include "ImageMagickIdentify.h"
#include "RasterTestDC.h"
#include "TempFolder.h"
#include "util/DibFile.h"
#include "util/LittleEndian.h"
#include "util/RgbaPixels.h"

#include <filesystem>
#include <string>

namespace {

// A DIB with a header of headerSize bytes (12, 40, 108 or anything),
// the given size, bits and colours used (0 for the default), a zeroed colour
// table and zeroed rows.
std::vector<std::uint8_t> MakeDib(int headerSize, int width, int height, int bits, int colorsUsed = 0)
{
    std::vector<std::uint8_t> dib(static_cast<std::size_t>(headerSize), 0);
    PutLE32(dib.data(), static_cast<std::uint32_t>(headerSize));
    if (headerSize == 12) {
        PutLE16(dib.data() + 4, static_cast<std::uint32_t>(width));
        PutLE16(dib.data() + 6, static_cast<std::uint32_t>(height));
        PutLE16(dib.data() + 8, 1);
        PutLE16(dib.data() + 10, static_cast<std::uint32_t>(bits));
    } else if (headerSize >= 40) {
        PutLE32(dib.data() + 4, static_cast<std::uint32_t>(width));
        PutLE32(dib.data() + 8, static_cast<std::uint32_t>(height));
        PutLE16(dib.data() + 12, 1);
        PutLE16(dib.data() + 14, static_cast<std::uint32_t>(bits));
        PutLE32(dib.data() + 32, static_cast<std::uint32_t>(colorsUsed));
    }
    dib.resize(dib.size() + static_cast<std::size_t>(DibColorTableSize(dib)) +
                   static_cast<std::size_t>(((bits * width + 31) / 32) * 4 * height),
               0);
    return dib;
}

} // namespace

TEST(DibFile, MeasuresTheThreeHeaderForms)
{
    struct Case {
        const char* name;
        int headerSize, width, height, bits, colorsUsed;
        int colorCount, tableSize, rowBytes;
    } cases[] = {
        {"core header, 8 bits: 3-byte entries", 12, 5, 3, 8, 0, 256, 768, 8},
        {"info header, 24 bits, no colours used", 40, 5, 3, 24, 0, 0, 0, 16},
        {"info header, 8 bits, 3 colours used", 40, 5, 3, 8, 3, 3, 12, 8},
        {"version-4 header, 4 bits", 108, 9, 2, 4, 0, 16, 64, 8},
        {"info header, 1 bit", 40, 33, 1, 1, 0, 2, 8, 8},
        {"info header, 16 bits", 40, 3, 1, 16, 0, 0, 0, 8},
    };
    for (const Case& c : cases) {
        const auto dib = MakeDib(c.headerSize, c.width, c.height, c.bits, c.colorsUsed);
        EXPECT_EQ(DibHeaderSize(dib), c.headerSize) << c.name;
        EXPECT_EQ(GetDibWidth(dib), c.width) << c.name;
        EXPECT_EQ(GetDibHeight(dib), c.height) << c.name;
        EXPECT_EQ(DibBitCount(dib), c.bits) << c.name;
        EXPECT_EQ(DibColorCount(dib), c.colorCount) << c.name;
        EXPECT_EQ(DibColorTableSize(dib), c.tableSize) << c.name;
        EXPECT_EQ(DibColorTable(dib), c.headerSize) << c.name;
        EXPECT_EQ(FindDibBits(dib), c.headerSize + c.tableSize) << c.name;
        EXPECT_EQ(DibRowBytes(dib), c.rowBytes) << c.name;
    }
    // A first field of 64 is no header this family knows.
    auto unknown = MakeDib(40, 5, 3, 8);
    PutLE32(unknown.data(), 64);
    EXPECT_EQ(GetDibWidth(unknown), 0);
    EXPECT_EQ(GetDibHeight(unknown), 0);
    EXPECT_EQ(DibBitCount(unknown), 0);
    EXPECT_EQ(DibColorTableSize(unknown), 0);
    // A block shorter than its header is not read past its end.
    EXPECT_EQ(GetDibWidth(std::vector<std::uint8_t>(unknown.begin(), unknown.begin() + 20)), 0);
}

TEST(DibFile, CompressionAndPalette)
{
    auto dib = MakeDib(40, 4, 4, 8, 2);
    EXPECT_EQ(IsDibCompressed(dib), 0);
    for (const int compression : {1, 2}) {
        PutLE32(dib.data() + 16, static_cast<std::uint32_t>(compression));
        EXPECT_EQ(IsDibCompressed(dib), 1);
        EXPECT_EQ(DibRowBytes(dib), 0);
    }
    PutLE32(dib.data() + 16, 3); // bit fields are not run-length compression
    EXPECT_EQ(IsDibCompressed(dib), 0);
    EXPECT_EQ(DibCompression(MakeDib(12, 4, 4, 8)), 0);

    auto indexed = MakeDib(40, 4, 4, 8, 2);
    const std::uint8_t table[] = {10, 20, 30, 0, 40, 50, 60, 0}; // blue, green, red
    std::copy(std::begin(table), std::end(table), indexed.begin() + 40);
    LogicalPalette palette;
    ASSERT_EQ(CreateDibPalette(indexed, palette), 1);
    EXPECT_EQ(palette.version, 0x300);
    ASSERT_EQ(palette.entries.size(), 2u);
    EXPECT_EQ(palette.entries[0], (PaletteEntry{30, 20, 10, 0}));
    EXPECT_EQ(palette.entries[1], (PaletteEntry{60, 50, 40, 0}));
    EXPECT_EQ(CreateDibPalette(MakeDib(40, 4, 4, 24), palette), 0);
}

TEST(DibFile, PaintsTheTopOfTheDibWhenTheSourceStartsAtTheTop)
{
    // Two rows: stored bottom-up, so the blue row stored first is the bottom.
    auto dib = MakeDib(40, 2, 2, 24);
    std::uint8_t* rows = dib.data() + 40;
    const std::uint8_t bottom[] = {255, 0, 0, 255, 0, 0};
    const std::uint8_t top[] = {0, 0, 255, 0, 0, 255};
    std::copy(std::begin(bottom), std::end(bottom), rows);
    std::copy(std::begin(top), std::end(top), rows + 8);

    CRasterTestDC dc(10, 10);
    EXPECT_TRUE(PaintDib(dc, CRect(0, 0, 2, 1), dib, CRect(0, 0, 2, 1)));
    EXPECT_EQ(dc.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.Pixel(0, 1), RGB(255, 255, 255));
    // Stretched: the whole DIB over 4 by 4 pixels.
    EXPECT_TRUE(PaintDib(dc, CRect(4, 4, 8, 8), dib, CRect(0, 0, 2, 2)));
    EXPECT_EQ(dc.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.Pixel(5, 7), RGB(0, 0, 255));
    // A source outside the DIB or a DIB that is no DIB draws nothing.
    EXPECT_FALSE(PaintDib(dc, CRect(0, 0, 2, 2), dib, CRect(0, 0, 3, 2)));
    EXPECT_FALSE(PaintDib(dc, CRect(0, 0, 2, 2), std::vector<std::uint8_t>(10, 0), CRect(0, 0, 1, 1)));
}

TEST(DibFile, BitmapToDibDepths)
{
    CRgbaPixels bitmap(3, 2, RGB(255, 255, 255));
    std::uint8_t* red = bitmap.At(0, 0);
    red[0] = 250, red[1] = 5, red[2] = 5;
    struct Case {
        int depth;
        int dibBits;
        int colors;
    } cases[] = {{1, 1, 2}, {2, 4, 16}, {4, 4, 16}, {5, 8, 20}, {8, 8, 20}, {16, 24, 0}, {32, 24, 0}};
    for (const Case& c : cases) {
        const DibBytes dib = BitmapToDib(bitmap, c.depth);
        ASSERT_FALSE(dib.empty()) << c.depth;
        EXPECT_EQ(DibHeaderSize(dib), 40) << c.depth;
        EXPECT_EQ(DibBitCount(dib), c.dibBits) << c.depth;
        EXPECT_EQ(DibColorCount(dib), c.colors) << c.depth;
        EXPECT_EQ(ReadLE32(dib.data() + 20), static_cast<std::uint32_t>(DibRowBytes(dib) * 2)) << c.depth;
        const auto rgba = DibToRgba(dib, CRect(0, 0, 3, 2));
        ASSERT_EQ(rgba.size(), 24u);
        // White stays white at every depth; the red pixel keeps its nearest colour.
        EXPECT_EQ(RGB(rgba[4], rgba[5], rgba[6]), RGB(255, 255, 255)) << c.depth;
        const COLORREF first = RGB(rgba[0], rgba[1], rgba[2]);
        EXPECT_EQ(first, c.dibBits == 24  ? RGB(250, 5, 5)
                         : c.dibBits == 1 ? RGB(0, 0, 0)
                                          : RGB(255, 0, 0))
            << c.depth;
    }
    EXPECT_TRUE(BitmapToDib(CRgbaPixels(), 24).empty());
}

TEST(DibFile, BmpFilesRoundTrip)
{
    TempFolder folder;
    CRgbaPixels bitmap(5, 3, RGB(0, 128, 255));
    DibBytes dib = BitmapToDib(bitmap, 24);
    PutLE32(dib.data() + 20, 0); // the image size is computed on saving
    const std::string path = folder.File("plain.bmp");
    ASSERT_EQ(SaveDibToFile(dib, path), 1);
    EXPECT_EQ(IsBmpFile(path), 1);
    const std::string file = TempFolder::Read(path);
    const auto* b = reinterpret_cast<const std::uint8_t*>(file.data());
    EXPECT_EQ(ReadLE32(b + 2), file.size());
    EXPECT_EQ(ReadLE32(b + 10), 54u);
    const auto read = ReadDibFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, dib);
    EXPECT_EQ(ReadLE32(read->data() + 20), 16u * 3);
    EXPECT_EQ(Identify("%m %w %h", path), "BMP3 5 3");

    // An 8-bit file with its palette, through the bitmap writer.
    const std::string indexed = folder.File("indexed.bmp");
    ASSERT_EQ(SaveBitmapAsBmpFile(bitmap, 8, nullptr, indexed), 1);
    EXPECT_EQ(Identify("%w %h %[bit-depth]", indexed), "5 3 8");

    // Only 40-byte headers are saved; other files are no BMP files.
    DibBytes core = MakeDib(12, 2, 2, 24);
    EXPECT_EQ(SaveDibToFile(core, folder.File("core.bmp")), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("core.bmp")));
    TempFolder::Write(folder.File("text.bmp"), "This is not a picture.");
    EXPECT_EQ(IsBmpFile(folder.File("text.bmp")), 0);
    EXPECT_FALSE(ReadDibFile(folder.File("text.bmp")));
    TempFolder::Write(folder.File("short.bmp"), "BM");
    EXPECT_EQ(IsBmpFile(folder.File("short.bmp")), 0);
    EXPECT_FALSE(ReadDibFile(folder.File("missing.bmp")));
}
