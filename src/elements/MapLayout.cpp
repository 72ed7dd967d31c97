// Image maps on the page: the hot spots placed over their image's box, the
// outlines and handles an image's hot spots show while it is selected, what
// lies under the mouse, and the clean-up of maps the editor made once no
// image uses them.
#include <cstdlib>
#include <string>
#include <vector>

#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "text/LengthValues.h"
#include "model/RazoruDoc.h"
#include "util/DeviceContext.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

std::string UsedMapName(const CImageElement& image)
{
    const std::string name = StripQuotes(image.GetUseMap());
    // When nothing but "#" is left, find_first_not_of gives npos; the min turns that into the
    // length, so substr returns an empty string instead of throwing. "##nav" gives "nav".
    return name.substr(std::min(name.find_first_not_of('#'), name.size()));
}

CElement* FindImageMap(CLayoutContext* view, CImageElement& image)
{
    CRazoruDoc* doc = image.GetDocument();
    const std::string name = UsedMapName(image);
    // An image without a usable USEMAP has an empty name and is not searched for, so it cannot be
    // paired with a nameless map.
    return view && doc && !name.empty() ? doc->FindFirstOfKind(view, 2, name) : nullptr;
}

namespace {

// Whether point lies within 2 pixels of p on both axes.
bool NearPoint(CPoint point, int x, int y)
{
    return std::abs(point.x - x) <= 2 && std::abs(point.y - y) <= 2;
}

// A polygon that repeats its first corner at the end is the same polygon
// without the repetition.
void DropClosingPoint(AreaPoints& p)
{
    // A lone point equals itself and must stay, hence the count check. Drawing, handle test and
    // inside test each call this first, so handle indexes agree between them and the repeated
    // corner does not pull the mean towards itself.
    if (p.Count() > 1 && p.xs.back() == p.xs.front() && p.ys.back() == p.ys.front()) {
        p.xs.pop_back();
        p.ys.pop_back();
    }
}

// A handle square, solid like the handles of a selected object.
void DrawHandle(CDeviceContext* dc, int x, int y)
{
    if (dc)
        dc->FillRect(CRazoruDoc::HandleSquare(CPoint(x, y)), RGB(0, 0, 0));
}

// The mark of a shape's centre: a circle of radius 2.
void DrawCentreMark(CLayoutContext& view, CDeviceContext* dc, CPoint centre)
{
    view.TraceCircle(centre.x, 2, centre.y, dc);
}

} // namespace

// --- The view state the image's hit tests read --------------------------------

CRect MapImageBox(CLayoutContext* view, CImageElement& image)
{
    // The float record comes first because a floating image is placed by it and not by its line.
    // An image with neither gives an empty box, which Layout and HitOrigin take as the sign to use
    // another origin.
    if (view)
        if (const FloatRecord* f = view->FindFloat(&image))
            return f->box;
    return image.GetLineCount() > 0 ? image.GetLineRect(view, 0, false) : CRect();
}

bool MouseCtrlHeld(const CLayoutContext* view)
{
    return view && view->MouseCtrlHeld();
}

std::optional<int> AskFloatRecord(CLayoutContext* view, CElement& image, CPoint point, FloatHandleQuestion question)
{
    const FloatRecord* f = view ? view->FindFloat(&image) : nullptr;
    // nullopt tells the caller that the image does not float, which is different from a float
    // whose handles were missed.
    if (!f)
        return std::nullopt;
    switch (question) {
    case FloatHandleQuestion::Wants:
        return f->IsOverHandle(&image, point.x, point.y) ? 1 : 0;
    case FloatHandleQuestion::HitCode:
        return f->HandleHitCode(&image, point.x, point.y);
    case FloatHandleQuestion::ToolCode:
        return f->HandleToolCode(&image, point.x, point.y);
    }
    return std::nullopt;
}

