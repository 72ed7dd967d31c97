// The window of a multi-selection folder tree: a wxTreeCtrl (wxTR_MULTIPLE)
// whose selection list lives in the tree core of a derived window. It takes
// the left button itself (the toolkit's own multi-selection never runs),
// hands Ctrl+A, Delete and the opening of an item to the core, gives the
// file icons, counts the wait cursor while folders are read, and posts a
// command to its parent after each selection change. A derived window
// builds its core on Control(), calls AttachSelection in its constructor
// and starts drags in OnBeginDrag.
#pragma once

#include <string>

#include <wx/treectrl.h>

#include "site/TreeSelection.h"
#include "site/gui/SelectionTreeMouse.h"
#include "site/gui/WxTreeControl.h"

class CSelectionTreeWindow : public wxTreeCtrl {
public:
    CWxTreeControl& Control() { return m_control; }
    // The item whose label or icon lies under a client point, or null.
    TreeItemHandle ItemAt(const wxPoint& point) const { return m_mouse.ItemAt(point); }

protected:
    // selChangedId: the command posted to the parent after each selection
    // change.
    CSelectionTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         int selChangedId);
    ~CSelectionTreeWindow() override;

    // Lets the mouse, the caret and the keys act on the core's selection
    // list; the derived constructor calls it once its core is built.
    void AttachSelection(CTreeSelection& selection);

    // The left button went down on item and the pointer moved with it held
    // far enough for a drag. True when a drag started: the press then
    // does not move the caret.
    virtual bool OnBeginDrag(TreeItemHandle /*item*/, const wxPoint& /*point*/) { return false; }
    // Ctrl+A and Delete; true when the core took the key.
    enum class TreeKey { SelectAll, Delete };
    virtual bool OnTreeKey(TreeKey /*key*/, bool /*ctrl*/, bool /*shift*/) { return false; }
    // The control is about to open item.
    virtual void OnItemExpanding(TreeItemHandle /*item*/) {}

    static int FolderIconOf(bool open);
    // The icon of a file by its extension.
    static int FileIconOf(const std::string& name);
    // The wait cursor, shown while any wait is open.
    void BeginWaitCursor();
    void EndWaitCursor();
    // Repaints every mark and posts the selection change command.
    void NotifySelectionChanged();
    // Ends a left press still open (a right press came).
    void FinishPress() { m_mouse.FinishPress(true); }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnExpanding(wxTreeEvent& event);

    CWxTreeControl m_control;
    // The left button, as in every multi-selection tree.
    CSelectionTreeMouse m_mouse;
    const int m_selChangedId;
    int m_nWait = 0;
};
