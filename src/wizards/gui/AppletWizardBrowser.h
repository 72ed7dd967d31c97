// The browser field of the wizards' pages: a web view that shows the page
// whose file URL the core gives as the field's value, and shows it again
// when the file changed since it was loaded (a rewritten preview).
#pragma once

#include "dialogs/DialogLayout.h"

DialogLayout::Field WizardBrowserField(int id, int width, int height);
// A number box with arrows on a wizard page: an arrow sets the bar's value
// to "1" or "-1" and presses the bar in the wizard's window.
DialogLayout::Field WizardNumberField(int id, int barId, const char* label, class CDialogCore& core);
