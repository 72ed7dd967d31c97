// A hot spot dragged by one of its handles: the shape is scaled about the
// corner or edge opposite the handle and written back as its COORDS.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "elements/MapElements.h"
#include "model/RazoruDoc.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// Where a handle drag scales from (the anchor), where the moving point was
// and where it went.
struct HandleMove {
    CPoint anchor;
    CPoint oldPoint;
    CPoint newPoint;
};

// The handle commands of the image-map tools come in two sets alike (the
// second while Shift is held): the corners top-left, top-right,
// bottom-right, bottom-left, then the edges top, right, bottom, left.
std::optional<HandleMove> MoveOfHandle(int command, const CRect& old, const CRect& r)
{
    int handle = -1;
    if (command >= ID_AREA_HANDLE_FIRST && command <= ID_AREA_HANDLE_LAST)
        handle = command - ID_AREA_HANDLE_FIRST;
    else if (command >= ID_AREA_HANDLE_SHIFT_FIRST && command <= ID_AREA_HANDLE_SHIFT_LAST)
        handle = command - ID_AREA_HANDLE_SHIFT_FIRST;
    const int mx = (old.left + old.right) / 2;
    const int my = (old.top + old.bottom) / 2;
    switch (handle) {
    case 0:
        return HandleMove{{old.right, old.bottom}, {old.left, old.top}, {r.left, r.top}};
    case 1:
        return HandleMove{{old.left, old.bottom}, {old.right, old.top}, {r.right, r.top}};
    case 2:
        return HandleMove{{old.left, old.top}, {old.right, old.bottom}, {r.right, r.bottom}};
    case 3:
        return HandleMove{{old.right, old.top}, {old.left, old.bottom}, {r.left, r.bottom}};
    case 4:
        return HandleMove{{mx, old.bottom}, {mx, old.top}, {mx, r.top}};
    case 5:
        return HandleMove{{old.left, my}, {old.right, my}, {r.right, my}};
    case 6:
        return HandleMove{{mx, old.top}, {mx, old.bottom}, {mx, r.bottom}};
    case 7:
        return HandleMove{{old.right, my}, {old.left, my}, {r.left, my}};
    default:
        return std::nullopt;
    }
}

// One axis of ScalePoints.
void ScaleAxis(std::vector<int>& values, int anchor, int oldValue, int newValue)
{
    const int oldDistance = std::abs(oldValue - anchor);
    if (oldDistance == 0)
        return;
    const double factor = static_cast<double>(std::abs(newValue - anchor)) / oldDistance;
    for (int& v : values)
        v = static_cast<int>(anchor + (v - anchor) * factor + 0.5);
}

std::string Numbers(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(v);
    }
    return text;
}

} // namespace

void CRazoruDoc::ScalePoints(std::vector<int>& xs, std::vector<int>& ys, CPoint anchor, CPoint oldPoint,
                             CPoint newPoint)
{
    ScaleAxis(xs, anchor.x, oldPoint.x, newPoint.x);
    ScaleAxis(ys, anchor.y, oldPoint.y, newPoint.y);
}

void CRazoruDoc::RewriteAreaCoords(CInputView* view, CElement* element, const CRect& rect, int handleCommand)
{
    auto* area = dynamic_cast<CAreaElement*>(element);
    if (!area)
        return;
    const CRect old = area->GetLineRect(view, 0, false);
    const std::optional<HandleMove> move = MoveOfHandle(handleCommand, old, rect);
    const CPoint origin = area->ImageOrigin();
    std::optional<AreaPoints> points = area->GetPoints(origin);
    if (!move || !points)
        return;
    AreaPoints& p = *points;
    std::string coords;
    CRect box;
    switch (area->m_nShape) {
    case AREA_RECT:
        ScalePoints(p.xs, p.ys, move->anchor, move->oldPoint, move->newPoint);
        box = CRect(p.xs[0], p.ys[0], p.xs[1], p.ys[1]);
        coords = Numbers({p.xs[0] - origin.x, p.ys[0] - origin.y, p.xs[1] - origin.x, p.ys[1] - origin.y});
        break;
    case AREA_CIRCLE: {
        // The circle follows its box: the box's corners are scaled, and the
        // circle fills the larger side of the result.
        std::vector<int> xs = {old.left, old.right, old.right, old.left};
        std::vector<int> ys = {old.top, old.top, old.bottom, old.bottom};
        ScalePoints(xs, ys, move->anchor, move->oldPoint, move->newPoint);
        const int cx = (xs[0] + xs[1]) / 2;
        const int cy = (ys[0] + ys[2]) / 2;
        const int radius = std::max(std::abs(xs[1] - xs[0]) / 2, std::abs(ys[2] - ys[0]) / 2);
        box = CRect(cx - radius, cy - radius, cx + radius, cy + radius);
        coords = Numbers({cx - origin.x, cy - origin.y, radius});
        break;
    }
    case AREA_POLYGON:
        ScalePoints(p.xs, p.ys, move->anchor, move->oldPoint, move->newPoint);
        box = p.Bounds();
        for (int i = 0; i < p.Count(); ++i)
            coords += (i ? "," : "") + Numbers({p.xs[i] - origin.x, p.ys[i] - origin.y});
        break;
    default:
        return;
    }
    const ParsedAttribute row{ATTR_COORDS, "COORDS", QuotedText(coords)};
    area->NoteChange();
    area->SetAttributes({&row, 1});
    area->SetLineRect(view, 0, box, false);
}
