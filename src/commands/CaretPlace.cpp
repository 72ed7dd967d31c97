#include "commands/CaretPlace.h"

#include "elements/ElementClass.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"

void SplitRunAtCaret(CPageTree& tree, CElement* current, CaretPlace& place)
{
    if (!current || !current->IsTextRun())
        return;
    const int offset = current->GetCaretOffset();
    if (offset >= static_cast<int>(current->GetText().size()))
        return;
    if (offset <= 0) {
        place = CaretPlace::Before;
        return;
    }
    const size_t length = current->GetText().size();
    tree.SplitTextAtSelection(current->GetTreeNode(), true);
    if (current->GetText().size() < length)
        place = CaretPlace::After;
}
