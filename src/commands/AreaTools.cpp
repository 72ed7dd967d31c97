/*
 * Lets the user reshape the hot spots of an image map with the mouse, with one tool each for
 * polygons, rectangles and circles. Init reads the AREA's points into the tool's own copy, mouse
 * moves change that copy and show it as feedback, and the AREA itself stays as it was meanwhile.
 * CommitCoords alone writes the COORDS, when the button is released after a drag or when a
 * polygon's corner is deleted. A right click opens a menu instead, from which a polygon can gain
 * or lose a corner.
 */
#include "commands/AreaTools.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "platform/ContextMenu.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "view/ViewMouse.h"

namespace {

// "x,y" pairs of points relative to origin, separated by ",".
std::string PointList(const CPoint* points, int count, CPoint origin)
{
    // With origin (100,50) the points (110,70) and (150,90) give "10,20,50,40". A count of 0 gives
    // an empty string.
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ',';
        text += std::to_string(points[i].x - origin.x) + ',' + std::to_string(points[i].y - origin.y);
    }
    return text;
}

} // namespace

// --- Shared ---------------------------------------------------------------------

CAreaTool::CAreaTool(CElement* target) : m_pTarget(target)
{
    // An image stands for its last hot spot if it has one. Otherwise the target stays the image,
    // and TargetArea then finds nothing to edit.
    auto* image = target && target->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(target) : nullptr;
    if (image && image->m_pLastHotSpot)
        m_pTarget = image->m_pLastHotSpot;
}

// Null unless the target is an AREA of exactly this shape, so a tool never reads or writes the
// coordinates of another shape.
CAreaElement* CAreaTool::TargetArea(int shape) const
{
    auto* area =
        m_pTarget && m_pTarget->GetTagCode() == TAG_AREA ? dynamic_cast<CAreaElement*>(m_pTarget) : nullptr;
    return area && area->m_nShape == shape ? area : nullptr;
}

// Used both to read the points and to write them back. The two must agree, or a hot spot would
// shift with each edit.
CPoint CAreaTool::Origin(CInputView& view, const CAreaElement& area)
{
    return area.m_rcImageBox.IsRectEmpty() ? view.AreaMapOrigin() : area.ImageOrigin();
}

// Less than 2 pixels each way counts as a click: after a press at (100,50), release at (101,49) is
// a click and at (102,50) a drag. Without a press it is no click either.
bool CAreaTool::IsClick(CPoint point) const
{
    return m_press.x != kNoPress && std::abs(point.x - m_press.x) < 2 && std::abs(point.y - m_press.y) < 2;
}

void CAreaTool::CommitCoords(CInputView& view, CAreaElement& area, const std::string& coords)
{
    CPageTree* tree = view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    CElement* map = area.GetParentElement();
    // Recorded before the attribute changes, so the step holds the old coordinates. It covers the
    // parent element, or the AREA itself if it has none.
    tree->RecordUndo(&view, UNDO_ACTION_BLOCK, map ? map : &area, 1);
    const ParsedAttribute row{ATTR_COORDS, "COORDS", QuotedText(coords)};
    area.NoteChange();
    area.SetAttributes({&row, 1});
    view.SetModified(true);
    view.Mouse().ClearFeedback();
    view.InvalidateClientArea();
}

// The target is remembered by its serial number, 0 for none, and before the menu shows, because a
// command may run while the menu is still up.
void CAreaTool::ShowAreaMenu(CInputView& view, CPoint point, bool withPoints)
{
    // Hyperlink edits this hot spot's link.
    view.CommandTarget().CommandMemory().m_nPointedHotSpot = m_pTarget ? m_pTarget->GetSerial() : 0;
    ContextMenuModel menu;
    menu.AddItem("&Hyperlink", ID_HYPERLINK);
    menu.AddSeparator();
    if (withPoints) {
        menu.AddItem(LoadStringOr(IDS_ADD_AREA_POINT, "&Add Point"), ID_ADD_AREA_POINT);
        menu.AddItem(LoadStringOr(IDS_DELETE_AREA_POINT, "&Delete Point"), ID_DELETE_AREA_POINT);
    }
    menu.AddItem(LoadStringOr(IDS_DELETE_AREA, "&Delete"), ID_DELETE_AREA);
    GetContextMenuHost().ShowContextMenu(menu, point);
}

// --- Polygon --------------------------------------------------------------------

bool CPolygonAreaTool::Init(CInputView& view)
{
    // Leaves m_points as a closed outline of m_count + 1 points, the last equal to the first. Code
    // that changes corner 0 or the number of corners must restore that.
    CAreaElement* area = TargetArea(AREA_POLYGON);
    std::optional<AreaPoints> p = area ? area->GetPoints(Origin(view, *area)) : std::nullopt;
    if (!p)
        return false;
    // A repeated first corner at the end is the same corner.
    if (p->Count() > 1 && p->xs.back() == p->xs.front() && p->ys.back() == p->ys.front()) {
        p->xs.pop_back();
        p->ys.pop_back();
    }
    m_count = p->Count();
    m_handle = area->m_nHandle;
    m_points.clear();
    for (int i = 0; i < m_count; ++i)
        m_points.emplace_back(p->xs[i], p->ys[i]);
    if (m_count > 0)
        m_points.push_back(m_points.front());
    // Moving the whole polygon works from this copy, so offsets do not add up from one mouse move
    // to the next.
    m_startPoints = m_points;
    // Refuses a handle beyond the last corner, so AddPoint and DeletePoint can use it as an index
    // once they have ruled out negative ones.
    return m_count > 0 && m_count > m_handle;
}

