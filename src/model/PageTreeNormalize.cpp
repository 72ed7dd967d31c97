// Repairs of the tree shapes that reading, pasting and editing leave.
#include "model/PageTree.h"

void CPageTree::NormalizeViewBody(const void*, CInputView*) {}
int CPageTree::NormalizeSubtree(CTreeNode*, CInputView*) { return 0; }
int CPageTree::FlattenNestedParagraphs(CTreeNode*, CInputView*) { return 0; }
void CPageTree::DeleteMarkedNodes(CTreeNode*) {}
CTreeNode* CPageTree::RemoveNestedForms(CTreeNode*, CInputView*) { return nullptr; }
void CPageTree::MergeWithNextTextRun(CTreeNode*, CInputView*) {}
void CPageTree::DeleteFollowingUpTo(CTreeNode*, CTreeNode*, bool) {}
void CPageTree::DeletePrecedingUpTo(CTreeNode*, CTreeNode*, bool) {}
