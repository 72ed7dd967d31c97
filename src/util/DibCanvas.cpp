/*
 * Holds a bitmap in memory as one byte buffer of info header, colour table and pixel rows, and
 * edits, masks, blurs and draws it. Create lays out the buffer and sets the size members that the
 * other methods use to find rows and pixels. Rows are stored bottom first, so methods that take a
 * row count from the bottom, while code that works with pictures or regions flips y. The drawing
 * methods convert the pixels to RGBA copies, express transparency in the alpha byte and hand the
 * result to the device context, so drawing leaves the canvas unchanged.
 */
#include "util/DibCanvas.h"

#include "util/LittleEndian.h"
#include "util/Picture.h"

#include <algorithm>

namespace {

// Also the offset of the colour table, which follows the header directly.
constexpr int kHeaderSize = 40;
// No canvas holds more pixel bytes than this.
constexpr std::size_t kMaxCanvasBytes = std::size_t{1} << 30;

// Pixels store blue first. Only the three colour bytes are compared, so a palette-relative flag in
// key makes no difference.
bool SameColor(const std::uint8_t* bgr, COLORREF key)
{
    return bgr[2] == GetRValue(key) && bgr[1] == GetGValue(key) && bgr[0] == GetBValue(key);
}

// Pixel (sx, sy) of a picture of width by height shown stretched over
// dest width by dest height: the source pixel under the destination pixel.
int SourceCoordinate(int d, int destSide, int sourceSide)
{
    // The product is formed in 64 bits so that large sides cannot overflow it. With destSide 4 and
    // sourceSide 10, d = 3 gives 30 / 4 = 7; any d from 0 below destSide stays below sourceSide.
    return static_cast<int>(static_cast<std::int64_t>(d) * sourceSide / destSide);
}

} // namespace

DibCanvas::~DibCanvas() = default;

void DibCanvas::Create(int width, int height, int bitsPerPixel)
{
    // The old contents go first, so a refused size or depth leaves an empty canvas and not the
    // previous picture.
    Release();
    const bool depthKnown = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                            bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    if (!depthKnown || width < 1 || height < 1 || width > CPicture::MaxPictureSide ||
        height > CPicture::MaxPictureSide)
        return;
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(bitsPerPixel) * static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t imageSize = rowBytes * static_cast<std::size_t>(height);
    if (imageSize > kMaxCanvasBytes)
        return;
    // Indexed depths always get a full table (2, 16 or 256 entries), so no pixel value can point
    // past its end.
    const std::size_t tableEntries = bitsPerPixel <= 8 ? std::size_t{1} << bitsPerPixel : 0;
    m_dib.reserve(kHeaderSize + tableEntries * 4 + imageSize);
    // The fields must be appended in exactly this order, since their position in the buffer is
    // their meaning. The positive height marks the rows as bottom-up.
    AppendLE32(m_dib, kHeaderSize);
    AppendLE32(m_dib, static_cast<std::uint32_t>(width));
    AppendLE32(m_dib, static_cast<std::uint32_t>(height));
    AppendLE16(m_dib, 1);
    AppendLE16(m_dib, static_cast<std::uint32_t>(bitsPerPixel));
    AppendLE32(m_dib, 0); // no compression
    AppendLE32(m_dib, static_cast<std::uint32_t>(imageSize));
    AppendLE32(m_dib, 0);
    AppendLE32(m_dib, 0);
    AppendLE32(m_dib, static_cast<std::uint32_t>(tableEntries));
    AppendLE32(m_dib, 0);
    // Table and pixels start as zeros, so a new canvas is black at every depth.
    m_dib.resize(kHeaderSize + tableEntries * 4 + imageSize, 0);
    m_bitsOffset = kHeaderSize + tableEntries * 4;
    m_width = width;
    m_height = height;
    m_bits = bitsPerPixel;
    m_rowBytes = static_cast<int>(rowBytes);
}

