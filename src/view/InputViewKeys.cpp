// The view's key-down and key-up handlers.
#include "view/InputView.h"

bool CInputView::OnKeyDown(int, int, int) { return false; }
bool CInputView::OnKeyUp(int, int, int) { return false; }
