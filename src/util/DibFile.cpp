/*
 * Reads, measures, converts and writes packed DIBs, handling each as one flat block of bytes. The
 * measuring functions build on DibHeaderSize: a header it does not recognise measures as 0, and
 * the pixel readers then turn the block down. Pixels leave through DibToRgba, which PaintDib hands
 * on to the device context, and enter through BitmapToDib, whose result SaveDibToFile can put
 * behind a file header. Both directions use the same row padding and bottom-up order, so a change
 * to one must be matched in the other. Nothing is kept between calls except constant palettes.
 */
#include "util/DibFile.h"

#include "util/AtomicFile.h"
#include "util/ColorQuantizer.h"
#include "util/LittleEndian.h"
#include "util/RgbaPixels.h"

#include <fstream>
#include <limits>

namespace {

constexpr int kCoreHeaderSize = 12;
constexpr int kInfoHeaderSize = 40;
constexpr int kV4HeaderSize = 108;

bool IsCoreHeader(DibView dib)
{
    return DibHeaderSize(dib) == kCoreHeaderSize;
}

// The colour-table index at x of a row of 1, 4 or 8 bits per pixel.
int IndexAt(const std::uint8_t* row, int x, int bits)
{
    // The leftmost pixel sits in the highest bits. At 1 bit, x = 10 reads byte 1 shifted right by
    // 5; at 4 bits, x = 3 reads the low nibble of byte 1. The caller must keep x inside the row,
    // as nothing is checked here.
    switch (bits) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    default:
        return row[x];
    }
}

} // namespace

// Gate for the other measuring functions. A non-zero result means the block holds the complete
// header, which is why they read fixed offsets without checking the length again.
int DibHeaderSize(DibView dib)
{
    // The size field itself takes four bytes, so a shorter block cannot even be asked for its
    // header size.
    if (dib.size() < 4)
        return 0;
    const std::uint32_t size = ReadLE32(dib.data());
    if ((size != kCoreHeaderSize && size != kInfoHeaderSize && size != kV4HeaderSize) || dib.size() < size)
        return 0;
    return static_cast<int>(size);
}

int GetDibWidth(DibView dib)
{
    // Core headers store 16-bit unsigned sides, the larger headers signed 32-bit ones, so only the
    // latter can yield a negative value.
    switch (DibHeaderSize(dib)) {
    case kCoreHeaderSize:
        return ReadLE16(dib.data() + 4);
    case 0:
        return 0;
    default:
        return static_cast<std::int32_t>(ReadLE32(dib.data() + 4));
    }
}

// The sign is passed on as stored: a negative height marks rows stored top-down, and callers that
// need a row count must take the magnitude themselves.
int GetDibHeight(DibView dib)
{
    switch (DibHeaderSize(dib)) {
    case kCoreHeaderSize:
        return ReadLE16(dib.data() + 6);
    case 0:
        return 0;
    default:
        return static_cast<std::int32_t>(ReadLE32(dib.data() + 8));
    }
}

int DibBitCount(DibView dib)
{
    switch (DibHeaderSize(dib)) {
    case kCoreHeaderSize:
        return ReadLE16(dib.data() + 10);
    case 0:
        return 0;
    default:
        return ReadLE16(dib.data() + 14);
    }
}

int DibCompression(DibView dib)
{
    // The compression field lies at offset 16, past the end of a 12-byte core header, so it is
    // read only for the two larger forms.
    const int size = DibHeaderSize(dib);
    return size == kInfoHeaderSize || size == kV4HeaderSize ? static_cast<int>(ReadLE32(dib.data() + 16)) : 0;
}

int IsDibCompressed(DibView dib)
{
    const int compression = DibCompression(dib);
    return compression == 1 || compression == 2 ? 1 : 0;
}

