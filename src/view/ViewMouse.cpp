// The view's mouse handlers: the left press, release and moves, the right
// press, the drag timer, the running mouse tool and the tracking modes.
// The window hands every point over in page units; what the handlers need
// of the window (timers, the clock, capture, the pointer) goes through its
// link.
#include <cstdlib>

#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

#include "view/ViewTool.h"

namespace {

// Tracking modes a press adds a point to: the circle, rectangle and
// polygon areas, the handle drags, and dragging over cells to merge them.
bool TakesPressPoints(int command)
{
    return (command >= ID_MAP_CIRCLE && command <= ID_MAP_POLYGON) ||
           (command >= ID_AREA_HANDLE_FIRST && command <= ID_AREA_HANDLE_TRACK_LAST) || command == ID_TABLE_MERGE_CELLS;
}

// Tracking modes a release adds a point to (the polygon takes presses
// only).
bool TakesReleasePoints(int command)
{
    return command == ID_MAP_CIRCLE || command == ID_MAP_RECTANGLE ||
           (command >= ID_AREA_HANDLE_FIRST && command <= ID_AREA_HANDLE_TRACK_LAST) || command == ID_TABLE_MERGE_CELLS;
}

constexpr int kPolygonCommand = ID_MAP_POLYGON;
constexpr int kPickColorCommand = ID_SET_TRANSPARENT_COLOR;
// The handle-drag modes: corners and edges 2 to 9, with Shift 8 further.
constexpr int kHandleDragCommand = ID_AREA_HANDLE_FIRST;
constexpr int kHandleDragShiftCommand = ID_AREA_HANDLE_SHIFT_FIRST;
// A polygon takes at most this many points.
constexpr int kMaxTrackPoints = 200;

CPoint Unset()
{
    return {ViewMouseState::kUnset, ViewMouseState::kUnset};
}

} // namespace

void CViewMouse::OnLButtonDown(int flags, CPoint point)
{
    m_state.m_keyFlags = flags;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    CViewWindowLink* link = m_view.m_screen.m_pWindowLink;
    tree->EndTypingRun(-1);
    m_view.m_commandMemory.m_nPointedHotSpot = 0;
    if (!m_view.m_caret.m_hasFocus && link) {
        link->TakeFocus();
        m_view.Pane().ActivatePane();
    }
    if (link)
        link->CaptureMouse();
    m_view.m_caret.m_sizeStep = false;
    if (m_state.m_dragPending) {
        if (link)
            link->StopTimer(kDragTimerId);
        m_state.m_dragPending = false;
    }
    m_view.m_caret.m_rememberedX = m_view.m_caret.m_rememberedY = -1;
    const bool thirdClick = IsThirdClick();
    m_state.m_doubleClickMs = -1;
    if (thirdClick) {
        SelectParagraphAt(flags, point);
        return;
    }

    if (flags & CInputView::MOUSE_SHIFT) {
        if (BeginHandleDrag(point, true)) {
            m_state.m_pressPoint = point;
            m_state.m_trackPoints.assign(1, point);
            DrawTrackingFeedback(point);
            return;
        }
        if (m_view.m_caret.m_selectionAnchor.x == ViewMouseState::kUnset)
            m_view.m_caret.m_selectionAnchor = CPoint(m_view.m_caret.m_caretX, m_view.m_caret.m_caretY);
        tree->SaveSelection(m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot());
        SelectBetweenPoints(m_view.m_caret.m_selectionAnchor, point);
        return;
    }
    m_view.m_caret.m_selectionAnchor = Unset();
    if (m_state.m_cursorKind == CURSOR_LINK && m_view.m_caret.m_pLinkElement) {
        if (link)
            link->PostCommand(kCmdFollowLink);
        return;
    }

    m_state.m_pressPoint = point;
    const int tracking = m_view.m_caret.m_trackingCommand;
    if (TakesPressPoints(tracking)) {
        m_state.m_trackPoints.push_back(point);
        const int count = static_cast<int>(m_state.m_trackPoints.size());
        if (tracking == kPolygonCommand ? count >= kMaxTrackPoints : count >= m_state.m_trackNeeded)
            EndTracking();
        return;
    }
    if (DispatchToTool(0, flags, point))
        return;
    if (BeginHandleDrag(point, false)) {
        m_state.m_trackPoints.assign(1, point);
        DrawTrackingFeedback(point);
    } else if (!(flags & CInputView::MOUSE_CTRL) && PressStartsDrag(point)) {
        // Held long enough, the press drags the selection; released
        // before, it is a click.
        m_state.m_dragPending = true;
        m_state.m_dragPressPoint = point;
        if (link)
            link->StartTimer(kDragTimerId, kDragDelayMs);
    } else if (ShowsPage() && tree->GetFirstSelected(&m_view, false)) {
        m_view.ClearSelection();
    }
}

