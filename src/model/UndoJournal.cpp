#include "model/UndoJournal.h"

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"

CUndoJournal::CUndoJournal() = default;

CUndoJournal::~CUndoJournal()
{
    FreeOwned();
    if (owner && *owner && (*owner)->OpenJournal() == this)
        (*owner)->SetOpenJournal(nullptr);
}

void CUndoJournal::FreeOwned()
{
    // Each kept run hangs from nothing: its nodes are reached downwards only
    // (a run's parent link may name a node that is gone).
    std::vector<CTreeNode*> nodes;
    for (CTreeNode* first : owned) {
        std::vector<CTreeNode*> stack;
        for (CTreeNode* n = first; n; n = n->GetNextSibling())
            stack.push_back(n);
        while (!stack.empty()) {
            CTreeNode* n = stack.back();
            stack.pop_back();
            nodes.push_back(n);
            for (CTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
                stack.push_back(c);
        }
    }
    owned.clear();
    for (CTreeNode* n : nodes)
        delete n;
}
