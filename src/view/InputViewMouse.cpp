// The view's mouse handlers: the left press, release and moves, the right
// press, the drag timer, the running mouse tool and the tracking modes.
// The window hands every point over in page units; what the handlers need
// of the window (timers, the clock, capture, the pointer) goes through its
// link.
#include <cstdlib>

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

#include "view/SourcePane.h"
#include "view/ViewTool.h"

namespace {

// Tracking modes a press adds a point to: the circle, rectangle and
// polygon areas, the handle drags, and dragging over cells to merge them.
bool TakesPressPoints(int command)
{
    return (command >= ID_MAP_CIRCLE && command <= ID_MAP_POLYGON) || (command >= ID_AREA_HANDLE_FIRST && command <= ID_AREA_HANDLE_TRACK_LAST) || command == ID_TABLE_MERGE_CELLS;
}

// Tracking modes a release adds a point to (the polygon takes presses
// only).
bool TakesReleasePoints(int command)
{
    return command == ID_MAP_CIRCLE || command == ID_MAP_RECTANGLE || (command >= ID_AREA_HANDLE_FIRST && command <= ID_AREA_HANDLE_TRACK_LAST) || command == ID_TABLE_MERGE_CELLS;
}

// The handle-drag modes: corners and edges 2 to 9, with Shift 8 further.
// A polygon takes at most this many points.
constexpr int kMaxTrackPoints = 200;

CPoint Unset()
{
    return {ViewMouseState::kUnset, ViewMouseState::kUnset};
}

} // namespace

void CInputView::OnLButtonDown(int flags, CPoint point)
{
    m_mouse.m_keyFlags = flags;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    CViewWindowLink* link = m_screen.m_pWindowLink;
    tree->EndTypingRun(-1);
    if (!m_caret.m_hasFocus && link) {
        link->TakeFocus();
        ActivatePane();
    }
    if (link)
        link->CaptureMouse();
    m_caret.m_sizeStep = false;
    if (m_mouse.m_dragPending) {
        if (link)
            link->StopTimer(kDragTimerId);
        m_mouse.m_dragPending = false;
    }
    m_caret.m_rememberedX = m_caret.m_rememberedY = -1;
    const bool thirdClick = IsThirdClick();
    m_mouse.m_doubleClickMs = -1;
    if (thirdClick) {
        SelectParagraphAt(flags, point);
        return;
    }

    if (flags & MOUSE_SHIFT) {
        if (BeginHandleDrag(point, true)) {
            m_mouse.m_pressPoint = point;
            m_mouse.m_trackPoints.assign(1, point);
            DrawTrackingFeedback(point);
            return;
        }
        if (m_caret.m_selectionAnchor.x == ViewMouseState::kUnset)
            m_caret.m_selectionAnchor = CPoint(m_caret.m_caretX, m_caret.m_caretY);
        tree->SaveSelection(GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot());
        SelectBetweenPoints(m_caret.m_selectionAnchor, point);
        return;
    }
    m_caret.m_selectionAnchor = Unset();
    if (m_mouse.m_cursorKind == CURSOR_LINK && m_caret.m_pLinkElement) {
        if (link)
            link->PostCommand(kCmdFollowLink);
        return;
    }

    m_mouse.m_pressPoint = point;
    const int tracking = m_caret.m_trackingCommand;
    if (TakesPressPoints(tracking)) {
        m_mouse.m_trackPoints.push_back(point);
        const int count = static_cast<int>(m_mouse.m_trackPoints.size());
        if (tracking == ID_MAP_POLYGON ? count >= kMaxTrackPoints : count >= m_mouse.m_trackNeeded)
            EndTracking();
        return;
    }
    if (DispatchToTool(0, flags, point))
        return;
    if (BeginHandleDrag(point, false)) {
        m_mouse.m_trackPoints.assign(1, point);
        DrawTrackingFeedback(point);
    } else if (!(flags & MOUSE_CTRL) && PressStartsDrag(point)) {
        // Held long enough, the press drags the selection; released
        // before, it is a click.
        m_mouse.m_dragPending = true;
        m_mouse.m_dragPressPoint = point;
        if (link)
            link->StartTimer(kDragTimerId, kDragDelayMs);
    } else if (ShowsPage() && tree->GetFirstSelected(this, false)) {
        ClearSelection();
    }
}

