// A loaded picture as the core sees it: its size, colour depth, pixels and
// the transform and save operations that need no window. The GUI picture
// library (CPics) implements it; core code holds CPicture pointers and
// draws them through its device context.
#pragma once

#include "util/ColorRef.h"

#include <cstdint>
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

class CPicture {
public:
    // Widths and heights are 16-bit signed values for the callers; no picture
    // is opened, made or resized beyond this many pixels a side.
    static constexpr int MaxPictureSide = 32767;

    virtual ~CPicture() = default;
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Size in pixels; 0 when the picture holds no pixels.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Colour depth of the picture as read: 1 to 8 for a picture with a
    // colour table (GIF, 8-bit BMP ...), 24 for true colour, 32 for true
    // colour with an alpha channel. A resized picture is true colour.
    virtual int GetBitsPerPixel() const = 0;
    // Entries of the colour table, 0 for true colour.
    virtual int GetColorCount() const = 0;
    // Whether the picture's pixels are present.
    virtual bool IsLoaded() const = 0;
    // GetWidth() * GetHeight() pixels of 4 bytes R, G, B, A (255 opaque, 0
    // fully transparent, not premultiplied), rows top to bottom without
    // padding. Null when the picture holds no pixels. The pointer stays valid
    // until the picture is changed or destroyed.
    virtual const std::uint8_t* GetRgbaPixels() const = 0;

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
