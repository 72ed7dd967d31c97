// Backspace and Delete without a selection.
#include "view/InputView.h"

void CInputView::DeleteBackward(int*, int*) {}
void CInputView::DeleteForward(int*, int*) {}
