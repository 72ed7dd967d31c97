// The controls of the property page "Frame" (302), shared by the sheets
// that hold it ("New Frame" and File > New's "New").
#pragma once

#include "dialogs/DialogLayout.h"

DialogLayout FrameLayoutPageLayout();

// A layout list's description: a read-only text of width x height that
// shows the core's value.
DialogLayout::Field LayoutDescriptionField(int id, int width, int height);
