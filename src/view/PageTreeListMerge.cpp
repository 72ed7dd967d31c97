// Joining two list items after a deletion across them.
#include "model/PageTree.h"
#include "view/InputView.h"

void CPageTree::MergeListItems(CElement*, CElement*, CInputView*) {}
