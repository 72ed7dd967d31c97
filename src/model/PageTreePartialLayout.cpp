// Laying out again from one element, keeping the lines before it.
#include "model/PageTree.h"
#include "view/InputView.h"

void CPageTree::RelayoutWithSavedLines(CInputView*) {}
void CPageTree::LayoutFromSavedLines(CInputView*, CDeviceContext*, int, CTreeNode*) {}