int DibColorCount(DibView dib)
{
    const int size = DibHeaderSize(dib);
    if (size == 0)
        return 0;
    if (size != kCoreHeaderSize) {
        // A non-zero count in the header wins over the depth, even at 24 bits, where the table
        // still takes up room before the rows. It is capped at 256.
        const std::uint32_t used = ReadLE32(dib.data() + 32);
        if (used != 0)
            return used > 256 ? 256 : static_cast<int>(used);
    }
    switch (DibBitCount(dib)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int DibColorTableSize(DibView dib)
{
    return DibColorCount(dib) * (IsCoreHeader(dib) ? 3 : 4);
}

int DibColorTable(DibView dib)
{
    return DibHeaderSize(dib);
}

// The rows follow the colour table directly. A 40-byte header at 8 bits with 20 colours used gives
// 40 + 20 * 4 = 120; a core header at 8 bits gives 12 + 256 * 3 = 780.
int FindDibBits(DibView dib)
{
    return DibHeaderSize(dib) + DibColorTableSize(dib);
}

int DibRowBytes(DibView dib)
{
    if (IsDibCompressed(dib))
        return 0;
    // Widened to 64 bits because a large width times 32 does not fit an int. A negative width or a
    // zero depth ends in the check below and gives 0.
    const std::int64_t bits = static_cast<std::int64_t>(DibBitCount(dib)) * GetDibWidth(dib);
    if (bits <= 0)
        return 0;
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const std::int64_t bytes = (bits + 31) / 32 * 4;
    return bytes > std::numeric_limits<int>::max() ? 0 : static_cast<int>(bytes);
}

std::vector<RgbQuad> DibColorEntries(DibView dib)
{
    std::vector<RgbQuad> entries;
    const int count = DibColorCount(dib);
    const int stride = IsCoreHeader(dib) ? 3 : 4;
    const std::size_t start = static_cast<std::size_t>(DibColorTable(dib));
    // A table cut short by the block's end yields no entries at all rather than a partial list.
    if (count == 0 || dib.size() < start + static_cast<std::size_t>(count * stride))
        return entries;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = dib.data() + start + static_cast<std::size_t>(i * stride);
        // Core and larger tables both store blue, green, red in that order; only the stride
        // differs, and the fourth byte of the larger form is dropped.
        entries.push_back({p[0], p[1], p[2], 0});
    }
    return entries;
}

// Checks everything before reading a pixel, so each refusal returns an empty vector and a filled
// one covers source completely. Callers use emptiness as the failure signal.
std::vector<std::uint8_t> DibToRgba(DibView dib, const CRect& source)
{
    std::vector<std::uint8_t> rgba;
    const int width = GetDibWidth(dib);
    const int storedHeight = GetDibHeight(dib);
    const int height = storedHeight < 0 ? -storedHeight : storedHeight;
    const int bits = DibBitCount(dib);
    const int rowBytes = DibRowBytes(dib);
    if (width <= 0 || height <= 0 || rowBytes == 0 || DibCompression(dib) != 0)
        return rgba;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return rgba;
    // The rectangle is not clipped: one that reaches even a pixel outside the picture is refused,
    // which keeps the row and column arithmetic below inside the stored image.
    if (source.IsRectEmpty() || source.left < 0 || source.top < 0 || source.right > width ||
        source.bottom > height)
        return rgba;
    const std::size_t start = static_cast<std::size_t>(FindDibBits(dib));
    // The block must hold all rows of the picture, not just those source touches.
    if (dib.size() < start + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height))
        return rgba;
    const std::vector<RgbQuad> table = DibColorEntries(dib);
    if (bits <= 8 && table.empty())
        return rgba;
    rgba.reserve(static_cast<std::size_t>(source.Width()) * static_cast<std::size_t>(source.Height()) * 4);
    for (int y = source.top; y < source.bottom; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const int stored = storedHeight < 0 ? y : height - 1 - y;
        const std::uint8_t* row =
            dib.data() + start + static_cast<std::size_t>(stored) * static_cast<std::size_t>(rowBytes);
        for (int x = source.left; x < source.right; ++x) {
            std::uint8_t r = 0, g = 0, b = 0;
            if (bits <= 8) {
                const int index = IndexAt(row, x, bits);
                // The table may be shorter than the depth allows, such as 20 entries at 8 bits; an
                // index beyond it falls back to entry 0 instead of reading past the table.
                const RgbQuad& entry = table[static_cast<std::size_t>(index) < table.size() ? index : 0];
                r = entry.red;
                g = entry.green;
                b = entry.blue;
            } else if (bits == 16) {
                // Five bits per channel with red highest and the top bit ignored. Each value is
                // shifted up by 3, so 0x7C00 has red 31 and becomes 248, 0, 0.
                const int pixel = ReadLE16(row + 2 * x);
                r = static_cast<std::uint8_t>(((pixel >> 10) & 0x1F) << 3);
                g = static_cast<std::uint8_t>(((pixel >> 5) & 0x1F) << 3);
                b = static_cast<std::uint8_t>((pixel & 0x1F) << 3);
            } else {
                // Blue comes first in memory. At 32 bits the fourth byte is skipped, since the
                // output is always opaque.
                const std::uint8_t* p =
                    row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            }
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
    }
    return rgba;
}

// Returns 0 before touching palette, so the caller's palette keeps its contents when there is no
// colour table. Channels are named in the copy because the two entry types order them differently.
int CreateDibPalette(DibView dib, LogicalPalette& palette)
{
    const std::vector<RgbQuad> entries = DibColorEntries(dib);
    if (entries.empty())
        return 0;
    palette.version = 0x300;
    palette.entries.clear();
    for (const RgbQuad& entry : entries)
        palette.entries.push_back({entry.red, entry.green, entry.blue, 0});
    return 1;
}

// The palette argument is unnamed and unused. An empty dest, or a source DibToRgba refuses,
// returns false without drawing; scaling is left to DrawPicture, which gets the source-sized
// picture and dest.
bool PaintDib(CDeviceContext& dc, const CRect& dest, DibView dib, const CRect& source, const LogicalPalette*)
{
    if (dest.IsRectEmpty())
        return false;
    std::vector<std::uint8_t> rgba = DibToRgba(dib, source);
    if (rgba.empty())
        return false;
    dc.DrawPicture(CRgbaPixels(source.Width(), source.Height(), std::move(rgba)), dest);
    return true;
}

const LogicalPalette& DefaultPalette()
{
    // Built on the first call and kept for the program's life, so callers may hold on to the
    // reference.
    static const LogicalPalette palette{
        0x300,
        {{0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
         {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
         {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
         {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}}};
    return palette;
}

DibBytes BitmapToDib(const CPictureSource& bitmap, int bitsPerPixel, const LogicalPalette* palette)
{
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    const std::uint8_t* rgba = bitmap.GetRgbaPixels();
    if (width <= 0 || height <= 0 || !rgba)
        return {};
    // Depths are rounded up to a supported one: 0 gives 1, 5 gives 8, and 16 gives 24.
    const int bits = bitsPerPixel <= 1 ? 1 : bitsPerPixel <= 4 ? 4 : bitsPerPixel <= 8 ? 8 : 24;
    std::vector<RgbQuad> table;
    if (bits < 24) {
        static const LogicalPalette blackAndWhite{0x300, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
        static const LogicalPalette sixteen{0x300,
                                            {{0, 0, 0, 0},
                                             {128, 0, 0, 0},
                                             {0, 128, 0, 0},
                                             {128, 128, 0, 0},
                                             {0, 0, 128, 0},
                                             {128, 0, 128, 0},
                                             {0, 128, 128, 0},
                                             {192, 192, 192, 0},
                                             {128, 128, 128, 0},
                                             {255, 0, 0, 0},
                                             {0, 255, 0, 0},
                                             {255, 255, 0, 0},
                                             {0, 0, 255, 0},
                                             {255, 0, 255, 0},
                                             {0, 255, 255, 0},
                                             {255, 255, 255, 0}}};
        const LogicalPalette& chosen = palette     ? *palette
                                       : bits == 1 ? blackAndWhite
                                       : bits == 4 ? sixteen
                                                   : DefaultPalette();
        // Stops at the number of colours an index can address, so a 20-entry palette at 4 bits
        // gives its first 16. This also keeps every index found later within its bits.
        for (const PaletteEntry& entry : chosen.entries) {
            if (table.size() == (std::size_t{1} << bits))
                break;
            table.push_back({entry.blue, entry.green, entry.red, 0});
        }
        // An empty palette still gets one black entry, so the nearest-colour search has something
        // to choose from.
        if (table.empty())
            table.push_back({});
    }
    const std::size_t rowBytes =
        (static_cast<std::size_t>(bits) * static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t imageSize = rowBytes * static_cast<std::size_t>(height);
    DibBytes dib;
    dib.reserve(kInfoHeaderSize + table.size() * 4 + imageSize);
    AppendLE32(dib, kInfoHeaderSize);
    AppendLE32(dib, static_cast<std::uint32_t>(width));
    // Written positive, which marks the rows as bottom-up; the loop below must store them that
    // way.
    AppendLE32(dib, static_cast<std::uint32_t>(height));
    AppendLE16(dib, 1);
    AppendLE16(dib, static_cast<std::uint32_t>(bits));
    AppendLE32(dib, 0);
    AppendLE32(dib, static_cast<std::uint32_t>(imageSize));
    AppendLE32(dib, 0);
    AppendLE32(dib, 0);
    // The actual table size has to be recorded: with 0 here a 20-colour table at 8 bits would be
    // measured as 256 entries, and the rows would be looked for too far into the block.
    AppendLE32(dib, bits < 24 ? static_cast<std::uint32_t>(table.size()) : 0);
    AppendLE32(dib, 0);
    for (const RgbQuad& entry : table)
        dib.insert(dib.end(), {entry.blue, entry.green, entry.red, 0});
    const std::size_t start = dib.size();
    // The rows must start as zeros, because 1- and 4-bit pixels are merged into shared bytes with
    // OR and the padding is never written.
    dib.resize(start + imageSize, 0);
    for (int y = 0; y < height; ++y) {
        // Picture row 0 goes last: with a height of 4 it lands in stored row 3.
        std::uint8_t* row = dib.data() + start + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p =
                rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
            if (bits == 24) {
                row[3 * x] = p[2];
                row[3 * x + 1] = p[1];
                row[3 * x + 2] = p[0];
                continue;
            }
            const int index =
                FindNearestColor(table.data(), static_cast<int>(table.size()), p[0], p[1], p[2]);
            // Mirrors IndexAt: at 1 bit, x = 10 with index 1 sets 0x20 in byte 1; at 4 bits, even
            // x fills the high nibble.
            if (bits == 1)
                row[x / 8] |= static_cast<std::uint8_t>(index << (7 - x % 8));
            else if (bits == 4)
                row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            else
                row[x] = static_cast<std::uint8_t>(index);
        }
    }
    return dib;
}

int IsBmpFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint8_t header[kBmpFileHeaderSize] = {};
    // A file that cannot be opened or is shorter than 14 bytes fails here and counts as no BMP.
    if (!in || !in.read(reinterpret_cast<char*>(header), kBmpFileHeaderSize))
        return 0;
    return ReadLE16(header) == kBmpSignature ? 1 : 0;
}

std::optional<DibBytes> ReadDibFile(const std::string& path)
{
    std::string bytes;
    // A non-zero result from ReadWholeFile is treated as failure. A file of exactly 14 bytes is
    // also refused, as no DIB follows its header.
    if (ReadWholeFile(path, bytes) || bytes.size() <= kBmpFileHeaderSize)
        return std::nullopt;
    if (ReadLE16(reinterpret_cast<const std::uint8_t*>(bytes.data())) != kBmpSignature)
        return std::nullopt;
    // Only the signature has been checked by now; the DIB header is judged later, when the
    // measuring functions are called on the block.
    return DibBytes(bytes.begin() + kBmpFileHeaderSize, bytes.end());
}

int SaveDibToFile(DibBytes& dib, const std::string& path)
{
    if (DibHeaderSize(dib) != kInfoHeaderSize)
        return 0;
    std::uint32_t imageSize = ReadLE32(dib.data() + 20);
    // Uncompressed rows have a computable size, which replaces the header's value in the caller's
    // block. Run-length rows vary in length, so the stored size is relied on for them.
    if (!IsDibCompressed(dib)) {
        const std::int64_t height =
            GetDibHeight(dib) < 0 ? -std::int64_t{GetDibHeight(dib)} : GetDibHeight(dib);
        imageSize = static_cast<std::uint32_t>(DibRowBytes(dib) * height);
        PutLE32(dib.data() + 20, imageSize);
    }
    const std::uint32_t offset = static_cast<std::uint32_t>(kBmpFileHeaderSize + FindDibBits(dib));
    // The header, table and image must all lie inside the block, or the copy below would run past
    // its end.
    if (static_cast<std::size_t>(offset - kBmpFileHeaderSize) + imageSize > dib.size())
        return 0;
    std::vector<std::uint8_t> file;
    file.reserve(offset + imageSize);
    AppendLE16(file, kBmpSignature);
    // Total file size, then two reserved zeros and the offset of the rows. A 3 by 2 picture at 24
    // bits has 12-byte rows and a 24-byte image, so the offset is 14 + 40 = 54 and the total 78.
    AppendLE32(file, offset + imageSize);
    AppendLE16(file, 0);
    AppendLE16(file, 0);
    AppendLE32(file, offset);
    // Bytes of the block beyond the image are left out, so the file's length matches the size just
    // written.
    file.insert(file.end(), dib.begin(), dib.begin() + (offset - kBmpFileHeaderSize) + imageSize);
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    // WriteFileAtomically's result is inverted: non-zero there means failure, while this function
    // reports success as 1.
    return WriteFileAtomically(path, bytes) ? 0 : 1;
}

int SaveBitmapAsBmpFile(const CPictureSource& bitmap, int bitsPerPixel, const LogicalPalette* palette,
                        const std::string& path)
{
    DibBytes dib = BitmapToDib(bitmap, bitsPerPixel, palette);
    // A bitmap without pixels gives an empty DIB and returns 0 before any file is written.
    return dib.empty() ? 0 : SaveDibToFile(dib, path);
}
