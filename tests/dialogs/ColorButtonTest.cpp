// The drawn colour button: its pixels for each state, the mouse and
// keyboard paths with the colour-changed event, and the palette popup's
// window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "dialogs/ColorButton.h"
#include "dialogs/ColorChangedEvent.h"
#include "dialogs/ColorPaletteWindow.h"
#include "dialogs/DialogWindow.h"
#include "platform/ScriptedDialogs.h"
#include "ShownDialog.h"

namespace {

const wxColour kFace(192, 192, 192);
const wxColour kGray(128, 128, 128);
const wxColour kHighlight(255, 255, 255);
const wxColour kShadow(64, 64, 64);
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);
// A COLORREF holds red in its low byte, then green, then blue: in 0x0000C800 the green byte is
// 0xC8 = 200.
const wxColour kSwatch(0, 200, 0); // the button's colour 0x0000C800

// A 60 by 24 button (R = 60, B = 24, middle row 12) drawn into an image.
wxImage Draw(ColorButtonLook look)
{
    // The colour and the four theme colours are set here, over whatever the caller's look holds,
    // so a caller chooses just the state and the caption.
    look.color = 0x0000C800;
    look.face = kFace;
    look.grayText = kGray;
    look.highlight = kHighlight;
    look.shadow = kShadow;
    wxBitmap bitmap(60, 24, 24);
    {
        wxMemoryDC dc(bitmap);
        // Red is none of the colours the tests expect, so a pixel that DrawColorButton leaves
        // unpainted fails its check instead of passing by chance.
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        DrawColorButton(dc, wxRect(0, 0, 60, 24), look);
    }
    return bitmap.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The values are also indexes: the pixel test picks its image with images[c.state], so this order
// and the order of that array must stay the same.
enum State { Up, Pressed, Focused, Disabled };

// Sets at most one flag; Up leaves all three false. The colours are filled in later by Draw.
ColorButtonLook LookOf(State state)
{
    ColorButtonLook look;
    look.pressed = state == Pressed;
    look.focused = state == Focused;
    look.disabled = state == Disabled;
    return look;
}

TEST(ColorButtonDraw, PixelsFollowTheTableForEachState)
{
    struct Case {
        State state;
        int x, y;
        wxColour expected;
        const char* what;
    };
    // In the texts L and T are 0, R is 60, B is 24 and m is the middle row 12. "Separator black at
    // R-14" is thus column 46, and "arrow row m-2" is row 10, reaching from column 49 (R-11) to 56
    // (R-4). Most parts are checked on both sides of an edge, so that a shift by one pixel shows
    // up. When pressed, the swatch, separator and arrow move by one: the outline from column 5 to
    // 6, the separator from 46 to 47.
    const Case cases[] = {
        {Up, 0, 0, kFace, "face outside the bevel"},
        {Up, 59, 23, kFace, "face at the far corner"},
        {Up, 10, 1, kWhite, "raised bevel: top row"},
        {Up, 1, 10, kWhite, "raised bevel: left column"},
        {Up, 10, 22, kBlack, "raised bevel: bottom row B-2"},
        {Up, 58, 10, kBlack, "raised bevel: right column R-2"},
        {Up, 46, 4, kBlack, "separator black at R-14 from T+4"},
        {Up, 46, 19, kBlack, "separator black down to B-5"},
        {Up, 46, 20, kFace, "separator ends at B-5"},
        {Up, 47, 10, kWhite, "separator white at R-13"},
        {Up, 49, 10, kBlack, "arrow row m-2 starts at R-11"},
        {Up, 56, 10, kBlack, "arrow row m-2 ends at R-4"},
        {Up, 48, 10, kFace, "left of the arrow"},
        {Up, 57, 10, kFace, "right of the arrow"},
        {Up, 52, 13, kBlack, "arrow tip row m+1 at R-8"},
        {Up, 51, 13, kFace, "arrow tip is two pixels wide"},
        {Up, 52, 14, kFace, "nothing under the tip"},
        {Up, 5, 10, kBlack, "swatch outline left at L+5"},
        {Up, 42, 10, kBlack, "swatch outline right at R-18"},
        {Up, 20, 4, kBlack, "swatch outline top at T+4"},
        {Up, 20, 19, kBlack, "swatch outline bottom at B-5"},
        {Up, 20, 10, kSwatch, "swatch filled with the colour"},
        {Up, 43, 10, kFace, "between swatch and separator"},
        {Up, 6, 3, kFace, "no focus dots without the focus"},
        {Pressed, 0, 10, kBlack, "sunk bevel: left column L"},
        {Pressed, 10, 0, kBlack, "sunk bevel: top row T"},
        {Pressed, 59, 10, kWhite, "sunk bevel: right column R-1"},
        {Pressed, 10, 23, kWhite, "sunk bevel: bottom row B-1"},
        {Pressed, 1, 10, kWhite, "sunk bevel: column L+1"},
        {Pressed, 10, 22, kFace, "no raised bottom row when pressed"},
        {Pressed, 5, 10, kFace, "swatch moved right"},
        {Pressed, 6, 10, kBlack, "swatch outline one pixel right"},
        {Pressed, 21, 11, kSwatch, "swatch fill one pixel down"},
        {Pressed, 47, 10, kBlack, "separator one pixel right"},
        {Pressed, 50, 11, kBlack, "arrow one pixel right and down"},
        {Pressed, 49, 11, kFace, "left of the moved arrow"},
        {Focused, 6, 3, kBlack, "focus dot at L+6, T+3"},
        {Focused, 7, 3, kFace, "every second pixel"},
        {Focused, 40, 3, kBlack, "last dot before R-18"},
        {Focused, 6, 20, kBlack, "focus row B-4"},
        {Focused, 6, 5, kBlack, "focus column L+6"},
        {Focused, 6, 6, kSwatch, "between the column's dots"},
        {Disabled, 20, 10, kFace, "no swatch when disabled"},
        {Disabled, 5, 10, kFace, "no swatch outline when disabled"},
        {Disabled, 49, 10, kGray, "grey arrow"},
        {Disabled, 52, 13, kGray, "grey arrow tip"},
        {Disabled, 53, 14, kWhite, "first highlight from (R-7, m+2)"},
        {Disabled, 54, 14, kWhite, "second highlight from (R-6, m+2)"},
        {Disabled, 56, 11, kWhite, "first highlight's last pixel"},
        {Disabled, 57, 10, kFace, "first highlight's end left out"},
        {Disabled, 46, 10, kBlack, "separator still drawn"},
    };
    // Drawn once for each state, in the order of the State enum, and then shared by the cases.
    const wxImage images[] = {Draw(LookOf(Up)), Draw(LookOf(Pressed)), Draw(LookOf(Focused)),
                              Draw(LookOf(Disabled))};
    for (const Case& c : cases) {
        const wxColour got = At(images[c.state], c.x, c.y);
        EXPECT_EQ(got, c.expected) << c.what << " at " << c.x << "," << c.y << ": "
                                   << got.GetAsString(wxC2S_HTML_SYNTAX);
    }
}

// Pixels within the swatch's inside that are near colour.
int CountNear(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    // The outline lies on columns 5 and 42 and rows 4 and 19, so the inside is columns 6 to 41 and
    // rows 5 to 18.
    for (int y = 5; y < 19; ++y)
        for (int x = 6; x < 42; ++x) {
            const wxColour c = At(image, x, y);
            // The tolerance lets in the softened edges of drawn text but keeps the test colours
            // apart: around kShadow (64) it takes channels from 25 to 103, which leaves out both
            // black (0) and kGray (128).
            if (std::abs(c.Red() - colour.Red()) < 40 && std::abs(c.Green() - colour.Green()) < 40 &&
                std::abs(c.Blue() - colour.Blue()) < 40)
                ++count;
        }
    return count;
}

TEST(ColorButtonDraw, CaptionInItsColourOrEmbossedWhenDisabled)
{
    ColorButtonLook look = LookOf(Up);
    look.caption = "Text";
    look.captionColor = 0x00FF0000; // blue
    const wxColour blue(0, 0, 255);
    // The letter shapes depend on the font, so the test asks for a few pixels and no exact number.
    EXPECT_GT(CountNear(Draw(look), blue), 3);
    // Without a caption the swatch has no blue, which shows that the blue counted above came from
    // the text.
    EXPECT_EQ(CountNear(Draw(LookOf(Up)), blue), 0);

    look.disabled = true;
    const wxImage disabled = Draw(look);
    EXPECT_EQ(CountNear(disabled, blue), 0);
    // The embossed caption must leave pixels in the shadow colour, and none in the caption's own.
    EXPECT_GT(CountNear(disabled, kShadow), 3);
}

// A dialog with one colour button (id 1055) that records the events it
// hears.
struct ButtonDialog {
    ButtonDialog()
    {
        dialog = new wxDialog(nullptr, wxID_ANY, "buttons", wxPoint(100, 100), wxSize(200, 120));
        button = new CColorButton(dialog, 1055, wxPoint(20, 20));
        // A second child, so the dialog does not stretch its only one.
        new wxWindow(dialog, wxID_ANY, wxPoint(120, 80), wxSize(10, 10));
        // Bound on the dialog and not on the button, so an entry in heard means that the event
        // reached the parent.
        dialog->Bind(EVT_COLOR_CHANGED, [this](wxCommandEvent& event) {
            // The event carries the colour in its signed int; the cast brings back the unsigned
            // COLORREF.
            heard.push_back({event.GetId(), static_cast<COLORREF>(event.GetInt())});
        });
        dialog->Show();
        dialog->Update();
        // Lets the pending show and layout events run, so the button has its place on screen
        // before a test moves the pointer to it.
        wxYield();
    }
    ~ButtonDialog() { dialog->Destroy(); }
    // A click of the left button on the button, with the pointer there.
    void ClickWithMouse()
    {
        // The position inside the made-up events is not enough: the real pointer must be on the
        // button, since with the pointer elsewhere a click opens the RGB dialog instead of the
        // palette.
        button->WarpPointer(5, 5);
        wxYield();
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(wxPoint(5, 5));
            event.SetEventObject(button);
            event.SetId(button->GetId());
            // Handled before the call returns, so a test can check the colour and the events
            // straight after ClickWithMouse.
            button->ProcessWindowEvent(event);
        }
    }

    struct Heard {
        int id;
        COLORREF color;
        // Needed for EXPECT_EQ to compare whole vectors of heard events, which checks their number
        // and order too.
        bool operator==(const Heard&) const = default;
    };
    wxDialog* dialog = nullptr;
    CColorButton* button = nullptr;
    std::vector<Heard> heard;
};

