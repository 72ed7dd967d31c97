// The controls of the property page "Frame" (302), shared by the sheets
// that hold it ("New Frame" and File > New's "New").
#pragma once

#include "dialogs/DialogLayout.h"

DialogLayout FrameLayoutPageLayout();
