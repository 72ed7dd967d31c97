// The left button of a multi-selection tree window (wxTR_MULTIPLE) whose
// selection list lives in a CTreeSelection: presses run the list's click
// rules instead of the toolkit's own multi-selection, a plain press on a
// marked item waits for its release or a drag, a double click opens or
// closes an item. The window hands over the selection list with Attach
// before it binds its mouse events to this object.
#pragma once

#include <functional>

#include <wx/treectrl.h>

#include "site/TreeSelection.h"
#include "site/gui/WxTreeControl.h"

class CSelectionTreeMouse {
public:
    // beginDrag: the pointer moved far enough with the button held on an
    // item; true when a drag started (the press then moves no caret).
    using BeginDrag = std::function<bool(TreeItemHandle item, const wxPoint& point)>;
    CSelectionTreeMouse(wxTreeCtrl& window, CWxTreeControl& control, BeginDrag beginDrag);

    // The selection list the presses act on (it may be built after this
    // object).
    void Attach(CTreeSelection& selection) { m_pSelection = &selection; }

    // The item whose label or icon lies under a client point, or null.
    TreeItemHandle ItemAt(const wxPoint& point) const;

    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    // Ends a press still open (a right press).
    void FinishPress(bool moveCaret);
    // Drops a press still open without finishing its click (the window
    // going away).
    void Forget()
    {
        m_bPressPending = false;
        m_bClickOpen = false;
        m_pressItem = nullptr;
    }

private:
    wxTreeCtrl& m_window;
    CWxTreeControl& m_control;
    CTreeSelection* m_pSelection = nullptr;
    BeginDrag m_beginDrag;
    // A left press on an item waiting for its release or a drag, and
    // whether its click still has to be finished.
    bool m_bPressPending = false;
    bool m_bClickOpen = false;
    TreeItemHandle m_pressItem = nullptr;
    wxPoint m_pressPoint;
};
