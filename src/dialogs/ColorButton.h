// The colour button of the dialogs, as a layout's Custom field: its value
// is the colour as ColorButtonText writes it (commands/ColorPalette.h).
#pragma once

#include "dialogs/DialogLayout.h"

DialogLayout::CustomControl ColorButtonControl();