void DibCanvas::Release()
{
    m_dib.clear();
    m_dib.shrink_to_fit();
    m_bitsOffset = 0;
    m_width = m_height = m_bits = m_rowBytes = 0;
}

int DibCanvas::Reset()
{
    Release();
    return 0;
}

bool DibCanvas::RenderPicture(const CPictureSource& picture)
{
    const std::uint8_t* rgba = picture.GetRgbaPixels();
    // Create runs before the pixel pointer is tested, so the earlier contents are lost even when
    // this returns false.
    Create(picture.GetWidth(), picture.GetHeight(), 24);
    if (IsEmpty() || !rgba) {
        Release();
        return false;
    }
    for (int y = 0; y < m_height; ++y) {
        // The picture's rows run from the top, so its row 0 goes to the last stored row.
        std::uint8_t* row = GetRow(m_height - 1 - y);
        const std::uint8_t* p = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) * 4;
        for (int x = 0; x < m_width; ++x, p += 4) {
            // Drawn over the new bitmap's black.
            row[3 * x] = static_cast<std::uint8_t>(p[2] * p[3] / 255);
            // The division truncates: 200 at alpha 128 gives 25600 / 255 = 100. Alpha 255 keeps
            // the value and alpha 0 leaves black.
            row[3 * x + 1] = static_cast<std::uint8_t>(p[1] * p[3] / 255);
            row[3 * x + 2] = static_cast<std::uint8_t>(p[0] * p[3] / 255);
        }
    }
    return true;
}

void DibCanvas::SetColorTable(const RgbQuad* entries, int count)
{
    if (IsEmpty() || m_bits > 8 || !entries)
        return;
    const int places = 1 << m_bits;
    // Entries beyond the table's places are ignored, and places beyond count keep their earlier
    // colours.
    for (int i = 0; i < count && i < places; ++i) {
        std::uint8_t* p = m_dib.data() + kHeaderSize + static_cast<std::size_t>(i) * 4;
        p[0] = entries[i].blue;
        p[1] = entries[i].green;
        p[2] = entries[i].red;
        p[3] = 0;
    }
}

void DibCanvas::SetColorTableFromPalette(const LogicalPalette& palette)
{
    std::vector<RgbQuad> entries;
    // Palette entries are copied one by one because RgbQuad lists blue before red.
    for (const PaletteEntry& entry : palette.entries)
        entries.push_back({entry.blue, entry.green, entry.red, 0});
    SetColorTable(entries.data(), static_cast<int>(entries.size()));
}

std::vector<RgbQuad> DibCanvas::GetColorTable() const
{
    return DibColorEntries(m_dib);
}

void DibCanvas::SetPixelIndex(int x, int row, int index)
{
    if (IsEmpty() || x < 0 || row < 0 || x >= m_width || row >= m_height)
        return;
    std::uint8_t* bytes = GetRow(row);
    switch (m_bits) {
    case 1: {
        // The leftmost pixel is the highest bit of its byte: x = 10 lies in byte 1 under 0x80 >> 2
        // = 0x20.
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        bytes[x / 8] = static_cast<std::uint8_t>(index & 1 ? bytes[x / 8] | bit : bytes[x / 8] & ~bit);
        break;
    }
    case 4:
        // The even pixel of a pair takes the high four bits and the odd one the low four; the mask
        // preserves the neighbour.
        if (x % 2 == 0)
            bytes[x / 2] = static_cast<std::uint8_t>((bytes[x / 2] & 0x0F) | ((index & 0x0F) << 4));
        else
            bytes[x / 2] = static_cast<std::uint8_t>((bytes[x / 2] & 0xF0) | (index & 0x0F));
        break;
    case 8:
        bytes[x] = static_cast<std::uint8_t>(index);
        break;
    default:
        break;
    }
}

