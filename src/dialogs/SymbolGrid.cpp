/*
 * Draws the cells of CSymbolDlg::Cells() as a grid and turns mouse and key input into a choice
 * among them. Clicks and arrow keys go through Choose, which stores the index and then sends a
 * list event, while a double click and Enter send the insert button's event. SetSelection changes
 * the choice without an event, so code that sets it gets no answer back. Painting and hit testing
 * both measure with CellSize, which keeps a click on the cell the user sees.
 */
#include "dialogs/SymbolGrid.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "commands/SymbolParamDlgs.h"
#include "util/Utf8.h"

CSymbolGrid::CSymbolGrid(wxWindow* parent, int id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxWANTS_CHARS)
{
    // wxAutoBufferedPaintDC in OnPaint needs this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The font comes before SetMinSize, because the best size is worked out from the font's
    // character height.
    SetFont(wxFont(wxFontInfo(12)));
    Bind(wxEVT_PAINT, &CSymbolGrid::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSymbolGrid::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CSymbolGrid::OnDoubleClick, this);
    Bind(wxEVT_KEY_DOWN, &CSymbolGrid::OnKeyDown, this);
    SetMinSize(DoGetBestSize());
}

int CSymbolGrid::GetCount() const
{
    return static_cast<int>(CSymbolDlg::Cells().size());
}

void CSymbolGrid::SetSelection(int index)
{
    // An index outside the cells becomes -1, which means no choice.
    index = index >= 0 && index < GetCount() ? index : -1;
    if (index == m_nSelected)
        return;
    m_nSelected = index;
    Refresh();
}

wxSize CSymbolGrid::CellSize() const
{
    // Cells follow the font: a character height of 20 gives cells 26 wide and 28 high.
    const int height = GetCharHeight();
    return wxSize(height + 6, height + 8);
}

wxSize CSymbolGrid::DoGetBestSize() const
{
    const wxSize cell = CellSize();
    return wxSize(cell.x * CSymbolDlg::kColumns + 4, cell.y * CSymbolDlg::kRows + 4);
}

wxRect CSymbolGrid::CellRect(int index) const
{
    // With 32 columns, index 33 lands in column 1 of row 1.
    const wxSize cell = CellSize();
    return wxRect((index % CSymbolDlg::kColumns) * cell.x, (index / CSymbolDlg::kColumns) * cell.y, cell.x,
                  cell.y);
}

int CSymbolGrid::CellAt(const wxPoint& point) const
{
    const wxSize cell = CellSize();
    // Negative points are refused before the division, which rounds toward zero and would put x =
    // -5 in column 0.
    if (point.x < 0 || point.y < 0)
        return -1;
    const int column = point.x / cell.x;
    const int row = point.y / cell.y;
    const int index = row * CSymbolDlg::kColumns + column;
    // The column needs its own test: with 32 columns, a point just right of row 0 has column 32
    // and would otherwise count as index 32, the first cell of row 1.
    return column < CSymbolDlg::kColumns && index < GetCount() ? index : -1;
}

void CSymbolGrid::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.SetFont(GetFont());
    const auto& cells = CSymbolDlg::Cells();
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour chosenText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)));
    for (int i = 0; i < GetCount(); ++i) {
        const wxRect rect = CellRect(i);
        if (i == m_nSelected) {
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(rect);
            dc.SetTextForeground(chosenText);
        } else {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(rect);
            dc.SetTextForeground(text);
        }
        dc.DrawLabel(wxString::FromUTF8(ToUtf8(cells[i].character)), rect, wxALIGN_CENTER);
    }
    if (HasFocus() && m_nSelected >= 0) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(text, 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(CellRect(m_nSelected).Deflate(1));
    }
}

void CSymbolGrid::Choose(int index)
{
    // A click outside the cells arrives as -1 and keeps the present choice; choosing the same cell
    // again sends no event.
    if (index < 0 || index == m_nSelected)
        return;
    // The choice is stored before the event goes out, so a handler that calls GetSelection reads
    // the new index.
    SetSelection(index);
    wxCommandEvent chosen(wxEVT_LISTBOX, GetId());
    chosen.SetEventObject(this);
    chosen.SetInt(index);
    ProcessWindowEvent(chosen);
}

void CSymbolGrid::PressInsert()
{
    // The event carries the insert button's id, so a handler bound to that id runs as if the
    // button itself had been pressed.
    wxCommandEvent press(wxEVT_BUTTON, IDC_SYMBOL_INSERT);
    press.SetEventObject(this);
    ProcessWindowEvent(press);
}

void CSymbolGrid::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    Choose(CellAt(event.GetPosition()));
}

void CSymbolGrid::OnDoubleClick(wxMouseEvent& event)
{
    const int index = CellAt(event.GetPosition());
    if (index < 0)
        return;
    // This does nothing if the first click already chose the cell, but it makes sure the insert
    // acts on the cell under the pointer.
    Choose(index);
    PressInsert();
}

void CSymbolGrid::OnKeyDown(wxKeyEvent& event)
{
    const int count = GetCount();
    // With no choice yet the arrows count from cell 0, so Left chooses cell 0 and Right chooses
    // cell 1.
    int index = m_nSelected < 0 ? 0 : m_nSelected;
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
        index = std::max(index - 1, 0);
        break;
    case WXK_RIGHT:
        index = std::min(index + 1, count - 1);
        break;
    case WXK_UP:
        index = index >= CSymbolDlg::kColumns ? index - CSymbolDlg::kColumns : index;
        break;
    case WXK_DOWN:
        // Down stays put when no cell lies below: with 32 columns and 100 cells, 67 moves to 99
        // but 68 stays. Up likewise stays in the first row.
        index = index + CSymbolDlg::kColumns < count ? index + CSymbolDlg::kColumns : index;
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Enter without a choice is swallowed, neither inserting nor passed on.
        if (m_nSelected >= 0)
            PressInsert();
        return;
    default:
        event.Skip();
        return;
    }
    Choose(index);
    Refresh();
}
