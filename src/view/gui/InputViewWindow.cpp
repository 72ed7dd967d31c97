#include "view/gui/InputViewWindow.h"

#include <wx/caret.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/Clipboard.h"
#include "platform/StringTable.h"
#include "platform/gui/WxDeviceContext.h"
#include "util/StringIds.h"
#include "view/TextLineScroll.h"
#include "view/gui/ViewDragData.h"

namespace {

// The size a new view window starts with: its parent's client area. The
// toolkit's default (20 by 20 pixels) leaves the scroll bars less room
// than they need, which the toolkit reports as a size below zero.
wxSize InitialSize(const wxWindow* parent)
{
    constexpr int kLeast = 100;
    const wxSize client = parent ? parent->GetClientSize() : wxSize();
    return wxSize(std::max(client.x, kLeast), std::max(client.y, kLeast));
}

} // namespace

CInputViewWindow::CInputViewWindow(wxWindow* parent, CInputView& view, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, InitialSize(parent), wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      m_view(view), m_measureBitmap(1, 1, 24), m_blinkTimer(this)
{
    // The paint handler paints every pixel; the page's scroll mapping may
    // be scaled, so scrolling repaints rather than moving pixels.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    EnableScrolling(false, false);
    // The view moves the caret and scrolls on keys itself.
    DisableKeyboardScrolling();
    SetScrollRate(1, 1);
    m_view.m_screen.m_pWindowLink = this;
    m_view.m_caret.m_pCaretHost = this;
    m_measureMem.SelectObject(m_measureBitmap);
    m_pMeasureDC = std::make_unique<CWxDeviceContext>(m_measureMem);
    m_view.SetMeasuringDC(m_pMeasureDC.get());
    CInputView::m_nScrollBarWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    CInputView::m_nScrollBarHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    Bind(wxEVT_PAINT, &CInputViewWindow::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CInputViewWindow::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &CInputViewWindow::OnSize, this);
    Bind(wxEVT_IDLE, &CInputViewWindow::OnIdle, this);
    Bind(wxEVT_SET_FOCUS, &CInputViewWindow::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CInputViewWindow::OnFocus, this);
    Bind(wxEVT_KEY_DOWN, &CInputViewWindow::OnKey, this);
    Bind(wxEVT_KEY_UP, &CInputViewWindow::OnKey, this);
    Bind(wxEVT_CHAR, &CInputViewWindow::OnChar, this);
    Bind(wxEVT_TIMER, &CInputViewWindow::OnBlink, this, m_blinkTimer.GetId());
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_RIGHT_DOWN})
        Bind(type, &CInputViewWindow::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CInputViewWindow::OnMouseCaptureLost, this);
    Bind(wxEVT_MIDDLE_DOWN, &CInputViewWindow::OnMiddleDown, this);
    Bind(wxEVT_MOUSEWHEEL, &CInputViewWindow::OnWheel, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                      wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                      wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CInputViewWindow::OnScroll, this);
    EnsureBitmap();
    // The private formats of the view's clipboard and drag data.
    m_rudFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_FORMAT)));
    m_rudIdFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_ID_FORMAT)));
    SetDropTarget(new CViewDropTarget(*this));
    m_view.m_screen.m_pEditQueries = this;
    m_view.Pane().OnCreate();
}

CInputViewWindow::~CInputViewWindow()
{
    m_blinkTimer.Stop();
    m_timers.clear();
    DestroySourceControl();
    ReleaseCanvas();
    if (m_view.m_screen.m_pEditQueries == this)
        m_view.m_screen.m_pEditQueries = nullptr;
    if (m_view.m_screen.m_pWindowLink == this)
        m_view.m_screen.m_pWindowLink = nullptr;
    if (m_view.m_caret.m_pCaretHost == this)
        m_view.m_caret.m_pCaretHost = nullptr;
    if (m_view.GetMeasuringDC() == m_pMeasureDC.get())
        m_view.SetMeasuringDC(nullptr);
    m_measureMem.SelectObject(wxNullBitmap);
}

CPoint CInputViewWindow::GetPageOrigin() const
{
    return m_view.PageOriginAt(GetScrollState().position);
}

CInputViewWindow::ScrollState CInputViewWindow::GetScrollState() const
{
    ScrollState state;
    GetViewStart(&state.position.x, &state.position.y);
    const wxSize client = GetClientSize();
    const wxSize virt = GetVirtualSize();
    state.client = CSize(client.x, client.y);
    state.horizontalBar = virt.x > client.x;
    state.verticalBar = m_verticalBarEnabled && virt.y > client.y;
    // A page shorter than the window keeps a virtual height of four windows
    // with its bar disabled: it cannot scroll down at all.
    state.limit = CPoint(std::max(virt.x - client.x, 0), state.verticalBar ? virt.y - client.y : 0);
    return state;
}

void CInputViewWindow::ScrollToPosition(CPoint position)
{
    Scroll(position.x, position.y);
    DamageAll();
}

