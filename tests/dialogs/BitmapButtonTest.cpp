/*
 * Samples single pixels of a drawn bitmap button to check its faces and edges. A small glyph with
 * two black pixels goes through ComposeBitmapButtonFace, DrawBitmapButton and
 * SetBitmapButtonFaces, and each result is turned into a wxImage and read where those pixels must
 * land. The face, grey and edge colours expected are asked from the system settings at run time,
 * not written as constants.
 */
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "dialogs/BitmapButton.h"

namespace {

// A 16 x 15 glyph: white, with black pixels at (0, 0) and (5, 7).
wxBitmap TestGlyph()
{
    wxImage image(16, 15);
    image.SetRGB(wxRect(0, 0, 16, 15), 255, 255, 255);
    image.SetRGB(0, 0, 0, 0, 0);
    image.SetRGB(5, 7, 0, 0, 0);
    return wxBitmap(image);
}

wxColour PixelOf(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxColour Sys(wxSystemColour colour)
{
    const wxColour c = wxSystemSettings::GetColour(colour);
    // Keeps the three channels alone, so an alpha in the system colour cannot make it differ from
    // what PixelOf returns.
    return wxColour(c.Red(), c.Green(), c.Blue());
}

} // namespace

TEST(BitmapButton, FacesShowTheGlyphGreyWithAShadowYellowOrBlack)
{
    // A 30 x 25 button: the glyph's corner at (7, 5).
    const wxSize size(30, 25);
    struct Case {
        unsigned state;
        wxColour glyph;
        bool shadow;
    };
    const Case cases[] = {
        {BITMAP_BUTTON_DISABLED, Sys(wxSYS_COLOUR_GRAYTEXT), true},
        {BITMAP_BUTTON_SELECTED, wxColour(255, 255, 0), false},
        {BITMAP_BUTTON_NORMAL, *wxBLACK, false},
    };
    for (const Case& c : cases) {
        const wxImage face = ComposeBitmapButtonFace(TestGlyph(), size, c.state).ConvertToImage();
        // The glyph is centred: (30 - 16) / 2 = 7 and (25 - 15) / 2 = 5, so its black pixels (0,
        // 0) and (5, 7) land at (7, 5) and (12, 12). The shadow is those two pixels moved one
        // right and one down.
        EXPECT_EQ(PixelOf(face, 7, 5), c.glyph) << c.state;
        EXPECT_EQ(PixelOf(face, 12, 12), c.glyph) << c.state;
        EXPECT_EQ(PixelOf(face, 8, 6), c.shadow ? *wxWHITE : Sys(wxSYS_COLOUR_BTNFACE)) << c.state;
        EXPECT_EQ(PixelOf(face, 13, 13), c.shadow ? *wxWHITE : Sys(wxSYS_COLOUR_BTNFACE)) << c.state;
        // The glyph's white is the face.
        EXPECT_EQ(PixelOf(face, 9, 5), Sys(wxSYS_COLOUR_BTNFACE)) << c.state;
    }
}

TEST(BitmapButton, APushedButtonHasTwoBlackFramesAndARaisedOneAnEdge)
{
    wxBitmap target(30, 25);
    {
        // The block ends the DC, which lets go of the bitmap before ConvertToImage reads it.
        wxMemoryDC dc(target);
        DrawBitmapButton(dc, wxRect(0, 0, 30, 25), TestGlyph(), BITMAP_BUTTON_SELECTED);
    }
    wxImage pushed = target.ConvertToImage();
    EXPECT_EQ(PixelOf(pushed, 0, 0), *wxBLACK);
    EXPECT_EQ(PixelOf(pushed, 1, 10), *wxBLACK);
    EXPECT_EQ(PixelOf(pushed, 28, 23), *wxBLACK);
    EXPECT_EQ(PixelOf(pushed, 12, 12), wxColour(255, 255, 0));
    {
        wxMemoryDC dc(target);
        // Drawn over the pushed button without clearing, so the edges must cover the black frames.
        DrawBitmapButton(dc, wxRect(0, 0, 30, 25), TestGlyph(), BITMAP_BUTTON_DISABLED);
    }
    const wxImage disabled = target.ConvertToImage();
    EXPECT_EQ(PixelOf(disabled, 0, 10), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelOf(disabled, 29, 10), Sys(wxSYS_COLOUR_3DDKSHADOW));
    EXPECT_EQ(PixelOf(disabled, 13, 13), *wxWHITE);
}

TEST(BitmapButton, AButtonGetsItsDisabledAndPressedImages)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "buttons");
    auto* button = new wxBitmapButton(frame, wxID_ANY, TestGlyph());
    SetBitmapButtonFaces(*button, TestGlyph());
    const wxImage disabled = button->GetBitmapDisabled().ConvertToImage();
    const wxImage pressed = button->GetBitmapPressed().ConvertToImage();
    // An 18 x 17 face: the glyph's corner at (1, 1).
    EXPECT_EQ(PixelOf(disabled, 1, 1), Sys(wxSYS_COLOUR_GRAYTEXT));
    EXPECT_EQ(PixelOf(disabled, 2, 2), *wxWHITE);
    EXPECT_EQ(PixelOf(pressed, 1, 1), wxColour(255, 255, 0));
    // Destroying the frame also deletes the button, its child.
    frame->Destroy();
}
