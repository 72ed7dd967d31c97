// What the form fields' layouts share: the field metrics of the page's
// default font, the alignment a field takes from the block around it, and
// the placing of a field's box in the current line.
#pragma once

#include <string>

#include "elements/BlockLayoutHelpers.h"
#include "model/Element.h"
#include "model/TagTable.h"
#include "util/AppHoldings.h"
#include "model/LayoutContext.h"

namespace formlayout {

// A text field is this many characters wide unless SIZE says otherwise.
inline constexpr int kDefaultFieldChars = 20;

// The height of a one-line field: the pixel height of the page's default
// font size.
inline int DefaultFieldHeight()
{
    const int size = AppHoldings() ? AppHoldings()->m_nDefaultFontSize : 3;
    return CLayoutContext::FontHeightForSize(size, false);
}

// The width of one character of a field: a third of the field height.
inline double FieldCharWidth()
{
    return DefaultFieldHeight() / 3.0;
}

// The alignment a field takes from the nearest CENTER (centred), P (the
// paragraph's own ALIGN) or cell (left) around it.
inline int FieldAlignment(CElement& field)
{
    static constexpr int kHosts[] = {TAG_CENTER, TAG_P, TAG_TH, TAG_TD};
    int matched = 0;
    CElement* host = field.FindEnclosing(kHosts, false, &matched);
    if (!host)
        return ALIGN_LEFT;
    if (matched == TAG_CENTER)
        return ALIGN_CENTER;
    if (matched == TAG_P)
        return blocklayout::AlignmentOfText(host->GetAlignText(), ALIGN_LEFT);
    return ALIGN_LEFT;
}

// Places a field's box of width x height in the current line (sitting on
// the line, whatever its ALIGN says) and stores it as the field's first
// line box. The field's ALIGN text stays as read.
inline CRect PlaceFieldBox(CElement& field, CLayoutContext& view, CDeviceContext* dc, int width, int height)
{
    field.SetLayoutAlignment(FieldAlignment(field));
    field.SetLayoutFlags(field.GetLayoutFlags() | LAYOUT_LAID_OUT);
    field.SetStartLine(view.m_lineTable.m_currentLine);
    field.Marks()->placement = -1;
    const std::string align = field.GetAlignText();
    if (!align.empty())
        field.SetAlignText({});
    const CRect box = view.PlaceAlignedObject(&field, width, height, 0, dc, nullptr, 0);
    if (!align.empty())
        field.SetAlignText(align);
    field.SetLineRect(&view, 0, box, false);
    return box;
}

// The number an attribute value gives (ParseLength), fallback when the
// value is empty.
int FieldNumber(const std::string& value, int fallback);

} // namespace formlayout
