// A loaded picture as the core sees it: its size, colour depth, pixels and
// the transform and save operations that need no window. The GUI picture
// library (CPics) implements it; core code holds CPicture pointers and
// draws them through its device context.
#pragma once

#include "util/ColorRef.h"
#include "util/DeviceContext.h"

#include <cstdint>
#include <optional>
#include <string>

// Why a picture operation failed. Returned through an optional out
// parameter so the command that asked can show one message.
enum class PictureError {
    None,
    NotFound,          // no file of that name (or it is a folder)
    Unreadable,        // the file could not be read, or is no picture the library knows
    BadSize,           // an empty area, or a side longer than MaxPictureSide
    UnsupportedFormat, // the name's extension names no format the library writes
    InvalidPath,       // a save target that is not an absolute path
    WriteFailed,       // encoding or writing the file failed; any old file is unchanged
    NoPicture,         // the picture holds no pixels
};

// A picture is a picture source, so the device context can draw it.
class CPicture : public CPictureSource {
public:
    // Widths and heights are 16-bit signed values for the callers; no picture
    // is opened, made or resized beyond this many pixels a side.
    static constexpr int MaxPictureSide = 32767;

    virtual ~CPicture() = default;
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Size in pixels (GetWidth, GetHeight) and pixels (GetRgbaPixels) come
    // from CPictureSource; 0 and null when the picture holds no pixels.
    // Colour depth of the picture as read: 1 to 8 for a picture with a
    // colour table (GIF, 8-bit BMP ...), 24 for true colour, 32 for true
    // colour with an alpha channel. A resized picture is true colour.
    virtual int GetBitsPerPixel() const = 0;
    // Entries of the colour table, 0 for true colour.
    virtual int GetColorCount() const = 0;
    // Whether the picture's pixels are present.
    virtual bool IsLoaded() const = 0;
    // The pixel pointer stays valid until the picture is changed or destroyed.

    // Scales both sides by fFactor (rounded to whole pixels, at least 1).
    // Returns 1, or 0 with the picture unchanged when it holds no pixels,
    // the factor is not a positive number or a side would pass MaxPictureSide.
    virtual int Resize(float fFactor) = 0;
    // Mirror the picture left to right / top to bottom. 1, or 0 when it
    // holds no pixels.
    virtual int FlipHorz() = 0;
    virtual int FlipVert() = 0;

    // Writes the picture to the absolute path, in the format named by the
    // path's extension (bmp, dib, gif, jpg, jpeg, jpe, pcx, tga, tif, tiff,
    // png; any case). nFormat -1 is the only value defined (by extension).
    // The file is replaced safely: a failed save leaves any old file as it
    // was. When m_bTransparent is set, GIF and PNG files get m_crTransparent
    // as their transparent colour. Returns 1, or 0 with the reason in pError.
    int SavePictureAs(const std::string& path, std::int16_t nFormat = -1, PictureError* pError = nullptr)
    {
        return DoSavePictureAs(path, nFormat, pError);
    }

    // The file name the picture was opened from, made under or last saved to.
    const std::string& GetFileName() const { return m_strFileName; }

    // Drawing options, saved, set to 0 and restored by the drawing helpers
    // around each drawing call. No option is defined on a true-colour
    // display, so nothing reads the value here.
    std::uint32_t m_dwDrawFlags = 0;
    // The picture's transparent colour: set on opening a file that marks one
    // colour transparent (GIF, some PNG files; the colour is the one the
    // reader gives those pixels), or by the user.
    bool m_bTransparent = false;
    COLORREF m_crTransparent = RGB(0, 0, 0);
    // Whether a copy of the picture is to be drawn on a filled background,
    // and that colour.
    bool m_bBackground = false;
    COLORREF m_crBackground = RGB(255, 255, 255);
    // Set on pictures made by converting a file the library cannot read.
    bool m_bConverted = false;

protected:
    CPicture() = default;
    virtual int DoSavePictureAs(const std::string& path, std::int16_t nFormat, PictureError* pError) = 0;

    std::string m_strFileName;
};

// The font text is drawn in on a picture: face, height in pixels, weight
// (400 normal, 700 bold) and the three styles.
struct PictureFont {
    std::string face;
    int pixelHeight = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const PictureFont&) const = default;
};

// Text drawn on a picture: the text (line breaks allowed), its font (the
// drawing context's own when hasFont is false), where it goes (horizontal
// 0 left, 1 centre, 2 right; vertical 0 top, 1 middle, 2 bottom) and its
// colour. Text the user placed with the pointer has an anchor (picture
// pixels): the text's top is there, and its left edge, centre or right
// edge by horizontal; vertical then plays no part.
struct OverlayText {
    std::string text;
    bool hasFont = false;
    PictureFont font;
    int horizontal = 1;
    int vertical = 1;
    COLORREF color = RGB(0, 0, 0);
    std::optional<CPoint> anchor;
    bool operator==(const OverlayText&) const = default;
};

// The top of overlay text textHeight pixels high on a picture height pixels
// high: 0 at the top, half the free height (truncated towards zero) in the
// middle, the free height at the bottom; the anchor's y for placed text.
// None for a horizontal or vertical position outside 0 to 2: such text is
// not drawn.
inline std::optional<int> OverlayTextTop(const OverlayText& overlay, int height, int textHeight)
{
    if (overlay.horizontal < 0 || overlay.horizontal > 2)
        return std::nullopt;
    if (overlay.anchor)
        return overlay.anchor->y;
    if (overlay.vertical < 0 || overlay.vertical > 2)
        return std::nullopt;
    const int free = height - textHeight;
    return overlay.vertical == 0 ? 0 : overlay.vertical == 1 ? free / 2 : free;
}
