/*
 * Lists the toolbars of an ICustomizeTarget on one or two pages and passes each change to it as it
 * is made. The target owns the bars; the sheet holds copies whose order matches the rows of its
 * list controls, so a selected row serves directly as an index. The handlers read the selection,
 * call the target, then refill the controls from what the target reports. On a sheet with only the
 * Toolbars page the Commands controls stay null, so code that both pages reach has to allow for
 * that.
 */
#include "dialogs/CustomizeSheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/ToolBarTables.h"

namespace {

constexpr unsigned kCustomizeCaption = 114; // "Customize Toolbars"

wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

} // namespace

CCustomizeSheet::CCustomizeSheet(wxWindow* parent, ICustomizeTarget& target, bool toolbarsOnly)
    : NPropertySheet(kCustomizeCaption, parent), m_target(target)
{
    if (toolbarsOnly)
        SetTitle("Toolbars Show/Hide");
    // When this page is left out, m_pCategories, m_pCommands, m_pUserBars and m_pUserButtons keep
    // their null defaults.
    if (!toolbarsOnly)
        AddPage(BuildCommandsPage(), "&Commands");
    AddPage(BuildToolbarsPage(), "&Toolbars");
    FinishLayout();
}

wxWindow* CCustomizeSheet::BuildCommandsPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    // Filtered once, for the life of the sheet. Rows of the category list index m_categories, not
    // the target's bars: with a type toolbar, a panel and a second type toolbar, row 1 is the
    // third bar.
    for (const CustomizeBarInfo& bar : m_target.CustomizeBars())
        if (!bar.bUserBar && !bar.commands.empty())
            m_categories.push_back(bar);
    m_pCategories = new wxListBox(page, wxID_ANY);
    for (const CustomizeBarInfo& bar : m_categories)
        m_pCategories->Append(Text(bar.strCaption));
    m_pCommands = new wxListBox(page, wxID_ANY);
    m_pUserBars = new wxChoice(page, wxID_ANY);
    m_pUserButtons = new wxListBox(page, wxID_ANY);
    auto* add = new wxButton(page, wxID_ANY, "&Add >>");
    auto* remove = new wxButton(page, wxID_ANY, "&Remove");

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto column = [page](const char* label, wxWindow* control) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(page, wxID_ANY, label), 0, wxBOTTOM, 4);
        sizer->Add(control, 1, wxEXPAND);
        return sizer;
    };
    columns->Add(column("Categories:", m_pCategories), 1, wxEXPAND | wxALL, 6);
    columns->Add(column("Commands:", m_pCommands), 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(add, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(remove, 0, wxEXPAND);
    buttons->AddStretchSpacer();
    columns->Add(buttons, 0, wxEXPAND | wxALL, 6);
    auto* user = column("Toolbar:", m_pUserBars);
    user->Add(m_pUserButtons, 3, wxEXPAND | wxTOP, 4);
    columns->Add(user, 1, wxEXPAND | wxALL, 6);
    page->SetSizer(columns);
    page->SetMinSize(wxSize(560, 300));

    m_pCategories->Bind(wxEVT_LISTBOX,
                        [this](wxCommandEvent&) { ShowCategory(m_pCategories->GetSelection()); });
    m_pUserBars->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillUserButtons(); });
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSelectedCommand(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedButton(); });
    // SetSelection from code sends no wxEVT_LISTBOX, so the first category's commands are filled
    // in by hand.
    if (!m_categories.empty()) {
        m_pCategories->SetSelection(0);
        ShowCategory(0);
    }
    // 0 is no bar's identifier, so the first user toolbar, if there is one, gets selected.
    FillUserBars(0);
    return page;
}

wxWindow* CCustomizeSheet::BuildToolbarsPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    m_pBars = new wxCheckListBox(page, wxID_ANY);
    auto* newBar = new wxButton(page, wxID_ANY, "&New...");
    auto* deleteBar = new wxButton(page, wxID_ANY, "&Delete");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* list = new wxBoxSizer(wxVERTICAL);
    list->Add(new wxStaticText(page, wxID_ANY, "Toolbars:"), 0, wxBOTTOM, 4);
    list->Add(m_pBars, 1, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(newBar, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(deleteBar, 0, wxEXPAND);
    sizer->Add(buttons, 0, wxALL, 6);
    page->SetSizer(sizer);
    page->SetMinSize(wxSize(360, 300));

    // The event carries the toggled row, and the box already has its new state when it arrives, so
    // IsChecked gives the visibility wanted.
    m_pBars->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        const int index = event.GetInt();
        if (index >= 0 && static_cast<size_t>(index) < m_bars.size())
            m_target.ShowBar(m_bars[index].nId, m_pBars->IsChecked(index));
    });
    // Only user toolbars can be deleted, so the button follows the kind of the selected bar.
    m_pBars->Bind(wxEVT_LISTBOX, [this, deleteBar](wxCommandEvent&) {
        const int index = m_pBars->GetSelection();
        deleteBar->Enable(index != wxNOT_FOUND && m_bars[index].bUserBar);
    });
    newBar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NewBar(); });
    deleteBar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelectedBar(); });
    deleteBar->Enable(false);
    FillBars();
    return page;
}

