// The drawn colour button of the dialogs and its layout field.
#include "dialogs/ColorButton.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "dialogs/ColorChangedEvent.h"

namespace {

const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);

// Fills whole pixels: x and y the top-left, w and h the size.
void FillPixels(wxDC& dc, int x, int y, int w, int h, const wxColour& colour)
{
    // Empty or negative sizes come up when the button is too small for its parts, for instance the
    // inside of a narrow swatch; nothing is drawn then.
    if (w <= 0 || h <= 0)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(x, y, w, h);
}

// A row from x1 to x2 and a column from y1 to y2, both ends drawn.
void Row(wxDC& dc, int y, int x1, int x2, const wxColour& colour)
{
    // Both ends count, hence the + 1: from 2 to 5 is four pixels.
    FillPixels(dc, x1, y, x2 - x1 + 1, 1, colour);
}

void Column(wxDC& dc, int x, int y1, int y2, const wxColour& colour)
{
    FillPixels(dc, x, y1, 1, y2 - y1 + 1, colour);
}

void Pixel(wxDC& dc, int x, int y, const wxColour& colour)
{
    FillPixels(dc, x, y, 1, 1, colour);
}

// A wxRect from edges with right and bottom exclusive.
wxRect RectOfEdges(int left, int top, int right, int bottom)
{
    return wxRect(left, top, right - left, bottom - top);
}

} // namespace

wxColour ColorOfColorRef(COLORREF color)
{
    // A COLORREF holds red in its lowest byte, so 0x000000FF is pure red and 0x00FF0000 pure blue.
    return wxColour(static_cast<unsigned char>(GetRValue(color)), static_cast<unsigned char>(GetGValue(color)),
                    static_cast<unsigned char>(GetBValue(color)));
}

void SetSystemButtonColors(ColorButtonLook& look)
{
    look.face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    look.grayText = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    look.highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    look.shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
}

