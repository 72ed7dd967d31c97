// A number box with its own arrows, as a layout field: the box answers for
// the field's id, the arrows for the bar's. An arrow sets the bar's value
// to "1" (up) or "-1" (down) and presses the bar, so that the dialog's core
// steps the number by its own rules.
#pragma once

#include "dialogs/DialogLayout.h"

class CDialogCore;

DialogLayout::Field NumberArrowsField(int id, int barId, const char* label, CDialogCore& core);
