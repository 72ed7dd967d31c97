// The colour button of the dialogs: a drawn push button showing a colour
// swatch, a separator and a drop-down arrow. A mouse click drops the
// palette popup under it, a press from the keyboard (Space with the cursor
// elsewhere) opens the RGB dialog; after either the button sends
// EVT_COLOR_CHANGED (dialogs/ColorChangedEvent.h) to its parent.
#pragma once

#include <string>

#include <wx/colour.h>
#include <wx/control.h>

#include "commands/ColorPalette.h"
#include "dialogs/DialogLayout.h"

class wxDC;
class wxRect;

// What the button's face shows, and the system colours it is drawn in.
struct ColorButtonLook {
    COLORREF color = 0x00FFFFFF;
    std::string caption;
    COLORREF captionColor = 0;
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
    wxColour face;      // button face
    wxColour grayText;  // a disabled arrow
    wxColour highlight; // a disabled caption, first pass
    wxColour shadow;    // a disabled caption, second pass
};

// The look's system colours from the window system's theme.
void SetSystemButtonColors(ColorButtonLook& look);

// Draws the button into rect (right and bottom exclusive): face, bevel
// (raised, or sunk while pressed, the rest then drawn one pixel right and
// down), separator, arrow, swatch, focus dots and caption. Every line is
// one pixel wide.
void DrawColorButton(wxDC& dc, const wxRect& rect, const ColorButtonLook& look);

wxColour ColorOfColorRef(COLORREF color);

class CColorButton : public wxControl {
public:
    CColorButton(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition);

    COLORREF GetColor() const { return m_state.m_crColor; }
    void SetColor(COLORREF color);
    void SetCaption(const std::string& caption, COLORREF captionColor);

    // The button's click: from the mouse (the cursor on the button) the
    // palette, otherwise the RGB dialog; then the parent hears of it.
    void OnClicked();

    wxSize DoGetBestSize() const override;
    bool AcceptsFocus() const override { return IsEnabled() && IsShown(); }
    // Greyed, the button shows no swatch and a grey arrow.
    bool Enable(bool enable = true) override;

private:
    ColorButtonLook CurrentLook() const;
    void SendColorChanged();
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    CColorButtonCore m_state;
    bool m_bTracking = false; // the left button went down on it
    bool m_bPressed = false;  // drawn pushed
    bool m_bSpaceDown = false;
};

// The colour button as a layout's Custom field: its value is the colour
// as ColorButtonText writes it (commands/ColorPalette.h).
DialogLayout::CustomControl ColorButtonControl();
