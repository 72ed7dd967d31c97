// The character handler.
#include "view/InputView.h"

bool CInputView::OnChar(int, int, int) { return false; }
void CInputView::RemoveListItem(CElement*) {}
bool CInputView::IsLastSelectedIn(CElement*, int) { return false; }