void DrawColorButton(wxDC& dc, const wxRect& rect, const ColorButtonLook& look)
{
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    const int L = rect.x;
    const int T = rect.y;
    // R and B lie one past the last pixel, so the outermost column is R - 1 and the outermost row
    // B - 1.
    const int R = rect.x + rect.width;
    const int B = rect.y + rect.height;

    FillPixels(dc, L, T, R - L, B - T, look.face);
    if (!look.pressed) {
        // The bevel sits one pixel inside the rectangle. White goes first and black after it, so
        // the two corners they share end up black.
        Row(dc, T + 1, L + 1, R - 2, kWhite);
        Column(dc, L + 1, T + 1, B - 2, kWhite);
        Row(dc, B - 2, L + 1, R - 2, kBlack);
        Column(dc, R - 2, T + 1, B - 2, kBlack);
    } else {
        // Sunk, the outer ring is black at the top and left and white at the right and bottom,
        // with a second white line inside the top and left.
        Column(dc, L, T, B - 1, kBlack);
        Row(dc, T, L, R - 1, kBlack);
        Column(dc, R - 1, T, B - 1, kWhite);
        Row(dc, B - 1, L, R - 1, kWhite);
        Column(dc, L + 1, T + 1, B - 2, kWhite);
        Row(dc, T + 1, L + 1, R - 2, kWhite);
    }

    // Pressed, everything but the caption moves one pixel right and down.
    const int shift = look.pressed ? 1 : 0;
    const int l = L + shift;
    const int t = T + shift;
    const int r = R + shift;
    const int b = B + shift;
    // The middle row, from which the arrow is placed: 12 for a raised button 24 pixels high at the
    // origin, giving arrow rows 10 to 13.
    const int m = (B - T) / 2 + T + shift;

    // The separator, a black column with a white one to its right. On a raised button 56 pixels
    // wide at the origin these are columns 42 and 43.
    Column(dc, r - 14, t + 4, b - 5, kBlack);
    Column(dc, r - 13, t + 4, b - 5, kWhite);

    const wxColour& arrow = look.disabled ? look.grayText : kBlack;
    // Four rows of 8, 6, 4 and 2 pixels make an arrow that points down.
    Row(dc, m - 2, r - 11, r - 4, arrow);
    Row(dc, m - 1, r - 10, r - 5, arrow);
    Row(dc, m, r - 9, r - 6, arrow);
    Row(dc, m + 1, r - 8, r - 7, arrow);
    if (look.disabled) {
        // Two white diagonals up to the right, their far ends left out.
        for (int k = 0; k < 4; ++k) {
            // Each step draws two neighbouring pixels and moves one right and one up, which
            // follows the arrow's lower right side as a white edge.
            Pixel(dc, r - 7 + k, m + 2 - k, kWhite);
            Pixel(dc, r - 6 + k, m + 2 - k, kWhite);
        }
    } else {
        // A black box with the colour inside it. For a raised 56 x 24 button at the origin the box
        // is 34 x 16 at (5, 4), leaving 32 x 14 pixels of colour.
        const wxRect swatch = RectOfEdges(l + 5, t + 4, r - 17, b - 4);
        FillPixels(dc, swatch.x, swatch.y, swatch.width, swatch.height, kBlack);
        FillPixels(dc, swatch.x + 1, swatch.y + 1, swatch.width - 2, swatch.height - 2,
                   ColorOfColorRef(look.color));
    }

    if (look.focused) {
        // A step of two leaves a gap after each dot, which makes the line dotted without relying
        // on a pen style.
        for (int x = l + 6; x < r - 18; x += 2) {
            Pixel(dc, x, t + 3, kBlack);
            Pixel(dc, x, b - 4, kBlack);
        }
        for (int y = t + 3; y < b - 4; y += 2) {
            Pixel(dc, l + 6, y, kBlack);
            Pixel(dc, r - 2, y, kBlack);
        }
    }

    if (!look.caption.empty()) {
        const wxString caption = wxString::FromUTF8(look.caption);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        if (!look.disabled) {
            dc.SetTextForeground(ColorOfColorRef(look.captionColor));
            dc.DrawLabel(caption, RectOfEdges(L, T, R - 12, B), wxALIGN_CENTER);
        } else {
            // An embossed caption: the highlight pass must come first, as the shadow pass is drawn
            // over it. The second box is a pixel narrower and lower, so centring can move the text
            // up to one pixel left and up.
            dc.SetTextForeground(look.highlight);
            dc.DrawLabel(caption, RectOfEdges(L, T, R - 12, B), wxALIGN_CENTER);
            dc.SetTextForeground(look.shadow);
            dc.DrawLabel(caption, RectOfEdges(L, T, R - 13, B - 1), wxALIGN_CENTER);
        }
    }
    // FillPixels replaces the pen and brush at nearly each step, so the caller's own are put back
    // here.
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

CColorButton::CColorButton(wxWindow* parent, int id, const wxPoint& pos)
    : wxControl(parent, id, pos, wxDefaultSize, wxBORDER_NONE)
{
    // wxAutoBufferedPaintDC requires this style; it also stops the system from erasing the
    // background before the paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColorButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColorButton::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click instead of a button-down, so
    // without this binding it would be lost.
    Bind(wxEVT_LEFT_DCLICK, &CColorButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CColorButton::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CColorButton::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CColorButton::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &CColorButton::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CColorButton::OnKeyUp, this);
    // The focus dots depend on HasFocus(), so both focus changes repaint. Skip() lets the default
    // focus handling run as well.
    const auto refresh = [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    };
    Bind(wxEVT_SET_FOCUS, refresh);
    Bind(wxEVT_KILL_FOCUS, refresh);
    SetInitialSize(DoGetBestSize());
}

wxSize CColorButton::DoGetBestSize() const
{
    return FromDIP(wxSize(56, 24));
}

bool CColorButton::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    Refresh();
    return changed;
}

// Sets the colour without telling the parent: EVT_COLOR_CHANGED is sent from OnClicked(), so
// filling the field from code raises no event.
void CColorButton::SetColor(COLORREF color)
{
    if (color == m_state.m_crColor)
        return;
    m_state.m_crColor = color;
    Refresh();
}

void CColorButton::SetCaption(const std::string& caption, COLORREF captionColor)
{
    m_state.m_strCaption = caption;
    m_state.m_crCaptionColor = captionColor;
    Refresh();
}

// Gathered afresh for each paint, so a change of focus, enabled state or system colours shows at
// the next repaint.
ColorButtonLook CColorButton::CurrentLook() const
{
    ColorButtonLook look;
    look.color = m_state.m_crColor;
    look.caption = m_state.m_strCaption;
    look.captionColor = m_state.m_crCaptionColor;
    look.pressed = m_bPressed;
    look.focused = HasFocus();
    look.disabled = !IsEnabled();
    SetSystemButtonColors(look);
    return look;
}

void CColorButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetFont(GetFont());
    DrawColorButton(dc, GetClientRect(), CurrentLook());
}

