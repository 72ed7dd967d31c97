// The window's off-screen bitmap as the view's canvas.
#include "view/gui/InputViewWindow.h"

CDeviceContext* CInputViewWindow::GetCanvas()
{
    return nullptr;
}

void CInputViewWindow::CopyCanvasToScreen(const CRect&) {}
