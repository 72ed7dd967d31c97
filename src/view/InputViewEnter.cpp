// Enter: paragraph, line and list-item breaks.
#include "view/InputView.h"

int CInputView::InsertListItemBreak(int, TypingOutputs*) { return 0; }
void CInputView::SplitParagraphAtCaret(CElement*, int) {}
