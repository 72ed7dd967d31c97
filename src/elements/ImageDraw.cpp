// Drawing an IMG: an inline picture in its placed box; a float's picture
// in its float box, with an arrow at its place in the text.
#include <algorithm>

#include "elements/ImageElements.h"
#include "elements/PageElements.h"
#include "model/RazoruDoc.h"
#include "util/AppHoldings.h"
#include "util/DeviceContext.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

void Stroke(CDeviceContext& dc, CPoint from, CPoint to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

// The arrow at a float's 1 x 1 place: pointing left for a left float,
// right for a right one.
void DrawFloatMarker(CDeviceContext& dc, const CRect& place, bool left)
{
    const int m = (place.top + place.bottom) / 2;
    const PenSpec oldPen = dc.SelectPen(PenSpec{RGB(0, 0, 0), 1, PenStyle::Solid});
    if (left) {
        Stroke(dc, CPoint(place.right - 3, m), CPoint(place.left + 3, m));
        Stroke(dc, CPoint(place.left + 3, m), CPoint(place.left + 6, m + 3));
        Stroke(dc, CPoint(place.left + 3, m), CPoint(place.left + 6, m - 3));
    } else {
        Stroke(dc, CPoint(place.left + 3, m), CPoint(place.right - 3, m));
        Stroke(dc, CPoint(place.right - 3, m), CPoint(place.right - 6, m + 3));
        Stroke(dc, CPoint(place.right - 3, m), CPoint(place.right - 6, m - 3));
    }
    dc.SelectPen(oldPen);
}

// The side of the placeholder a missing picture shows at its box's corner.
constexpr int kPlaceholderSide = 20;

// A missing picture's ALT text right of the placeholder, inside the frame,
// on one line cut at the box's edge: only when one line of it fits there.
void DrawAltText(const CImageElement& image, CLayoutContext& view, CDeviceContext& dc, const CRect& box)
{
    const std::string alt = StripQuotes(image.m_strAlt.str());
    if (alt.empty())
        return;
    CRect room = box;
    room.DeflateRect(std::max(image.m_nBorder, 1), std::max(image.m_nBorder, 1));
    room.left += kPlaceholderSide + 2;
    const FontSpec oldFont = dc.SelectFont(view.DescribeFormatFont(image.Format(), false));
    const CSize first = dc.GetTextExtent(alt.substr(0, 1));
    if (room.Height() >= first.cy && room.Width() >= first.cx) {
        COLORREF color = image.Format().textColor;
        if (image.Format().defaultTextColor)
            color = view.FindBodyElement() ? view.FindBodyElement()->m_crText : RGB(0, 0, 0);
        const COLORREF oldColor = dc.SetTextColor(color);
        const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
        dc.SaveClip();
        dc.IntersectClipRect(room);
        dc.TextOut(room.TopLeft(), alt);
        dc.RestoreClip();
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldColor);
    }
    dc.SelectFont(oldFont);
}

} // namespace

COLORREF CImageElement::FrameColor(const CLayoutContext& view)
{
    if (const CBodyElement* body = view.FindBodyElement())
        return body->m_crLink;
    return AppHoldings() ? AppHoldings()->m_crLink : RGB(0, 0, 255);
}

void CImageElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (!view || GetLineCount() < 1)
        return;
    const CRect line = GetLineRect(view, 0, false);
    if (IsFloat()) {
        if (phase != LAYOUT_OPEN) {
            CContainerElement::Draw(view, dc, phase);
            return;
        }
        if (const FloatRecord* record = view->FindFloat(this))
            DrawSelectionFrame(view, &dc, record->box);
        DrawFloatMarker(dc, line, Marks()->placement == OBJALIGN_FLOAT_LEFT);
        return;
    }
    SetBox(line);
    CContainerElement::Draw(view, dc, phase);
    if (phase != LAYOUT_OPEN)
        return;
    CRect inner = line;
    inner.DeflateRect(m_nHSpace, m_nVSpace);
    const int border = m_pPicture ? m_nBorder : std::max(m_nBorder, 1);
    if (view->m_pass.PaintPass())
        view->PlacePicture(this, inner.Width(), inner.Height(), 0, 0, border, m_pPicture, &dc, inner, OBJALIGN_NONE,
                           FrameColor(*view));
    else
        view->DrawPlacedPicture(dc, m_pPicture, inner, 0, 0, border, FrameColor(*view));
    if (!m_pPicture)
        DrawAltText(*this, *view, dc, inner);
}

void CImageElement::DrawSelectionFrame(CLayoutContext* view, CDeviceContext* dc, const CRect& box)
{
    if (!dc)
        return;
    const BoxSides& insets = GetBoxWidths();
    const CRect styleBox(box.left + insets.left, box.top + insets.top, box.right - insets.right,
                         box.bottom - insets.bottom);
    SetBox(styleBox);
    CContainerElement::Draw(view, *dc, LAYOUT_OPEN);
    if (CPicture* shown = AppHoldings() ? AppHoldings()->PictureToDraw(m_pPicture) : m_pPicture)
        dc->DrawPicture(*shown, styleBox);
    dc->FrameRect(box, RGB(0, 0, 0));
}

void CImageElement::DrawSelectionFrame(CDeviceContext& dc, const CRect& rect)
{
    DrawSelectionFrame(GetDocument() ? GetDocument()->GetLayoutContext() : nullptr, &dc, rect);
}
