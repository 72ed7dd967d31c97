// The owner-drawn lists of the component dialogs (Animation frames,
// Scroller messages): a wxVListBox whose items a core draws through the
// device context, as a layout's Custom field whose value is the chosen
// row; and a component window that keeps what the plain mirror does not
// carry (shown controls, colour captions) in step with its core.
#pragma once

#include <functional>

#include <wx/vlbox.h>

#include "commands/TextComponentDlgs.h"
#include "dialogs/ComponentWindowParts.h"
#include "util/Geometry.h"

class CDeviceContext;

class CComponentItemList : public wxVListBox {
public:
    // Draws item index into rect, selected or not, in the system colours.
    using Drawer = std::function<void(CDeviceContext& dc, const CRect& rect, int index, bool selected,
                                      const ListItemColors& colors)>;
    CComponentItemList(wxWindow* parent, int id, int itemHeight, wxSize size, std::function<int()> count,
                       Drawer drawer);

    // The item count from the core, the chosen row (-1: none) and a repaint.
    void ShowRow(int row);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
    wxCoord OnMeasureItem(size_t) const override { return m_itemHeight; }

private:
    int m_itemHeight;
    std::function<int()> m_count;
    Drawer m_drawer;
};

// The list as a layout field: its value is the chosen row.
DialogLayout::Field ComponentListField(int id, int itemHeight, wxSize size, std::function<int()> count,
                                       CComponentItemList::Drawer drawer);

// The system colours list items are drawn in.
ListItemColors SystemListColors();

// A component dialog's window that also brings what the plain mirror
// does not carry (shown controls, colour captions) in step with its core:
// sync runs once the core's values are shown and after every press.
class CSyncedComponentWindow : public CComponentWindow {
public:
    using Sync = std::function<void(CSyncedComponentWindow& window)>;
    CSyncedComponentWindow(wxWindow* parent, CComponentDlg& core, DialogLayout layout, Sync sync);
    // Shows or hides control id and the label in front of it.
    void ShowWithLabel(int id, bool show);

private:
    void SyncLater(wxEvent& event);
    Sync m_sync;
};
