// The windows of the shared small dialogs: "Overwrite Existing File..."
// (361) and "Date and Time" (5123) with its context help.
#include <wx/cshelp.h>
#include <wx/sizer.h>
#include <wx/tipwin.h>

#include "commands/SharedDialogs.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// The "?" button beside the dialog's OK button, and a right click on a
// control: both show the control's help text in a tip window.
void AddContextHelp(CDialogWindow& window, const CContextHelpDlg& core)
{
    if (wxWindow* ok = window.FindWindow(IDOK); ok && ok->GetContainingSizer()) {
        ok->GetContainingSizer()->Add(new wxContextHelpButton(&window, wxID_CONTEXT_HELP), 0, wxTOP, 6);
        window.GetSizer()->SetSizeHints(&window);
    }
    const auto show = [&window, &core](int id) {
        const std::string text = core.GetHelpText(id);
        if (text.empty())
            return false;
        new wxTipWindow(&window, wxString::FromUTF8(text));
        return true;
    };
    window.Bind(wxEVT_HELP, [show](wxHelpEvent& event) {
        if (!show(event.GetId()))
            event.Skip();
    });
    window.Bind(wxEVT_CONTEXT_MENU, [show](wxContextMenuEvent& event) {
        if (!show(event.GetId()))
            event.Skip();
    });
}

} // namespace

void RegisterSharedDialogWindows(CWxDialogRunner& runner)
{
    runner.Register(COverwriteFileDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Overwrite Existing File...";
        layout.fields = {{COverwriteFileDlg::IDC_FILE_TEXT, "", DialogLayout::Label},
                         {COverwriteFileDlg::IDC_QUESTION, "", DialogLayout::Label}};
        // Enter keeps the file that is there.
        layout.buttons = {{COverwriteFileDlg::IDC_YES, "&Yes"},
                          {COverwriteFileDlg::IDC_NO, "&No", true},
                          {COverwriteFileDlg::IDC_YES_ALL, "Yes &All"},
                          {COverwriteFileDlg::IDC_CANCEL_ALL, "&Cancel"}};
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        CDialogWindow* dialog = window.get();
        // The Cancel button answers Cancel; Escape and the close box end the
        // dialog without an answer (No).
        dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Press(IDCANCEL); });
        dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE)
                dialog->Press(IDCANCEL);
            else
                event.Skip();
        });
        return window;
    });
    runner.Register(CDateTimeDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Date and Time";
        DialogLayout::Field list(CDateTimeDlg::IDC_FORMATS, "&Available formats:", DialogLayout::List);
        list.rows = 8;
        layout.fields = {list};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        CDialogWindow* dialog = window.get();
        // A double click chooses the entry as OK does.
        dialog->Bind(
            wxEVT_LISTBOX_DCLICK, [dialog](wxCommandEvent&) { dialog->Press(IDOK); },
            CDateTimeDlg::IDC_FORMATS);
        if (const auto* help = dynamic_cast<const CContextHelpDlg*>(&core))
            AddContextHelp(*dialog, *help);
        return window;
    });
}
