// The clip-art gallery's grid of clip previews: cells of 86 by 89 pixels
// running down the columns, scrolled sideways by whole columns. A click
// chooses a clip and tells the dialog as a list's choice; a double click
// presses the dialog's Insert button and Enter its OK. The arrow keys, Home
// and End move the choice by the gallery's key rules (MoveClipChoice).
#pragma once

#include <string>
#include <vector>

#include <wx/window.h>

class CClipGridCtrl : public wxWindow {
public:
    // insertId: the button a double click presses.
    CClipGridCtrl(wxWindow* parent, int id, int insertId);

    void SetClips(const std::vector<std::string>& clips);
    int GetSelection() const { return m_nSelected; }
    void SetSelection(int index);

    int RowsPerColumn() const;
    // The item at a point of the client area (-1: none).
    int ItemAt(const wxPoint& point) const;

    wxSize DoGetBestSize() const override;
    bool AcceptsFocus() const override { return true; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);
    void Choose(int index);
    void Press(int id);
    // The scroll bar's range and place; the chosen column brought into view
    // when reveal is set.
    void UpdateScrollBar(bool reveal);
    int ColumnCount() const;
    int VisibleColumns() const;

    std::vector<std::string> m_clips;
    int m_nSelected = -1;
    int m_nFirstColumn = 0;
    int m_nInsertId;
};
