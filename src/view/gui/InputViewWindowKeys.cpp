// Keys and characters of the view's window, handed to the core view.
#include "view/gui/InputViewWindow.h"

void CInputViewWindow::OnKey(wxKeyEvent& event)
{
    m_view.TrackKeyRepeat(event.GetEventType() == wxEVT_KEY_DOWN, event.IsAutoRepeat());
    event.Skip();
}

void CInputViewWindow::OnChar(wxKeyEvent& event)
{
    event.Skip();
}