bool CInputViewWindow::UpdateNow()
{
    const bool waiting = !m_damage.IsRectEmpty();
    Update();
    return waiting;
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
    m_verticalBarEnabled = sizes.verticalBarEnabled;
    if (!sizes.verticalBarEnabled)
        Scroll(0, 0);
    DamageAll();
}

bool CInputViewWindow::LayOutIfNeeded()
{
    if (!m_view.m_pass.m_needsLayout)
        return false;
    EnsureBitmap();
    ReleaseCanvas();
    const wxSize client = GetClientSize();
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    const int bar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    const CInputView::ScrollSizes before = m_view.UpdateScrollSizes(CSize(client.x, client.y), x, bar);
    const bool continuing = m_view.m_partial.unfinished;
    CInputView::ScrollSizes sizes;
    {
        wxMemoryDC mem(m_bitmap);
        CWxDeviceContext dc(mem);
        sizes = m_view.LayoutPage(dc, CSize(client.x, client.y), x, bar, GetPageOrigin().y + client.y);
    }
    // A layout that changed part of the page repaints that part while the
    // scroll range stays; any other repaints the whole client area.
    const CRect& changed = m_view.m_partial.changedArea;
    const bool sameSize = sizes.totalWidth == before.totalWidth && sizes.totalHeight == before.totalHeight;
    if (m_view.m_partial.lastWasPartial && !changed.IsRectEmpty() && sameSize) {
        RequestRepaint(changed);
    } else if (m_view.m_partial.lastWasPartial && !changed.IsRectEmpty() && continuing) {
        // A chunk of a page laid out in idle time makes the page longer
        // and repaints only what it laid out, mostly below the window.
        SetVirtualSize(sizes.totalWidth, sizes.totalHeight);
        m_verticalBarEnabled = sizes.verticalBarEnabled;
        RequestRepaint(changed);
    } else {
        ApplyScrollSizes(sizes);
    }
    PlaceCaretAfterLayout();
    return true;
}

bool CInputViewWindow::LayOutNextChunk()
{
    if (!m_view.m_partial.unfinished || m_view.m_screen.m_viewMode == CInputView::VIEWMODE_SOURCE)
        return false;
    m_view.m_pass.m_needsLayout = true;
    return LayOutIfNeeded();
}

bool CInputViewWindow::FinishLayout()
{
    bool laidOut = false;
    while (LayOutNextChunk())
        laidOut = true;
    return laidOut;
}

void CInputViewWindow::OnIdle(wxIdleEvent& event)
{
    // A long page is laid out a chunk per idle time until it is whole.
    if (LayOutNextChunk() && m_view.m_partial.unfinished)
        event.RequestMore();
    OfferSelectionIfChanged();
    event.Skip();
}

void CInputViewWindow::PlaceCaretAfterLayout()
{
    // Only a page with a BODY gets a caret: placing one never builds a
    // page skeleton into a frameset or an empty page.
    if (!m_view.GetPaneBodyElement())
        return;
    if (!m_view.GetCurrentElement() || m_view.m_caret.m_caretResolvePending) {
        m_view.m_caret.m_caretResolvePending = false;
        m_view.ResolveCaretElement();
    }
    m_view.FollowCaretAfterLayout();
    m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
}

CRect CInputViewWindow::ClientPartOf(const CRect& pageArea) const
{
    CRect area = pageArea;
    const CPoint origin = GetPageOrigin();
    area.OffsetRect(-origin.x, -origin.y);
    const wxSize client = GetClientSize();
    if (!area.IntersectRect(area, CRect(0, 0, client.x, client.y)))
        return CRect();
    return area;
}

void CInputViewWindow::RequestRepaint(const CRect& pageArea)
{
    const CRect area = ClientPartOf(pageArea);
    if (area.IsRectEmpty())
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
    ReleaseCanvas();
    m_bitmap = wxBitmap(size.cx, size.cy, 24);
    ++m_nCanvasCreations;
    m_damage = CRect(0, 0, client.x, client.y);
}

CRect CInputViewWindow::PaintDamage()
{
    LayOutIfNeeded();
    EnsureBitmap();
    ReleaseCanvas();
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
    const wxSize client = GetClientSize();
    dc.SaveClip();
    dc.IntersectClipRect(page);
    m_view.Pane().DrawPaneHighlight(dc, CRect(origin.x, origin.y, origin.x + client.x, origin.y + client.y));
    dc.RestoreClip();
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
    ReleaseCanvas();
    {
        wxMemoryDC mem(m_bitmap);
        screen.Blit(copy.left, copy.top, copy.Width(), copy.Height(), &mem, copy.left, copy.top);
    }
    DrawCaret(screen);
}

void CInputViewWindow::OnEraseBackground(wxEraseEvent&)
{
    // Nothing to erase: the paint covers its whole area.
}

