// Tab and Shift+Tab.
#include "view/InputView.h"

void CInputView::MoveToNextCell() {}
void CInputView::MoveToPreviousCell() {}
