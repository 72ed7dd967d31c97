// The dialogs' one data-exchange helper: copies the core's control values
// (DialogControls) to the window's controls by id, and back.
#pragma once

#include "dialogs/DialogLayout.h"
#include "platform/DialogCore.h"

class wxDialog;
class wxWindow;

// Text and combo boxes (with their entries), check boxes and the radio
// group take the values controls holds for them; controls without a value
// are left as they are.
void MirrorToWindow(wxWindow& dialog, const DialogLayout& layout, const DialogControls& controls);
// Every described control's value goes into controls.
void MirrorFromWindow(const wxWindow& dialog, const DialogLayout& layout, DialogControls& controls);
// Ends a dialog with the core's answer: a modal run returns it, a
// modeless dialog keeps it as its return code and hides.
void EndDialogWith(wxDialog& dialog, int answer);