// Replaces m_bars and the rows together, which keeps row i equal to m_bars[i]. Check from code
// sends no event, so filling the list doesn't call ShowBar.
void CCustomizeSheet::FillBars()
{
    m_bars = m_target.CustomizeBars();
    m_pBars->Clear();
    for (size_t i = 0; i < m_bars.size(); ++i) {
        m_pBars->Append(Text(m_bars[i].strCaption));
        m_pBars->Check(static_cast<unsigned>(i), m_bars[i].bShown);
    }
}

// Rows follow the order of the category's commands, which AddSelectedCommand relies on. An index
// out of range, such as wxNOT_FOUND, leaves the list empty.
void CCustomizeSheet::ShowCategory(int index)
{
    if (!m_pCommands)
        return;
    m_pCommands->Clear();
    if (index < 0 || static_cast<size_t>(index) >= m_categories.size())
        return;
    for (int command : m_categories[index].commands)
        m_pCommands->Append(Text(ToolButtonName(command)));
}

// Rebuilds the choice and m_userBarIds side by side, so that a row of one is an index into the
// other. Returns at once on a sheet without the Commands page, which lets NewBar and
// DeleteSelectedBar call it freely.
void CCustomizeSheet::FillUserBars(int selectId)
{
    if (!m_pUserBars)
        return;
    m_pUserBars->Clear();
    m_userBarIds.clear();
    for (const CustomizeBarInfo& bar : m_target.CustomizeBars())
        if (bar.bUserBar) {
            m_pUserBars->Append(Text(bar.strCaption));
            m_userBarIds.push_back(bar.nId);
            // The first bar is selected as a fallback and a later match replaces it: for bars 7, 9
            // and 12, selectId 9 picks row 0 and then row 1, while selectId 0 stays at row 0.
            if (bar.nId == selectId || m_pUserBars->GetCount() == 1)
                m_pUserBars->SetSelection(static_cast<int>(m_userBarIds.size() - 1));
        }
    FillUserButtons();
}

// 0 stands for no selection, also when the choice was never made, so the callers test for it
// before they use the identifier.
int CCustomizeSheet::SelectedUserBar() const
{
    const int index = m_pUserBars ? m_pUserBars->GetSelection() : wxNOT_FOUND;
    return index == wxNOT_FOUND ? 0 : m_userBarIds[index];
}

// Needs the Commands page. Clearing the list also drops its selection, so after each add or
// removal a button must be selected again before the next removal.
void CCustomizeSheet::FillUserButtons()
{
    m_pUserButtons->Clear();
    const int barId = SelectedUserBar();
    if (barId != 0)
        for (int command : m_target.UserBarCommands(barId))
            m_pUserButtons->Append(Text(ToolButtonName(command)));
}

void CCustomizeSheet::AddSelectedCommand()
{
    const int category = m_pCategories->GetSelection();
    const int command = m_pCommands->GetSelection();
    const int barId = SelectedUserBar();
    if (barId == 0 || category == wxNOT_FOUND || command == wxNOT_FOUND)
        return;
    // The command's row is valid as an index only while m_pCommands shows the selected category,
    // which ShowCategory sees to on every category change.
    m_target.AddUserButton(barId, m_categories[category].commands[command]);
    FillUserButtons();
}

void CCustomizeSheet::RemoveSelectedButton()
{
    const int index = m_pUserButtons->GetSelection();
    const int barId = SelectedUserBar();
    if (barId == 0 || index == wxNOT_FOUND)
        return;
    // The row is passed, not the command: the target's list and the rows must be in the same
    // order, hence the refill right after.
    m_target.RemoveUserButton(barId, static_cast<size_t>(index));
    FillUserButtons();
}

void CCustomizeSheet::NewBar()
{
    const int barId = m_target.NewUserToolBar();
    // Cancelled: no bar was made, so both pages are still right.
    if (barId == 0)
        return;
    FillBars();
    FillUserBars(barId);
}

void CCustomizeSheet::DeleteSelectedBar()
{
    const int index = m_pBars->GetSelection();
    // Tested here as well as through the button's state, since this method is public and can be
    // called without the button.
    if (index == wxNOT_FOUND || !m_bars[index].bUserBar)
        return;
    m_target.DeleteUserToolBar(m_bars[index].nId);
    FillBars();
    // The deleted bar may have been the one chosen on the Commands page, so the choice falls back
    // to the first user toolbar left.
    FillUserBars(0);
}
