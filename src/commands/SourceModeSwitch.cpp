// Switching an editing view between its page and its HTML source.
#include "view/InputView.h"

#include "text/Source.h"

void CInputView::OnViewSource() {}
CInputView::CommandState CInputView::OnUpdateViewSource() { return CommandState::Enable; }
void CInputView::ShowSourcePane(std::string_view) {}
int CInputView::ApplySourceText() { return 0; }
