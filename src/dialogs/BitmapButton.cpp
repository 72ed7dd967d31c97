/*
 * Composes small black-on-anything glyphs into button faces and draws whole buttons from them. The
 * face is built pixel by pixel in a wxImage, recolouring the glyph's black pixels according to the
 * state bits, and then becomes a bitmap. Drawing a button puts that face down first and the edges,
 * frames and focus mark over it, so the order matters. Native bitmap buttons instead receive three
 * ready-made faces and draw their own edges.
 */
#include "dialogs/BitmapButton.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 15;
const wxColour kPushedGlyph(255, 255, 0);

// Pixels outside the image are dropped. A button smaller than the glyph gives negative offsets,
// and wxImage does not accept coordinates out of range.
void SetPixel(wxImage& image, int x, int y, const wxColour& colour)
{
    if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight())
        image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
}

// Paints colour on the image wherever the glyph is black, its corner at
// (x, y).
void PutGlyph(wxImage& image, const wxImage& glyph, int x, int y, const wxColour& colour)
{
    for (int gy = 0; gy < glyph.GetHeight(); ++gy)
        for (int gx = 0; gx < glyph.GetWidth(); ++gx) {
            // Pixels less than half opaque count as background, whatever colour they carry
            // underneath.
            if (glyph.HasAlpha() && glyph.GetAlpha(gx, gy) < 128)
                continue;
            // The match is exact: a pixel of (1, 0, 0) is not part of the glyph.
            if (glyph.GetRed(gx, gy) == 0 && glyph.GetGreen(gx, gy) == 0 && glyph.GetBlue(gx, gy) == 0)
                SetPixel(image, x + gx, y + gy, colour);
        }
}

void DrawRaisedEdge(wxDC& dc, const wxRect& r)
{
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
    dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
    // DrawLine leaves out its end point, so the line runs to one pixel past the left edge to
    // include the bottom-left corner. Its start also fills the bottom-right corner, which the line
    // before left out.
    dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(r.GetRight() - 1, r.GetTop() + 1, r.GetRight() - 1, r.GetBottom() - 1);
    dc.DrawLine(r.GetRight() - 1, r.GetBottom() - 1, r.GetLeft(), r.GetBottom() - 1);
}

// A one-pixel black frame just inside r, drawn as four filled strips
// (pixel-exact where a pen's line could straddle two pixels).
void DrawFrame(wxDC& dc, const wxRect& r)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(r.x, r.y, r.width, 1);
    dc.DrawRectangle(r.x, r.GetBottom(), r.width, 1);
    dc.DrawRectangle(r.x, r.y, 1, r.height);
    dc.DrawRectangle(r.GetRight(), r.y, 1, r.height);
}

void DrawFocusMark(wxDC& dc, const wxRect& r)
{
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(r);
}

} // namespace

wxBitmap ComposeBitmapButtonFace(const wxBitmap& glyph, const wxSize& size, unsigned state)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxImage image(size.GetWidth(), size.GetHeight());
    image.SetRGB(wxRect(size), face.Red(), face.Green(), face.Blue());
    // Without a valid glyph the result is the plain face, as there is no image to convert.
    if (!glyph.IsOk())
        return wxBitmap(image);
    const wxImage shape = glyph.ConvertToImage();
    // Centring uses the fixed 16 x 15, not the bitmap's own size. For an 18 x 17 face the corner
    // is (1, 1), and the disabled shadow covers x 2 to 17 and y 2 to 16, which just fits.
    const int x = (size.GetWidth() - kGlyphWidth) / 2;
    const int y = (size.GetHeight() - kGlyphHeight) / 2;
    // Disabled is tested first, so it decides the glyph's colour when both bits are set.
    if (state & BITMAP_BUTTON_DISABLED) {
        // A white shadow one pixel down and right, the grey glyph on it.
        PutGlyph(image, shape, x + 1, y + 1, *wxWHITE);
        PutGlyph(image, shape, x, y, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    } else if (state & BITMAP_BUTTON_SELECTED) {
        PutGlyph(image, shape, x, y, kPushedGlyph);
    } else {
        PutGlyph(image, shape, x, y, *wxBLACK);
    }
    return wxBitmap(image);
}

void DrawBitmapButton(wxDC& dc, const wxRect& rect, const wxBitmap& glyph, unsigned state)
{
    dc.DrawBitmap(ComposeBitmapButtonFace(glyph, rect.GetSize(), state), rect.GetTopLeft());
    // A disabled or pushed button is finished in this branch, where the focus bit has no effect.
    const bool composed = state & (BITMAP_BUTTON_DISABLED | BITMAP_BUTTON_SELECTED);
    wxRect edge = rect;
    if (composed) {
        if (state & BITMAP_BUTTON_SELECTED) {
            DrawFrame(dc, edge);
            edge.Deflate(1);
            DrawFrame(dc, edge);
            // One pixel in already, the rectangle shrinks by two more, so the focus mark lies
            // three pixels inside the button.
            edge.Deflate(2);
            DrawFocusMark(dc, edge);
        } else {
            DrawRaisedEdge(dc, edge);
        }
        return;
    }
    const bool focus = state & BITMAP_BUTTON_FOCUS;
    if (focus) {
        // Makes room for the black frame left, right and below. The top is not moved: the frame,
        // drawn last, covers the highlight there.
        edge.x += 1;
        edge.width -= 2;
        edge.height -= 1;
    }
    DrawRaisedEdge(dc, edge);
    if (focus) {
        edge.Deflate(3);
        DrawFocusMark(dc, edge);
        DrawFrame(dc, rect);
    }
}

void SetBitmapButtonFaces(wxBitmapButton& button, const wxBitmap& glyph)
{
    // One pixel more each way leaves room for the disabled glyph's shadow.
    const wxSize size(kGlyphWidth + 2, kGlyphHeight + 2);
    button.SetBitmap(ComposeBitmapButtonFace(glyph, size, BITMAP_BUTTON_NORMAL));
    button.SetBitmapDisabled(ComposeBitmapButtonFace(glyph, size, BITMAP_BUTTON_DISABLED));
    button.SetBitmapPressed(ComposeBitmapButtonFace(glyph, size, BITMAP_BUTTON_SELECTED));
}
