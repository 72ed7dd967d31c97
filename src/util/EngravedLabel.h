// A label drawn engraved into a placeholder box: centred at the bottom of
// the box on one line, once in the button highlight colour one pixel right
// and down, then in the button shadow colour in place.
#pragma once

#include <string_view>

#include "util/ColorRef.h"
#include "util/DeviceContext.h"
#include "util/Geometry.h"

struct EngravedColors {
    COLORREF highlight;
    COLORREF shadow;
};

// The run's button highlight and shadow colours; fixed greys (white over
// mid grey) when there are no holdings or the theme gives one colour for
// both, which would draw the label flat.
EngravedColors GetEngravedColors();

// The font placeholder labels are drawn in.
FontSpec EngravedLabelFont();

// Draws text engraved in box with the label font, opaque, and puts the
// context's font, colours and background mode back.
void DrawEngravedLabel(CDeviceContext& dc, const CRect& box, std::string_view text);
