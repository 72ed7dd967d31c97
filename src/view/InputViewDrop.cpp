#include "platform/DragDrop.h"
#include "view/InputView.h"

int CInputView::OnDragEnter(const DropData&, int, CPoint) { return DROP_EFFECT_NONE; }
int CInputView::OnDragOver(const DropData&, int, CPoint) { return DROP_EFFECT_NONE; }
void CInputView::OnDragLeave() {}
int CInputView::OnDrop(const DropData&, int, CPoint) { return 1; }
