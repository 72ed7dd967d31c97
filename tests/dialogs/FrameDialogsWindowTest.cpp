// The frameset page's dialog windows through the program's runner: the
// sheet "New Frame" with its layout list, description and preview (a
// double click is its OK), Frameset Properties renaming its list and
// ungreying a size, Frame Properties' margin arrows stopping at 0, Frame
// Name's focus and Select Frame without panes.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "ShownDialog.h"
#include "commands/FrameDlgs.h"
#include "commands/FrameLayoutPage.h"
#include "commands/SelectFrameDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PropertySheetWindow.h"

namespace {

// A lookup that fails records the id and returns null without stopping the test, so the result
// needs a check before it is used.
template <typename T> T* Control(wxWindow& window, int id)
{
    T* control = dynamic_cast<T*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

TEST(FrameDialogsWindow, NewFrameListsTheLayoutsAndADoubleClickIsOK)
{
    // The sheet receives this variable's address and writes the chosen layout to it, so it has to
    // outlive the run.
    int number = 0;
    auto sheet = MakeNewFrameSheet(&number, true);
    RunShownDialog<CPropertySheetWindow>(*sheet, [](CPropertySheetWindow& window) {
        EXPECT_EQ(window.GetTitle(), "New Frame");
        EXPECT_EQ(window.FindWindow(wxID_APPLY), nullptr);
        // The page count is fatal because the caption of page 0 is read next.
        ASSERT_EQ(window.GetBookCtrl()->GetPageCount(), 1u);
        // The menu codes are stripped so that a mnemonic "&" in the tab's text does not affect the
        // comparison.
        EXPECT_EQ(wxStripMenuCodes(window.GetBookCtrl()->GetPageText(0)), "Frame");
        auto* list = Control<wxListBox>(window, CFrameLayoutPage::IDC_LAYOUTS);
        auto* description = Control<wxTextCtrl>(window, CFrameLayoutPage::IDC_DESCRIPTION);
        wxWindow* preview = window.FindWindow(CFrameLayoutPage::IDC_PREVIEW);
        ASSERT_TRUE(list && description && preview);
        EXPECT_GT(preview->GetSize().x, 40);
        ASSERT_EQ(list->GetCount(), 8u);
        EXPECT_EQ(list->GetSelection(), 0);
        // Selecting a row in code sends no event, so Press tells the page about it and the
        // description follows.
        list->SetSelection(3);
        window.Press(CFrameLayoutPage::IDC_LAYOUTS);
        EXPECT_EQ(description->GetValue(),
                  "Two frames: A left sidebar for content selection and the content frame.");
        // The double click is sent by hand and handled before ProcessWindowEvent returns, so the
        // modal state can be checked on the very next line.
        wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, list->GetId());
        twice.SetEventObject(list);
        list->ProcessWindowEvent(twice);
        EXPECT_FALSE(window.IsModal()) << "the double click ended the sheet";
    });
    // The list counts from 0 and the result from 1: row 3 was selected, so OK stores 4.
    EXPECT_EQ(number, 4) << "the sheet's OK took Left Sidebar";
}

TEST(FrameDialogsWindow, FramesetPropertiesFollowsItsChoices)
{
    CFramesetPropertiesDlg dialog;
    RunShownDialog<CDialogWindow>(dialog, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Frameset Properties");
        auto* label = Control<wxStaticText>(window, IDC_FS_LIST_LABEL);
        auto* vertical = Control<wxRadioButton>(window, IDC_FS_VERTICAL);
        auto* border = Control<wxSpinCtrl>(window, IDC_FS_BORDER);
        auto* useDefault = Control<wxCheckBox>(window, IDC_FS_BORDER_DEFAULT);
        ASSERT_TRUE(label && vertical && border && useDefault);
        // The starting state is rows, with the default border ticked and its size therefore
        // greyed. Each press below changes one of these.
        EXPECT_EQ(label->GetLabel(), "Rows");
        EXPECT_TRUE(useDefault->GetValue());
        EXPECT_FALSE(border->IsEnabled());
        // Setting the radio button in code does not notify the core, so the label changes only
        // after the Press.
        vertical->SetValue(true);
        window.Press(IDC_FS_VERTICAL);
        EXPECT_EQ(label->GetLabel(), "Cols");
        // Clearing the default is what makes the size editable. The order matters: set the box
        // first, then press, so that the core reads the new state.
        useDefault->SetValue(false);
        window.Press(IDC_FS_BORDER_DEFAULT);
        EXPECT_TRUE(border->IsEnabled());
    });
}

TEST(FrameDialogsWindow, FramePropertiesAndFrameNameShowTheirControls)
{
    CFramePropertiesDlg frame(nullptr, nullptr, nullptr);
    RunShownDialog<CDialogWindow>(frame, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Frame Properties");
        // These controls are only looked up. The helper reports a missing one by itself, so its
        // result is not needed.
        for (int id : {IDC_FP_BROWSE, IDC_FP_RUN_BROWSER})
            Control<wxButton>(window, id);
        for (int id : {IDC_FP_IF_NEEDED, IDC_FP_ALWAYS, IDC_FP_NEVER})
            Control<wxRadioButton>(window, id);
        if (auto* margin = Control<wxSpinCtrl>(window, IDC_FP_MARGIN_WIDTH)) {
            EXPECT_EQ(margin->GetMin(), 0) << "the arrows stop at 0";
            // A value under the minimum is clamped by the spin control, so -4 becomes 0.
            margin->SetValue(-4);
            EXPECT_EQ(margin->GetValue(), 0);
        }
    });

    CFrameNameDlg name(nullptr);
    RunShownDialog<CDialogWindow>(name, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Frame Name");
        // The focus arrives through the X server: wait for it on a loaded machine.
        wxWindow* const field = window.FindWindow(IDC_FN_NAME);
        // Up to 100 rounds of 50 ms, about five seconds in all, and the loop ends as soon as the
        // field has the focus. wxYield is needed because sleeping alone would not handle the event
        // that brings it.
        for (int i = 0; i < 100 && wxWindow::FindFocus() != field; ++i) {
            wxYield();
            wxMilliSleep(50);
        }
        // If the loop ran out of rounds, this is the check that reports it.
        EXPECT_EQ(wxWindow::FindFocus(), field);
    });
}

TEST(FrameDialogsWindow, SelectFrameWithoutPanesCancels)
{
    CSelectFrameDlg select(nullptr);
    const int answer = RunShownDialog<CDialogWindow>(select, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Select Frame");
        EXPECT_NE(window.FindWindow(CSelectFrameDlg::IDC_PICTURE), nullptr);
        // Presses OK while nothing can be selected, as there are no panes. The run must still
        // answer IDCANCEL, so a caller does not take it for a choice.
        window.Press(IDOK);
    });
    EXPECT_EQ(answer, IDCANCEL) << "OK without a selection";
}

} // namespace
