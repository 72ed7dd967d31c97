// The window of the "Import file" dialog (185).
#include "commands/ImportFileDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

// Registers, under the import dialog's IDD, a factory that lays out one file name field and four
// buttons and returns a CDialogWindow tied to the given core, with the layout built anew for each
// window.
void RegisterImportFileWindow(CWxDialogRunner& runner)
{
    runner.Register(CImportFileDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Import file";
        layout.fields = {{CImportFileDlg::IDC_FILE_NAME, "&Filename:"}};
        layout.buttons = {{IDOK, "OK", true},
                          {IDCANCEL, "Cancel"},
                          {CImportFileDlg::IDC_BROWSE, "&Browse..."},
                          {CImportFileDlg::IDC_RUN_BROWSER, "&Run browser"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
