// The view's tracking modes and the feedback of drags: a mode collects the
// points its presses and releases give, shows its feedback for the
// pointer, and commits when it ends with enough points (a handle drag
// resizes its object; merging over cells and drawing an image map's area
// go to the commands registered for them). Feedback lines are state
// painted over the page, never inverted.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/CommandIds.h"
#include "util/DeviceContext.h"
#include "view/InputView.h"
#include "view/ViewTool.h"

namespace {

std::map<int, CViewTrackingCommits::Commit>& Commits()
{
    static std::map<int, CViewTrackingCommits::Commit> commits;
    return commits;
}

std::map<int, CViewTrackingCommits::PointsCommit>& PointsCommits()
{
    static std::map<int, CViewTrackingCommits::PointsCommit> commits;
    return commits;
}

// The feedback pen: three pixels wide.
constexpr int kFeedbackPenWidth = 3;

bool IsHandleDrag(int command)
{
    return command >= ID_AREA_HANDLE_FIRST && command <= ID_AREA_HANDLE_SHIFT_LAST;
}

// The handle a handle-drag mode drags (2-5 corners from the top-left
// clockwise, 6-9 the top, right, bottom and left edges), and whether Shift
// started it (a free resize).
int HandleOf(int command)
{
    return command >= ID_AREA_HANDLE_SHIFT_FIRST ? command - ID_AREA_HANDLE_SHIFT_FIRST + 2
                                                 : command - ID_AREA_HANDLE_FIRST + 2;
}

bool IsAreaShape(int command)
{
    return command >= ID_MAP_CIRCLE && command <= ID_MAP_POLYGON;
}

// The closed outline of a box.
std::vector<CPoint> Outline(const CRect& r)
{
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
}

// A length scaled by a factor, rounded by adding one half.
int Scaled(int length, float factor)
{
    return static_cast<int>(static_cast<float>(length) * factor + 0.5f);
}

} // namespace

void CViewTrackingCommits::SetCommit(int command, Commit commit)
{
    Commits()[command] = commit;
}

CViewTrackingCommits::Commit CViewTrackingCommits::GetCommit(int command)
{
    const auto it = Commits().find(command);
    return it == Commits().end() ? nullptr : it->second;
}

int CViewMouse::CircleRadius(CPoint centre, CPoint point)
{
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy) + 0.5);
}

