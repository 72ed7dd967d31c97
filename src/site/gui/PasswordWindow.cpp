// The window of the Password dialog: the password's characters are hidden.
#include <wx/textctrl.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/PasswordDlg.h"
#include "site/gui/SiteWindows.h"

namespace {

DialogLayout PasswordLayout()
{
    DialogLayout layout;
    layout.title = "Password";
    DialogLayout::Field password(IDC_PASSWORD_TEXT, "&Password:", DialogLayout::Custom);
    password.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(220, -1), wxTE_PASSWORD);
    };
    password.custom.get = [](const wxWindow& control) {
        return static_cast<const wxTextCtrl&>(control).GetValue().utf8_string();
    };
    password.custom.set = [](wxWindow& control, const std::string& value) {
        static_cast<wxTextCtrl&>(control).ChangeValue(wxString::FromUTF8(value));
    };
    layout.fields = {password, {IDC_PASSWORD_USER, "&User ID:"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterPasswordWindow(CWxDialogRunner& runner)
{
    runner.Register(CPasswordDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, PasswordLayout());
    });
}
