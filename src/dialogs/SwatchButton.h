// A colour button: a button painted in its colour; a click lets the user
// pick another colour with the colour dialog. Its value, as the dialogs'
// layout moves it, is "#RRGGBB".
#pragma once

#include "dialogs/DialogLayout.h"

// The layout's Custom field functions that make and read a colour button.
DialogLayout::CustomControl SwatchButtonControl();
