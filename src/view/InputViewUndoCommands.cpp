#include "view/InputView.h"

void CInputView::OnEditUndo() {}
void CInputView::OnEditRedo() {}
CInputView::CommandState CInputView::OnUpdateEditUndo() { return CommandState::Leave; }
CInputView::CommandState CInputView::OnUpdateEditRedo() { return CommandState::Leave; }
void CInputView::DiscardNewestUndo() {}
