// The window parts every component dialog shares: the "&Align:" drop
// list, the "H&yperlink" check box with the link combo and "&Browse...",
// the colour buttons, OK and Cancel, and the window that shows the core's
// OK caption ("&Finish" from a wizard). A component's window is its layout
// of these and its own fields.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "commands/ComponentDlg.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogWindow.h"

// The drop list of ids.align, labelled "&Align:".
DialogLayout::Field ComponentAlignField(const ComponentControlIds& ids, const char* label = "&Align:");
// One row: the check box ids.hyperlink in the label's place, the link
// combo ids.link and the button ids.browse.
DialogLayout::Field ComponentLinkField(const ComponentControlIds& ids, const char* checkLabel = "H&yperlink",
                                       const char* browseLabel = "&Browse...");
// A colour button (dialogs/ColorButton.h) with its label.
DialogLayout::Field ComponentColorField(int id, const char* label);
// OK, the default, and Cancel.
std::vector<DialogLayout::Button> ComponentButtons();

// The window of a component dialog: the plain dialog window whose OK
// button takes the core's caption once the core is initialised.
class CComponentWindow : public CDialogWindow {
public:
    CComponentWindow(wxWindow* parent, CComponentDlg& core, DialogLayout layout);
    void InitDialog() override;
    // Runs at the end of InitDialog, the core's values shown (captions of
    // colour buttons and the like).
    std::function<void(CComponentWindow&)> m_onShown;

private:
    CComponentDlg& m_component;
};

// A builder for CWxDialogRunner::Register: the window of layout over a
// component core (any other core gets a plain dialog window).
std::unique_ptr<wxDialog> MakeComponentWindow(wxWindow* parent, CDialogCore& core, DialogLayout layout);
