// The window of the "New Toolbar Name" dialog (241).
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "commands/NewToolbarNameDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

void RegisterNewToolbarNameWindow(CWxDialogRunner& runner)
{
    runner.Register(CNewToolbarNameDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "New Toolbar Name";
        layout.fields = {{CNewToolbarNameDlg::IDC_TOOLBAR_NAME, "Toolbar &Name"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        // The note is not a layout field, so it has no part in the exchange with the core; it is
        // simply added below what the sizer already holds.
        if (wxSizer* sizer = window->GetSizer()) {
            sizer->Add(new wxStaticText(window.get(), wxID_ANY, "* Assign name for new toolbar"), 0,
                       wxLEFT | wxRIGHT | wxBOTTOM, 10);
            // The note adds height after the window was built, so the window is fitted again.
            sizer->SetSizeHints(window.get());
        }
        return window;
    });
}