void CInputViewWindow::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    // While the source shows over the page, the page keeps the size it was
    // laid out for: the scroll bars hidden meanwhile change the client
    // area, not the page, so a return without an edit lays out nothing.
    const bool sourceShown = m_view.m_screen.m_viewMode == CInputView::VIEWMODE_SOURCE;
    if (!sourceShown && m_view.OnSize(0, client.x, client.y))
        m_view.m_pass.m_needsLayout = true;
    EnsureBitmap();
    UpdateScrollSizes();
    FitSourceControl();
    event.Skip();
}

void CInputViewWindow::OnScroll(wxScrollWinEvent& event)
{
    // The default handler moves the view start; the whole client area then
    // shows another part of the page, and the caret moves with the page.
    event.Skip();
    DamageAll();
    CallAfter([this] { m_view.UpdateCaret(CInputView::CARET_UPDATE, m_view.m_caret.m_caretHeight); });
}

void CInputViewWindow::OnWheel(wxMouseEvent& event)
{
    if (m_view.InSourceMode() || event.GetWheelDelta() <= 0) {
        event.Skip();
        return;
    }
    // Ctrl with the wheel is the desktop's zoom, which the page has not.
    if (event.ControlDown())
        return;
    const bool horizontal = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || event.ShiftDown();
    int& rest = m_wheelRest[horizontal ? 1 : 0];
    rest += event.GetWheelRotation();
    const int notches = rest / event.GetWheelDelta();
    if (notches == 0)
        return;
    rest -= notches * event.GetWheelDelta();
    // The toolkit's rotation is positive away from the user (up); a
    // horizontal wheel's is positive to the right.
    const int steps = horizontal ? notches : -notches;
    int lines = event.GetLinesPerAction();
    if (event.IsPageScroll()) {
        // A window's worth, less a line that stays in sight.
        const wxSize client = GetClientSize();
        lines = std::max(1, (horizontal ? client.x : client.y) / PlainTextLineHeight(m_view) - 1);
    }
    ScrollByTextLines(m_view, steps * lines, horizontal);
}

void CInputViewWindow::OnFocus(wxFocusEvent& event)
{
    if (event.GetEventType() == wxEVT_SET_FOCUS)
        m_view.Pane().OnSetFocus();
    else
        m_view.Pane().OnKillFocus();
    event.Skip();
}

bool CInputViewWindow::ClipboardHasPage() const
{
    IClipboard& clipboard = GetClipboard();
    return clipboard.HasText() || clipboard.HasHtml();
}

// --- The caret ----------------------------------------------------------

void CInputViewWindow::CreateSolidCaret(int width, int height)
{
    RefreshCaretBox();
    m_caretSize = CSize(width, height);
    m_caretCreated = true;
    m_caretVisible = false;
}

void CInputViewWindow::DestroyCaret()
{
    RefreshCaretBox();
    m_blinkTimer.Stop();
    m_caretCreated = false;
    m_caretVisible = false;
}

void CInputViewWindow::SetCaretPos(CPoint clientPoint)
{
    RefreshCaretBox();
    m_caretPos = clientPoint;
    RestartBlink();
}

void CInputViewWindow::ShowCaret()
{
    m_caretVisible = true;
    RestartBlink();
}

void CInputViewWindow::HideCaret()
{
    RefreshCaretBox();
    m_caretVisible = false;
    m_blinkTimer.Stop();
}

CRect CInputViewWindow::CaretBox() const
{
    if (!m_caretCreated)
        return CRect();
    return CRect(m_caretPos.x, m_caretPos.y, m_caretPos.x + m_caretSize.cx, m_caretPos.y + m_caretSize.cy);
}

CRect CInputViewWindow::GetDrawnCaretBox() const
{
    return IsCaretShown() && m_blinkOn ? CaretBox() : CRect();
}

void CInputViewWindow::RefreshCaretBox()
{
    const CRect box = CaretBox();
    if (box.IsRectEmpty())
        return;
    const wxRect rect(box.left, box.top, box.Width(), box.Height());
    Refresh(false, &rect);
}

void CInputViewWindow::RestartBlink()
{
    m_blinkOn = true;
    RefreshCaretBox();
    m_blinkTimer.Stop();
    const int blink = wxCaret::GetBlinkTime();
    if (IsCaretShown() && blink > 0)
        m_blinkTimer.Start(blink);
}

void CInputViewWindow::OnBlink(wxTimerEvent&)
{
    m_blinkOn = !m_blinkOn;
    RefreshCaretBox();
}

void CInputViewWindow::DrawCaret(wxDC& screen)
{
    CRect box = GetDrawnCaretBox();
    if (!box.IntersectRect(box, CRect(0, 0, m_bitmap.GetWidth(), m_bitmap.GetHeight())))
        return;
    // The bar shows the page under it in inverse colours.
    wxImage under =
        m_bitmap.GetSubBitmap(wxRect(box.left, box.top, box.Width(), box.Height())).ConvertToImage();
    unsigned char* data = under.GetData();
    for (long i = 0, n = static_cast<long>(box.Width()) * box.Height() * 3; i < n; ++i)
        data[i] = static_cast<unsigned char>(255 - data[i]);
    screen.DrawBitmap(wxBitmap(under), box.left, box.top);
}
