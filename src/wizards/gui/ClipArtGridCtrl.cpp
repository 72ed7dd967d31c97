/*
 * Draws clips in a grid that fills column by column, and turns clicks and keys into choices. The
 * number of rows comes from the window's present height, so painting, hit testing, key moves and
 * scrolling all take it from RowsPerColumn. User choices go through Choose, which sends a list
 * event, while SetSelection and SetClips change the state silently. A change of clips, choice,
 * size or scroll place must be followed by UpdateScrollBar, which keeps the first column in range.
 */
#include "wizards/gui/ClipArtGridCtrl.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "platform/Prompt.h"
#include "platform/gui/WxDeviceContext.h"
#include "wizards/ClipArtGrid.h"

// wxWANTS_CHARS brings Enter, Tab and the arrow keys to OnKeyDown; otherwise the dialog may take
// them for navigation.
CClipGridCtrl::CClipGridCtrl(wxWindow* parent, int id, int insertId)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxHSCROLL | wxWANTS_CHARS),
      m_nInsertId(insertId)
{
    // wxAutoBufferedPaintDC needs this style: OnPaint fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CClipGridCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CClipGridCtrl::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CClipGridCtrl::OnDoubleClick, this);
    Bind(wxEVT_KEY_DOWN, &CClipGridCtrl::OnKeyDown, this);
    Bind(wxEVT_SIZE, &CClipGridCtrl::OnSize, this);
    Bind(wxEVT_SCROLLWIN_TOP, &CClipGridCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &CClipGridCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CClipGridCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CClipGridCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &CClipGridCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CClipGridCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CClipGridCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CClipGridCtrl::OnScroll, this);
    // The dotted frame is drawn only with the focus, so gaining or losing it needs a repaint. Skip
    // leaves wxWidgets its own focus handling.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    // Room for three columns and two rows: with cells of 86 by 89 this is 266 by 202.
    SetMinSize(wxSize(kClipCellWidth * 3 + 8, kClipCellHeight * 2 + 24));
}

wxSize CClipGridCtrl::DoGetBestSize() const
{
    return wxSize(kClipCellWidth * 4 + 8, kClipCellHeight * 3 + 24);
}

void CClipGridCtrl::SetClips(const std::vector<std::string>& clips)
{
    // The gallery sets the clips again after each command; an unchanged list must not reset the
    // scroll place.
    if (clips == m_clips)
        return;
    m_clips = clips;
    m_nFirstColumn = 0;
    // Pulls the choice back into a shorter list: 7 with five clips becomes 4, and an empty list
    // gives -1.
    m_nSelected = std::min(m_nSelected, static_cast<int>(m_clips.size()) - 1);
    UpdateScrollBar(true);
    Refresh();
}

void CClipGridCtrl::SetSelection(int index)
{
    index = index >= 0 && index < static_cast<int>(m_clips.size()) ? index : -1;
    if (index == m_nSelected)
        return;
    m_nSelected = index;
    UpdateScrollBar(true);
    Refresh();
}

int CClipGridCtrl::RowsPerColumn() const
{
    // At least 1 even in a very low window, since other methods divide by it.
    return std::max(GetClientSize().y / kClipCellHeight, 1);
}

int CClipGridCtrl::ColumnCount() const
{
    const int rows = RowsPerColumn();
    // Rounds up: ten clips in three rows give (10 + 2) / 3 = 4 columns.
    return (static_cast<int>(m_clips.size()) + rows - 1) / rows;
}

int CClipGridCtrl::VisibleColumns() const
{
    return std::max(GetClientSize().x / kClipCellWidth, 1);
}

int CClipGridCtrl::ItemAt(const wxPoint& point) const
{
    // Division rounds towards zero, so a slightly negative point would otherwise hit the first row
    // or column.
    if (point.x < 0 || point.y < 0)
        return -1;
    const int rows = RowsPerColumn();
    const int row = point.y / kClipCellHeight;
    const int column = point.x / kClipCellWidth + m_nFirstColumn;
    // With three rows and first column 2, the point (100, 200) is column 1 + 2 = 3 and row 2, so
    // item 3 * 3 + 2 = 11.
    const int index = column * rows + row;
    // The strip under the last whole row belongs to no cell; without the row test it would give a
    // clip of the next column.
    return row < rows && index < static_cast<int>(m_clips.size()) ? index : -1;
}

