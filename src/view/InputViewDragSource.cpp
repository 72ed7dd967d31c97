#include "view/InputView.h"

CInputView* CInputView::s_pDragSourceView = nullptr;

void CInputView::DragSelection() {}
void CInputView::DragHtmlText(const std::string&) {}
void CInputView::DragDropCode(int) {}
void CInputView::UpdateLinkTip(CElement*) {}
void CInputView::SetFormatFaceName(const std::string&) {}
void CInputView::CopyFormatFaceName(const char*) {}
