// The option list of the List Properties dialog: a report list of the
// dialog's option rows, each with its SELECTED mark as a picture in the
// row's first 16 pixels. A click there toggles the mark (the pointer shows
// a cursor of its own over it), Insert and Delete press the dialog's
// buttons, a row's text is edited in place, and a dragged row moves with
// its mark. The rows live in the dialog's core; the list shows them.
#pragma once

#include <wx/cursor.h>
#include <wx/imaglist.h>

#include "dialogs/ListControls.h"

class CListPropertiesDlg;

class COptionListCtrl : public CDragListCtrl {
public:
    // The width of a row's mark, from the row's left edge.
    static constexpr int kMarkWidth = 16;

    COptionListCtrl(wxWindow* parent, wxWindowID id, CListPropertiesDlg& dialog);

    // Shows the dialog's rows, their marks and the chosen rows; one row at
    // a time can be chosen unless the list allows several.
    void ShowRows();
    // Hands the rows chosen in the list to the dialog.
    void ReadChosenRows();
    bool DropRow(int dragged, int drop) override;
    // The row whose mark lies under point (the rows' window's coordinates),
    // or -1.
    int MarkRowAt(const wxPoint& point) const;
    // The rows' window (the generic list draws its rows in a child).
    wxWindow* RowsWindow() const;

    // The pictures of a mark off (0) and on (1), and the pointer over a mark.
    static wxImage MarkImage(bool on);
    static wxCursor MarkCursor();

private:
    void OnRowsLeftDown(wxMouseEvent& event);
    void OnRowsMotion(wxMouseEvent& event);
    void OnRowsLeave(wxMouseEvent& event);
    void OnKeyDown(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    // Presses a button of the dialog around the list, as a click does.
    void PressDialogButton(int id);

    CListPropertiesDlg& m_dialog;
    wxImageList m_marks;
    wxCursor m_markCursor;
    bool m_bOverMark = false;
};