std::vector<CAreaElement*> FindMapAreas(CLayoutContext* view, CImageElement& image)
{
    std::vector<CAreaElement*> areas;
    CElement* map = FindImageMap(view, image);
    // Looks at the map's direct children alone; an AREA nested inside another element is not
    // found.
    for (CTreeNode* n = map && map->GetTreeNode() ? map->GetTreeNode()->GetFirstChild() : nullptr; n;
         n = n->GetNextSibling())
        if (auto* area = dynamic_cast<CAreaElement*>(n->GetElement()))
            areas.push_back(area);
    return areas;
}

std::vector<CAreaElement*> PlaceMapAreas(CLayoutContext* view, CImageElement& image)
{
    std::vector<CAreaElement*> areas = FindMapAreas(view, image);
    if (areas.empty())
        return areas;
    const CRect box = MapImageBox(view, image);
    for (CAreaElement* area : areas) {
        // Images may share one map, and an area remembers a single box. The image placed last
        // therefore decides where the area lies, so place the areas again before testing or
        // drawing them for another image.
        area->m_rcImageBox = box;
        area->m_nImageSerial = image.GetSerial();
    }
    return areas;
}

// --- The image side -----------------------------------------------------------

void CImageElement::LayoutMapAreas(CLayoutContext* view, CDeviceContext* dc)
{
    CRazoruDoc* doc = GetDocument();
    if (!doc)
        return;
    const std::vector<CAreaElement*> areas = PlaceMapAreas(view, *this);
    // The flag may already be set by a pass that lays the areas out.
    const bool wasTracing = doc->m_bDrawingAreaOutline;
    // CAreaElement::Layout returns at once while this flag is clear, so it has to be set before
    // the loop. Afterwards the earlier value is put back instead of false, so that an outer pass
    // keeps its setting.
    doc->m_bDrawingAreaOutline = true;
    for (CAreaElement* area : areas)
        area->Layout(view, TAG_AREA, LAYOUT_OPEN, dc, 0, nullptr);
    doc->m_bDrawingAreaOutline = wasTracing;
}

CAreaElement* CImageElement::HitTestMapArea(CLayoutContext* view, CPoint point)
{
    // Where hot spots overlap, the one that comes first in the map wins.
    for (CAreaElement* area : PlaceMapAreas(view, *this))
        if (area->ContainsPoint(view, point))
            return area;
    return nullptr;
}

// --- MAP ----------------------------------------------------------------------

bool CMapElement::IsUsed(CLayoutContext* view)
{
    CRazoruDoc* doc = GetDocument();
    std::string name = StripQuotes(GetName());
    if (!doc || name.empty())
        return false;
    // The search wants the name as USEMAP writes it: a map named "nav" is looked for as "#nav",
    // and a name that already starts with "#" gets no second one.
    if (name.front() != '#')
        name.insert(name.begin(), '#');
    return doc->FindFirstOfKind(view, 3, name) != nullptr;
}

CSize CMapElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int* removeRequest)
{
    if (!view)
        return {};
    if (phase == LAYOUT_OPEN) {
        // The line is recorded in a placing pass only; other passes leave the earlier start line
        // alone.
        if (view->m_pass.Placing())
            SetStartLine(view->m_lineTable.m_currentLine);
        return {};
    }
    // Only a map the editor made may go (the walk keeps what the page was
    // read with), so the page is searched for its image only then.
    if (removeRequest && !IsFromPage() && !IsUsed(view))
        *removeRequest = 1;
    return {};
}

// --- AREA ---------------------------------------------------------------------

std::optional<AreaPoints> CAreaElement::GetPoints(CPoint origin) const
{
    if (StripQuotes(m_strCoords).empty())
        return std::nullopt;
    AreaPoints p;
    // The numbers are split into x and y in turn: "10,20,30,40" gives xs 10, 30 and ys 20, 40. A
    // circle's "50,60,20" puts the radius in the second x.
    ParseLength(std::string(m_strCoords), p.xs, &p.ys);
    // A rectangle needs two corners, a circle its centre and radius.
    size_t count = p.xs.size();
    if (m_nShape == AREA_RECT)
        count = std::max<size_t>(count, 2);
    else if (m_nShape == AREA_CIRCLE)
        count = 1;
    // Must be read before the resize below cuts a circle down to its centre. The radius is a
    // length, so it is not moved by origin either.
    if (m_nShape == AREA_CIRCLE)
        p.radius = p.xs.size() > 1 ? p.xs[1] : 0;
    // Makes both lists equally long and fills gaps with 0. The filling comes before the move, so a
    // missing corner ends up at origin itself.
    p.xs.resize(count);
    p.ys.resize(count);
    for (size_t i = 0; i < count; ++i) {
        p.xs[i] += origin.x;
        p.ys[i] += origin.y;
    }
    return p;
}

