// Packed device-independent bitmaps: a bitmap header (12-byte core, 40-byte
// info or 108-byte version-4 header), its colour table and its pixel rows
// (bottom-up, each padded to 4 bytes) in one block of bytes. Measuring
// them, palettes from them, drawing them through the device context,
// bitmaps into them, and the BMP file form (a 14-byte file header, "BM",
// in front of the block).
#pragma once

#include "util/DeviceContext.h"
#include "util/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A colour-table entry of a 40- or 108-byte header.
struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// A logical palette: version 0x300 and its entries (red, green, blue, flags).
struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
struct LogicalPalette {
    int version = 0x300;
    std::vector<PaletteEntry> entries;
};

using DibBytes = std::vector<std::uint8_t>;
using DibView = std::span<const std::uint8_t>;

inline constexpr int kBmpFileHeaderSize = 14;
inline constexpr std::uint16_t kBmpSignature = 0x4D42; // "BM"

// --- measurements ------------------------------------------------------
// The header's size when it is one of 12, 40 and 108 and the block holds
// it; else 0 (an unrecognised header: no width, height, bits or table).
int DibHeaderSize(DibView dib);
int GetDibWidth(DibView dib);
int GetDibHeight(DibView dib);
int DibBitCount(DibView dib);
// 0 for core headers.
int DibCompression(DibView dib);
// 1 for the run-length compressions (1 and 2) of a 40- or 108-byte header.
int IsDibCompressed(DibView dib);
// Colours used when set (40 and 108), else 2, 16 or 256 for 1, 4 and 8
// bits per pixel, else 0.
int DibColorCount(DibView dib);
// Bytes of the colour table: the count times 4, times 3 after a core header.
int DibColorTableSize(DibView dib);
// Offsets of the colour table and of the pixel rows in the block.
int DibColorTable(DibView dib);
int FindDibBits(DibView dib);
// Bytes of one pixel row; 0 for a compressed DIB.
int DibRowBytes(DibView dib);

// The colour-table entries (red, green, blue), whatever the header's form.
std::vector<RgbQuad> DibColorEntries(DibView dib);
// The pixels of source (counted from the top left of the picture) as
// top-down RGBA, opaque. Empty when the block is no DIB this reads (an
// unrecognised header, compressed rows, rows past the block's end, a
// depth other than 1, 4, 8, 16, 24 and 32) or source leaves the picture.
std::vector<std::uint8_t> DibToRgba(DibView dib, const CRect& source);

// --- palettes and drawing ---------------------------------------------
// A logical palette with one entry per colour of the table. 0 when the DIB
// has no colour table, else 1.
int CreateDibPalette(DibView dib, LogicalPalette& palette);
// Draws the source rectangle of the DIB (counted from the picture's top
// left) into dest, stretched when the sizes differ. The display is true
// colour, so the palette is not needed to draw. Returns whether anything
// was drawn.
bool PaintDib(CDeviceContext& dc, const CRect& dest, DibView dib, const CRect& source,
              const LogicalPalette* palette = nullptr);

// A DIB of a bitmap whose pixels are given at depth bitsPerPixel: 1 bit at
// most gives a 1-bit DIB, 2 to 4 a 4-bit, 5 to 8 an 8-bit and more a 24-bit
// one. Below 24 bits the colour table is the palette's first entries
// (without one: black and white for 1 bit, the sixteen standard colours for
// 4 bits, the default palette's twenty for 8 bits) and each pixel takes the
// nearest entry. Empty when the bitmap has no pixels.
DibBytes BitmapToDib(const CPictureSource& bitmap, int bitsPerPixel = 24,
                     const LogicalPalette* palette = nullptr);
// The twenty colours of the platform's default palette.
const LogicalPalette& DefaultPalette();

// --- BMP files -----------------------------------------------------------
// 1 when the file's first 14 bytes can be read and begin with "BM".
int IsBmpFile(const std::string& path);
// The DIB of a BMP file (what follows the file header). None when the file
// cannot be read, has no "BM" signature or no DIB behind it.
std::optional<DibBytes> ReadDibFile(const std::string& path);
// Writes a DIB with a 40-byte header as a BMP file; the image size is
// computed from the rows unless the rows are run-length compressed, and
// written back into the header. The file is replaced safely. 0 for
// another header or a failed write, else 1.
int SaveDibToFile(DibBytes& dib, const std::string& path);
// Writes a bitmap as a BMP file at the depth BitmapToDib gives it. 1 or 0.
int SaveBitmapAsBmpFile(const CPictureSource& bitmap, int bitsPerPixel, const LogicalPalette* palette,
                        const std::string& path);