// The mouse release and the Space key both end here, and the cursor's position alone picks the
// dialog. Both dialogs are modal, so the method returns after the user has answered; the repaint
// and the event follow only if the core took the answer.
void CColorButton::OnClicked()
{
    const wxRect screen = GetScreenRect();
    // CRect takes edges, not a size: a 56 x 24 button at (100, 200) becomes (100, 200, 156, 224).
    // These are screen coordinates, like the cursor's.
    const CRect window(screen.x, screen.y, screen.x + screen.width, screen.y + screen.height);
    const wxPoint cursor = wxGetMousePosition();
    if (CColorButtonCore::IsMouseClick(window, CPoint(cursor.x, cursor.y))) {
        CColorPaletteDlg popup;
        popup.m_anchor = window;
        m_state.PreparePalette(popup);
        const int answer = popup.DoModal();
        if (m_state.ApplyPaletteResult(answer, popup)) {
            Refresh();
            SendColorChanged();
        }
        return;
    }
    CRgbColorDlg rgb(m_state.m_crColor);
    const int answer = rgb.DoModal();
    if (m_state.ApplyRgbResult(answer, rgb.m_crColor)) {
        Refresh();
        SendColorChanged();
    }
}

void CColorButton::SendColorChanged()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxCommandEvent event(EVT_COLOR_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetInt(static_cast<int>(m_state.m_crColor));
    // Handled at once, before this call returns, so the colour must already be stored in m_state.
    parent->GetEventHandler()->ProcessEvent(event);
}

void CColorButton::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    // The event is not skipped, so the default handling that would give the focus does not run; it
    // is set by hand.
    SetFocus();
    // With the mouse captured, moves and the release reach the button even outside it. Capturing
    // twice is an error in wxWidgets, hence the test.
    if (!HasCapture())
        CaptureMouse();
    m_bTracking = true;
    m_bPressed = true;
    Refresh();
}

void CColorButton::OnMotion(wxMouseEvent& event)
{
    if (!m_bTracking)
        return;
    // Dragging off the button lets it up and dragging back pushes it again, while tracking goes
    // on. It repaints only when that changes.
    const bool inside = GetClientRect().Contains(event.GetPosition());
    if (inside != m_bPressed) {
        m_bPressed = inside;
        Refresh();
    }
}

void CColorButton::OnLeftUp(wxMouseEvent& event)
{
    if (!m_bTracking)
        return;
    // Tracking, capture and the pushed look are all cleared before OnClicked(), because that runs
    // a modal dialog which needs the mouse for itself.
    m_bTracking = false;
    if (HasCapture())
        ReleaseMouse();
    // A release outside the button cancels the click.
    const bool clicked = GetClientRect().Contains(event.GetPosition());
    m_bPressed = false;
    Refresh();
    if (clicked)
        OnClicked();
}

// wxWidgets demands a handler for this event from a window that captures the mouse. The press is
// dropped without a click, and there is no capture left to release.
void CColorButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_bTracking = false;
    m_bPressed = false;
    Refresh();
}

void CColorButton::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE || !IsEnabled()) {
        event.Skip();
        return;
    }
    // A held key repeats its key-down events; only the first one pushes the button.
    if (!m_bSpaceDown) {
        m_bSpaceDown = true;
        m_bPressed = true;
        Refresh();
    }
}

void CColorButton::OnKeyUp(wxKeyEvent& event)
{
    // The release counts only if Space went down on this button, not if the focus arrived while
    // the key was already held.
    if (event.GetKeyCode() != WXK_SPACE || !m_bSpaceDown) {
        event.Skip();
        return;
    }
    m_bSpaceDown = false;
    m_bPressed = false;
    Refresh();
    OnClicked();
}

DialogLayout::CustomControl ColorButtonControl()
{
    DialogLayout::CustomControl control;
    control.create = [](wxWindow* parent, int id) -> wxWindow* { return new CColorButton(parent, id); };
    // A window of another kind reads as empty text, and set leaves it alone, so neither direction
    // throws.
    control.get = [](const wxWindow& window) -> std::string {
        const auto* button = dynamic_cast<const CColorButton*>(&window);
        return button ? ColorButtonText(button->GetColor()) : std::string();
    };
    control.set = [](wxWindow& window, const std::string& value) {
        if (auto* button = dynamic_cast<CColorButton*>(&window))
            button->SetColor(ColorButtonValue(value));
    };
    return control;
}
