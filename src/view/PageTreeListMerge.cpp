// Joining two list items after a deletion across them: what is left of the
// second moves into the first.
#include "model/PageTree.h"
#include "view/InputView.h"

namespace {

constexpr int kListTags[] = {TAG_UL, TAG_OL, 0};
constexpr int kItemTags[] = {TAG_LI, 0};

// The caret after the join: at the end of the last laid-out element in
// first, else at first's start.
void PutCaretIntoFirst(CPageTree& tree, CElement* first, CInputView* view)
{
    if (CTreeNode* last = tree.LastDescendantWithFlags(first->GetTreeNode(), LAYOUT_LAID_OUT)) {
        view->SetCurrentElement(last->GetElement(), true);
        CPageTree::SetCaretAtEdge(last->GetElement(), 2);
    } else {
        view->SetCurrentElement(first, true);
        CPageTree::SetCaretAtEdge(first, 1);
    }
}

} // namespace

void CPageTree::MergeListItems(CElement* first, CElement* second, CInputView* view)
{
    if (!first || !second || !view || first == second || !first->GetTreeNode() || !second->GetTreeNode() ||
        first->FindEnclosing(kListTags, true) != second->FindEnclosing(kListTags, true))
        return;
    CTreeNode* firstNode = first->GetTreeNode();
    CTreeNode* secondNode = second->GetTreeNode();
    CElement* item = second->FindEnclosing(kItemTags, true);
    CTreeNode* itemNode = item && item != second ? item->GetTreeNode() : nullptr;
    auto deleteSecond = [&] {
        DeleteNode(secondNode, nullptr);
        if (itemNode && !itemNode->HasChildren())
            DeleteNode(itemNode, nullptr);
    };

    CTreeNode* laidOut = secondNode->HasChildren() ? FirstDescendantWithFlags(secondNode, LAYOUT_LAID_OUT) : nullptr;
    if (secondNode->HasChildren())
        MoveNodes(firstNode, secondNode->GetFirstChild(), secondNode->GetLastChild(), nullptr, true);
    if (!laidOut) {
        if (view->GetCurrentElement() == second)
            PutCaretIntoFirst(*this, first, view);
        deleteSecond();
        return;
    }
    deleteSecond();
    // The moved content takes the formats of its new place.
    CElement* element = laidOut->GetElement();
    SyncFormatElements(element, false);
    while (view->NextCaretElement(&element, CPageTree::STEP_FLOW_ITEM) == 0 && element && element->GetTreeNode() &&
           IsAncestorOf(firstNode, element->GetTreeNode()))
        SyncFormatElements(element, false);
}
