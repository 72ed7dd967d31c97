#include "view/InputView.h"
#include "view/ViewTool.h"

void CInputView::OnLButtonDown(int, CPoint) {}
void CInputView::OnLButtonUp(int, CPoint) {}
void CInputView::OnLButtonDblClk(int, CPoint) {}
void CInputView::OnMouseMove(int, CPoint) {}
void CInputView::OnRButtonDown(int, CPoint) {}
void CInputView::OnTimer(int) {}
void CInputView::CancelTracking()
{
    delete m_pActiveTool;
    m_pActiveTool = nullptr;
}
