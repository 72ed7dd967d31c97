// The Symbol dialog's grid: the dialog's characters in rows of 32, one
// chosen. A click chooses a cell and tells the dialog as a list's choice;
// a double click (or Enter) presses "&Insert". The arrow keys move the
// choice.
#pragma once

#include <wx/window.h>

class CSymbolGrid : public wxWindow {
public:
    CSymbolGrid(wxWindow* parent, int id);

    int GetSelection() const { return m_nSelected; }
    void SetSelection(int index);
    int GetCount() const;
    // A cell's place in the grid's client area, and the cell at a point
    // (-1 outside the cells).
    wxRect CellRect(int index) const;
    int CellAt(const wxPoint& point) const;

    wxSize DoGetBestSize() const override;
    bool AcceptsFocus() const override { return true; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void Choose(int index);
    void PressInsert();
    wxSize CellSize() const;

    int m_nSelected = -1;
};
