// Inserting a typed character at the caret.
#include "view/InputView.h"

void CInputView::InsertTypedCharacter(int, TypingOutputs*) {}
bool CInputView::IsInsertMode() { return true; }
void CInputView::ToggleInsertMode() {}
