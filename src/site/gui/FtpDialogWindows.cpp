// The windows of the FTP dialogs and of Upload file and Download file.
#include <algorithm>
#include <cstdlib>

#include <wx/gauge.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/FileTransferDlgs.h"
#include "site/FtpDialogs.h"
#include "site/gui/SiteWindows.h"

namespace {

// A progress bar from 0 to 100; its value is the percent as text.
DialogLayout::Field ProgressField(int id)
{
    // The value passes through this field as text, so get and set below must agree on one form: a
    // decimal percent without a sign or unit.
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        // The range of 100 equals the upper bound that set clamps to, so the gauge position is the
        // percent itself and needs no scaling. The height of -1 leaves that size to the toolkit.
        return new wxGauge(parent, controlId, 100, wxDefaultPosition, wxSize(320, -1));
    };
    field.custom.get = [](const wxWindow& window) {
        // Reads back what the bar shows, not what was last written: after set gets "150" this
        // returns "100".
        return std::to_string(static_cast<const wxGauge&>(window).GetValue());
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& gauge = static_cast<wxGauge&>(window);
        // atoi yields 0 for empty or non-numeric text, and the clamp keeps the rest within the
        // gauge's range, which SetValue requires: "42" stays 42, "150" becomes 100 and "-5"
        // becomes 0.
        const int percent = std::clamp(std::atoi(value.c_str()), 0, 100);
        // A percent that is already shown leaves the gauge alone, so frequent progress reports
        // cause no needless updates.
        if (gauge.GetValue() != percent)
            gauge.SetValue(percent);
    };
    return field;
}

} // namespace

// Ties the id of each dialog to a factory that builds its window. A factory fills a new layout on
// every call and returns the window in a unique_ptr, so the caller owns it. The control ids in a
// layout come from the core's own class; they are what links a row to the core, so a row with the
// wrong id would serve the wrong value. The factories capture nothing and therefore stay valid
// after this function has returned.
void RegisterFtpDialogWindows(CWxDialogRunner& runner)
{
    runner.Register(CFtpConnectDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Connect to FTP Site";
        layout.fields = {{CFtpConnectDlg::IDC_ADDRESS, "Site &address:", DialogLayout::Combo},
                         NoteLineField("Example: ftp.server.com/folder"),
                         {CFtpConnectDlg::IDC_USER, "&User name:"},
                         PasswordField(CFtpConnectDlg::IDC_PASSWORD, "&Password:")};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    // There is no OK button: the user can only watch the status or cancel, so an end by success
    // has to come from the core's side.
    runner.Register(CFtpConnectingDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Connecting To FTP Site";
        layout.fields = {PathTextField(CFtpConnectingDlg::IDC_STATUS, "", 320, "...")};
        layout.buttons = {{IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CFtpTransferDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The cast holds only because this factory is registered under CFtpTransferDlg::IDD;
        // registering it under another dialog's id would make it undefined behaviour.
        const auto& transfer = static_cast<const CFtpTransferDlg&>(core);
        DialogLayout layout;
        // The caption is read once, while the window is being built, so the core must have it
        // ready before the window is created.
        layout.title = transfer.Caption();
        // The last row is the gauge from ProgressField, so the value for IDC_PROGRESS must be a
        // percent. A byte count such as "2048" would simply show a full bar.
        layout.fields = {{CFtpTransferDlg::IDC_LABEL, "", DialogLayout::Label},
                         PathTextField(CFtpTransferDlg::IDC_SOURCE, "From:", 320, "..."),
                         PathTextField(CFtpTransferDlg::IDC_DESTINATION, "To:", 320, "..."),
                         ProgressField(CFtpTransferDlg::IDC_PROGRESS)};
        layout.buttons = {{IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CUploadScanDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Preparing Uploading Site Data";
        layout.fields = {PathTextField(CUploadScanDlg::IDC_STATUS, "", 320, "...")};
        layout.buttons = {{IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CUploadFileDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Upload file";
        DialogLayout::Field local(CUploadFileDlg::IDC_LOCAL, "&From local file:");
        // The button belongs to this row, which is why the field is built as a named variable
        // first instead of inside the list below.
        local.rowButton = {CUploadFileDlg::IDC_DIRECTORY, "&Directory"};
        DialogLayout::Field remote(CUploadFileDlg::IDC_REMOTE, "&To remote file:");
        remote.rowButton = {CUploadFileDlg::IDC_RUN_BROWSER, "&Run Browser"};
        // The list copies local and remote, so their row buttons must be set before this point; a
        // later change to either variable would not reach the layout.
        layout.fields = {local,
                         remote,
                         NoteLineField("Example: ftp.server.com/folder/page.htm"),
                         {CUploadFileDlg::IDC_USER, "&User ID:"},
                         PasswordField(CUploadFileDlg::IDC_PASSWORD, "&Password:")};
        // The mnemonic sits on the l because U already belongs to the User ID row and P to the
        // password.
        layout.extraChecks = {{CUploadFileDlg::IDC_EMBEDDED, "Up&load all embedded images"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CDownloadFileDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Download file";
        // The remote row comes first here and the local row second, the reverse of the upload
        // dialog, so both read from source to destination.
        DialogLayout::Field remote(CDownloadFileDlg::IDC_REMOTE, "&From remote file:");
        remote.rowButton = {CDownloadFileDlg::IDC_RUN_BROWSER, "&Run Browser"};
        DialogLayout::Field local(CDownloadFileDlg::IDC_LOCAL, "&To local file:");
        local.rowButton = {CDownloadFileDlg::IDC_DIRECTORY, "&Directory"};
        layout.fields = {remote,
                         local,
                         {CDownloadFileDlg::IDC_USER, "&User ID:"},
                         PasswordField(CDownloadFileDlg::IDC_PASSWORD, "&Password:")};
        // The mnemonic sits on the y because D is already taken by the Directory button.
        layout.extraChecks = {{CDownloadFileDlg::IDC_DISPLAY, "Displa&y the file after dowload."}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
