// Buttons that show a small glyph: a 16 x 15 picture whose black pixels
// form the glyph, drawn centred on the button face. A disabled button
// shows the glyph grey with a white shadow one pixel down and right, a
// pushed one shows it yellow, a normal one black.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class wxBitmapButton;
class wxDC;

enum BitmapButtonState : unsigned {
    BITMAP_BUTTON_NORMAL = 0,
    BITMAP_BUTTON_DISABLED = 1,
    BITMAP_BUTTON_SELECTED = 2, // pushed
    BITMAP_BUTTON_FOCUS = 4,
};

// The face of a button of that size in that state: the face colour with
// the glyph composed on it, centred at ((width - 16) / 2, (height - 15) / 2);
// no edges.
wxBitmap ComposeBitmapButtonFace(const wxBitmap& glyph, const wxSize& size, unsigned state);

// Draws a whole button into rect: its face, and its edges and focus marks
// (a pushed button two black frames and a focus mark, else a raised edge).
void DrawBitmapButton(wxDC& dc, const wxRect& rect, const wxBitmap& glyph, unsigned state);

// Gives a bitmap button the glyph as its normal image and the composed
// faces as its disabled and pressed images.
void SetBitmapButtonFaces(wxBitmapButton& button, const wxBitmap& glyph);
