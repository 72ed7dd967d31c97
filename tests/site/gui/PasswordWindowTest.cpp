/*
 * Runs the password dialog in a real window and checks the values in both directions, from the
 * dialog's members to the controls and back. The checks inside the window are queued before the
 * modal run starts, since that call blocks until OK is pressed; the members are read after it
 * returns.
 */
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/PasswordDlg.h"
#include "site/gui/SiteWindows.h"

namespace {

// The window shows the current values with the password's characters
// hidden, and OK hands back what was typed.
TEST(PasswordWindow, HidesThePasswordAndReturnsWhatWasTyped)
{
    CPasswordDlg dlg;
    dlg.m_strUserId = "vivadov";
    dlg.m_strPassword = "old";
    CWxDialogRunner runner;
    RegisterPasswordWindow(runner);
    // Nothing is captured: the callback reaches the dialog only through its window, so the values
    // it sees are those the controls show.
    wxTheApp->CallAfter([] {
        CDialogWindow* shown = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDialogWindow*>(window); dialog && dialog->IsModal())
                shown = dialog;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetTitle(), "Password");
        auto* password = dynamic_cast<wxTextCtrl*>(shown->FindWindow(IDC_PASSWORD_TEXT));
        auto* user = dynamic_cast<wxTextCtrl*>(shown->FindWindow(IDC_PASSWORD_USER));
        ASSERT_NE(password, nullptr);
        ASSERT_NE(user, nullptr);
        EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD)) << "typed characters are hidden";
        EXPECT_FALSE(user->HasFlag(wxTE_PASSWORD));
        EXPECT_EQ(password->GetValue(), "old");
        EXPECT_EQ(user->GetValue(), "vivadov");
        password->ChangeValue("new");
        user->ChangeValue("other");
        shown->Press(IDOK);
    });
    // The new texts were put only into the controls, so finding them in the members shows that OK
    // copied them back.
    EXPECT_EQ(runner.RunModal(dlg), IDOK);
    EXPECT_EQ(dlg.m_strPassword, "new");
    EXPECT_EQ(dlg.m_strUserId, "other");
}

} // namespace
