// Caret movement by character, word, line and page.
#include "view/InputView.h"

void CInputView::AdvanceCaretPastRunEnd() {}
void CInputView::ExtendSelectionToCaret() {}
