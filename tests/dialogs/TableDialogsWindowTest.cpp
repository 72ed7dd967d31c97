// The windows of the Table and Cell Properties dialogs: each builds over
// its core, shows the core's values with the unused controls greyed, and a
// choice in a drop-down list reaches the core at once.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "ShownDialog.h"
#include "commands/CellPropertiesDlg.h"
#include "commands/TablePropertiesDlg.h"
#include "dialogs/DialogWindow.h"

namespace {

// Opens real dialog windows over cores built without a document and checks their controls, first
// as shown and then after a simulated choice. Each test keeps the core on its own stack and does
// its checks in the callback that RunShownDialog calls with the window. Find reports a missing or
// wrongly typed control as a non-fatal failure and gives back null, so callers that use the result
// test it first. What the window wrote to the core can still be read after RunShownDialog returns.
template <class Control> Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

TEST(TableDialogsWindow, TablePropertiesShowsItsControls)
{
    CTablePropertiesDlg table(nullptr, nullptr, true);
    RunShownDialog<CDialogWindow>(table, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Table Properties");
        // The width and height ids also appear in the cell dialog, so a control is looked up
        // within the shown window.
        const int numbers[] = {IDC_TBP_ROWS,    IDC_TBP_COLUMNS, IDC_TBP_BORDER, IDC_TBP_PADDING,
                               IDC_TBP_SPACING, IDC_TBL_WIDTH,   IDC_TBL_HEIGHT};
        for (int id : numbers)
            Find<wxSpinCtrl>(shown, id);
        Find<wxTextCtrl>(shown, IDC_TBP_CAPTION);
        Find<wxCheckBox>(shown, IDC_TBL_SET_BACKGROUND);
        Find<wxRadioButton>(shown, IDC_TBP_PICTURE_CHOICE);
        const int colours[] = {IDC_TBP_BORDER_COLOR, IDC_TBP_LIGHT_COLOR, IDC_TBP_DARK_COLOR,
                               IDC_TBL_BACK_COLOR};
        for (int id : colours)
            EXPECT_FALSE(shown.FindWindow(id)->IsEnabled()) << id << " greyed until chosen";
        if (auto* align = Find<wxComboBox>(shown, IDC_TBP_ALIGN)) {
            EXPECT_EQ(align->GetStringSelection(), "Default");
            EXPECT_NE(align->FindString("Center"), wxNOT_FOUND);
        }
        auto* height = Find<wxSpinCtrl>(shown, IDC_TBL_HEIGHT);
        auto* unit = Find<wxComboBox>(shown, IDC_TBP_HEIGHT_UNIT);
        // Leaves only the callback; the check of the core at the end still runs.
        if (!height || !unit)
            return;
        EXPECT_FALSE(height->IsEnabled());
        // A choice in the list goes to the core as the user makes it.
        unit->SetStringSelection("Pixels");
        // Setting a selection from code sends no event in wxWidgets, so the event a user's choice
        // would cause is built and sent by hand.
        wxCommandEvent chosen(wxEVT_COMBOBOX, IDC_TBP_HEIGHT_UNIT);
        chosen.SetEventObject(unit);
        unit->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_TRUE(height->IsEnabled());
        EXPECT_EQ(height->GetValue(), 200);
    });
    // The core outlives its window, so the choice is read here from the member itself.
    EXPECT_EQ(table.m_strHeightUnit, "Pixels");
}

TEST(TableDialogsWindow, CellPropertiesShowsItsControls)
{
    CCellPropertiesDlg cell(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(cell, [](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Cell Properties");
        const int numbers[] = {IDC_TBL_WIDTH, IDC_TBL_HEIGHT, IDC_CP_COLSPAN, IDC_CP_ROWSPAN};
        for (int id : numbers)
            Find<wxSpinCtrl>(shown, id);
        EXPECT_FALSE(shown.FindWindow(IDC_CP_COLSPAN)->IsEnabled()) << "spans are shown only";
        if (auto* wrap = Find<wxCheckBox>(shown, IDC_CP_WRAP)) {
            EXPECT_TRUE(wrap->GetValue());
        }
        if (auto* valign = Find<wxComboBox>(shown, IDC_CP_VALIGN)) {
            EXPECT_EQ(valign->GetStringSelection(), "Middle");
        }
        Find<wxCheckBox>(shown, IDC_CP_SET_ROW_COLOR);
        Find<wxRadioButton>(shown, IDC_CP_PICTURE_CHOICE);
        // The window object still exists inside the callback after OK, so its modal state can be
        // asked.
        shown.Press(IDOK);
        EXPECT_FALSE(shown.IsModal()) << "OK closes it";
    });
}

} // namespace
