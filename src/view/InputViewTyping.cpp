// Inserting a typed character at the caret.
#include "view/InputView.h"

void CInputView::InsertTypedCharacter(int, TypingOutputs*) {}
