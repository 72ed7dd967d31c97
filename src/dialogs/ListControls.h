// The windows of three controls whose rules live in commands/ListControls.h:
// a list box of several choices with its own keyboard and mouse selection,
// a notebook whose tabs carry tips, and a report list whose rows the user
// reorders by dragging.
#pragma once

#include <memory>
#include <string>

#include <wx/listbox.h>
#include <wx/listctrl.h>
// After the list: it needs the toolkit's settings.
#include <wx/dragimag.h>
#include <wx/notebook.h>

#include "commands/ListControls.h"

// Before each key or click it posts the command kMultiSelectChanged (a
// button event with that id) to its parent, which handles it after the
// selection changed.
class CMultiSelectListBox : public wxListBox {
public:
    CMultiSelectListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, const wxArrayString& choices = wxArrayString());

    // The row the keyboard works from (-1: none).
    int GetCaretIndex() const;
    void SetCaretIndex(int row);

    // An up or down arrow and a click on row item, as the user gives them.
    bool Arrow(bool down, bool shift);
    bool Click(int item, bool ctrl, bool shift);

private:
    MultiSelectState ReadState() const;
    void ShowState(const MultiSelectState& state);
    void NotifyParent();
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    int m_nCaret = -1;
};

// A tip per tab (tabs 0 to 19), shown while the pointer is over the tab.
class CTipTabCtrl : public wxNotebook {
public:
    CTipTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    void SetTabTip(int tab, const std::string& tip) { m_tips.SetTabTip(tab, tip); }
    // The pointer is at point (client coordinates): shows the tip of the
    // tab there, or none.
    void PointerAt(const wxPoint& point);

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    CTipTabs m_tips;
};

// A report list: dragging a row and letting it go over another moves its
// texts to just above that row.
class CDragListCtrl : public wxListCtrl, private IListRows {
public:
    CDragListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);
    ~CDragListCtrl() override;

    // Moves row dragged onto row drop as a drop does; false when nothing
    // moved. A list whose rows carry more than their texts moves that too.
    virtual bool DropRow(int dragged, int drop) { return MoveDroppedRow(*this, dragged, drop); }

private:
    int RowCount() const override;
    int ColumnCount() const override;
    void InsertRow(int row) override;
    std::string Text(int row, int column) const override;
    void SetText(int row, int column, const std::string& text) override;
    void DeleteRow(int row) override;

    void OnBeginDrag(wxListEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Puts the drag image away and lets the mouse go.
    void EndDragImage();

    CRowDrag m_drag;
    std::unique_ptr<wxDragImage> m_pImage;
};
