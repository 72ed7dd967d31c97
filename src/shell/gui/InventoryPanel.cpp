// The Inventory panel's window: the two lists, header clicks, the
// "&Refresh" popup and the Ctrl keys passed on.
#include "shell/gui/InventoryPanel.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PanelKeys.h"
#include "view/InputView.h"

namespace {

// The page list reads its rows from the core as it paints them.
class CPageListCtrl : public wxListCtrl {
public:
    CPageListCtrl(wxWindow* parent, const CInventory& inventory)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN),
          m_inventory(inventory)
    {
    }
    // The list may ask for a row that the core has just dropped, before ShowRows sets the new
    // count. If 5 rows became 3, row 4 gives an empty text instead of a read past the end.
    wxString OnGetItemText(long item, long column) const override
    {
        const auto& rows = m_inventory.m_pageList.Rows();
        if (item < 0 || item >= static_cast<long>(rows.size()) || column < 0 || column >= 6)
            return {};
        return wxString::FromUTF8(rows[item].texts[column]);
    }
    // Supplies the check mark, since a virtual list stores none itself; a row out of range counts
    // as unchecked.
    bool OnGetItemIsChecked(long item) const override
    {
        const auto& rows = m_inventory.m_pageList.Rows();
        return item >= 0 && item < static_cast<long>(rows.size()) && rows[item].checked;
    }

private:
    // Refers to the panel's own inventory, so new or newly sorted rows are seen without copying
    // them.
    const CInventory& m_inventory;
};

} // namespace

CInventoryPanel::CInventoryPanel(wxWindow* parent, std::function<CInputView*()> activeView)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(600, 150))
{
    m_inventory.m_activeView = std::move(activeView);
    m_pPageList = new CPageListCtrl(this, m_inventory);
    m_pPageList->EnableCheckBoxes(true);
    for (int c = 0; c < CInventory::kPageColumns; ++c)
        m_pPageList->AppendColumn(wxString::FromUTF8(LoadString(CInventory::kPageColumnTitles[c])),
                                  wxLIST_FORMAT_LEFT, CInventory::kPageColumnWidths[c]);
    m_pPageList->SetToolTip(wxString::FromUTF8(LoadString(IDS_INVENTORY_TOOLTIP)));

    m_pSummaryList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    // A title with a nonzero id is loaded from the string table, and a 0 takes the literal text at
    // the same index. Column 0 thus loads string 354, while column 1 shows "Count".
    static const unsigned kSummaryTitles[4] = {354, 0, 356, 0};
    static const char* const kSummaryTexts[4] = {"", "Count", "", "Description"};
    for (int c = 0; c < 4; ++c)
        m_pSummaryList->AppendColumn(kSummaryTitles[c] ? wxString::FromUTF8(LoadString(kSummaryTitles[c]))
                                                       : wxString(kSummaryTexts[c]),
                                     wxLIST_FORMAT_LEFT, CInventory::kSummaryColumnWidths[c]);

    // Both lists get the same share, but the sizer passes over a hidden window, so the one shown
    // fills the panel.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pPageList, 1, wxEXPAND);
    sizer->Add(m_pSummaryList, 1, wxEXPAND);
    SetSizer(sizer);
    m_pSummaryList->Hide();

    // Only the page list sorts on a header click; the summary list keeps the order of its rows.
    m_pPageList->Bind(wxEVT_LIST_COL_CLICK, &CInventoryPanel::OnColumnClick, this);
    for (wxListCtrl* list : {m_pPageList, m_pSummaryList}) {
        list->Bind(wxEVT_CONTEXT_MENU, &CInventoryPanel::OnContextMenu, this);
        list->Bind(wxEVT_LIST_KEY_DOWN, &CInventoryPanel::OnListKey, this);
    }
    // The popup menu belongs to this panel, so its command arrives here, under the same id that
    // OnContextMenu gives the item.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Refresh(); }, WindowIdOf(ID_INVENTORY_REFRESH));
}

void CInventoryPanel::Refresh()
{
    m_inventory.Refresh();
    ShowRows();
}

// Brings both lists in line with the core, and has to run after each change to its rows or to
// m_bSummaryShown.
void CInventoryPanel::ShowRows()
{
    const bool summary = m_inventory.m_bSummaryShown;
    m_pPageList->Show(!summary);
    m_pSummaryList->Show(summary);
    m_pPageList->SetItemCount(static_cast<long>(m_inventory.m_pageList.Rows().size()));
    // Sorting leaves the count as it was, so the repaint is asked for explicitly to show the new
    // order.
    m_pPageList->Refresh();
    Layout();
}

// Unlike the page list, the summary list holds copies of its texts, so it is emptied and filled
// again each time. Emptying it keeps the columns.
void CInventoryPanel::ShowSummary()
{
    m_pSummaryList->DeleteAllItems();
    for (const auto& row : m_inventory.m_summaryRows) {
        // InsertItem at the current count appends the row and sets column 0; the loop fills
        // columns 1 to 3.
        const long at = m_pSummaryList->InsertItem(m_pSummaryList->GetItemCount(), wxString::FromUTF8(row[0]));
        for (int c = 1; c < 4; ++c)
            m_pSummaryList->SetItem(at, c, wxString::FromUTF8(row[c]));
    }
    // The flag has to be set first, because ShowRows reads it to choose the list.
    m_inventory.ShowSummary(true);
    ShowRows();
}

void CInventoryPanel::OnColumnClick(wxListEvent& event)
{
    m_inventory.SortByColumn(event.GetColumn());
    ShowRows();
}

void CInventoryPanel::OnContextMenu(wxContextMenuEvent& event)
{
    // Without a current document there is nothing to list, so no menu appears.
    if (!m_inventory.UpdateCurrentDocument())
        return;
    wxMenu menu;
    menu.Append(WindowIdOf(ID_INVENTORY_REFRESH), wxString::FromUTF8(LoadString(IDS_INVENTORY_REFRESH)));
    wxWindow* list = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxPoint at = event.GetPosition();
    // The event carries screen coordinates and PopupMenu expects the panel's own. A menu opened
    // from the keyboard has wxDefaultPosition, which must stay unconverted so that PopupMenu uses
    // the mouse position.
    if (list && at != wxDefaultPosition)
        at = ScreenToClient(at);
    PopupMenu(&menu, at);
}

void CInventoryPanel::OnListKey(wxListEvent& event)
{
    // The list event carries no modifier keys, so the state of Ctrl is asked for separately. A key
    // that is not forwarded is skipped, which leaves it to the list's own handling.
    CInputView* view = m_inventory.UpdateCurrentDocument() ? m_inventory.GetView() : nullptr;
    if (!ForwardPanelKey(event.GetKeyCode(), wxGetKeyState(WXK_CONTROL), view))
        event.Skip();
}
