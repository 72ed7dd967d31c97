// Re-laying out and repainting only the caret's line while typing.
#include "view/InputView.h"

int CInputView::FastRelayoutPreLine(CElement*) { return 1; }
int CInputView::FastRelayoutTextLine(CElement*, int, int) { return 1; }
void CInputView::RepaintLineArea(CElement*, CDeviceContext*, CRect*, std::vector<CElement*>&, std::vector<CElement*>&) {}
