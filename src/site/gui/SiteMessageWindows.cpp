// The windows of the overwrite question and the error report.
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/ErrorReportDlg.h"
#include "site/OverwriteDlg.h"
#include "site/gui/SiteWindows.h"

void RegisterSiteMessageWindows(CWxDialogRunner& runner)
{
    // The third value of a button marks it as the default. Comparing with kDefaultButton lets that
    // constant alone move the default between Yes, Yes To All and No; Cancel is never marked. The
    // function captures nothing, so the runner can call it after this registration has returned.
    runner.Register(COverwriteDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Overwrite?";
        layout.fields = {{COverwriteDlg::IDC_MESSAGE, "", DialogLayout::Label}};
        // Enter keeps the file that is there.
        layout.buttons = {
            {COverwriteDlg::IDC_YES, "&Yes", COverwriteDlg::kDefaultButton == COverwriteDlg::IDC_YES},
            {COverwriteDlg::IDC_YES_TO_ALL, "Yes To &All",
             COverwriteDlg::kDefaultButton == COverwriteDlg::IDC_YES_TO_ALL},
            {COverwriteDlg::IDC_NO, "&No", COverwriteDlg::kDefaultButton == COverwriteDlg::IDC_NO},
            {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CErrorReportDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Error Report";
        DialogLayout::Field list(CErrorReportDlg::IDC_LIST, "", DialogLayout::List);
        // Set before the field goes into layout.fields: the braces copy it, so a later change to
        // list would not reach the layout.
        list.rows = 10;
        layout.fields = {{CErrorReportDlg::IDC_HEADING, "", DialogLayout::Label}, list};
        layout.buttons = {{IDOK, "OK", true}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
