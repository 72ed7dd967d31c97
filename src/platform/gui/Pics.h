// The picture library: CPics opens BMP, GIF, JPEG, PCX, TGA, TIFF and PNG
// files (and what else wxImage reads), makes pictures from the pixels of a
// device context, draws, resizes, flips and saves them. Pictures are
// created only by OpenPicture and NewPicture and given back with
// ClosePicture (or by dropping the owning pointer).
//
// Drawing takes a wxDC for now; core code reaches pictures through the
// CPicture interface and its own device context.
//
// Palettes: the display is true colour, so SetPal and
// CreateStandardPalettes do nothing and every picture is drawn in full
// colour.
#pragma once

#include "util/Geometry.h"
#include "util/Picture.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/palette.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CPics : public CPicture {
public:
    // Opens a picture file; null when it cannot, with the reason in pError
    // (NotFound, Unreadable, BadSize). nMode and pszOptions are accepted for
    // the callers' sake: every picture is read in full colour whatever they
    // say. The file's format is recognised by its content; TGA files (which
    // have no signature) must be named *.tga.
    static std::unique_ptr<CPics> OpenPicture(const std::string& path, std::int16_t nMode = -1,
                                              const char* pszOptions = nullptr,
                                              PictureError* pError = nullptr);
    // Makes a picture from the pixels of rect (logical units) in dc, named
    // name and held in memory until SavePictureAs. Null when the name's
    // extension is no format the library writes (UnsupportedFormat) or the
    // rectangle is empty or too large (BadSize). nMode is accepted and
    // unused, as in OpenPicture. dc is usually a wxMemoryDC: window DCs
    // cannot be read back on every platform.
    static std::unique_ptr<CPics> NewPicture(wxDC& dc, CRect rect, const std::string& name,
                                             std::int16_t nMode = -1, PictureError* pError = nullptr);
    // Destroys a picture; null is ignored.
    static void ClosePicture(std::unique_ptr<CPicture> picture);
    // The standard palette for a palette-based display: none here (an
    // invalid wxPalette), the display being true colour.
    static wxPalette CreateStandardPalettes();
    // Draws a packed DIB (header, colour table and rows in one block)
    // stretched into rect. Returns 1, or 0 when rect is empty or the block
    // is no DIB (nothing is drawn then).
    static int PaintDIB(wxDC& dc, std::span<const std::uint8_t> dib, const CRect& rect);

    ~CPics() override;

    // Draws the whole picture stretched into rect, with its own transparent
    // parts left undrawn. Returns 1, or 0 when nothing was drawn (no pixels,
    // empty rectangle).
    int DisplayPicture(wxDC& dc, const CRect& rect) const;
    // Prepares dc for drawing the picture and hands back the palette it
    // replaced. Nothing to prepare on a true-colour display: *pPrevious
    // becomes an invalid palette (selecting it back is harmless). Returns 0.
    unsigned int SetPal(wxDC& dc, wxPalette* pPrevious, int nFlags = 0);

    // CPicture
    int GetWidth() const override;
    int GetHeight() const override;
    int GetBitsPerPixel() const override { return m_nBitsPerPixel; }
    int GetColorCount() const override { return m_nColors; }
    bool IsLoaded() const override { return m_image.IsOk(); }
    const std::uint8_t* GetRgbaPixels() const override;
    int Resize(float fFactor) override;
    int FlipHorz() override;
    int FlipVert() override;

    // A picture of its own with the same pixels, name, transparency and
    // background; null when this one holds no pixels.
    std::unique_ptr<CPics> Copy() const;
    // Sets the transparency flag and colour, and marks the pixels of that
    // colour transparent (or none when transparent is false).
    void SetTransparency(bool transparent, COLORREF colour);

    // The pixels as wxImage, for GUI code that draws pictures itself.
    const wxImage& GetImage() const { return m_image; }

    // The picture as a bitmap of the given size (its own pixels at its own
    // size, else scaled smoothly), kept for the next draws at that size:
    // the last few sizes drawn are kept. An invalid bitmap for no pixels
    // or an empty size.
    const wxBitmap& BitmapAtSize(int width, int height) const;

private:
    CPics(wxImage image, std::string name);
    int DoSavePictureAs(const std::string& path, std::int16_t nFormat, PictureError* pError) override;
    // Forgets the pixel copies made from m_image after it changed.
    void PixelsChanged();

    wxImage m_image;
    int m_nBitsPerPixel = 24;
    int m_nColors = 0;
    mutable std::vector<std::uint8_t> m_rgba; // GetRgbaPixels' copy; empty until asked for
    // The bitmaps of the sizes drawn last, the newest first.
    mutable std::vector<wxBitmap> m_scaled;
};
