// What lies under a view point: the element at the point, the link or image
// map hot spot under it, and the searches that go with them (a named
// element, the form or table that owns a field or row).
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "text/LengthValues.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "util/Utf8.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The shown page of a view, or null for an empty page (a view that still
// shows the tree's own root).
CTreeNode* ShownPage(CInputView* view, const CPageTree* tree)
{
    CTreeNode* root = view && tree ? view->GetDisplayedRoot() : nullptr;
    return root && root != tree->GetRoot() ? root : nullptr;
}

} // namespace

CElement* CRazoruDoc::HitTestElement(CInputView* view, CPoint point, int flags, bool nearest, int selectAll,
                                     bool wholeRows)
{
    if (!ShownPage(view, m_pPageTree.get()))
        return nullptr;
    CTreeNode* node = m_pPageTree->ElementAtViewPoint(view, point, flags, nearest, selectAll, wholeRows);
    return node ? node->GetElement() : nullptr;
}

CElement* CRazoruDoc::ElementAtPoint(CInputView* view, CPoint point, int flags, bool nearest)
{
    CTreeNode* root = ShownPage(view, m_pPageTree.get());
    if (!root)
        return nullptr;
    CPageTree::ClearVisitedMarks(root);
    CTreeNode* node = m_pPageTree->FindElementAtPoint(view, point, root, flags, nearest, false);
    return node ? node->GetElement() : nullptr;
}

CElement* CRazoruDoc::GetOwningFormOrTable(CElement* element)
{
    if (!element)
        return nullptr;
    static constexpr int kForm[] = {TAG_FORM};
    static constexpr int kTable[] = {TAG_TABLE};
    switch (element->GetTagCode()) {
    case TAG_INPUT:
    case TAG_SELECT:
        return element->FindEnclosing(kForm, false);
    case TAG_TR:
        return element->FindEnclosing(kTable, false);
    default:
        return nullptr;
    }
}

bool CRazoruDoc::FindElementNamed(CInputView* view, int kind, const std::string& name, CElement** found)
{
    const std::string wanted = AsciiUpper(name);
    for (CElement* e = FindFirstOfKind(view, kind, name); e; e = FindNextOfKind(view, e, kind, name)) {
        const std::string own = StripQuotes(e->GetName());
        if (!own.empty() && AsciiUpper(own) == wanted) {
            if (found)
                *found = e;
            return true;
        }
    }
    return false;
}

std::string CRazoruDoc::GetAreaCoords(CElement* area)
{
    const auto* a = dynamic_cast<const CAreaElement*>(area);
    return a ? std::string(a->m_strCoords) : std::string();
}

bool CRazoruDoc::PointInPolygon(std::vector<int>& xs, std::vector<int>& ys, int count, CPoint point)
{
    count = std::min({count, static_cast<int>(xs.size()), static_cast<int>(ys.size())});
    if (count < 1)
        return false;
    xs.resize(count);
    ys.resize(count);
    if (xs[count - 1] != xs[0] || ys[count - 1] != ys[0]) {
        xs.push_back(xs[0]);
        ys.push_back(ys[0]);
        ++count;
    }
    constexpr double kTolerance = 0.025;
    const double px = point.x;
    const double py = point.y;
    for (int i = 0; i < count; ++i)
        if (std::abs(xs[i] - px) <= kTolerance && std::abs(ys[i] - py) <= kTolerance)
            return false; // on a vertex
    int crossings = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const double x1 = xs[i], y1 = ys[i], x2 = xs[i + 1], y2 = ys[i + 1];
        if (std::abs(x1 - px) <= kTolerance && std::abs(x2 - px) <= kTolerance) {
            // A vertical edge through the point's x: on it is outside.
            if (!(py < std::min(y1, y2) - kTolerance || py > std::max(y1, y2) + kTolerance))
                return false;
            continue;
        }
        // The ends on either side of the point's x; an end exactly at that
        // x counts on the right, so a vertex the ray passes through is
        // crossed once, not twice or never.
        if ((x1 < px) == (x2 < px))
            continue;
        const double y = y1 + (px - x1) * (y2 - y1) / (x2 - x1);
        if (std::abs(y - py) <= kTolerance)
            return false; // on the edge
        if (py < y)
            ++crossings;
    }
    return crossings % 2 == 1;
}

bool CRazoruDoc::IsHotSpotAt(CInputView* view, CElement* element, CPoint point)
{
    if (!view || !element)
        return false;
    const auto* area = dynamic_cast<const CAreaElement*>(element);
    if (!area || area->m_nShape == AREA_RECT) {
        for (int i = 0; i < element->GetLineCount(); ++i)
            if (element->GetLineRect(view, i, false).PtInRect(point))
                return true;
        const FloatRecord* f = view->FindFloat(element);
        return f && f->box.PtInRect(point);
    }
    // COORDS in the image's coordinates: x, y and radius of a circle, the
    // x and y of each corner of a polygon; missing values count as 0.
    std::optional<AreaPoints> p = area->GetPoints(area->ImageOrigin());
    if (!p)
        return false;
    if (area->m_nShape == AREA_CIRCLE)
        return PointDistance(p->xs[0], p->ys[0], point.x, point.y) < p->radius;
    if (area->m_nShape == AREA_POLYGON)
        return PointInPolygon(p->xs, p->ys, p->Count(), point);
    return false;
}

bool CRazoruDoc::HitTestMapArea(CInputView* view, CPoint point, CElement** found)
{
    static constexpr int kAnchor[] = {TAG_A};
    for (CElement* e = FindFirstOfKind(view, 1, {}); e; e = FindNextOfKind(view, e, 1, {})) {
        if (!IsHotSpotAt(view, e, point))
            continue;
        CElement* link = e->FindEnclosing(kAnchor, true);
        if (!link && e->GetTagCode() == TAG_AREA)
            link = e;
        if (link && found)
            *found = link;
        return true;
    }
    return false;
}