TEST(ColorButtonWindow, MouseClickOpensThePaletteAndTheChosenCellIsSentToTheParent)
{
    // These tables outlive the test, so they are reset here and again at the end; otherwise the
    // colours and ranks left by one test would reach another.
    PaletteTables().Reset();
    ButtonDialog d;
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    // Cell 5105 (#000080); then Cancel changes nothing and sends nothing.
    dialogs.Expect(CColorPaletteDlg::IDD, {CScriptedDialogs::Step{{}, 5105}});
    // A step holds the fields to fill in, none here, and then the id to press. The expected
    // dialogs are listed in the order in which they open.
    dialogs.Expect(CColorPaletteDlg::IDD, {CScriptedDialogs::Step{{}, IDCANCEL}});
    d.ClickWithMouse();
    // #000080 is blue 0x80, which a COLORREF keeps in its third byte: 0x00800000. The 0x02 on top
    // is the mark that PALETTERGB adds.
    EXPECT_EQ(d.button->GetColor(), 0x02800000u);
    d.ClickWithMouse();
    EXPECT_EQ(d.button->GetColor(), 0x02800000u);
    EXPECT_EQ(d.heard, (std::vector<ButtonDialog::Heard>{{1055, 0x02800000}}));
    EXPECT_EQ(dialogs.Check(), "");
    // The new button's white went into the least recent cell on opening.
    EXPECT_EQ(PaletteTables().PaletteColorTable[10], 0x00FFFFFFu);
    PaletteTables().Reset();
}

