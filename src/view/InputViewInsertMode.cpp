// Insert and overwrite mode, shared by every view.
#include "view/InputView.h"

bool CInputView::IsInsertMode() { return true; }
void CInputView::ToggleInsertMode() {}