void CClipGridCtrl::UpdateScrollBar(bool reveal)
{
    const int columns = ColumnCount();
    const int visible = VisibleColumns();
    // Scrolls as little as needed: with first column 2 and four visible, column 7 moves the first
    // to 7 - 4 + 1 = 4.
    if (reveal && m_nSelected >= 0) {
        const int column = m_nSelected / RowsPerColumn();
        if (column < m_nFirstColumn)
            m_nFirstColumn = column;
        else if (column >= m_nFirstColumn + visible)
            m_nFirstColumn = column - visible + 1;
    }
    // Ten columns with four visible allow a first column up to 6; when all fit, it is 0.
    m_nFirstColumn = std::clamp(m_nFirstColumn, 0, std::max(columns - visible, 0));
    SetScrollbar(wxHORIZONTAL, m_nFirstColumn, visible, columns);
}

void CClipGridCtrl::OnSize(wxSizeEvent& event)
{
    // A new height changes the rows and so moves clips to other columns; the chosen one is brought
    // back into view.
    UpdateScrollBar(true);
    Refresh();
    event.Skip();
}

void CClipGridCtrl::OnScroll(wxScrollWinEvent& event)
{
    const int columns = ColumnCount();
    const int visible = VisibleColumns();
    int first = m_nFirstColumn;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        first = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        first = columns;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        --first;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        ++first;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        first -= visible;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        first += visible;
    else
        first = event.GetPosition();
    // May be out of range here, as after scrolling to the end; UpdateScrollBar clamps it.
    m_nFirstColumn = first;
    // No reveal, or the chosen clip would pull the view back while the user scrolls away.
    UpdateScrollBar(false);
    Refresh();
}

void CClipGridCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CWxDeviceContext context(dc);
    const int rows = RowsPerColumn();
    // One column more than fits whole, for the part of a column at the right edge.
    const int visible = VisibleColumns() + 1;
    const int first = m_nFirstColumn * rows;
    const int last = std::min(static_cast<int>(m_clips.size()), (m_nFirstColumn + visible) * rows);
    for (int i = first; i < last; ++i)
        DrawClipCell(context, m_clips[i], ClipCellRect(i, rows, m_nFirstColumn), i == m_nSelected);
    if (HasFocus() && m_nSelected >= 0) {
        const CRect cell = ClipCellRect(m_nSelected, rows, m_nFirstColumn);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(cell.left + 2, cell.top + 2, cell.Width() - 4, cell.Height() - 4);
    }
}

void CClipGridCtrl::Choose(int index)
{
    // A click beside the clips keeps the present choice.
    if (index < 0)
        return;
    // Selected before the event goes out, so a handler that asks GetSelection gets the new index.
    SetSelection(index);
    wxCommandEvent chosen(wxEVT_LISTBOX, GetId());
    chosen.SetEventObject(this);
    chosen.SetInt(index);
    ProcessWindowEvent(chosen);
}

void CClipGridCtrl::Press(int id)
{
    // Carries the id of the button meant, not the grid's, and travels up to the dialog like a real
    // click.
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(this);
    ProcessWindowEvent(press);
}

void CClipGridCtrl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    Choose(ItemAt(event.GetPosition()));
}

void CClipGridCtrl::OnDoubleClick(wxMouseEvent& event)
{
    const int index = ItemAt(event.GetPosition());
    if (index < 0)
        return;
    // Chosen first, so that the button acts on the clip under the pointer.
    Choose(index);
    Press(m_nInsertId);
}

void CClipGridCtrl::OnKeyDown(wxKeyEvent& event)
{
    ClipGridKey key;
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        key = ClipGridKey::Left;
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        key = ClipGridKey::Right;
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        key = ClipGridKey::Up;
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        key = ClipGridKey::Down;
        break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        key = ClipGridKey::Home;
        break;
    case WXK_END:
    case WXK_NUMPAD_END:
        key = ClipGridKey::End;
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Press(IDOK);
        return;
    case WXK_TAB:
    case WXK_ESCAPE:
        // Moving on and closing stay the dialog's.
        event.Skip();
        return;
    default:
        return;
    }
    const int next = MoveClipChoice(key, m_nSelected, static_cast<int>(m_clips.size()), RowsPerColumn());
    // A key that leads nowhere new sends no event.
    if (next >= 0 && next != m_nSelected)
        Choose(next);
}