bool CPolygonAreaTool::OnLButtonDown(CInputView& view, int, CPoint point)
{
    if (m_state == 0 || m_state == 1)
        return false;
    // While a point is being added, the press must not run Init, which would read the stored
    // corners again and lose the new one.
    if (m_state == 2)
        return true;
    m_press = point;
    Init(view);
    return true;
}

bool CPolygonAreaTool::OnMouseMove(CInputView& view, int flags, CPoint point)
{
    if (m_state == 0 || (m_handle < 0 && m_handle != kAreaCentreHandle) || m_points.empty())
        return false;
    // Dragging needs the left button, except while a point is being added: that point follows the
    // pointer with no button held.
    if (!(flags & CInputView::MOUSE_LEFT) && m_state != 2) {
        view.InvalidateClientArea();
        return false;
    }
    if (m_handle == kAreaCentreHandle) {
        if (m_press.x == kNoPress)
            return true;
        // A corner that started at (10,10), with the press at (12,15) and the pointer at (20,18),
        // lands at (18,13).
        for (size_t i = 0; i < m_points.size(); ++i)
            m_points[i] =
                CPoint(m_startPoints[i].x + point.x - m_press.x, m_startPoints[i].y + point.y - m_press.y);
    } else if (m_handle < m_count) {
        m_points[m_handle] = point;
        // The closing point is the first corner again.
        m_points[m_count] = m_points[0];
    }
    view.Mouse().ShowFeedback({m_points});
    return true;
}

bool CPolygonAreaTool::OnLButtonUp(CInputView& view, int, CPoint point)
{
    if (IsClick(point)) {
        view.Mouse().ClearFeedback();
        view.InvalidateClientArea();
        return false;
    }
    // State 0 means the tool is switched off, so nothing is written.
    if (m_state != 0)
        Commit(view);
    return false;
}

void CPolygonAreaTool::Commit(CInputView& view)
{
    CAreaElement* area = TargetArea(AREA_POLYGON);
    if (!area || m_count <= 0 || static_cast<int>(m_points.size()) < m_count)
        return;
    // Passing m_count leaves out the closing point, so the first corner is not repeated in COORDS.
    CommitCoords(view, *area, PointList(m_points.data(), m_count, Origin(view, *area)));
}

bool CPolygonAreaTool::OnRButtonDown(CInputView& view, int, CPoint point)
{
    CAreaElement* area =
        m_pTarget && m_pTarget->GetTagCode() == TAG_AREA ? dynamic_cast<CAreaElement*>(m_pTarget) : nullptr;
    if (m_state == 0 || !area || area->m_nHandle < 0)
        return false;
    // Set before the menu shows: its command may run before the menu
    // returns, and what it sets stands.
    m_state = 1;
    ShowAreaMenu(view, point, true);
    return true;
}

bool CPolygonAreaTool::AddPoint(CInputView& view)
{
    // On failure state 0 makes the press, move and right click handlers decline from then on.
    if (!Init(view) || m_handle < 0) {
        m_state = 0;
        return false;
    }
    // The closing point comes off first so that the insert works on real corners. With A, B, C and
    // handle 1 the result is A, B, B, C, A; the handle becomes 2, so the second B follows the
    // pointer while the first stays.
    m_points.pop_back();
    m_points.insert(m_points.begin() + m_handle + 1, m_points[m_handle]);
    m_points.push_back(m_points.front());
    ++m_count;
    ++m_handle;
    m_state = 2;
    return true;
}

bool CPolygonAreaTool::DeletePoint(CInputView& view)
{
    // Needs at least four corners, so that a triangle is left.
    if (!Init(view) || m_count <= 3 || m_handle < 0)
        return false;
    m_points.pop_back();
    m_points.erase(m_points.begin() + m_handle);
    m_points.push_back(m_points.front());
    --m_count;
    m_state = 2;
    Commit(view);
    return false;
}

// --- Rectangle ------------------------------------------------------------------

bool CRectAreaTool::Init(CInputView& view)
{
    CAreaElement* area = TargetArea(AREA_RECT);
    std::optional<AreaPoints> p = area ? area->GetPoints(Origin(view, *area)) : std::nullopt;
    // Set anew on each call, so after a failed Init the mouse handlers do not go on with old
    // corners.
    m_initialised = p && p->Count() >= 2;
    if (!m_initialised)
        return false;
    const int x1 = p->xs[0], y1 = p->ys[0], x2 = p->xs[1], y2 = p->ys[1];
    // Corners run round the rectangle from (x1,y1), and the fifth closes the outline. OnMouseMove
    // finds a corner's neighbours by arithmetic on this order.
    m_corners = {CPoint(x1, y1), CPoint(x2, y1), CPoint(x2, y2), CPoint(x1, y2), CPoint(x1, y1)};
    m_startCorners = m_corners;
    m_handle = area->m_nHandle;
    return true;
}

