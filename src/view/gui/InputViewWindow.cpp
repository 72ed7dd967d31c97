#include "view/gui/InputViewWindow.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <cmath>

#include "platform/gui/WxDeviceContext.h"

CInputViewWindow::CInputViewWindow(wxWindow* parent, CInputView& view, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      m_view(view)
{
    // The paint handler paints every pixel; the page's scroll mapping may
    // be scaled, so scrolling repaints rather than moving pixels.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    EnableScrolling(false, false);
    SetScrollRate(1, 1);
    m_view.m_screen.m_pWindowLink = this;
    CInputView::m_nScrollBarWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    CInputView::m_nScrollBarHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    Bind(wxEVT_PAINT, &CInputViewWindow::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CInputViewWindow::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &CInputViewWindow::OnSize, this);
    Bind(wxEVT_SET_FOCUS, &CInputViewWindow::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CInputViewWindow::OnFocus, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                      wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                      wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CInputViewWindow::OnScroll, this);
    EnsureBitmap();
}

CInputViewWindow::~CInputViewWindow()
{
    if (m_view.m_screen.m_pWindowLink == this)
        m_view.m_screen.m_pWindowLink = nullptr;
}

CPoint CInputViewWindow::GetPageOrigin() const
{
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    return CPoint(static_cast<int>(std::lround(x * static_cast<double>(m_view.m_screen.m_scrollScaleX))),
                  m_view.ScrollToPageY(y));
}

void CInputViewWindow::UpdateScrollSizes()
{
    const wxSize client = GetClientSize();
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    ApplyScrollSizes(m_view.UpdateScrollSizes(CSize(client.x, client.y), x,
                                              wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this)));
}

void CInputViewWindow::ApplyScrollSizes(const CInputView::ScrollSizes& sizes)
{
    SetVirtualSize(sizes.totalWidth, sizes.totalHeight);
    if (!sizes.verticalBarEnabled)
        Scroll(0, 0);
    DamageAll();
}

bool CInputViewWindow::LayOutIfNeeded()
{
    if (!m_view.m_pass.m_needsLayout)
        return false;
    EnsureBitmap();
    const wxSize client = GetClientSize();
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    wxMemoryDC mem(m_bitmap);
    CWxDeviceContext dc(mem);
    ApplyScrollSizes(m_view.LayoutPage(dc, CSize(client.x, client.y), x,
                                       wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this)));
    return true;
}

void CInputViewWindow::RequestRepaint(const CRect& pageArea)
{
    CRect area = pageArea;
    const CPoint origin = GetPageOrigin();
    area.OffsetRect(-origin.x, -origin.y);
    const wxSize client = GetClientSize();
    if (!area.IntersectRect(area, CRect(0, 0, client.x, client.y)))
        return;
    m_damage.UnionRect(m_damage, area);
    const wxRect rect(area.left, area.top, area.Width(), area.Height());
    Refresh(false, &rect);
}

void CInputViewWindow::DamageAll()
{
    const wxSize client = GetClientSize();
    m_damage = CRect(0, 0, client.x, client.y);
    Refresh(false);
}

void CInputViewWindow::EnsureBitmap()
{
    const wxSize client = GetClientSize();
    const CSize size = CInputView::OffscreenSizeFor(CSize(client.x, client.y));
    if (m_bitmap.IsOk() && m_bitmap.GetWidth() == size.cx && m_bitmap.GetHeight() == size.cy)
        return;
    m_bitmap = wxBitmap(size.cx, size.cy, 24);
    m_damage = CRect(0, 0, client.x, client.y);
}

CRect CInputViewWindow::PaintDamage()
{
    LayOutIfNeeded();
    EnsureBitmap();
    const CRect area = m_damage;
    m_damage.SetRectEmpty();
    if (area.IsRectEmpty())
        return area;
    wxMemoryDC mem(m_bitmap);
    CWxDeviceContext dc(mem);
    const CPoint origin = GetPageOrigin();
    dc.SetOrigin(CPoint(-origin.x, -origin.y));
    CRect page = area;
    page.OffsetRect(origin.x, origin.y);
    m_view.PaintPage(dc, page);
    ++m_nPaintCount;
    return area;
}

void CInputViewWindow::PaintOffscreen()
{
    const wxSize client = GetClientSize();
    m_damage = CRect(0, 0, client.x, client.y);
    PaintDamage();
}

void CInputViewWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC screen(this);
    const wxRect update = GetUpdateRegion().GetBox();
    m_damage.UnionRect(m_damage, CRect(update.x, update.y, update.GetRight() + 1, update.GetBottom() + 1));
    const CRect painted = PaintDamage();
    // Copy the whole update box: parts not newly painted are already in
    // the bitmap from an earlier paint.
    CRect copy;
    copy.UnionRect(painted, CRect(update.x, update.y, update.GetRight() + 1, update.GetBottom() + 1));
    if (copy.IsRectEmpty())
        return;
    wxMemoryDC mem(m_bitmap);
    screen.Blit(copy.left, copy.top, copy.Width(), copy.Height(), &mem, copy.left, copy.top);
}

void CInputViewWindow::OnEraseBackground(wxEraseEvent&)
{
    // Nothing to erase: the paint covers its whole area.
}

void CInputViewWindow::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    if (m_view.OnSize(0, client.x, client.y))
        m_view.m_pass.m_needsLayout = true;
    EnsureBitmap();
    UpdateScrollSizes();
    event.Skip();
}

void CInputViewWindow::OnScroll(wxScrollWinEvent& event)
{
    // The default handler moves the view start; the whole client area then
    // shows another part of the page.
    event.Skip();
    DamageAll();
}

void CInputViewWindow::OnFocus(wxFocusEvent& event)
{
    m_view.OnFocusChange(event.GetEventType() == wxEVT_SET_FOCUS);
    event.Skip();
}
