// The Format Setting and List windows open over their cores, show the
// formats with the sample panel and the list styles with the check box,
// and close.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/listbox.h>

#include "ShownDialog.h"
#include "commands/FormatSettingDlgs.h"
#include "dialogs/DialogWindow.h"
#include "view/InputView.h"

namespace {

TEST(FormatSettingWindow, FormatSettingAndListShowTheirControls)
{
    // With null arguments there is no element to take a format from, so the list falls back to its
    // first row.
    CFormatSettingDlg format(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(format, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Format Setting");
        auto* list = dynamic_cast<wxListBox*>(window.FindWindow(CFormatSettingDlg::IDC_FORMATS));
        // A fatal failure here leaves just this lambda, so the List window below is still opened
        // and checked.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 13u);
        EXPECT_EQ(list->GetSelection(), 0) << "Normal without an element";
        EXPECT_NE(window.FindWindow(CFormatSettingDlg::IDC_PREVIEW), nullptr);
    });

    CInputView view;
    CListStyleDlg styles(nullptr, view);
    RunShownDialog<CDialogWindow>(styles, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "List");
        auto* numbered = dynamic_cast<wxCheckBox*>(window.FindWindow(CListStyleDlg::IDC_NUMBERED));
        ASSERT_NE(numbered, nullptr);
        auto* list = dynamic_cast<wxListBox*>(window.FindWindow(CListStyleDlg::IDC_STYLES));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 3u) << "bullet styles while unchecked";
        // SetValue changes the box without sending an event, so Press has to pass the change to
        // the core.
        numbered->SetValue(true);
        window.Press(CListStyleDlg::IDC_NUMBERED);
        // The core refills the same list box, from three rows to five, so the pointer found
        // earlier is still good.
        EXPECT_EQ(list->GetCount(), 5u);
        // Index 1 is the second numbered style. Checking its text shows that the rows themselves
        // were replaced, not just added to.
        EXPECT_EQ(list->GetString(1), "A _____");
    });
}

} // namespace
