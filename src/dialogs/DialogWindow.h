// The window of a plain dialog: a wxDialog over a dialog's core half. It
// builds its controls from a layout description, shows the core's control
// values, and around every button or check box press copies the controls'
// values to the core, lets the core answer and shows what the core
// changed; a non-zero answer ends the dialog with that answer.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "dialogs/DialogLayout.h"
#include "platform/DialogCore.h"

class CDialogWindow : public wxDialog {
public:
    CDialogWindow(wxWindow* parent, CDialogCore& core, DialogLayout layout);

    // Runs the core's initialisation and shows its values (ShowModal does
    // this first).
    void InitDialog() override;
    // A press of the control id, as a click sends it.
    void Press(int id);

    CDialogCore& GetCore() const { return m_core; }

private:
    void OnControl(wxCommandEvent& event);
    // Sizes the window to the texts of its labels, once they are shown.
    void FitShownTexts();
    // Runs the core's timer tick and starts the next one.
    void OnTick(wxTimerEvent& event);

    CDialogCore& m_core;
    DialogLayout m_layout;
    wxTimer m_tickTimer;
};
