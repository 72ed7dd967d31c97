// Drags started by the view: the toolkit's drag loop runs until the drop,
// and a drag asked for by a timer waits for the pointer to move first.
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <cstdlib>

#include "view/gui/InputViewWindow.h"
#include "view/gui/ViewDragData.h"

namespace {

// The pointer starts the drag once it is further than this from the press
// in x or y.
constexpr int kDragStartSlop = 2;
// While a drag waits, how often the left button is looked at (a release
// outside the window comes to no window without a capture).
constexpr int kButtonCheckMs = 100;

} // namespace

int CInputViewWindow::StartDrag(const DragOffer& offer, int allowed)
{
    const int result = m_nMouseEvents > 0 ? RunDrag(offer, allowed) : WaitAndDrag(offer, allowed);
    // The drag took the button's release: the press is over.
    ReleaseMouse();
    return result;
}

int CInputViewWindow::WaitAndDrag(const DragOffer& offer, int allowed)
{
    if (m_pDragWait || !wxGetMouseState().LeftIsDown())
        return DROP_EFFECT_NONE;
    DragWait wait;
    wait.offer = &offer;
    wait.allowed = allowed;
    wxGUIEventLoop loop;
    wait.loop = &loop;
    m_pDragWait = &wait;
    wxTimer buttonCheck;
    buttonCheck.Bind(wxEVT_TIMER, [this, &wait](wxTimerEvent&) {
        if (!wait.dragging && !wxGetMouseState().LeftIsDown())
            EndDragWait(DROP_EFFECT_NONE);
    });
    buttonCheck.Start(kButtonCheckMs);
    loop.Run();
    buttonCheck.Stop();
    m_pDragWait = nullptr;
    return wait.result;
}

bool CInputViewWindow::MouseEventForDragWait(const wxMouseEvent& event)
{
    if (!m_pDragWait)
        return false;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOTION && event.LeftIsDown()) {
        const wxPoint at = event.GetPosition();
        if (std::abs(at.x - m_pressPoint.x) > kDragStartSlop || std::abs(at.y - m_pressPoint.y) > kDragStartSlop) {
            // Within this motion event the toolkit can start its drag.
            m_pDragWait->dragging = true;
            ++m_nMouseEvents;
            const int result = RunDrag(*m_pDragWait->offer, m_pDragWait->allowed);
            --m_nMouseEvents;
            EndDragWait(result);
        }
    } else if (type != wxEVT_MOTION || !event.LeftIsDown()) {
        // A release, another press or the pointer moved with the button up.
        EndDragWait(DROP_EFFECT_NONE);
    }
    return true;
}

void CInputViewWindow::EndDragWait(int result)
{
    if (!m_pDragWait || m_pDragWait->done)
        return;
    m_pDragWait->done = true;
    m_pDragWait->result = result;
    m_pDragWait->loop->Exit();
}

int CInputViewWindow::RunDrag(const DragOffer& offer, int allowed)
{
    std::unique_ptr<wxDataObjectComposite> data = MakeDragData(offer, m_rudFormat, m_rudIdFormat);
    if (!data)
        return DROP_EFFECT_NONE;
    wxDropSource source(*data, this);
    const COwnDragScope running;
    const wxDragResult result = source.DoDragDrop((allowed & DROP_EFFECT_MOVE) ? wxDrag_AllowMove : wxDrag_CopyOnly);
    return DropEffectOf(result);
}