TEST(ColorButtonWindow, AClickWithThePointerElsewhereOpensTheRgbDialogAndAlwaysTellsTheParent)
{
    ButtonDialog d;
    d.button->SetColor(0x02123456);
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    // Fields are typed before Cancel, so the test also shows that they are dropped.
    dialogs.Expect(CRgbColorDlg::IDD, {CScriptedDialogs::Step{{{2046, "255"}, {2047, "0"}, {2048, "0"}}, IDCANCEL}});
    dialogs.Expect(CRgbColorDlg::IDD, {CScriptedDialogs::Step{{{2046, "255"}, {2047, "0"}, {2048, "300"}}, IDOK}});
    // Relative to the button and below it. If the pointer did not move, the palette would open and
    // not match the script, so the position is asserted before going on.
    d.button->WarpPointer(10, 60);
    wxYield();
    ASSERT_FALSE(d.button->GetScreenRect().Contains(wxGetMousePosition()))
        << wxGetMousePosition().x << "," << wxGetMousePosition().y;
    d.button->OnClicked();
    // Space pressed and let go on the button.
    for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        wxKeyEvent key(type);
        key.m_keyCode = WXK_SPACE;
        key.SetEventObject(d.button);
        d.button->ProcessWindowEvent(key);
    }
    // Blue "300" keeps its low byte: 300 - 256 = 44 = 0x2C. With red 0xFF and green 0 that makes
    // 0x002C00FF. The top byte is 0 here, unlike the 0x02 of a palette colour.
    EXPECT_EQ(d.button->GetColor(), 0x002C00FFu);
    // The first entry comes from the cancelled dialog: the colour stays as it was, yet the parent
    // is told. The second comes from the space key and OK.
    EXPECT_EQ(d.heard, (std::vector<ButtonDialog::Heard>{{1055, 0x02123456}, {1055, 0x002C00FF}}));
    EXPECT_EQ(dialogs.Check(), "");
}