bool CRectAreaTool::OnLButtonDown(CInputView& view, int, CPoint point)
{
    m_press = point;
    Init(view);
    return true;
}

bool CRectAreaTool::OnMouseMove(CInputView& view, int flags, CPoint point)
{
    if (m_menuShown || !m_initialised || (m_handle < 0 && m_handle != kAreaCentreHandle) || m_handle > 3)
        return false;
    if (!(flags & CInputView::MOUSE_LEFT)) {
        view.InvalidateClientArea();
        return false;
    }
    if (m_handle == kAreaCentreHandle) {
        for (size_t i = 0; i < m_corners.size(); ++i)
            m_corners[i] =
                CPoint(m_startCorners[i].x + point.x - m_press.x, m_startCorners[i].y + point.y - m_press.y);
    } else {
        // With corners 0 at (10,10) and 2 at (50,30), dragging corner 2 to (60,40) gives corner 3
        // (2 ^ 1) the y 40 and corner 1 (3 - 2) the x 60. Corner 0 stays.
        m_corners[m_handle] = point;
        // The corner beside it on the same edge takes the new y (0 with 1,
        // 2 with 3), the one above or below it the new x (0 with 3, 1 with
        // 2).
        m_corners[m_handle ^ 1].y = point.y;
        m_corners[3 - m_handle].x = point.x;
        m_corners[4] = m_corners[0];
    }
    view.Mouse().ShowFeedback({std::vector<CPoint>(m_corners.begin(), m_corners.end())});
    return true;
}

bool CRectAreaTool::OnLButtonUp(CInputView& view, int, CPoint point)
{
    CAreaElement* area = TargetArea(AREA_RECT);
    if (IsClick(point) || !m_initialised || !area) {
        view.Mouse().ClearFeedback();
        view.InvalidateClientArea();
        return false;
    }
    // Corner 0 and corner 2 as they are: a corner dragged past its opposite
    // stays past it.
    const CPoint written[] = {m_corners[0], m_corners[2]};
    CommitCoords(view, *area, PointList(written, 2, Origin(view, *area)));
    return false;
}

bool CRectAreaTool::OnRButtonDown(CInputView& view, int, CPoint point)
{
    if (!m_pTarget || m_pTarget->GetTagCode() != TAG_AREA)
        return false;
    // From here on OnMouseMove declines, so moving the pointer to the menu does not drag a corner.
    m_menuShown = true;
    ShowAreaMenu(view, point, false);
    return true;
}

// --- Circle ---------------------------------------------------------------------

bool CCircleAreaTool::Init(CInputView& view)
{
    CAreaElement* area = TargetArea(AREA_CIRCLE);
    std::optional<AreaPoints> p = area ? area->GetPoints(Origin(view, *area)) : std::nullopt;
    m_initialised = p && p->Count() >= 1;
    if (!m_initialised)
        return false;
    m_centre = CPoint(p->xs[0], p->ys[0]);
    m_radius = p->radius;
    // The centre handle moves the circle; with another handle the drag changes the radius.
    m_moveWhole = area->m_nHandle == kAreaCentreHandle;
    return true;
}

bool CCircleAreaTool::OnLButtonDown(CInputView& view, int, CPoint point)
{
    m_press = point;
    Init(view);
    return true;
}

bool CCircleAreaTool::OnMouseMove(CInputView& view, int flags, CPoint point)
{
    if (m_menuShown || !m_initialised)
        return false;
    if (!(flags & CInputView::MOUSE_LEFT)) {
        view.InvalidateClientArea();
        return false;
    }
    // The centre jumps to the pointer itself, with no offset from the press as the other shapes
    // use. Otherwise the rim follows the pointer and the centre stays.
    if (m_moveWhole)
        m_centre = point;
    else
        m_radius = CRazoruDoc::PointDistance(m_centre.x, m_centre.y, point.x, point.y);
    view.Mouse().ShowFeedback({CViewMouse::CircleFeedbackLine(m_centre, m_radius)});
    return true;
}

bool CCircleAreaTool::OnLButtonUp(CInputView& view, int, CPoint point)
{
    CAreaElement* area = TargetArea(AREA_CIRCLE);
    if (IsClick(point) || !m_initialised || !area) {
        view.Mouse().ClearFeedback();
        view.InvalidateClientArea();
        return false;
    }
    const CPoint origin = Origin(view, *area);
    // Written as x, y, radius: centre (150,90), origin (100,50) and radius 25 give "50,40,25". The
    // radius is a length, so the origin does not touch it.
    CommitCoords(view, *area, PointList(&m_centre, 1, origin) + ',' + std::to_string(m_radius));
    return false;
}

bool CCircleAreaTool::OnRButtonDown(CInputView& view, int, CPoint point)
{
    if (!m_pTarget || m_pTarget->GetTagCode() != TAG_AREA)
        return false;
    m_menuShown = true;
    ShowAreaMenu(view, point, false);
    return true;
}
