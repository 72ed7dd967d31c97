// How a list item draws its marker in the box its layout placed: the
// number or letter of an OL item as text, a bullet for other items whose
// shape follows how deeply the item's list is nested.
#include <algorithm>
#include <array>

#include "elements/ListElements.h"
#include "util/DeviceContext.h"
#include "model/LayoutContext.h"

namespace {

enum class BulletShape { Disc, Circle, Square };

// The item's TYPE, else its list's, names the shape, as in browsers;
// without one the shape follows the count of UL and OL elements around
// the item up to the nearest table cell, so that a list inside a cell
// starts again at the first level.
BulletShape BulletShapeOf(CListItemElement& item)
{
    static constexpr std::array<BulletShape, 3> kShapes{BulletShape::Disc, BulletShape::Circle, BulletShape::Square};
    int named = BulletKindOf(item.m_strType.str()); // 1 DISC, 2 CIRCLE, 3 SQUARE
    if (!named)
        if (const auto* list = dynamic_cast<const CUnorderedListElement*>(item.m_pList))
            named = list->m_nBulletKind;
    if (named >= 1 && named <= 3)
        return kShapes[named - 1];
    static constexpr std::array<int, 4> kListsAndCells{TAG_UL, TAG_OL, TAG_TH, TAG_TD};
    int level = 0;
    int tag = 0;
    for (CElement* e = item.FindEnclosing(kListsAndCells, false, &tag); e && (tag == TAG_UL || tag == TAG_OL);
         e = e->FindEnclosing(kListsAndCells, false, &tag))
        ++level;
    if (level <= 1)
        return BulletShape::Disc;
    return level == 2 ? BulletShape::Circle : BulletShape::Square;
}

void DrawBullet(CDeviceContext& dc, const CRect& box, BulletShape shape, COLORREF color)
{
    const int height = box.Height();
    const int radius = std::max(1, height / 6);
    const int cx = (box.left + box.right) / 2;
    const int cy = box.bottom - height / 3;
    const CRect bounds(cx - radius, cy - radius, cx + radius, cy + radius);
    const PenSpec oldPen = dc.SelectPen(PenSpec{color, 1, PenStyle::Solid});
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const COLORREF oldBrush = dc.SelectBrush(shape == BulletShape::Circle ? CLR_INVALID : color);
    if (shape == BulletShape::Square)
        dc.FillRect(bounds, color);
    else
        dc.Ellipse(bounds);
    dc.SelectBrush(oldBrush);
    dc.SetBkMode(oldMode);
    dc.SelectPen(oldPen);
}

} // namespace

void CListItemElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    CContainerElement::Draw(view, dc, phase);
    if (!view || phase != LAYOUT_OPEN || !m_pList)
        return;
    const CRect box = GetLineRect(view, 0, false);
    const TextFormat& format = Format();
    const std::string number = NumberMarker();
    if (number.empty()) {
        DrawBullet(dc, box, BulletShapeOf(*this), format.textColor);
        return;
    }
    // The number in the item's own font and colour.
    const FontSpec oldFont = dc.SelectFont(view->DescribeFormatFont(format, format.preformatted));
    const COLORREF oldColor = dc.SetTextColor(format.textColor);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    dc.TextOut(box.TopLeft(), number);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
}
