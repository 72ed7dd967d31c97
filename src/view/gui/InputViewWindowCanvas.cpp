// The window's off-screen bitmap as the view's canvas: a typed line is
// repainted into it and copied to the screen as it stands, beside the
// damage that whole repaints go through.
#include <wx/dcmemory.h>

#include "platform/gui/WxDeviceContext.h"
#include "view/gui/InputViewWindow.h"

CDeviceContext* CInputViewWindow::GetCanvas()
{
    EnsureBitmap();
    if (!m_pCanvasDC) {
        m_canvasMem.SelectObject(m_bitmap);
        m_pCanvasDC = std::make_unique<CWxDeviceContext>(m_canvasMem);
    }
    // Page units at the page origin shown.
    const CPoint origin = GetPageOrigin();
    m_pCanvasDC->SetOrigin(CPoint(-origin.x, -origin.y));
    return m_pCanvasDC.get();
}

void CInputViewWindow::ReleaseCanvas()
{
    if (!m_pCanvasDC)
        return;
    m_pCanvasDC.reset();
    m_canvasMem.SelectObject(wxNullBitmap);
}

void CInputViewWindow::CopyCanvasToScreen(const CRect& pageArea)
{
    ReleaseCanvas();
    const CRect area = ClientPartOf(pageArea);
    if (area.IsRectEmpty())
        return;
    // The paint copies its whole update box from the bitmap; the area is
    // not added to the damage, so nothing in it is painted again.
    const wxRect rect(area.left, area.top, area.Width(), area.Height());
    Refresh(false, &rect);
}
