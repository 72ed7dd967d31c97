// An off-screen picture canvas: a device-independent bitmap held in memory
// as a packed DIB (40-byte header, colour table, bottom-up rows padded to
// 4 bytes) with direct access to its pixel rows. It renders pictures,
// reads and sets palette indices, turns a colour into a mask, builds a
// region from the pixels that differ from a colour, and draws itself
// through a device context with one colour or everything outside a region
// left transparent.
//
// Drawing: the canvas goes to the device context as a picture with an
// alpha channel, opaque where it shows and clear where the destination is
// to stay, which paints what the mask method of AND and OR copies paints.
#pragma once

#include "util/ColorRef.h"
#include "util/DeviceContext.h"
#include "util/DibFile.h"
#include "util/Geometry.h"
#include "util/PictureRegion.h"
#include "util/RgbaPixels.h"

#include <cstdint>
#include <vector>

class DibCanvas {
public:
    DibCanvas() = default;
    virtual ~DibCanvas();
    DibCanvas(const DibCanvas&) = default;
    DibCanvas& operator=(const DibCanvas&) = default;

    // Releases any previous bitmap and makes a width by height bitmap of
    // 1, 4, 8, 16, 24 or 32 bits per pixel, all pixels 0 (black, or the
    // colour table's first entry, which starts black). Another depth, a
    // side below 1 or above CPicture's limit leaves the canvas empty.
    void Create(int width, int height, int bitsPerPixel);
    // Drops the bitmap.
    void Release();
    // The same; returns 0.
    int Reset();

    bool IsEmpty() const { return m_dib.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bits; }
    int GetRowBytes() const { return m_rowBytes; }
    // Row `row` as stored (row 0 is the bottom row of the picture).
    std::uint8_t* GetRow(int row) { return GetBits() + static_cast<std::size_t>(row) * m_rowBytes; }
    const std::uint8_t* GetRow(int row) const
    {
        return GetBits() + static_cast<std::size_t>(row) * m_rowBytes;
    }
    std::uint8_t* GetBits() { return m_dib.data() + m_bitsOffset; }
    const std::uint8_t* GetBits() const { return m_dib.data() + m_bitsOffset; }
    // The whole packed DIB (header, colour table, rows).
    DibView GetDib() const { return m_dib; }

    // A 24-bit canvas of the picture's size with the whole picture drawn
    // into it (over black where the picture is transparent). False when
    // the picture has no pixels: the canvas is then empty.
    bool RenderPicture(const CPictureSource& picture);

    // The colour table (1, 4 and 8 bits per pixel): entries beyond the
    // table's 2^bits places are ignored.
    void SetColorTable(const RgbQuad* entries, int count);
    void SetColorTableFromPalette(const LogicalPalette& palette);
    std::vector<RgbQuad> GetColorTable() const;

    // Palette index of pixel (x, row), rows counted as stored: 1-bit
    // canvases bit 7 - x % 8 of byte x / 8, 4-bit ones the high nibble of
    // byte x / 2 for even x and the low one for odd x, 8-bit ones byte x.
    // Other depths and places outside the canvas: nothing is set, and
    // GetPixelIndex gives -1.
    void SetPixelIndex(int x, int row, int index);
    int GetPixelIndex(int x, int row) const;
    // Colour of pixel (x, row), rows as stored, at any depth (through the
    // colour table when there is one); CLR_INVALID outside the canvas.
    COLORREF GetPixelColor(int x, int row) const;

    // 24-bit canvases only: pixels of the key colour become white, all
    // others black.
    void MakeColorMask(COLORREF key);
    // 24-bit canvases only: pixels whose pixel in the mask (same place) is
    // white become black.
    void BlackenMaskedPixels(const DibCanvas& mask);
    // 32-bit canvases only: the region of the pixels whose colour differs
    // from the key, in rows from the top of the picture (y 0 at the top);
    // empty for other depths and when no pixel differs.
    CPictureRegion RegionFromColor(COLORREF key) const;

    // The canvas at (x, y) at its own size: in one piece when bandHeight
    // is 0 or less, else in bands of rows (a band height below width *
    // height becomes 1048576 / width rows, 2 when that is 0).
    void DrawInBands(CDeviceContext& dc, int x, int y, int bandHeight) const;
    // The canvas at (x, y), only the inside of the region (canvas
    // coordinates, y from the top) showing.
    void DrawThroughRegion(CDeviceContext& dc, int x, int y, const CPictureRegion& region) const;
    // The canvas stretched into target, only the inside of the region
    // scaled as FillScaledRegion scales it showing.
    void DrawScaledThroughRegion(CDeviceContext& dc, const CRect& target, const CPictureRegion& region) const;
    // The canvas at (x, y) with the pixels of the key colour transparent.
    void DrawTransparent(CDeviceContext& dc, int x, int y, COLORREF key) const;
    // The same stretched into rect (pixels picked, not blended).
    void DrawTransparentStretched(CDeviceContext& dc, const CRect& rect, COLORREF key) const;

    // 24- and 32-bit canvases: each pixel becomes grey with the average,
    // over the (2r + 1) by (2r + 1) square around it, of the first colour
    // byte (blue) as it was; places outside the picture count as 255. A
    // negative radius changes nothing.
    void GreyBlur(int radius);

    // The picture as top-down RGBA, opaque.
    CRgbaPixels ToRgba() const;

private:
    std::vector<std::uint8_t> m_dib;
    std::size_t m_bitsOffset = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    int m_rowBytes = 0;
};

// Fills the region's rectangles scaled onto target (CPictureRegion::
// ScaledRects) with the colour.
void FillScaledRegion(CDeviceContext& dc, const CRect& target, const CPictureRegion& region, COLORREF color);
