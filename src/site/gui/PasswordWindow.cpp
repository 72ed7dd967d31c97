// The window of the Password dialog: the password's characters are hidden.
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/PasswordDlg.h"
#include "site/gui/SiteWindows.h"

namespace {

// Puts the password row before the user ID, and only the password goes through PasswordField. The
// user ID is an ordinary row whose text stays readable.
DialogLayout PasswordLayout()
{
    DialogLayout layout;
    layout.title = "Password";
    layout.fields = {PasswordField(IDC_PASSWORD_TEXT, "&Password:", 220), {IDC_PASSWORD_USER, "&User ID:"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterPasswordWindow(CWxDialogRunner& runner)
{
    // The layout is built anew for each window, so no two windows share one.
    runner.Register(CPasswordDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, PasswordLayout());
    });
}
