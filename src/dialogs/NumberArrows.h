// A number box with its own arrows, as a layout field: the box answers for
// the field's id, the arrows for the bar's. An arrow sets the bar's value
// to "1" (up) or "-1" (down) and presses the bar, so that the dialog's core
// steps the number by its own rules.
#pragma once

#include <functional>

#include "dialogs/DialogLayout.h"

class CDialogCore;
class wxWindow;

// How an arrow presses the bar in a window that is neither a dialog nor a
// property sheet (a wizard's window): given the top-level window.
using NumberArrowsPress = std::function<void(wxWindow& top, int barId)>;

DialogLayout::Field NumberArrowsField(int id, int barId, const char* label, CDialogCore& core,
                                      NumberArrowsPress press = {});
