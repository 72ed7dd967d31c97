// Deleting the selection and changing its character format.
#include "view/InputView.h"

CElement* CInputView::DeleteSelection(bool) { return nullptr; }
void CInputView::OnEditDelete() {}
void CInputView::ApplyTextFormatChange(const TextFormatChange*) {}
