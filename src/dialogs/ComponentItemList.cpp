// The component dialogs' owner-drawn lists and window.
#include "dialogs/ComponentItemList.h"

#include <cstdlib>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "dialogs/ColorChangedEvent.h"
#include "platform/gui/WxDeviceContext.h"

namespace {

// COLORREF has no alpha and keeps red in the low byte, so opaque red becomes 0x0000FF.
COLORREF ColorRefOf(const wxColour& colour)
{
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

} // namespace

// OnDrawItem calls this for each item it draws, so a changed system theme shows at the next
// repaint.
ListItemColors SystemListColors()
{
    ListItemColors colors;
    colors.window = ColorRefOf(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    colors.windowText = ColorRefOf(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
    colors.highlight = ColorRefOf(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    colors.highlightText = ColorRefOf(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    return colors;
}

CComponentItemList::CComponentItemList(wxWindow* parent, int id, int itemHeight, wxSize size,
                                       std::function<int()> count, Drawer drawer)
    : wxVListBox(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN), m_itemHeight(itemHeight),
      m_count(std::move(count)), m_drawer(std::move(drawer))
{
    SetMinSize(size);
    // The member is called here, as the parameter count was moved from above and is empty by now.
    SetItemCount(m_count());
}

// Brings the list in step with its core in a fixed order: the count first, as wxVListBox accepts
// only a selection below its item count, then the row.
void CComponentItemList::ShowRow(int row)
{
    const int count = m_count();
    if (static_cast<int>(GetItemCount()) != count)
        SetItemCount(count);
    // With 3 rows, row 2 is selected, while 3 or -1 clears the selection.
    SetSelection(row >= 0 && row < count ? row : wxNOT_FOUND);
    // The items' content may have changed with count and selection both the same, so the repaint
    // is asked for in any case.
    Refresh();
}

void CComponentItemList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    CWxDeviceContext context(dc);
    // wxRect holds a size and CRect its far edges: x 10 and width 50 give left 10 and right 60.
    m_drawer(context, CRect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height), static_cast<int>(n),
             IsSelected(n), SystemListColors());
}

DialogLayout::Field ComponentListField(int id, int itemHeight, wxSize size, std::function<int()> count,
                                       CComponentItemList::Drawer drawer)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    // Captured by copy, as the field outlives this call and create runs later.
    field.custom.create = [=](wxWindow* parent, int controlId) -> wxWindow* {
        return new CComponentItemList(parent, controlId, itemHeight, size, count, drawer);
    };
    field.custom.get = [](const wxWindow& window) {
        const auto* list = dynamic_cast<const CComponentItemList*>(&window);
        return std::to_string(list ? list->GetSelection() : -1);
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        // Text that is no number counts as 0 and so selects the first row; "-1" selects none.
        if (auto* list = dynamic_cast<CComponentItemList*>(&window))
            list->ShowRow(std::atoi(value.c_str()));
    };
    return field;
}

CSyncedComponentWindow::CSyncedComponentWindow(wxWindow* parent, CComponentDlg& core, DialogLayout layout,
                                               Sync sync)
    : CComponentWindow(parent, core, std::move(layout)), m_sync(std::move(sync))
{
    // This takes the base's one m_onShown slot: assigning it again from outside would replace the
    // first sync.
    m_onShown = [this](CComponentWindow&) {
        if (m_sync)
            m_sync(*this);
    };
    // Bound after the base's handlers, so these run first and let the
    // base press the control; the sync follows once the press is done.
    for (const auto& type : {wxEVT_BUTTON, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_LISTBOX, wxEVT_COMBOBOX})
        Bind(type, &CSyncedComponentWindow::SyncLater, this);
    Bind(EVT_COLOR_CHANGED, &CSyncedComponentWindow::SyncLater, this);
}

void CSyncedComponentWindow::SyncLater(wxEvent& event)
{
    // Without Skip the base's handler would never see the press; CallAfter holds the sync back
    // until the current event is handled.
    event.Skip();
    CallAfter([this] {
        if (m_sync)
            m_sync(*this);
    });
}

// Relies on creation order: the label must be the sibling made just before the control, as
// BuildDialogLayout makes it. A check box in the label's place is hidden the same way.
void CSyncedComponentWindow::ShowWithLabel(int id, bool show)
{
    wxWindow* control = FindWindow(id);
    if (!control || control->IsShown() == show)
        return;
    control->Show(show);
    if (wxWindow* label = control->GetPrevSibling())
        label->Show(show);
    Layout();
}