void CViewMouse::OnLButtonUp(int flags, CPoint point)
{
    m_state.m_keyFlags = flags;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    CViewWindowLink* link = m_view.m_screen.m_pWindowLink;
    if (link)
        link->ReleaseMouse();
    m_view.m_caret.m_formatFollowsCaret = true;
    m_view.m_commandMemory.m_bFormatCommandUsed = false;
    if (m_state.m_dragPending) {
        // Released before the drag began: a click in the selection.
        if (link)
            link->StopTimer(kDragTimerId);
        m_state.m_dragPending = false;
        if (ShowsPage() && tree->GetFirstSelected(&m_view, false))
            m_view.ClearSelection();
    }
    if (m_pActiveTool && !m_pActiveTool->OnLButtonUp(m_view, flags, point)) {
        delete m_pActiveTool;
        m_pActiveTool = nullptr;
        // What the tool showed goes with it.
        ClearFeedback();
    }
    const CPoint press = m_state.m_pressPoint;
    // Without a press (the release after a double click) the distance
    // counts as a drag's.
    const bool pressed = press.x != ViewMouseState::kUnset;
    const int dx = pressed ? std::abs(point.x - press.x) : kClickSlop + 1;
    const int dy = pressed ? std::abs(point.y - press.y) : kClickSlop + 1;
    m_state.m_pressPoint = Unset();

    const int tracking = m_view.m_caret.m_trackingCommand;
    if (TakesReleasePoints(tracking)) {
        if (dx > kClickSlop || dy > kClickSlop)
            m_state.m_trackPoints.push_back(point);
        if (m_state.m_trackPoints.size() >= 2) {
            EndTracking();
            if (CElement* current = m_view.GetCurrentElement())
                tree->InvalidateParagraph(current, false);
        }
        return;
    }
    if (tracking == kPickColorCommand) {
        // The release is the colour pick's point: the image commands'
        // commit takes the picture's own pixel under it.
        m_state.m_trackPoints.assign(1, point);
        EndTracking();
        return;
    }
    if (tracking != 0)
        return;
    if (m_state.m_cursorKind == CURSOR_LINK && m_view.m_caret.m_pLinkElement)
        return;
    if (m_state.m_cursorKind == CURSOR_TABLE_ROW || m_state.m_cursorKind == CURSOR_TABLE_COLUMN) {
        SelectTableRowOrColumn(point);
        return;
    }
    if (ShowsPage()) {
        if (dx <= kClickSlop && dy <= kClickSlop)
            ClickAt(point);
        else
            FinishDragAt(point);
        SyncCurrentFormat();
    }
}

void CViewMouse::OnMouseMove(int flags, CPoint point)
{
    m_state.m_keyFlags = flags;
    if (m_state.m_dragPending || !m_view.GetDocument() || !m_view.GetDocument()->GetPageTree())
        return;
    if (m_pActiveTool) {
        if (m_pActiveTool->OnMouseMove(m_view, flags, point))
            return;
        delete m_pActiveTool;
        m_pActiveTool = nullptr;
        // What the tool showed goes with it.
        ClearFeedback();
    }
    if (DrawTrackingFeedback(point))
        return;
    if (!m_view.GetDisplayedRoot())
        m_view.SetDisplayedRoot(m_view.GetDocument()->GetPageTree()->GetRoot());
    const int kind = ComputeCursorKind(flags, point);
    if (kind != m_state.m_cursorKind && m_view.m_screen.m_pWindowLink)
        m_view.m_screen.m_pWindowLink->SetCursorKind(kind);
    m_state.m_cursorKind = kind;

    const CPoint press = m_state.m_pressPoint;
    if ((flags & CInputView::MOUSE_LEFT) && press.x != ViewMouseState::kUnset) {
        if (std::abs(point.x - press.x) > kClickSlop || std::abs(point.y - press.y) > kClickSlop)
            ExtendSelectionTo(point);
        AutoScrollNear(point);
        return;
    }
    HoverAt(point);
}

