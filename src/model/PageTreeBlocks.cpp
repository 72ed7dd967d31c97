// Block, list-item and alignment rules of the tree.
#include "model/PageTree.h"

int CPageTree::ShareTableCell(CElement*, CElement*) { return 0; }
int CPageTree::ShareAncestorTag(CElement*, CElement*, int) const { return 0; }
void CPageTree::FillEmptyListItem(CElement*) {}
int CPageTree::MergeBlocks(CElement*, CElement*, bool) { return 0; }
int CPageTree::CheckPrecedingBlock(CTreeNode*) const { return 0; }
int CPageTree::NormalizeFormatElement(CTreeNode**, CElement**) { return 0; }

int ShareBlockAncestor(CElement*, CElement*) { return 0; }
std::string GetEffectiveAlignment(CElement*) { return {}; }
void ApplyParagraphAlignment(CElement*, CRazoruDoc*) {}
int ParseAlignmentCode(CRazoruDoc*, std::string&, bool) { return 1; }
