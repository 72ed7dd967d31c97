// The inline elements around a text run made to express its format, and
// the colours an element inherits.
#include "model/PageTree.h"

CElement* CPageTree::SyncFormatElements(CElement*, bool) { return nullptr; }
void CPageTree::CancelBigSmallPairs(CTreeNode*) {}
void CPageTree::SyncFormatElementsInSubtree(CTreeNode*) {}
COLORREF CPageTree::GetInheritedTextColor(CTreeNode*) const { return 0; }
COLORREF CPageTree::InheritedTextColor(CTreeNode*) const { return 0; }
COLORREF CPageTree::InheritedBackgroundColor(CTreeNode*) const { return 0; }
CElement* CPageTree::FindLinkAtEdge(CElement*, int*, bool) { return nullptr; }
