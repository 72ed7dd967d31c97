// Block operations that move the view's caret.
#include "model/PageTree.h"
#include "view/InputView.h"

void CPageTree::IsolateInlineAncestors(CInputView*) {}
void CPageTree::UnwrapNodeMovingCaret(CTreeNode*, CInputView*) {}