CPoint CAreaElement::HitOrigin(CLayoutContext* view) const
{
    if (!m_rcImageBox.IsRectEmpty() || !view)
        return ImageOrigin();
    return view->AreaMapOrigin();
}

CSize CAreaElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext* dc, int, int*)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || phase != LAYOUT_OPEN || !doc->m_bDrawingAreaOutline)
        return {};
    // Without an image box the shape stands where the pen is.
    const CRect& line = view->m_lineTable.m_lineBox;
    const CPoint origin = m_rcImageBox.IsRectEmpty() ? CPoint(line.right, line.top) : ImageOrigin();
    std::optional<AreaPoints> points = GetPoints(origin);
    // Without coordinates the area leaves its line, its box and the view's map origin as they
    // were.
    if (!points)
        return {};
    if (view->m_pass.Placing())
        SetStartLine(view->m_lineTable.m_currentLine);
    // Kept for HitOrigin, so that an area without an image box is hit-tested from the same point
    // it was drawn from.
    view->AreaMapOrigin() = origin;
    AreaPoints& p = *points;

    // A 2-pixel black outline; circles are not filled.
    const PenSpec pen = dc ? dc->SelectPen(PenSpec{RGB(0, 0, 0), 2, PenStyle::Solid}) : PenSpec{};
    const COLORREF brush = dc ? dc->SelectBrush(CLR_INVALID) : CLR_INVALID;
    CRect bounds;
    switch (m_nShape) {
    case AREA_RECT: {
        const int x0 = p.xs[0], y0 = p.ys[0], x1 = p.xs[1], y1 = p.ys[1];
        const int xs[] = {x0, x1, x1, x0, x0};
        // The fifth point closes the outline and gets no handle. The first four run in the same
        // order as the corners in HitTestResizeHandle, so a handle's index means the same corner
        // in both.
        const int ys[] = {y0, y0, y1, y1, y0};
        bounds = view->TracePolyline(xs, ys, 5, dc);
        for (int i = 0; i < 4; ++i)
            DrawHandle(dc, xs[i], ys[i]);
        DrawCentreMark(*view, dc, CPoint((x0 + x1) / 2, (y0 + y1) / 2));
        break;
    }
    case AREA_CIRCLE: {
        const int x0 = p.xs[0], y0 = p.ys[0], r = p.radius;
        // The radius stands between x and y in this call, not after them.
        bounds = view->TraceCircle(x0, r, y0, dc);
        DrawCentreMark(*view, dc, CPoint(x0, y0));
        DrawHandle(dc, x0, y0 + r);
        DrawHandle(dc, x0 + r, y0);
        DrawHandle(dc, x0, y0 - r);
        DrawHandle(dc, x0 - r, y0);
        break;
    }
    case AREA_POLYGON: {
        // Closed through the first corner again; every corner gets one
        // handle.
        DropClosingPoint(p);
        // The outline needs a closed copy, while p stays open for the handles and the mean.
        std::vector<int> xs = p.xs;
        std::vector<int> ys = p.ys;
        xs.push_back(p.xs.front());
        ys.push_back(p.ys.front());
        bounds = view->TracePolyline(xs.data(), ys.data(), static_cast<int>(xs.size()), dc);
        for (int i = 0; i < p.Count(); ++i)
            DrawHandle(dc, p.xs[i], p.ys[i]);
        if (p.Count() >= 2)
            DrawCentreMark(*view, dc, p.Mean());
        break;
    }
    default:
        break; // DEFAULT and unknown shapes show nothing
    }
    // For a shape that draws nothing, bounds is still empty and so is the line box.
    SetLineRect(view, 0, bounds, false);
    if (dc) {
        dc->SelectPen(pen);
        dc->SelectBrush(brush);
    }
    return {};
}