TEST(ColorButtonWindow, LayoutFieldMovesTheColourInAll32Bits)
{
    ButtonDialog d;
    const DialogLayout::CustomControl control = ColorButtonControl();
    // The layout moves a field's value as text. The top byte 0x02 must survive the way in and out,
    // or a palette colour would come back as a plain one.
    control.set(*d.button, "0x020000FF");
    EXPECT_EQ(d.button->GetColor(), 0x020000FFu);
    EXPECT_EQ(control.get(*d.button), "0x020000FF");
    wxWindow* made = control.create(d.dialog, 1103);
    EXPECT_NE(dynamic_cast<CColorButton*>(made), nullptr);
    // A newly made button starts out white, with a top byte of 0.
    EXPECT_EQ(control.get(*made), "0x00FFFFFF");
}

TEST(ColorPaletteWindow, OpensUnderItsAnchorAndACellClickEndsItWithThatCell)
{
    // The test's own tables, apart from the shared PaletteTables(), so nothing needs a reset
    // afterwards.
    CPaletteTables tables;
    CColorPaletteDlg popup(tables);
    popup.m_anchor = CRect(100, 200, 160, 222);
    popup.SelectColor(0x02000000);
    const int answer = RunShownDialog<CColorPaletteWindow>(popup, [](CColorPaletteWindow& window) {
        // The anchor is left 100, top 200, right 160, bottom 222; the popup's corner goes to its
        // left and bottom.
        EXPECT_EQ(window.GetPosition(), wxPoint(100, 222));
        // Cells in rows of four; "More..." under them.
        const wxRect first = window.FindControl(5101)->GetRect();
        const wxRect fifth = window.FindControl(5105)->GetRect();
        const wxRect second = window.FindControl(5102)->GetRect();
        // Four to a row puts 5105, the fifth cell, below 5101 in the same column.
        EXPECT_EQ(fifth.x, first.x);
        EXPECT_GT(fifth.y, first.GetBottom());
        EXPECT_GT(second.x, first.GetRight());
        EXPECT_GT(window.FindControl(5121)->GetRect().y, window.FindControl(5120)->GetRect().GetBottom());
        window.Press(5114);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(popup.GetChosenColor(), 0x020000FFu);
    // Cells count from 5101, so 5114 has index 5114 - 5101 = 13. The choice gives it rank 1.
    EXPECT_EQ(tables.PaletteMruRanks[13], 1);
}

TEST(ColorPaletteWindow, APressOutsideCancels)
{
    CPaletteTables tables;
    CColorPaletteDlg popup(tables);
    const int answer = RunShownDialog<CColorPaletteWindow>(popup, [](CColorPaletteWindow& window) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // Positions are relative to the window, so negative ones lie above and to the left of it.
        press.SetPosition(wxPoint(-20, -20));
        press.SetEventObject(&window);
        window.ProcessWindowEvent(press);
    });
    EXPECT_EQ(answer, IDCANCEL);
    // No cell was taken: the index still has its "none" value.
    EXPECT_EQ(popup.m_nChosen, -1);
}

TEST(RgbColorWindow, FieldsShowTheColourAndThePreviewFollowsAFieldLeft)
{
    // Read from the low byte up: red 0xA6 = 166, green 0xCA = 202, blue 0xF0 = 240.
    CRgbColorDlg rgb(0x02F0CAA6);
    const int answer = RunShownDialog<CDialogWindow>(rgb, [](CDialogWindow& window) {
        auto* red = dynamic_cast<wxTextCtrl*>(window.FindWindow(CRgbColorDlg::IDC_RED));
        auto* green = dynamic_cast<wxTextCtrl*>(window.FindWindow(CRgbColorDlg::IDC_GREEN));
        // A failed ASSERT leaves just this lambda, before the pointers are used.
        ASSERT_TRUE(red && green);
        EXPECT_EQ(red->GetValue(), "166");
        EXPECT_EQ(green->GetValue(), "202");
        // ChangeValue sends no text event, unlike SetValue, so it is the lost focus below that
        // must bring the new value in.
        green->ChangeValue("300");
        wxFocusEvent left(wxEVT_KILL_FOCUS, green->GetId());
        left.SetEventObject(green);
        green->ProcessWindowEvent(left);
        // The preview's colour as the window reads it back.
        window.Press(CRgbColorDlg::IDC_GREEN);
        // Green 300 wraps to 44 = 0x2C, while red 0xA6 and blue 0xF0 stay. The 0x02 of the
        // starting colour is gone, as the value is built anew from the three fields.
        EXPECT_EQ(window.GetCore().m_controls.text.at(CRgbColorDlg::IDC_PREVIEW), "0x00F02CA6");
        window.Press(IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(rgb.m_crColor, 0x00F02CA6u);
}

} // namespace