// The feedback is lines only: about one corner every 3 pixels of the rim,
// at least 8.
std::vector<CPoint> CViewMouse::CircleFeedbackLine(CPoint centre, int radius)
{
    const int corners = std::clamp(static_cast<int>(2 * std::numbers::pi * radius / 3), 8, 360);
    std::vector<CPoint> line;
    line.reserve(corners + 1);
    for (int i = 0; i <= corners; ++i) {
        const double angle = 2 * std::numbers::pi * (i % corners) / corners;
        line.emplace_back(centre.x + static_cast<int>(std::lround(radius * std::cos(angle))),
                          centre.y + static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    return line;
}

void CViewTrackingCommits::SetPointsCommit(int command, PointsCommit commit)
{
    PointsCommits()[command] = commit;
}

CViewTrackingCommits::PointsCommit CViewTrackingCommits::GetPointsCommit(int command)
{
    const auto it = PointsCommits().find(command);
    return it == PointsCommits().end() ? nullptr : it->second;
}

CViewMouse::~CViewMouse()
{
    delete m_pActiveTool;
}

void CViewMouse::BeginTracking(int command, int pointsNeeded)
{
    if (m_view.m_caret.m_trackingCommand != 0)
        EndTracking();
    m_view.m_caret.m_trackingCommand = command;
    m_state.m_trackPoints.clear();
    m_state.m_trackNeeded = pointsNeeded;
    m_state.m_lastFeedbackBox = CRect();
}

void CViewMouse::EndTracking()
{
    const int command = m_view.m_caret.m_trackingCommand;
    const std::vector<CPoint> points = std::move(m_state.m_trackPoints);
    const bool enough = !points.empty() && static_cast<int>(points.size()) >= m_state.m_trackNeeded;
    ClearFeedback();
    // Idle before the commit: what the commit runs sees no mode.
    m_view.m_caret.m_trackingCommand = 0;
    m_state.m_trackPoints.clear();
    m_state.m_trackNeeded = 0;
    if (enough && IsHandleDrag(command) && points.size() >= 2) {
        m_state.m_trackPoints = points;
        CommitHandleDrag(command);
        m_state.m_trackPoints.clear();
    } else if (enough && command == ID_TABLE_MERGE_CELLS && points.size() >= 2) {
        if (CViewTrackingCommits::Commit commit = CViewTrackingCommits::GetCommit(command))
            commit(m_view.CommandTarget(), points[0], points[1]);
    } else if (enough && IsAreaShape(command)) {
        // The area and its map are made by the image-map commands.
        if (CViewTrackingCommits::PointsCommit commit = CViewTrackingCommits::GetPointsCommit(command))
            commit(m_view.CommandTarget(), command, points);
    } else if (enough && command == ID_SET_TRANSPARENT_COLOR) {
        // The colour pick's one point is the release.
        if (CViewTrackingCommits::Commit commit = CViewTrackingCommits::GetCommit(command))
            commit(m_view.CommandTarget(), points.back(), points.back());
    }
    m_state.m_pTrackElement = nullptr;
    m_state.m_lastFeedbackBox = CRect();
}

bool CViewMouse::DrawTrackingFeedback(CPoint point)
{
    const int command = m_view.m_caret.m_trackingCommand;
    if (command == 0 || command == ID_SET_TRANSPARENT_COLOR)
        return false;
    if (m_state.m_trackPoints.empty())
        return true;
    if (IsHandleDrag(command)) {
        // On the wrong side of the fixed edge the last box stays.
        const CRect box = HandleDragBox(command, point);
        if (!box.IsRectEmpty() && box != m_state.m_lastFeedbackBox) {
            m_state.m_lastFeedbackBox = box;
            ShowFeedback({Outline(box)});
        }
    } else if (command == ID_TABLE_MERGE_CELLS || command == ID_MAP_RECTANGLE) {
        CRect box(m_state.m_trackPoints[0].x, m_state.m_trackPoints[0].y, point.x, point.y);
        box.NormalizeRect();
        ShowFeedback({Outline(box)});
    } else if (command == ID_MAP_CIRCLE) {
        const CPoint centre = m_state.m_trackPoints[0];
        ShowFeedback({CircleFeedbackLine(centre, CircleRadius(centre, point))});
    } else if (command == ID_MAP_POLYGON) {
        // The corners given and the pointer, closed through the first
        // corner once there are three.
        std::vector<CPoint> line = m_state.m_trackPoints;
        line.push_back(point);
        if (line.size() > 2)
            line.push_back(line.front());
        ShowFeedback({std::move(line)});
    }
    return true;
}

CRect CViewMouse::HandleDragBox(int command, CPoint point) const
{
    CElement* object = m_state.m_pTrackElement;
    if (!object)
        return {};
    const CRect box = CRazoruDoc::SelectionMarkBox(&m_view, object);
    const int handle = HandleOf(command);
    const int x = point.x;
    const int y = point.y;
    // The pointer must stay beyond the fixed corner or edge.
    bool valid = false;
    switch (handle) {
    case 2:
        valid = x < box.right && y < box.bottom;
        break;
    case 3:
        valid = x > box.left && y < box.bottom;
        break;
    case 4:
        valid = x > box.left && y > box.top;
        break;
    case 5:
        valid = x < box.right && y > box.top;
        break;
    case 6:
        valid = y < box.bottom;
        break;
    case 7:
        valid = x > box.left;
        break;
    case 8:
        valid = y > box.top;
        break;
    case 9:
        valid = x < box.right;
        break;
    default:
        break;
    }
    if (!valid)
        return {};
    const int width = box.Width();
    const int height = box.Height();
    // Pictures keep their proportions unless Shift started the drag; Ctrl
    // frees an edge while it is held.
    const bool shift = command >= ID_AREA_HANDLE_SHIFT_FIRST;
    const bool ctrl = (m_state.m_keyFlags & CInputView::MOUSE_CTRL) != 0;
    const bool free =
        shift || object->GetTagCode() != TAG_IMG || (handle >= 6 && ctrl) || width <= 0 || height <= 0;
    if (free)
        return MoveBoxSide(box, handle, point);
    CRect out = box;
    if (handle <= 5) {
        // Corners: the larger of the two scale factors, from the fixed corner.
        const int fixedX = handle == 2 || handle == 5 ? box.right : box.left;
        const int fixedY = handle == 2 || handle == 3 ? box.bottom : box.top;
        const float sx = static_cast<float>(std::abs(x - fixedX)) / static_cast<float>(width);
        const float sy = static_cast<float>(std::abs(y - fixedY)) / static_cast<float>(height);
        const float s = std::max(sx, sy);
        const int w = Scaled(width, s);
        const int h = Scaled(height, s);
        if (fixedX == box.right)
            out.left = box.right - w;
        else
            out.right = box.left + w;
        if (fixedY == box.bottom)
            out.top = box.bottom - h;
        else
            out.bottom = box.top + h;
        return out;
    }
    // Edges: the dragged dimension gives the factor; the other follows from
    // the left (top and bottom edges) or the top (left and right edges).
    switch (handle) {
    case 6:
        out.top = y;
        out.right = box.left + Scaled(width, static_cast<float>(box.bottom - y) / static_cast<float>(height));
        break;
    case 7:
        out.right = x;
        out.bottom = box.top + Scaled(height, static_cast<float>(x - box.left) / static_cast<float>(width));
        break;
    case 8:
        out.bottom = y;
        out.right = box.left + Scaled(width, static_cast<float>(y - box.top) / static_cast<float>(height));
        break;
    default:
        out.left = x;
        out.bottom = box.top + Scaled(height, static_cast<float>(box.right - x) / static_cast<float>(width));
        break;
    }
    return out;
}

void CViewMouse::CommitHandleDrag(int command)
{
    CElement* object = m_state.m_pTrackElement;
    CRazoruDoc* doc = m_view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (!object || !tree || m_state.m_trackPoints.size() < 2)
        return;
    const CPoint release = m_state.m_trackPoints[1];
    CRect box = MoveBoxSide(CRazoruDoc::SelectionMarkBox(&m_view, object), HandleOf(command), release);
    // A picture resized in proportion takes the box the feedback shows for
    // the release (the last one shown when the release is past the fixed
    // edge).
    const bool proportional = command < ID_AREA_HANDLE_SHIFT_FIRST;
    if (proportional && object->GetTagCode() == TAG_IMG) {
        const CRect shown = HandleDragBox(command, release);
        if (!shown.IsRectEmpty())
            box = shown;
        else if (!m_state.m_lastFeedbackBox.IsRectEmpty())
            box = m_state.m_lastFeedbackBox;
    }
    CElement* parent = object->GetParentElement();
    tree->RecordUndo(&m_view, UNDO_ACTION_BLOCK, parent ? parent : object, 1);
    doc->ResizeObjectToRect(&m_view, object, box, command);
    m_view.SetModified(true);
}

void CViewMouse::CancelTracking()
{
    const bool dropped = m_pActiveTool || m_view.m_caret.m_trackingCommand != 0;
    delete m_pActiveTool;
    m_pActiveTool = nullptr;
    m_view.m_caret.m_trackingCommand = 0;
    m_state.m_trackPoints.clear();
    m_state.m_trackNeeded = 0;
    m_state.m_pTrackElement = nullptr;
    m_state.m_lastFeedbackBox = CRect();
    ClearFeedback();
    if (dropped)
        m_view.InvalidateClientArea();
}

bool CViewMouse::StartTool(std::unique_ptr<CViewTool> tool)
{
    if (m_pActiveTool || !tool)
        return false;
    m_pActiveTool = tool.release();
    return true;
}

void CViewMouse::ShowFeedback(std::vector<std::vector<CPoint>> lines)
{
    if (!m_state.m_feedback.empty())
        m_view.InvalidatePageRect(FeedbackArea());
    m_state.m_feedback = std::move(lines);
    if (!m_state.m_feedback.empty())
        m_view.InvalidatePageRect(FeedbackArea());
}

void CViewMouse::ClearFeedback()
{
    ShowFeedbackPicture(nullptr, CRect());
    if (m_state.m_feedback.empty())
        return;
    m_view.InvalidatePageRect(FeedbackArea());
    m_state.m_feedback.clear();
}

void CViewMouse::ShowFeedbackPicture(const CPictureSource* picture, const CRect& box)
{
    if (m_state.m_pFeedbackPicture)
        m_view.InvalidatePageRect(m_state.m_feedbackPictureBox);
    m_state.m_pFeedbackPicture = picture;
    m_state.m_feedbackPictureBox = picture ? box : CRect();
    if (picture)
        m_view.InvalidatePageRect(box);
}

CRect CViewMouse::FeedbackArea() const
{
    CRect area;
    bool first = true;
    for (const std::vector<CPoint>& line : m_state.m_feedback)
        for (const CPoint& p : line) {
            if (first) {
                area.SetRect(p.x, p.y, p.x, p.y);
                first = false;
            }
            area.left = std::min(area.left, p.x);
            area.top = std::min(area.top, p.y);
            area.right = std::max(area.right, p.x);
            area.bottom = std::max(area.bottom, p.y);
        }
    if (!first)
        area.InflateRect(kFeedbackPenWidth, kFeedbackPenWidth);
    return area;
}

void CViewMouse::PaintFeedback(CDeviceContext& dc)
{
    if (m_state.m_pFeedbackPicture)
        dc.DrawPicture(*m_state.m_pFeedbackPicture, m_state.m_feedbackPictureBox);
    if (m_state.m_feedback.empty())
        return;
    // A black line with a white one along its middle: one of the two
    // stands out on any page, cell or picture it crosses.
    const PenSpec previous = dc.SelectPen(PenSpec{RGB(0, 0, 0), kFeedbackPenWidth, PenStyle::Solid});
    for (const std::vector<CPoint>& line : m_state.m_feedback)
        dc.Polyline(line);
    dc.SelectPen(PenSpec{RGB(255, 255, 255), 1, PenStyle::Solid});
    for (const std::vector<CPoint>& line : m_state.m_feedback)
        dc.Polyline(line);
    dc.SelectPen(previous);
}