int CAreaElement::HitTestResizeHandle(CLayoutContext* view, CPoint point)
{
    std::optional<AreaPoints> points = GetPoints(HitOrigin(view));
    if (!points)
        return -1;
    AreaPoints& p = *points;
    // The handle index is stored on a hit alone; a miss leaves the earlier value in m_nHandle, so
    // it counts only after a result of kAreaHandleHit.
    auto hit = [&](int handle) {
        m_nHandle = handle;
        return kAreaHandleHit;
    };
    switch (m_nShape) {
    case AREA_POLYGON:
        DropClosingPoint(p);
        // Corners are tried before the centre, so in a tiny polygon where both are within reach
        // the corner wins.
        for (int i = 0; i < p.Count(); ++i)
            if (NearPoint(point, p.xs[i], p.ys[i]))
                return hit(i);
        if (p.Count() > 1 && NearPoint(point, p.Mean().x, p.Mean().y))
            return hit(kAreaCentreHandle);
        return -1;
    case AREA_RECT: {
        const int x0 = p.xs[0], y0 = p.ys[0], x1 = p.xs[1], y1 = p.ys[1];
        const CPoint corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int i = 0; i < 4; ++i)
            if (NearPoint(point, corners[i].x, corners[i].y))
                return hit(i);
        if (NearPoint(point, (x0 + x1) / 2, (y0 + y1) / 2))
            return hit(kAreaCentreHandle);
        return -1;
    }
    case AREA_CIRCLE: {
        const int d = CRazoruDoc::PointDistance(p.xs[0], p.ys[0], point.x, point.y);
        // The whole rim counts, not just the four drawn squares: with radius 20, distances from 18
        // to 22 hit. The rim is also tried before the centre, so with a radius of 4 or less a
        // point within 2 pixels of the centre can be taken for the rim; at radius 2 the centre
        // itself is.
        if (std::abs(d - p.radius) <= 2)
            return hit(0); // the rim
        if (d <= 2)
            return hit(kAreaCentreHandle);
        return -1;
    }
    default:
        return -1;
    }
}

int CAreaElement::GetToolAtPoint(CLayoutContext*, CPoint, int)
{
    switch (m_nShape) {
    case AREA_POLYGON:
        return AREA_TOOL_POLYGON;
    case AREA_RECT:
        return AREA_TOOL_RECT;
    case AREA_CIRCLE:
        return AREA_TOOL_CIRCLE;
    default:
        return -1;
    }
}

int CAreaElement::WantsToolAtPoint(CLayoutContext* view, CPoint point, int)
{
    // A miss is -1 and a hit 13, so the sign is enough. The test also stores the handle index, so
    // asking this question over a handle changes m_nHandle.
    return HitTestResizeHandle(view, point) >= 0 ? 1 : 0;
}

bool CAreaElement::ContainsPoint(CLayoutContext* view, CPoint point) const
{
    std::optional<AreaPoints> points = GetPoints(HitOrigin(view));
    if (!points)
        return false;
    AreaPoints& p = *points;
    switch (m_nShape) {
    case AREA_RECT:
        return p.xs[0] <= point.x && point.x <= p.xs[1] && p.ys[0] <= point.y && point.y <= p.ys[1];
    case AREA_CIRCLE: {
        const long dx = point.x - p.xs[0];
        const long dy = point.y - p.ys[0];
        // Compares squares, so no root or rounding is involved: with radius 5, a point 3 across
        // and 4 down gives 25 >= 25 and is inside.
        return static_cast<long>(p.radius) * p.radius >= dx * dx + dy * dy;
    }
    case AREA_POLYGON:
        DropClosingPoint(p);
        // The count is taken after the closing point is gone: a line drawn to a second corner and
        // back has three points but two corners, and contains nothing.
        return p.Count() >= 3 && CRazoruDoc::PointInPolygon(p.xs, p.ys, p.Count(), point);
    default:
        return false;
    }
}
