// The window of the Customize Theme dialog: its controls over the core,
// and the preview browser in the place of the preview control.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "ShownDialog.h"
#include "commands/CustomizeThemeDlg.h"
#include "dialogs/DialogWindow.h"

TEST(CustomizeThemeWindow, ShowsItsControlsAndThePreviewInItsPlace)
{
    // The name given to the constructor is what the name field must show once the window is up.
    CCustomizeThemeDlg dialog("Default Theme");
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Customize Theme");
        auto* name = dynamic_cast<wxTextCtrl*>(shown.FindWindow(IDC_CT_NAME));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetValue(), "Default Theme");
        auto* items = dynamic_cast<wxListBox*>(shown.FindWindow(IDC_CT_ITEMS));
        ASSERT_NE(items, nullptr);
        // The fatal check guards the reads below, since GetString(0) needs at least one row. A
        // fatal failure in this lambda leaves only the lambda.
        ASSERT_GE(items->GetCount(), 8u);
        EXPECT_EQ(items->GetString(0), "body");
        EXPECT_EQ(items->GetSelection(), 0);
        // The int casts give the braced list a single element type, which the loop needs to deduce
        // it.
        for (int id : {int(IDC_CT_MODIFY), int(IDC_CT_SAVE), int(IDOK), int(IDCANCEL)})
            EXPECT_NE(dynamic_cast<wxButton*>(shown.FindWindow(id)), nullptr) << id;
        wxWindow* place = shown.FindWindow(IDC_CT_PREVIEW);
        ASSERT_NE(place, nullptr);
        // Without a web backend there is no browser to measure, so the checks end here and the
        // earlier ones still count.
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            return;
        wxWindow* browser = shown.FindWindow(4096);
        ASSERT_NE(browser, nullptr) << "the preview browser";
        // Both rectangles are taken in screen coordinates, because positions relative to a parent
        // can't be compared between windows with different parents. Contains also accepts an exact
        // fit.
        const wxRect inside = place->GetScreenRect();
        EXPECT_TRUE(inside.Contains(browser->GetScreenRect())) << "the browser fills the preview's place";
    });
}
