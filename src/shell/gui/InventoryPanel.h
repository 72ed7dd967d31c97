// The Inventory panel: the page list (a report list of the files and
// objects the active page refers to, with a check mark on files that could
// not be opened) and the summary list the site panel fills, in a plain
// window that the main window docks.
#pragma once

#include <functional>

#include <wx/listctrl.h>
#include <wx/panel.h>

#include "shell/InventoryList.h"

class CInputView;

class CInventoryPanel : public wxPanel {
public:
    CInventoryPanel(wxWindow* parent, std::function<CInputView*()> activeView);

    // Lists the active page's files again.
    void Refresh();
    // The summary rows as the site panel gives them, shown in place of the
    // page list.
    void ShowSummary();
    CInventory& GetInventory() { return m_inventory; }
    wxListCtrl* GetPageList() const { return m_pPageList; }
    wxListCtrl* GetSummaryList() const { return m_pSummaryList; }

private:
    // Shows the core's rows (the page list reads them as it paints).
    void ShowRows();
    void OnColumnClick(wxListEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnListKey(wxListEvent& event);

    CInventory m_inventory;
    wxListCtrl* m_pPageList = nullptr;
    wxListCtrl* m_pSummaryList = nullptr;
};
