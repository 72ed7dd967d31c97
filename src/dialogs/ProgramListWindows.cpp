// The windows of the program list's dialogs (Browse Programs, Open With,
// Add Browser) and of the Simple Edit Box that asks for a description.
#include <wx/listbox.h>

#include "commands/ProgramListDlgs.h"
#include "commands/SimpleEditDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// A window whose title the core chose (empty: the dialog's own).
template <class Core>
std::string TitleOf(CDialogCore& core, std::string Core::*title, const char* fallback)
{
    // The pointer cast gives null when the core is of another type, and then the fallback is used,
    // as it is for an empty title. For example, a COpenWithDlg with an empty m_strTitle yields
    // "Open With".
    const auto* dialog = dynamic_cast<const Core*>(&core);
    return dialog && !(dialog->*title).empty() ? dialog->*title : std::string(fallback);
}

} // namespace

// Each window is built anew when its dialog is shown, so a title the core sets must be in place
// before then; it is read once, while the layout is made.
void RegisterProgramListWindows(CWxDialogRunner& runner)
{
    runner.Register(CBrowseProgramsDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Browse Programs";
        // MultiList lets several programs be chosen at once, whereas Open With below uses List for
        // a single choice.
        DialogLayout::Field list(CBrowseProgramsDlg::IDC_PROGRAMS, "", DialogLayout::MultiList);
        list.rows = 8;
        layout.fields = {list};
        layout.buttons = {{IDOK, "OK", true},
                          {IDCANCEL, "Cancel"},
                          {CBrowseProgramsDlg::IDC_INSERT, "&Insert"},
                          {CBrowseProgramsDlg::IDC_DELETE, "&Delete"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(COpenWithDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = TitleOf(core, &COpenWithDlg::m_strTitle, "Open With");
        // The label has no text of its own in the layout; what it shows has to come from the core
        // under IDC_LABEL.
        DialogLayout::Field label(COpenWithDlg::IDC_LABEL, "", DialogLayout::Label);
        DialogLayout::Field list(COpenWithDlg::IDC_PROGRAMS, "", DialogLayout::List);
        list.rows = 8;
        layout.fields = {label, list};
        layout.buttons = {{IDOK, "OK", true},
                          {IDCANCEL, "Cancel"},
                          {COpenWithDlg::IDC_ADD, "&Add..."},
                          {COpenWithDlg::IDC_EDIT, "&Edit..."},
                          {COpenWithDlg::IDC_DELETE, "&Delete"}};
        // The window is held in a local pointer, not returned at once, because the double click
        // has to be bound first.
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        // A double click chooses the entry as OK does.
        CDialogWindow* dialog = window.get();
        // The list's double click is a command event, which travels up to the dialog, so it can be
        // bound here and narrowed by the list's id. The lambda captures the plain pointer: the
        // local unique_ptr is gone after the return, but the window it owned stays at the same
        // address.
        dialog->Bind(wxEVT_LISTBOX_DCLICK, [dialog](wxCommandEvent&) { dialog->Press(IDOK); },
                     COpenWithDlg::IDC_PROGRAMS);
        return window;
    });
    runner.Register(CAddBrowserDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        // One window serves whatever title the core gives it; "Add Browser" appears just when
        // m_strTitle is empty.
        layout.title = TitleOf(core, &CAddBrowserDlg::m_strTitle, "Add Browser");
        layout.fields = {{CAddBrowserDlg::IDC_DESCRIPTION, "&Description:"},
                         {CAddBrowserDlg::IDC_COMMAND, "&Command:"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {CAddBrowserDlg::IDC_BROWSE, "&Browse..."}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CSimpleEditDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        // Prompt and value are two separate rows: the prompt is a Label filled through its own id,
        // so the edit field beneath needs no label text.
        layout.title = TitleOf(core, &CSimpleEditDlg::m_strCaption, "Simple Edit Box");
        layout.fields = {{CSimpleEditDlg::IDC_PROMPT, "", DialogLayout::Label},
                         {CSimpleEditDlg::IDC_VALUE, ""}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