void CViewMouse::OnRButtonDown(int flags, CPoint point)
{
    m_state.m_keyFlags = flags;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    tree->EndTypingRun(-1);
    if (!m_view.m_caret.m_hasFocus && m_view.m_screen.m_pWindowLink) {
        m_view.m_screen.m_pWindowLink->TakeFocus();
        m_view.Pane().ActivatePane();
    }
    tree->GetFirstSelected(&m_view, false);
    if (DispatchToTool(3, flags, point))
        return;
    CElement* element = m_view.FindFloatAtPoint(point.x, point.y);
    if (!element)
        element = m_view.GetDocument()->HitTestElement(&m_view, point, LAYOUT_LAID_OUT, false);
    if (!element)
        element = m_view.GetDocument()->HitTestElement(&m_view, point, LAYOUT_LAID_OUT, true);
    if (!element)
        return;
    if (!element->IsSelected() && tree->GetFirstSelected(&m_view, false))
        m_view.ClearSelection();
    const CPoint caret = m_view.GetDocument()->ComputeCaretPointInView(&m_view, point, element);
    m_view.m_caret.m_caretX = caret.x;
    m_view.m_caret.m_caretY = caret.y;
    m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
    m_view.SetCurrentElement(element, true);
    CElement* link = CPageTree::FindAncestorWithTags(element, TAG_A);
    m_view.m_caret.m_pLinkElement = element->GetTagCode() == TAG_A ? element : link;
    // A hot spot of the image under the pointer: the menu's Hyperlink
    // edits its link.
    PointHotSpotAt(element, point);
    m_view.GetDocument()->ShowContextMenu(element, &m_view, point,
                                          tree->GetFirstSelected(&m_view, false) != nullptr);
}

CAreaElement* CViewMouse::PointHotSpotAt(CElement* element, CPoint point)
{
    auto* image =
        element && element->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(element) : nullptr;
    CAreaElement* area = image ? image->HitTestMapArea(&m_view, point) : nullptr;
    if (area)
        image->m_pLastHotSpot = area;
    m_view.m_commandMemory.m_nPointedHotSpot = area ? area->GetSerial() : 0;
    return area;
}

void CViewMouse::OnTimer(int id)
{
    if (id != kDragTimerId)
        return;
    if (m_view.m_screen.m_pWindowLink)
        m_view.m_screen.m_pWindowLink->StopTimer(kDragTimerId);
    m_state.m_dragPending = false;
    m_view.DragDrop().DragSelection();
    // The drag took the release: the press is over.
    m_state.m_pressPoint = Unset();
    if (m_view.m_screen.m_pWindowLink)
        m_view.m_screen.m_pWindowLink->ReleaseMouse();
}

bool CViewMouse::DispatchToTool(int which, int flags, CPoint point)
{
    auto give = [&](CViewTool& tool) {
        switch (which) {
        case 0:
            return tool.OnLButtonDown(m_view, flags, point);
        case 1:
            return tool.OnMouseMove(m_view, flags, point);
        case 2:
            return tool.OnLButtonUp(m_view, flags, point);
        default:
            return tool.OnRButtonDown(m_view, flags, point);
        }
    };
    if (m_pActiveTool) {
        if (give(*m_pActiveTool))
            return true;
        delete m_pActiveTool;
        m_pActiveTool = nullptr;
        // What the tool showed goes with it.
        ClearFeedback();
    }
    std::unique_ptr<CViewTool> tool = CViewToolFactory::CreateToolAt(m_view, flags, point);
    if (!tool)
        return false;
    // Running while it takes the event: a menu it shows may run a command
    // on the running tool before the event returns (and end it).
    m_pActiveTool = tool.release();
    if (give(*m_pActiveTool))
        return true;
    delete m_pActiveTool;
    m_pActiveTool = nullptr;
    return false;
}

bool CViewMouse::BeginHandleDrag(CPoint point, bool shift)
{
    CElement* object = nullptr;
    const int handle =
        m_view.GetDocument() ? m_view.GetDocument()->HitTestSelectedObject(&m_view, point, &object) : 0;
    if (handle < 2 || handle > 9 || !object)
        return false;
    BeginTracking((shift ? kHandleDragShiftCommand : kHandleDragCommand) + handle - 2, 2);
    m_state.m_handleDragStart = point;
    m_state.m_handleCursorKind = m_state.m_cursorKind;
    m_state.m_pTrackElement = object;
    return true;
}

bool CViewMouse::ShowsPage() const
{
    return m_view.GetPaneBodyElement() != nullptr;
}
