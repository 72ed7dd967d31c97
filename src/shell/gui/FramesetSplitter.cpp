/*
 * Lays out child windows in a row or column, draws the frames around them and lets the user drag
 * the boundaries. The boundaries are worked out from m_sizes in CellStarts, which placing, hit
 * testing and dragging share, so a sash is caught where the windows leave room for it. A press
 * records the sash and the grab point, each motion moves the sash and tells the listener, and a
 * release or a lost capture ends in EndDrag. Painting works from the windows' actual rectangles,
 * so layout has to come before it.
 */
#include "shell/gui/FramesetSplitter.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

const wxColour CFramesetSplitter::kActiveFrameColour(0, 0, 128);

CFramesetSplitter::CFramesetSplitter(wxWindow* parent, IFramesetSashListener* listener)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE),
      m_pListener(listener)
{
    // OnPaint fills the whole client area itself, so no separate erasing of the background is
    // wanted, which would flicker during a drag.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CFramesetSplitter::OnPaint, this);
    Bind(wxEVT_SIZE, &CFramesetSplitter::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CFramesetSplitter::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CFramesetSplitter::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CFramesetSplitter::OnMotion, this);
    // wxWidgets expects a window that captures the mouse to handle the loss of the capture too.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CFramesetSplitter::OnCaptureLost, this);
}

void CFramesetSplitter::SetCells(bool rows, std::vector<wxWindow*> windows, std::vector<int> sizes,
                                 std::vector<bool> fixed)
{
    m_bRows = rows;
    m_cells = std::move(windows);
    m_sizes = std::move(sizes);
    m_fixed = std::move(fixed);
    // Missing sizes become 0 and surplus ones are dropped, so one index is valid for both m_cells
    // and m_sizes. m_fixed may stay shorter, as IsSashFixed checks its range.
    m_sizes.resize(m_cells.size(), 0);
    // An active window that is no longer a cell is forgotten, since the pointer might outlive the
    // window.
    if (std::find(m_cells.begin(), m_cells.end(), m_pActive) == m_cells.end())
        m_pActive = nullptr;
    for (wxWindow* window : m_cells)
        if (window->GetParent() != this)
            window->Reparent(this);
    LayoutCells();
    Refresh();
}

int CFramesetSplitter::GetTotal() const
{
    const wxSize client = GetClientSize();
    return m_bRows ? client.y : client.x;
}

std::vector<int> CFramesetSplitter::CellStarts() const
{
    const int total = GetTotal();
    std::vector<int> starts(m_cells.size() + 1, total);
    int at = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        // With a total of 300, sizes 100, 100, 50 give the starts 0, 100, 200, 300, so the last
        // cell gets 100. Sizes 200, 200, 50 give 0, 200, 300, 300, and the last cell is empty. A
        // negative size counts as 0.
        starts[i] = at;
        at = std::min(at + std::max(m_sizes[i], 0), total);
    }
    // The last cell takes the rest.
    starts[m_cells.size()] = std::max(total, at);
    return starts;
}

wxRect CFramesetSplitter::CellRect(int start, int end) const
{
    const wxSize client = GetClientSize();
    return m_bRows ? wxRect(0, start, client.x, end - start) : wxRect(start, 0, end - start, client.y);
}

wxRect CFramesetSplitter::GetCellWindowRect(size_t index) const
{
    if (index >= m_cells.size())
        return {};
    const std::vector<int> starts = CellStarts();
    wxRect rect = CellRect(starts[index], starts[index + 1]);
    rect.Deflate(kInset);
    // A cell narrower than its two insets, 6 pixels, gets a window of zero size, not a negative
    // one.
    rect.width = std::max(rect.width, 0);
    rect.height = std::max(rect.height, 0);
    return rect;
}

wxRect CFramesetSplitter::GetSashRect(size_t index) const
{
    if (index + 1 >= m_cells.size())
        return {};
    const int boundary = CellStarts()[index + 1];
    // The sash is the strip left free by the insets on both sides: for a boundary at 100 it covers
    // pixels 97 to 102. No cell window lies there, so the splitter gets the mouse events itself.
    return CellRect(boundary - kInset, boundary + kInset);
}

int CFramesetSplitter::HitSash(const wxPoint& point) const
{
    for (size_t i = 0; i + 1 < m_cells.size(); ++i)
        if (GetSashRect(i).Contains(point))
            return static_cast<int>(i);
    return -1;
}

void CFramesetSplitter::MoveSash(size_t index, int position)
{
    if (index + 1 >= m_cells.size())
        return;
    const std::vector<int> starts = CellStarts();
    const int low = starts[index];
    // The guard above keeps index + 2 within starts, which has one entry more than there are
    // cells.
    const int high = starts[index + 2];
    position = std::clamp(position, low, high);
    // Only the two neighbours change and their sum stays. With starts 0, 100, 300, moving sash 0
    // to 350 is held at 300 and gives the sizes 300 and 0.
    m_sizes[index] = position - low;
    m_sizes[index + 1] = high - position;
    LayoutCells();
}

void CFramesetSplitter::LayoutCells()
{
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const wxRect rect = GetCellWindowRect(i);
        // Windows already in place are not resized, which spares them needless size events during
        // a live drag.
        if (m_cells[i]->GetRect() != rect)
            m_cells[i]->SetSize(rect);
    }
}