int DibCanvas::GetPixelIndex(int x, int row) const
{
    // The answer is -1 both for a place outside the canvas and, further down, for a depth without
    // indices.
    if (IsEmpty() || x < 0 || row < 0 || x >= m_width || row >= m_height)
        return -1;
    const std::uint8_t* bytes = GetRow(row);
    switch (m_bits) {
    case 1:
        return (bytes[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return x % 2 == 0 ? bytes[x / 2] >> 4 : bytes[x / 2] & 0x0F;
    case 8:
        return bytes[x];
    default:
        return -1;
    }
}

COLORREF DibCanvas::GetPixelColor(int x, int row) const
{
    if (IsEmpty() || x < 0 || row < 0 || x >= m_width || row >= m_height)
        return CLR_INVALID;
    const std::uint8_t* bytes = GetRow(row);
    if (m_bits <= 8) {
        // GetPixelIndex cannot return -1 here, as the coordinates were checked above and the depth
        // is an indexed one.
        const std::uint8_t* entry =
            m_dib.data() + kHeaderSize + static_cast<std::size_t>(GetPixelIndex(x, row)) * 4;
        return RGB(entry[2], entry[1], entry[0]);
    }
    if (m_bits == 16) {
        const int pixel = ReadLE16(bytes + 2 * x);
        // Five bits per channel with red highest. The shift leaves the low three bits zero, so a
        // full channel of 31 reads as 248 and not 255.
        return RGB(((pixel >> 10) & 0x1F) << 3, ((pixel >> 5) & 0x1F) << 3, (pixel & 0x1F) << 3);
    }
    // Serves 24 and 32 bits alike; the fourth byte of a 32-bit pixel is not looked at.
    const std::uint8_t* p = bytes + static_cast<std::size_t>(x) * static_cast<std::size_t>(m_bits / 8);
    return RGB(p[2], p[1], p[0]);
}

void DibCanvas::MakeColorMask(COLORREF key)
{
    if (IsEmpty() || m_bits != 24)
        return;
    for (int row = 0; row < m_height; ++row) {
        std::uint8_t* p = GetRow(row);
        for (int x = 0; x < m_width; ++x, p += 3) {
            // The canvas itself becomes the mask, white where the key colour was and black
            // elsewhere. White is what BlackenMaskedPixels looks for in its mask.
            const std::uint8_t value = SameColor(p, key) ? 255 : 0;
            p[0] = p[1] = p[2] = value;
        }
    }
}

void DibCanvas::BlackenMaskedPixels(const DibCanvas& mask)
{
    if (IsEmpty() || m_bits != 24 || mask.IsEmpty())
        return;
    // Only the common area is treated. Rows are matched in stored order, so canvases of different
    // heights are aligned at their bottom-left corners.
    const int width = std::min(m_width, mask.m_width);
    const int height = std::min(m_height, mask.m_height);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* p = GetRow(row);
        for (int x = 0; x < width; ++x, p += 3)
            if (mask.GetPixelColor(x, row) == RGB(255, 255, 255))
                p[0] = p[1] = p[2] = 0;
    }
}

CPictureRegion DibCanvas::RegionFromColor(COLORREF key) const
{
    CPictureRegion region;
    if (IsEmpty() || m_bits != 32)
        return region;
    // Each row is cut into runs of pixels that differ from key. A row K A A K B, with K the key
    // colour, gives the spans 1 to 3 and 4 to 5, the end being exclusive.
    std::vector<CPictureRegion::Span> spans;
    for (int y = 0; y < m_height; ++y) {
        // The region counts y from the top, so the stored rows are read from the last one back.
        const std::uint8_t* row = GetRow(m_height - 1 - y);
        spans.clear();
        int x = 0;
        while (x < m_width) {
            while (x < m_width && SameColor(row + 4 * x, key))
                ++x;
            const int start = x;
            while (x < m_width && !SameColor(row + 4 * x, key))
                ++x;
            // A row that ends in key pixels leaves start at the width, and no empty span is added.
            if (x > start)
                spans.push_back({start, x});
        }
        region.AddRow(y, spans);
    }
    return region;
}

CRgbaPixels DibCanvas::ToRgba() const
{
    if (IsEmpty())
        return {};
    return CRgbaPixels(m_width, m_height, DibToRgba(m_dib, CRect(0, 0, m_width, m_height)));
}

void DibCanvas::DrawInBands(CDeviceContext& dc, int x, int y, int bandHeight) const
{
    if (IsEmpty())
        return;
    if (bandHeight <= 0) {
        dc.DrawPicture(ToRgba(), CRect(x, y, x + m_width, y + m_height));
        return;
    }
    if (static_cast<std::int64_t>(bandHeight) < static_cast<std::int64_t>(m_width) * m_height) {
        // For a width of 1000 this makes bands of 1048 rows, so only about a million pixels are
        // converted at a time. A height of 0 must not reach the loop below, which would then never
        // advance.
        bandHeight = 1048576 / m_width;
        if (bandHeight == 0)
            bandHeight = 2;
    }
    for (int top = 0; top < m_height; top += bandHeight) {
        // The last band is cut to the rows that are left; 2500 rows in bands of 1048 end with one
        // of 404.
        const int bottom = std::min(m_height, top + bandHeight);
        const CRect band(0, top, m_width, bottom);
        dc.DrawPicture(CRgbaPixels(m_width, band.Height(), DibToRgba(m_dib, band)),
                       CRect(x, y + top, x + m_width, y + bottom));
    }
}

void DibCanvas::DrawThroughRegion(CDeviceContext& dc, int x, int y, const CPictureRegion& region) const
{
    if (IsEmpty())
        return;
    CRgbaPixels pixels = ToRgba();
    // All pixels are made transparent first and those inside the region opaque again, so
    // overlapping rectangles do no harm and an empty region shows nothing.
    for (int py = 0; py < m_height; ++py)
        for (int px = 0; px < m_width; ++px)
            pixels.At(px, py)[3] = 0;
    const CRect whole(0, 0, m_width, m_height);
    for (const CRect& rect : region.GetRects()) {
        CRect inside;
        // Clipping to the canvas keeps At within the pixel buffer when the region reaches beyond
        // it.
        if (!inside.IntersectRect(rect, whole))
            continue;
        for (int py = inside.top; py < inside.bottom; ++py)
            for (int px = inside.left; px < inside.right; ++px)
                pixels.At(px, py)[3] = 255;
    }
    dc.DrawPicture(pixels, CRect(x, y, x + m_width, y + m_height));
}

void DibCanvas::DrawScaledThroughRegion(CDeviceContext& dc, const CRect& target,
                                        const CPictureRegion& region) const
{
    if (IsEmpty() || target.IsRectEmpty())
        return;
    const int width = target.Width();
    const int height = target.Height();
    const CRgbaPixels source = ToRgba();
    // The picture is stretched here rather than by DrawPicture, because the region is applied at
    // target size. Alpha starts at 0, and the copy below sets colours only, so pixels stay hidden
    // until the region loop opens them.
    CRgbaPixels stretched(width, height, RGB(0, 0, 0), 0);
    for (int y = 0; y < height; ++y) {
        const int sy = SourceCoordinate(y, height, m_height);
        for (int x = 0; x < width; ++x) {
            // Nearest-pixel sampling without blending: from 2 source pixels to 5 target pixels,
            // columns 0 to 4 read 0, 0, 0, 1, 1.
            const std::uint8_t* from = source.At(SourceCoordinate(x, width, m_width), sy);
            std::uint8_t* to = stretched.At(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    const CRect whole(0, 0, width, height);
    for (const CRect& rect : region.ScaledRects(target)) {
        CRect inside;
        if (!inside.IntersectRect(rect, whole))
            continue;
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x)
                stretched.At(x, y)[3] = 255;
    }
    dc.DrawPicture(stretched, target);
}

void DibCanvas::DrawTransparent(CDeviceContext& dc, int x, int y, COLORREF key) const
{
    // For an empty canvas the rectangle has no area, and the call below returns without drawing.
    DrawTransparentStretched(dc, CRect(x, y, x + m_width, y + m_height), key);
}

void DibCanvas::DrawTransparentStretched(CDeviceContext& dc, const CRect& rect, COLORREF key) const
{
    if (IsEmpty() || rect.IsRectEmpty())
        return;
    CRgbaPixels pixels = ToRgba();
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            std::uint8_t* p = pixels.At(x, y);
            // The key is matched on the canvas's own pixels before any stretching, so colours
            // blended while scaling cannot affect which pixels match. The match is exact, without
            // tolerance.
            if (p[0] == GetRValue(key) && p[1] == GetGValue(key) && p[2] == GetBValue(key))
                p[3] = 0;
        }
    }
    dc.DrawPicture(pixels, rect);
}

void DibCanvas::GreyBlur(int radius)
{
    // The blur reads only the first byte of each pixel and writes it to all three channels, so it
    // suits pictures that are already grey. Radius 0 averages nothing and just spreads that byte.
    if (IsEmpty() || (m_bits != 24 && m_bits != 32) || radius < 0)
        return;
    const int step = m_bits / 8;
    // Sums of the first colour byte over (0, 0) .. (x, y), rows as stored,
    // with a border of one zero row and column.
    const std::size_t stride = static_cast<std::size_t>(m_width) + 1;
    // With these running sums the total of any rectangle takes four lookups, so the cost per pixel
    // does not grow with the radius. The zero border spares special cases at the first row and
    // column.
    std::vector<std::int64_t> sums(stride * (static_cast<std::size_t>(m_height) + 1), 0);
    for (int row = 0; row < m_height; ++row) {
        const std::uint8_t* p = GetRow(row);
        std::int64_t line = 0;
        for (int x = 0; x < m_width; ++x) {
            line += p[static_cast<std::size_t>(x) * step];
            // The sum up to this pixel is the sum of the same columns in the rows before plus this
            // row so far.
            sums[(row + 1) * stride + x + 1] = sums[row * stride + x + 1] + line;
        }
    }
    const std::int64_t side = 2 * static_cast<std::int64_t>(radius) + 1;
    const std::int64_t area = side * side;
    for (int row = 0; row < m_height; ++row) {
        std::uint8_t* p = GetRow(row);
        // The window is cut to the canvas here; the part cut away is made up for in the average
        // below.
        const int r0 = std::max(0, row - radius);
        const int r1 = std::min(m_height - 1, row + radius);
        for (int x = 0; x < m_width; ++x) {
            const int c0 = std::max(0, x - radius);
            const int c1 = std::min(m_width - 1, x + radius);
            // Everything up to the window's far corner, less the rows before it and the columns
            // before it, plus the corner that was subtracted twice.
            const std::int64_t inside = sums[(r1 + 1) * stride + c1 + 1] - sums[r0 * stride + c1 + 1] -
                                        sums[(r1 + 1) * stride + c0] + sums[r0 * stride + c0];
            const std::int64_t count = static_cast<std::int64_t>(r1 - r0 + 1) * (c1 - c0 + 1);
            // Window places outside the canvas count as white (255). In the corner of an all-black
            // canvas at radius 1, 4 of 9 places are inside, which gives 5 * 255 / 9 = 141, so
            // edges fade toward white.
            const auto grey = static_cast<std::uint8_t>((inside + (area - count) * 255) / area);
            std::uint8_t* pixel = p + static_cast<std::size_t>(x) * step;
            // Overwriting in place is possible because the window totals come from sums, which was
            // finished before this loop. The fourth byte of a 32-bit pixel is kept.
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    }
}

void FillScaledRegion(CDeviceContext& dc, const CRect& target, const CPictureRegion& region, COLORREF color)
{
    // One fill per rectangle, so an empty region draws nothing, and neither does the colour
    // CLR_INVALID.
    for (const CRect& rect : region.ScaledRects(target))
        dc.FillRect(rect, color);
}
