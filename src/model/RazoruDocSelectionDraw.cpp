// The selection mark of one selected object: a frame of its box and its
// resize handles, painted from the selection state; a selected image also
// shows the outlines and handles of its map's hot spots. Nothing is
// inverted: a mark goes away when its area is repainted without it.
#include "elements/FormElements.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/DeviceContext.h"
#include "model/LayoutContext.h"

CRect CRazoruDoc::SelectionMarkBox(CLayoutContext* view, CElement* element)
{
    CRect box;
    if (!element)
        return box;
    if (view)
        if (const FloatRecord* f = view->FindFloat(element))
            return f->box;
    for (int i = 0; i < element->GetLineCount(); ++i)
        box.UnionRect(box, element->GetLineRect(view, i, false));
    return box;
}

std::vector<CPoint> CRazoruDoc::SelectionHandlePoints(const CElement& element, const CRect& box)
{
    const int midX = (box.left + box.right) / 2;
    const int midY = (box.top + box.bottom) / 2;
    const auto* input = element.GetTagCode() == TAG_INPUT ? dynamic_cast<const CInputElement*>(&element) : nullptr;
    constexpr int kImageType = 8; // "IMAGE" in the input-type list
    if (input && input->GetTypeIndex() != kImageType)
        return {{box.left, midY}, {box.right, midY}};
    if (element.GetTagCode() == TAG_SELECT)
        return {{midX, box.top}, {midX, box.bottom}};
    return {{box.left, box.top},     {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom},
            {midX, box.top},         {box.right, midY},    {midX, box.bottom},      {box.left, midY}};
}

CRect CRazoruDoc::SelectionMarkArea(CLayoutContext* view, CElement* element)
{
    // The highlight frames the line boxes and the float box (one pixel
    // wider); the mark adds the handles around them.
    CRect area;
    if (!element)
        return area;
    for (int i = 0; i < element->GetLineCount(); ++i)
        area.UnionRect(area, element->GetLineRect(view, i, false));
    if (view)
        if (const FloatRecord* f = view->FindFloat(element))
            area.UnionRect(area, f->box);
    // The hot spots' outlines where they were last drawn (they may reach
    // past the image), with their handles and the outline's width.
    if (auto* image = element->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(element) : nullptr)
        for (CAreaElement* spot : FindMapAreas(view, *image))
            if (spot->GetLineCount() > 0) {
                CRect outline = spot->GetLineRect(view, 0, false);
                outline.InflateRect(1, 1);
                area.UnionRect(area, outline);
            }
    if (!area.IsRectEmpty())
        area.InflateRect(kHandleReach + 1, kHandleReach + 1);
    return area;
}

void CRazoruDoc::DrawSelectionMark(CDeviceContext& dc, CLayoutContext* view, CElement* element)
{
    const CRect box = SelectionMarkBox(view, element);
    if (!element || box.IsRectEmpty())
        return;
    const COLORREF black = RGB(0, 0, 0);
    dc.FrameRect(box, black);
    for (const CPoint& p : SelectionHandlePoints(*element, box))
        dc.FillRect(HandleSquare(p), black);
    if (auto* image = element->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(element) : nullptr)
        image->LayoutMapAreas(view, &dc);
}

bool CRazoruDoc::IsMarkableTag(int tagCode, int kind)
{
    static constexpr int kNoFrame[] = {TAG_FORM, TAG_P, TAG_TABLE, TAG_TD, TAG_TH, TAG_TR, TAG_TEXT, TAG_LISTING, 0};
    static constexpr int kNotKindOne[] = {TAG_DIR, TAG_OL, TAG_UL, TAG_TD, TAG_TH, TAG_TR, 0};
    if (kind == 2)
        return !IsTagInList(tagCode, kNoFrame);
    if (kind == 1)
        return !IsTagInList(tagCode, kNotKindOne);
    return false;
}
