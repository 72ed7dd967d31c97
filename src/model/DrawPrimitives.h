// Colours and shapes shared by the view's form-field and box painters.
#pragma once

#include <array>
#include <string>

#include "util/ColorRef.h"
#include "util/DeviceContext.h"
#include "util/Geometry.h"

namespace DrawColors {
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Light = RGB(245, 245, 245);
constexpr COLORREF Face = RGB(192, 192, 192);
constexpr COLORREF Shadow = RGB(160, 160, 160);
constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF Black = RGB(0, 0, 0);
} // namespace DrawColors

// Form fields draw their values and labels in this font, in black, and
// are measured in it.
FontSpec FormFieldFont();
// The extent of text in the field font; without a device no width and the
// font's em height.
CSize FormFieldTextExtent(CDeviceContext* dc, const std::string& text);

enum class ArrowDirection { Up, Down, Left, Right };

// The triangle of a scroll button of width w centred on centre.
std::array<CPoint, 3> ArrowTriangle(CPoint centre, int w, ArrowDirection direction);

// Draws picture at its own size centred in rect; nothing without a
// picture or for an empty one.
void DrawPictureCentered(CDeviceContext& dc, const CRect& rect, const CPictureSource* picture);
