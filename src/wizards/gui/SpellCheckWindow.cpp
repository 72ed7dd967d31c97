// The window of Spell Check: the word, its suggestions and the answers.
#include <wx/event.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "wizards/SpellCheckDlg.h"
#include "wizards/gui/WizardWindows.h"

// Registers the factory that builds the Spell Check window from a layout: a word field, an
// eight-row suggestion list and six buttons. The answers go to the core by control id, and a
// double click on a suggestion is turned into a press of its own id.
void RegisterSpellCheckWindow(CWxDialogRunner& runner)
{
    runner.Register(CSpellCheckDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Spell Check";
        DialogLayout::Field word(CSpellCheckDlg::IDC_SPELL_WORD, "Not in directory&:");
        DialogLayout::Field list(CSpellCheckDlg::IDC_SPELL_SUGGESTIONS, "&Suggestions:", DialogLayout::List);
        list.rows = 8;
        layout.fields = {word, list};
        layout.buttons = {{CSpellCheckDlg::IDC_SPELL_IGNORE, "&Ignore", true},
                          {CSpellCheckDlg::IDC_SPELL_IGNORE_ALL, "Ignore &all"},
                          {CSpellCheckDlg::IDC_SPELL_ADD, "A&dd"},
                          {CSpellCheckDlg::IDC_SPELL_CHANGE, "&Change"},
                          {CSpellCheckDlg::IDC_SPELL_CHANGE_ALL, "Change a&ll"},
                          {IDCANCEL, "Cancel"}};
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        // The handler needs a plain pointer because the unique_ptr is moved out on return; the
        // window itself stays at the same address, and the handler belongs to it.
        CDialogWindow* dialog = window.get();
        // A double click on a suggestion puts it in place of the word.
        dialog->Bind(
            wxEVT_LISTBOX_DCLICK,
            [dialog](wxCommandEvent&) { dialog->Press(CSpellCheckDlg::IDC_SPELL_SUGGESTION_CHOSEN); },
            CSpellCheckDlg::IDC_SPELL_SUGGESTIONS);
        return window;
    });
}
