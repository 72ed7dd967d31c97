// The mouse of the view's window and what the view asks of the window for
// it: page points, timers, capture, the pointer's shape, the link tip and
// commands sent after the event.
#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "util/CommandIds.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/SourceTextCtrl.h"
#include "view/gui/KeyCodes.h"

namespace {

// The double-click time when the toolkit does not know one.
constexpr int kDefaultDoubleClickMs = 500;

// With VIVADOV_POINTER_REPORT set, each move of the pointer appends
// "X Y KIND" to that file: the screen point and the cursor kind the view
// found there (window tests find table borders and handles by it).
void ReportPointer(const wxWindow& window, const wxMouseEvent& event, int kind)
{
    static const char* const path = std::getenv("VIVADOV_POINTER_REPORT");
    if (!path || !*path)
        return;
    const wxPoint screen = window.ClientToScreen(event.GetPosition());
    std::ofstream(path, std::ios::app) << screen.x << ' ' << screen.y << ' ' << kind << '\n';
}

// A solid arrow pointing right, 16 by 16 ('#' black, '.' white, blank
// clear), its tip at (13, 7): the pointer over a table's left edge, which
// selects a row; turned a quarter clockwise, over its top edge, a column.
const char* const kRowArrow[] = {
    "                ", "        .       ", "        ..      ", "        .#.     ",
    "        .##.    ", " ........###.   ", " .##########.   ", " .###########.  ",
    " .##########.   ", " ........###.   ", "        .##.    ", "        .#.     ",
    "        ..      ", "        .       ", "                ", "                ",
};
constexpr int kRowArrowTipX = 13;
constexpr int kRowArrowTipY = 7;

wxImage RowArrowImage()
{
    wxImage image(16, 16);
    image.SetMaskColour(255, 0, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = kRowArrow[y][x];
            const unsigned char v = c == '#' ? 0 : 255;
            if (c == ' ')
                image.SetRGB(x, y, 255, 0, 255);
            else
                image.SetRGB(x, y, v, v, v);
        }
    return image;
}

wxCursor ArrowCursor(bool down)
{
    wxImage image = RowArrowImage();
    int tipX = kRowArrowTipX;
    int tipY = kRowArrowTipY;
    if (down) {
        image = image.Rotate90(true);
        // A clockwise quarter turn takes (x, y) to (15 - y, x).
        const int x = 15 - tipY;
        tipY = tipX;
        tipX = x;
    }
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, tipX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, tipY);
    return wxCursor(image);
}

// The pointer of a cursor kind of the view: 1 a link while Ctrl is held;
// 2 to 9 the handles of the selected object, 8 and 9 also a cell's bottom
// and right edge; 10 and 13 from table layout; 11 text; 12 the left
// margin; 14 the Same As tool; 15 and 16 a table's left and top edge.
wxCursor CursorOfKind(int kind)
{
    switch (kind) {
    case 1:
        return wxCursor(wxCURSOR_HAND);
    case 2:
    case 4:
        return wxCursor(wxCURSOR_SIZENWSE);
    case 3:
    case 5:
        return wxCursor(wxCURSOR_SIZENESW);
    case 6:
    case 8:
        return wxCursor(wxCURSOR_SIZENS);
    case 7:
    case 9:
        return wxCursor(wxCURSOR_SIZEWE);
    case 10:
    case 13:
        return wxCursor(wxCURSOR_SIZING);
    case 11:
        return wxCursor(wxCURSOR_IBEAM);
    case 12:
        return wxCursor(wxCURSOR_RIGHT_ARROW);
    case 14:
        return wxCursor(wxCURSOR_PAINT_BRUSH);
    case 15:
        return ArrowCursor(false);
    case 16:
        return ArrowCursor(true);
    default:
        return wxNullCursor;
    }
}

} // namespace

CPoint CInputViewWindow::PagePointAt(int clientX, int clientY) const
{
    const CPoint origin = GetPageOrigin();
    return CPoint(clientX + origin.x, clientY + origin.y);
}

void CInputViewWindow::OnMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        m_pressPoint = event.GetPosition();
    if (MouseEventForDragWait(event))
        return;
    FinishLayout();
    const int flags = MouseKeyStateOf(event);
    const CPoint point = PagePointAt(event.GetX(), event.GetY());
    ++m_nMouseEvents;
    if (type == wxEVT_LEFT_DOWN) {
        m_view.Mouse().OnLButtonDown(flags, point);
        // The toolkit's own handling gives the window the focus.
        event.Skip();
    } else if (type == wxEVT_LEFT_UP) {
        m_view.Mouse().OnLButtonUp(flags, point);
        m_bSelectionMayChange = true;
    } else if (type == wxEVT_LEFT_DCLICK) {
        m_view.Mouse().OnLButtonDblClk(flags, point);
        m_bSelectionMayChange = true;
    } else if (type == wxEVT_MOTION) {
        m_view.Mouse().OnMouseMove(flags, point);
        ReportPointer(*this, event, m_view.Mouse().State().m_cursorKind);
    } else if (type == wxEVT_RIGHT_DOWN) {
        m_view.Mouse().OnRButtonDown(flags, point);
    }
    --m_nMouseEvents;
}

void CInputViewWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the pointer: the release it held for goes there.
}

long long CInputViewWindow::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int CInputViewWindow::DoubleClickMs() const
{
    const int ms = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this);
    return ms > 0 ? ms : kDefaultDoubleClickMs;
}

void CInputViewWindow::StartTimer(int id, int ms)
{
    std::unique_ptr<CViewTimer>& timer = m_timers[id];
    if (!timer)
        timer = std::make_unique<CViewTimer>(m_view, id);
    timer->Start(ms);
}

void CInputViewWindow::StopTimer(int id)
{
    const auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second->Stop();
}

void CInputViewWindow::CaptureMouse()
{
    if (!HasCapture())
        wxScrolledCanvas::CaptureMouse();
}

void CInputViewWindow::ReleaseMouse()
{
    if (HasCapture())
        wxScrolledCanvas::ReleaseMouse();
}

void CInputViewWindow::TakeFocus()
{
    // While the source shows, the focus belongs to its pane.
    if (m_pSourceCtrl && m_pSourceCtrl->IsShown())
        m_pSourceCtrl->SetFocus();
    else
        SetFocus();
}

void CInputViewWindow::SetCursorKind(int kind)
{
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    SetCursor(CursorOfKind(kind));
}

void CInputViewWindow::ShowLinkTip(const std::string& text)
{
    if (text.empty())
        UnsetToolTip();
    else
        SetToolTip(wxString::FromUTF8(text));
}

void CInputViewWindow::PostCommand(int command)
{
    CallAfter([this, command] {
        wxCommandEvent event(wxEVT_MENU, WindowIdOf(command));
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    });
}
