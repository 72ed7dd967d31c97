// Open Site and Upload Site: their windows.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/OpenSiteDlg.h"
#include "site/UploadSiteDlg.h"
#include "site/gui/SiteWindows.h"

namespace {

// A text box whose characters are hidden.
DialogLayout::Field HiddenTextField(int id, std::string label)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxTextCtrl(parent, controlId, wxString(), wxDefaultPosition, wxSize(240, -1),
                              wxTE_PASSWORD);
    };
    field.custom.get = [](const wxWindow& window) {
        return static_cast<const wxTextCtrl&>(window).GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& box = static_cast<wxTextCtrl&>(window);
        if (box.GetValue().utf8_string() != value)
            box.ChangeValue(wxString::FromUTF8(value));
    };
    return field;
}

// A fixed line of explanation (its id is one no core uses).
DialogLayout::Field NoteLine(std::string text)
{
    constexpr int kNoteId = 1090;
    DialogLayout::Field field(kNoteId, "", DialogLayout::Custom);
    field.custom.create = [text](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxStaticText(parent, controlId, wxString::FromUTF8(text));
    };
    return field;
}

} // namespace

void RegisterSitePublishWindows(CWxDialogRunner& runner)
{
    runner.Register(COpenSiteDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Open Site";
        DialogLayout::Field site(COpenSiteDlg::IDC_SITE, "Local &site:", DialogLayout::Combo);
        site.rowButton = {COpenSiteDlg::IDC_BROWSE, "&Browse..."};
        layout.fields = {site, NoteLine("Open a local site from Local site, or fetch a remote site with "
                                        "Remote download.")};
        layout.buttons = {{IDOK, "OK", true},
                          {IDCANCEL, "Cancel"},
                          {COpenSiteDlg::IDC_REMOTE_DOWNLOAD, "&Remote download"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CUploadSiteDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Upload Site";
        layout.fields = {{CUploadSiteDlg::IDC_ADDRESS, "&FTP address:", DialogLayout::Combo},
                         NoteLine("Example: ftp.server.com/folder"),
                         {CUploadSiteDlg::IDC_USER, "&User ID:"},
                         HiddenTextField(CUploadSiteDlg::IDC_PASSWORD, "&Password:")};
        layout.extraChecks = {{CUploadSiteDlg::IDC_REMEMBER, "&Remember password"},
                              {CUploadSiteDlg::IDC_MODIFIED_ONLY, "Up&load modified files only"},
                              {CUploadSiteDlg::IDC_CHECK_REMOTE, "Check re&mote files"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