void CInputView::OnLButtonUp(int flags, CPoint point)
{
    m_mouse.m_keyFlags = flags;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    CViewWindowLink* link = m_screen.m_pWindowLink;
    if (link)
        link->ReleaseMouse();
    m_caret.m_formatFollowsCaret = true;
    m_bFormatCommandUsed = false;
    if (m_mouse.m_dragPending) {
        // Released before the drag began: a click in the selection.
        if (link)
            link->StopTimer(kDragTimerId);
        m_mouse.m_dragPending = false;
        if (ShowsPage() && tree->GetFirstSelected(this, false))
            ClearSelection();
    }
    if (m_pActiveTool && !m_pActiveTool->OnLButtonUp(*this, flags, point)) {
        delete m_pActiveTool;
        m_pActiveTool = nullptr;
    }
    const CPoint press = m_mouse.m_pressPoint;
    // Without a press (the release after a double click) the distance
    // counts as a drag's.
    const bool pressed = press.x != ViewMouseState::kUnset;
    const int dx = pressed ? std::abs(point.x - press.x) : kClickSlop + 1;
    const int dy = pressed ? std::abs(point.y - press.y) : kClickSlop + 1;
    m_mouse.m_pressPoint = Unset();

    const int tracking = m_caret.m_trackingCommand;
    if (TakesReleasePoints(tracking)) {
        if (dx > kClickSlop || dy > kClickSlop)
            m_mouse.m_trackPoints.push_back(point);
        if (m_mouse.m_trackPoints.size() >= 2) {
            EndTracking();
            if (CElement* current = GetCurrentElement())
                tree->InvalidateParagraph(current, false);
        }
        return;
    }
    if (tracking == ID_SET_TRANSPARENT_COLOR) {
        // The pick of a transparent colour comes with the image commands.
        EndTracking();
        return;
    }
    if (tracking != 0)
        return;
    if (m_mouse.m_cursorKind == CURSOR_LINK && m_caret.m_pLinkElement)
        return;
    if (m_mouse.m_cursorKind == CURSOR_TABLE_ROW || m_mouse.m_cursorKind == CURSOR_TABLE_COLUMN) {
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

void CInputView::OnMouseMove(int flags, CPoint point)
{
    m_mouse.m_keyFlags = flags;
    if (m_mouse.m_dragPending || !m_pDocument || !m_pDocument->GetPageTree())
        return;
    if (m_pActiveTool) {
        if (m_pActiveTool->OnMouseMove(*this, flags, point))
            return;
        delete m_pActiveTool;
        m_pActiveTool = nullptr;
    }
    if (DrawTrackingFeedback(point))
        return;
    if (!GetDisplayedRoot())
        SetDisplayedRoot(m_pDocument->GetPageTree()->GetRoot());
    const int kind = ComputeCursorKind(flags, point);
    if (kind != m_mouse.m_cursorKind && m_screen.m_pWindowLink)
        m_screen.m_pWindowLink->SetCursorKind(kind);
    m_mouse.m_cursorKind = kind;

    const CPoint press = m_mouse.m_pressPoint;
    if ((flags & MOUSE_LEFT) && press.x != ViewMouseState::kUnset) {
        if (std::abs(point.x - press.x) > kClickSlop || std::abs(point.y - press.y) > kClickSlop)
            ExtendSelectionTo(point);
        AutoScrollNear(point);
        return;
    }
    HoverAt(point);
}

void CInputView::OnRButtonDown(int flags, CPoint point)
{
    m_mouse.m_keyFlags = flags;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    tree->EndTypingRun(-1);
    if (!m_caret.m_hasFocus && m_screen.m_pWindowLink) {
        m_screen.m_pWindowLink->TakeFocus();
        ActivatePane();
    }
    tree->GetFirstSelected(this, false);
    if (DispatchToTool(3, flags, point))
        return;
    CElement* element = FindFloatAtPoint(point.x, point.y);
    if (!element)
        element = m_pDocument->HitTestElement(this, point, LAYOUT_LAID_OUT, false);
    if (!element)
        element = m_pDocument->HitTestElement(this, point, LAYOUT_LAID_OUT, true);
    if (!element)
        return;
    if (!element->IsSelected() && tree->GetFirstSelected(this, false))
        ClearSelection();
    const CPoint caret = m_pDocument->ComputeCaretPointInView(this, point, element);
    m_caret.m_caretX = caret.x;
    m_caret.m_caretY = caret.y;
    UpdateCaret(CARET_RECREATE, m_caret.m_caretHeight);
    SetCurrentElement(element, true);
    CElement* link = CPageTree::FindAncestorWithTags(element, TAG_A);
    m_caret.m_pLinkElement = element->GetTagCode() == TAG_A ? element : link;
    m_pDocument->ShowContextMenu(element, this, point, tree->GetFirstSelected(this, false) != nullptr);
}

void CInputView::OnTimer(int id)
{
    if (id == ISourcePane::kPreviewTimerId) {
        if (m_screen.m_pWindowLink)
            m_screen.m_pWindowLink->StopTimer(id);
        if (m_pSourcePane)
            m_pSourcePane->OnPreviewTimer();
        return;
    }
    if (id != kDragTimerId)
        return;
    if (m_screen.m_pWindowLink)
        m_screen.m_pWindowLink->StopTimer(kDragTimerId);
    m_mouse.m_dragPending = false;
    DragSelection();
    // The drag took the release: the press is over.
    m_mouse.m_pressPoint = Unset();
    if (m_screen.m_pWindowLink)
        m_screen.m_pWindowLink->ReleaseMouse();
}

void CInputView::CancelTracking()
{
    delete m_pActiveTool;
    m_pActiveTool = nullptr;
    if (m_caret.m_trackingCommand != 0)
        EndTracking();
}

bool CInputView::DispatchToTool(int which, int flags, CPoint point)
{
    auto give = [&](CViewTool& tool) {
        switch (which) {
        case 0:
            return tool.OnLButtonDown(*this, flags, point);
        case 1:
            return tool.OnMouseMove(*this, flags, point);
        case 2:
            return tool.OnLButtonUp(*this, flags, point);
        default:
            return tool.OnRButtonDown(*this, flags, point);
        }
    };
    if (m_pActiveTool) {
        if (give(*m_pActiveTool))
            return true;
        delete m_pActiveTool;
        m_pActiveTool = nullptr;
    }
    std::unique_ptr<CViewTool> tool = CViewToolFactory::CreateToolAt(*this, flags, point);
    if (tool && give(*tool)) {
        m_pActiveTool = tool.release();
        return true;
    }
    return false;
}

bool CInputView::BeginHandleDrag(CPoint point, bool shift)
{
    CElement* object = nullptr;
    const int handle = m_pDocument ? m_pDocument->HitTestSelectedObject(this, point, &object) : 0;
    if (handle < 2 || handle > 9 || !object)
        return false;
    BeginTracking((shift ? ID_AREA_HANDLE_SHIFT_FIRST : ID_AREA_HANDLE_FIRST) + handle - 2, 2);
    m_mouse.m_handleDragStart = point;
    m_mouse.m_handleCursorKind = m_mouse.m_cursorKind;
    return true;
}

void CInputView::BeginTracking(int command, int pointsNeeded)
{
    m_caret.m_trackingCommand = command;
    m_mouse.m_trackPoints.clear();
    m_mouse.m_trackNeeded = pointsNeeded;
}

void CInputView::EndTracking()
{
    // What each mode makes of its points (an area, a resized object, merged
    // cells) comes with the commands that start the modes.
    m_caret.m_trackingCommand = 0;
    m_mouse.m_trackPoints.clear();
    m_mouse.m_trackNeeded = 0;
    InvalidateClientArea();
}

bool CInputView::DrawTrackingFeedback(CPoint)
{
    // The modes' rubber bands come with the commands that start them; while
    // one runs the pointer serves it alone.
    return m_caret.m_trackingCommand != 0;
}
