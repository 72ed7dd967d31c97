/*
 * Puts a CTextProgress bar on screen: the bar keeps the colours and the caption and works out what
 * to paint, while the control supplies the window. The bar reaches the control through
 * ClientWidth, RedrawNow and Invalidate, and Draw asks the bar for its paint plan at the current
 * width. The constructor links the two, and the destructor unlinks them.
 */
#include "dialogs/TextProgressCtrl.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "platform/gui/WxDeviceContext.h"

namespace {

COLORREF SystemColour(wxSystemColour index)
{
    const wxColour colour = wxSystemSettings::GetColour(index);
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

} // namespace

CTextProgressCtrl::CTextProgressCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE),
      m_bar(SystemColour(wxSYS_COLOUR_HIGHLIGHT), SystemColour(wxSYS_COLOUR_WINDOW))
{
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_bar.SetWindow(this);
    Bind(wxEVT_PAINT, &CTextProgressCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CTextProgressCtrl::OnSize, this);
}

CTextProgressCtrl::~CTextProgressCtrl()
{
    // m_bar is destroyed only after this body ends, so it first lets go of the window it would
    // call back.
    m_bar.SetWindow(nullptr);
}

void CTextProgressCtrl::SetLabel(const wxString& label)
{
    wxControl::SetLabel(label);
    m_bar.SetWindowText(label.utf8_string());
}

wxString CTextProgressCtrl::GetLabel() const
{
    return wxString::FromUTF8(m_bar.GetWindowText());
}

wxSize CTextProgressCtrl::DoGetBestSize() const
{
    return FromDIP(wxSize(150, 18));
}

int CTextProgressCtrl::ClientWidth() const
{
    return GetClientSize().GetWidth();
}

void CTextProgressCtrl::RedrawNow()
{
    ++m_nRedraws;
    Refresh();
    // Refresh only marks the area dirty; Update paints it now, even while the caller keeps the
    // event loop busy.
    Update();
}

void CTextProgressCtrl::Invalidate()
{
    Refresh();
}

void CTextProgressCtrl::Draw(wxDC& dc, const wxSize& size) const
{
    const ProgressPaint paint = m_bar.Paint(size.GetWidth());
    if (!paint.draw)
        return;
    const wxRect bar(0, 0, std::max(paint.barWidth, 0), size.GetHeight());
    // GetRight is the last pixel inside the bar, hence the + 1. At width 150 and barWidth 60 the
    // bar covers 0 to 59 and the rest starts at 60, 90 wide.
    const wxRect rest(bar.GetRight() + 1, 0, std::max(size.GetWidth() - bar.GetWidth(), 0), size.GetHeight());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(m_bar.GetBarColour())));
    dc.DrawRectangle(bar);
    dc.SetBrush(wxBrush(ToWxColour(m_bar.GetBgColour())));
    dc.DrawRectangle(rest);
    if (!paint.showText || paint.text.empty())
        return;
    // The text twice over the whole area, each time clipped to one part:
    // it shows inverted where the bar covers it.
    const wxString text = wxString::FromUTF8(paint.text);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = dc.GetTextExtent(text);
    const wxPoint at((size.GetWidth() - extent.GetWidth()) / 2, (size.GetHeight() - extent.GetHeight()) / 2);
    const struct {
        wxRect clip;
        COLORREF colour;
    } parts[] = {{bar, m_bar.GetTextBkColour()}, {rest, m_bar.GetTextColour()}};
    for (const auto& part : parts) {
        if (part.clip.IsEmpty())
            continue;
        dc.SetClippingRegion(part.clip);
        dc.SetTextForeground(ToWxColour(part.colour));
        dc.DrawText(text, at);
        // Clipping regions intersect until destroyed, so without this the second part would have
        // nothing left to draw in.
        dc.DestroyClippingRegion();
    }
}

void CTextProgressCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The buffer starts as the control's background: an empty range shows
    // only that.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    Draw(dc, GetClientSize());
}

void CTextProgressCtrl::OnSize(wxSizeEvent& event)
{
    m_bar.OnSize();
    Refresh();
    event.Skip();
}
