// A dialog window that paints a core's drawing (a picture preview, a
// sample), as a layout field: a new value repaints it.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

#include "dialogs/DialogLayout.h"
#include "util/Geometry.h"

class CDeviceContext;

using CorePainter = std::function<void(CDeviceContext& dc, const CRect& rect)>;

DialogLayout::Field PaintedField(int id, wxSize size, CorePainter painter);
