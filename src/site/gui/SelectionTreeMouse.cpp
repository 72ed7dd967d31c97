/*
 * Turns left-button events into paired BeginClick and EndClick calls on the attached
 * CTreeSelection. A press either ends its click at once or leaves it open; FinishPress then closes
 * it on the release, on a drag, on a motion with the button already up, or before the next press.
 * The press item and point are kept meanwhile, so that OnMotion can measure the distance and
 * report a drag. Attach must run before the first press, because the handlers use the selection
 * directly. Presses and double clicks are not skipped, which keeps the toolkit's own selection
 * handling from running.
 */
#include "site/gui/SelectionTreeMouse.h"

#include <algorithm>
#include <cstdlib>

#include <wx/settings.h>

namespace {

// One matching bit is enough. The opening button and the empty space beside a label do not count
// as the item.
bool OnLabel(int flags)
{
    return (flags &
            (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON)) != 0;
}

} // namespace

CSelectionTreeMouse::CSelectionTreeMouse(wxTreeCtrl& window, CWxTreeControl& control, BeginDrag beginDrag)
    : m_window(window), m_control(control), m_beginDrag(std::move(beginDrag))
{
}

TreeItemHandle CSelectionTreeMouse::ItemAt(const wxPoint& point) const
{
    int flags = 0;
    const wxTreeItemId id = m_window.HitTest(point, flags);
    return id.IsOk() && OnLabel(flags) ? m_control.HandleOf(id) : nullptr;
}

void CSelectionTreeMouse::OnLeftDown(wxMouseEvent& event)
{
    m_window.SetFocus();
    // Closes a press whose release never reached this window, so that each BeginClick gets its
    // EndClick before the next one starts.
    FinishPress(true);
    int flags = 0;
    const wxTreeItemId id = m_window.HitTest(event.GetPosition(), flags);
    // The opening button only toggles the item and returns before BeginClick, so the selection
    // stays as it is.
    if (id.IsOk() && (flags & wxTREE_HITTEST_ONITEMBUTTON)) {
        m_window.Toggle(id);
        return;
    }
    const TreeItemHandle hit = id.IsOk() && OnLabel(flags) ? m_control.HandleOf(id) : nullptr;
    // A plain press on a marked item may start a drag of the selection:
    // its caret move waits for the release. Any other press acts at once.
    const bool deferred = hit && m_control.IsItemMarked(hit) && !event.ControlDown() && !event.ShiftDown();
    // Empty space passes a null hit; it is never deferred, so its click ends at once.
    m_pSelection->BeginClick(hit, event.ControlDown(), event.ShiftDown());
    if (!deferred)
        m_pSelection->EndClick(true);
    m_bClickOpen = deferred;
    m_bPressPending = hit != nullptr;
    m_pressItem = hit;
    m_pressPoint = event.GetPosition();
}

void CSelectionTreeMouse::FinishPress(bool moveCaret)
{
    // The flag is cleared before EndClick runs, so a nested call cannot end the same click twice.
    if (m_bClickOpen) {
        m_bClickOpen = false;
        m_pSelection->EndClick(moveCaret);
    }
    m_bPressPending = false;
    m_pressItem = nullptr;
}

void CSelectionTreeMouse::OnLeftUp(wxMouseEvent&)
{
    FinishPress(true);
}

void CSelectionTreeMouse::OnMotion(wxMouseEvent& event)
{
    if (!event.LeftIsDown()) {
        FinishPress(true);
        event.Skip();
        return;
    }
    if (!m_bPressPending)
        return;
    const int dx = std::abs(event.GetPosition().x - m_pressPoint.x);
    const int dy = std::abs(event.GetPosition().y - m_pressPoint.y);
    // The limit is at least 3 pixels, even where the system reports less or no value (-1). With a
    // limit of 4, a move of 4 is still a click, while 5 along either axis starts a drag.
    const int limitX = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_X, &m_window), 3);
    const int limitY = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_Y, &m_window), 3);
    if (dx <= limitX && dy <= limitY)
        return;
    // Copied first because FinishPress clears m_pressItem.
    const TreeItemHandle item = m_pressItem;
    const wxPoint point = m_pressPoint;
    // A drag takes the selection as it is.
    FinishPress(false);
    if (m_beginDrag)
        m_beginDrag(item, point);
}

void CSelectionTreeMouse::OnLeftDClick(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId id = m_window.HitTest(event.GetPosition(), flags);
    // The second of two quick presses arrives here instead of in OnLeftDown, so the opening button
    // must be handled here too.
    if (id.IsOk() &&
        ((flags & wxTREE_HITTEST_ONITEMBUTTON) || (OnLabel(flags) && m_window.ItemHasChildren(id))))
        m_window.Toggle(id);
}
