// The List Properties window over its core: the option list shows the
// rows with their marks, a drop moves a row's text and mark together, a
// press of a button works on the rows chosen in the list, and a click on
// a row's mark toggles it.
#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include "ShownDialog.h"
#include "commands/ListPropertiesDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/OptionListCtrl.h"

namespace {

// "text" or "text*" for a row showing the mark, joined by blanks.
std::string ShownRows(COptionListCtrl& list)
{
    std::string all;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        wxListItem item;
        item.SetId(i);
        item.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
        list.GetItem(item);
        all += (all.empty() ? "" : " ") + item.GetText().utf8_string() + (item.GetImage() == 1 ? "*" : "");
    }
    return all;
}

TEST(ListDialogWindow, TheOptionListShowsMovesAndMarksTheRows)
{
    CListPropertiesDlg dialog(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& window) {
        auto* list = dynamic_cast<COptionListCtrl*>(window.FindWindow(IDC_LP_OPTIONS));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ShownRows(*list), "Option1 Option2 Option3");
        EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL)) << "one choice: one row at a time";

        dialog.ClickMark(0);
        list->ShowRows();
        EXPECT_TRUE(list->DropRow(0, 2));
        EXPECT_EQ(ShownRows(*list), "Option2 Option1* Option3") << "the mark moves with its row";
        EXPECT_FALSE(list->DropRow(1, 1));
        EXPECT_EQ(ShownRows(*list), "Option2 Option1* Option3");

        // A press works on the row chosen in the list.
        list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        window.Press(IDC_LP_INSERT);
        EXPECT_EQ(ShownRows(*list), "Option2 Option1* Option4 Option3");

        // The mark is the row's first pixels only.
        wxWindow* rows = list->RowsWindow();
        wxRect second;
        ASSERT_TRUE(list->GetItemRect(1, second));
        // The row's place in the list, in the rows' window.
        const wxPoint middle =
            rows->ScreenToClient(list->ClientToScreen(second.GetLeftTop())) + wxPoint(0, second.height / 2);
        EXPECT_EQ(list->MarkRowAt(middle + wxPoint(4, 0)), 1);
        EXPECT_EQ(list->MarkRowAt(middle + wxPoint(60, 0)), -1);
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(middle + wxPoint(4, 0));
        click.SetEventObject(rows);
        rows->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(ShownRows(*list), "Option2 Option1 Option4 Option3") << "a click on the mark takes it away";

        auto* multiple = dynamic_cast<wxCheckBox*>(window.FindWindow(IDC_LP_MULTIPLE));
        ASSERT_NE(multiple, nullptr);
        multiple->SetValue(true);
        window.Press(IDC_LP_MULTIPLE);
        EXPECT_FALSE(list->HasFlag(wxLC_SINGLE_SEL)) << "several choices: several rows";
        EXPECT_EQ(ShownRows(*list), "Option2 Option1 Option4 Option3") << "the rows stay";
    });
}

} // namespace
