#include "view/InputView.h"

void CInputView::OnEditCopy() {}
void CInputView::OnEditCut() {}
void CInputView::OnEditPaste() {}
void CInputView::OnEditSelectAll() {}
void CInputView::OnSelectToEnd() {}
void CInputView::OnSelectToStart() {}
bool CInputView::CopySelectionToClipboard() { return false; }
void CInputView::GetSelectionHtml(std::string& out) { out.clear(); }
std::string CInputView::GetSelectionText() { return {}; }
