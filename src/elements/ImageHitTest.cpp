// What the mouse tools find over an image: the handles of its map's hot
// spots, or a float's resize handle. With Ctrl held an inline image shows
// no handles, so a click goes to the page beneath; a float keeps its own.
#include "elements/ImageElements.h"
#include "elements/MapElements.h"

namespace {

// The answer to one of the image's hit tests: the first hot spot of its
// map that answers 0 or more (it becomes the image's last hot spot), else
// the image's float record, else none.
template <typename AskArea>
int AnswerOverImage(CLayoutContext* view, CImageElement& image, CPoint point, FloatHandleQuestion question, int none,
                    AskArea askArea)
{
    if (!view)
        return none;
    const bool floats = AskFloatRecord(view, image, point, question).has_value();
    if (MouseCtrlHeld(view) && !floats)
        return none;
    for (CAreaElement* area : PlaceMapAreas(view, image)) {
        const int answer = askArea(*area);
        if (answer >= 0) {
            image.m_pLastHotSpot = area;
            return answer;
        }
    }
    return AskFloatRecord(view, image, point, question).value_or(none);
}

} // namespace

int CImageElement::HitTestResizeHandle(CLayoutContext* view, CPoint point)
{
    return AnswerOverImage(view, *this, point, FloatHandleQuestion::HitCode, -1,
                           [&](CAreaElement& area) { return area.HitTestResizeHandle(view, point); });
}

int CImageElement::GetToolAtPoint(CLayoutContext* view, CPoint point, int flags)
{
    return AnswerOverImage(view, *this, point, FloatHandleQuestion::ToolCode, -1, [&](CAreaElement& area) {
        return area.HitTestResizeHandle(view, point) >= 0 ? area.GetToolAtPoint(view, point, flags) : -1;
    });
}

int CImageElement::WantsToolAtPoint(CLayoutContext* view, CPoint point, int flags)
{
    return AnswerOverImage(view, *this, point, FloatHandleQuestion::Wants, 0,
                           [&](CAreaElement& area) { return area.WantsToolAtPoint(view, point, flags) ? 1 : -1; });
}
