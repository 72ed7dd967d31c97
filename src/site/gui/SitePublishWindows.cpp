// Open Site and Upload Site: their windows.
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/OpenSiteDlg.h"
#include "site/UploadSiteDlg.h"
#include "site/gui/SiteWindows.h"

void RegisterSitePublishWindows(CWxDialogRunner& runner)
{
    // The runner finds the function by dialog id and hands it the parent and the core, so nothing
    // is captured here.
    runner.Register(COpenSiteDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Open Site";
        DialogLayout::Field site(COpenSiteDlg::IDC_SITE, "Local &site:", DialogLayout::Combo);
        // The button must be set before site is copied into layout.fields below.
        site.rowButton = {COpenSiteDlg::IDC_BROWSE, "&Browse..."};
        layout.fields = {site, NoteLineField("Open a local site from Local site, or fetch a remote site with "
                                             "Remote download.")};
        layout.buttons = {{IDOK, "OK", true},
                          {IDCANCEL, "Cancel"},
                          {COpenSiteDlg::IDC_REMOTE_DOWNLOAD, "&Remote download"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CUploadSiteDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Upload Site";
        // The rows appear in the order listed, with the example directly under the address it
        // explains. The user field names no kind and so takes the default one.
        layout.fields = {{CUploadSiteDlg::IDC_ADDRESS, "&FTP address:", DialogLayout::Combo},
                         NoteLineField("Example: ftp.server.com/folder"),
                         {CUploadSiteDlg::IDC_USER, "&User ID:"},
                         PasswordField(CUploadSiteDlg::IDC_PASSWORD, "&Password:")};
        // Each letter after & must be free in this window: F, U, P and R are taken, so the last
        // two checks use l and m.
        layout.extraChecks = {{CUploadSiteDlg::IDC_REMEMBER, "&Remember password"},
                              {CUploadSiteDlg::IDC_MODIFIED_ONLY, "Up&load modified files only"},
                              {CUploadSiteDlg::IDC_CHECK_REMOTE, "Check re&mote files"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