void CFramesetSplitter::SetActiveCell(wxWindow* window)
{
    if (window && std::find(m_cells.begin(), m_cells.end(), window) == m_cells.end())
        window = nullptr;
    if (window == m_pActive)
        return;
    // The old cell's band is refreshed as well as the new one's, or its blue frame would stay on
    // screen.
    RefreshCellFrame(m_pActive);
    m_pActive = window;
    RefreshCellFrame(m_pActive);
}

void CFramesetSplitter::ShowActivePaneFrame(bool show)
{
    if (show == m_bFramesetSelected)
        return;
    m_bFramesetSelected = show;
    Refresh();
}

void CFramesetSplitter::RefreshCellFrame(wxWindow* window)
{
    if (!window)
        return;
    // The frame lies in the band of kInset pixels around the window.
    wxRect band = window->GetRect();
    band.Inflate(kInset);
    RefreshRect(band);
}

void CFramesetSplitter::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(0, 0, client.x, client.y);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxPen shadow(wxColour(128, 128, 128));
    const wxPen light(*wxWHITE);
    const wxPen dark(wxColour(64, 64, 64));
    const wxPen face(wxColour(212, 208, 200));
    const wxPen active(kActiveFrameColour);
    for (wxWindow* window : m_cells) {
        const wxRect rect = window->GetRect();
        // A cell squeezed to nothing gets no frame, which would otherwise be drawn over its
        // neighbours.
        if (rect.IsEmpty())
            continue;
        if (window == m_pActive) {
            dc.SetPen(active);
            for (int grow : {1, 2}) {
                wxRect frame = rect;
                frame.Inflate(grow);
                dc.DrawRectangle(frame);
            }
            continue;
        }
        // A sunken edge two pixels wide around the window.
        for (int grow : {2, 1}) {
            wxRect edge = rect;
            edge.Inflate(grow);
            const int right = edge.GetRight();
            const int bottom = edge.GetBottom();
            // The outer ring is grey above and left with white below and right, the inner one dark
            // with light grey; dark at the top left makes the edge look sunken.
            dc.SetPen(grow == 2 ? shadow : dark);
            dc.DrawLine(edge.x, edge.y, right, edge.y);
            dc.DrawLine(edge.x, edge.y, edge.x, bottom);
            dc.SetPen(grow == 2 ? light : face);
            // DrawLine leaves out its end point, so right + 1 is needed to paint the bottom right
            // corner.
            dc.DrawLine(edge.x, bottom, right + 1, bottom);
            dc.DrawLine(right, edge.y, right, bottom);
        }
    }
    if (m_bFramesetSelected) {
        dc.SetPen(active);
        dc.DrawRectangle(0, 0, client.x, client.y);
        dc.DrawRectangle(1, 1, client.x - 2, client.y - 2);
    }
}

void CFramesetSplitter::OnSize(wxSizeEvent& event)
{
    LayoutCells();
    Refresh();
    event.Skip();
}

void CFramesetSplitter::OnLeftDown(wxMouseEvent& event)
{
    const int sash = HitSash(event.GetPosition());
    // A sash beside a frame that takes no resizing stays.
    if (sash < 0 || IsSashFixed(static_cast<size_t>(sash))) {
        event.Skip();
        return;
    }
    m_nDragSash = sash;
    m_pressPoint = event.GetPosition();
    m_nPressBoundary = CellStarts()[sash + 1];
    // With the boundary at 100 and a press at 102 the offset is 2, so a pointer at 152 puts the
    // boundary at 150. Without it the sash would jump to the pointer on the first motion.
    m_nGrabOffset = (m_bRows ? m_pressPoint.y : m_pressPoint.x) - m_nPressBoundary;
    if (!HasCapture())
        CaptureMouse();
    if (m_pListener)
        m_pListener->OnSashPress(*this);
}

void CFramesetSplitter::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    if (m_nDragSash < 0) {
        const int sash = HitSash(point);
        const bool onSash = sash >= 0 && !IsSashFixed(static_cast<size_t>(sash));
        SetCursor(onSash ? wxCursor(m_bRows ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE) : wxNullCursor);
        event.Skip();
        return;
    }
    const size_t sash = static_cast<size_t>(m_nDragSash);
    const int before = CellStarts()[sash + 1];
    MoveSash(sash, (m_bRows ? point.y : point.x) - m_nGrabOffset);
    // Motion along the sash, or against a limit, leaves the boundary where it was and is not
    // reported.
    if (CellStarts()[sash + 1] == before)
        return;
    // The panes follow the pointer at once.
    Refresh();
    Update();
    if (m_pListener)
        m_pListener->OnSashMove(*this);
}

void CFramesetSplitter::OnLeftUp(wxMouseEvent& event)
{
    if (m_nDragSash < 0) {
        event.Skip();
        return;
    }
    const wxPoint point = event.GetPosition();
    // This measures the pointer in both directions, not the sash. One pixel of travel still counts
    // as a plain click.
    EndDrag(std::abs(point.x - m_pressPoint.x) > 1 || std::abs(point.y - m_pressPoint.y) > 1);
}

void CFramesetSplitter::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag ends where the sash stands: moved when it left its place.
    if (m_nDragSash >= 0)
        EndDrag(CellStarts()[m_nDragSash + 1] != m_nPressBoundary);
}

void CFramesetSplitter::EndDrag(bool moved)
{
    if (HasCapture())
        ReleaseMouse();
    // The drag is over before the listener hears of it, so IsDragging is already false in
    // OnSashRelease.
    m_nDragSash = -1;
    if (m_pListener)
        m_pListener->OnSashRelease(*this, moved);
}
