// Where an insert command puts what it makes, relative to the caret's element.
#pragma once

#include <memory>

class CCommandTarget;
class CRazoruDoc;
class CTreeNode;
class CElement;
class CPageTree;

enum class CaretPlace { Into, Before, After };

// A text run with the caret inside its text: at its start the insertion goes
// before it; further in, the run is split at the caret and the insertion goes
// after its first part. Other elements leave place as it is.
void SplitRunAtCaret(CPageTree& tree, CElement* current, CaretPlace& place);

// The element an insertion at the caret goes by, and where: a selection is
// deleted first, an empty page gets its skeleton, and without a caret
// element the insertion goes into the BODY. Null when there is none.
CElement* CaretInsertionHost(CCommandTarget& target, CaretPlace& place);

// Puts element into reference (as its last child), or before or after it;
// the element's node, or null.
CTreeNode* LinkAtPlace(CRazoruDoc& doc, CElement* reference, CaretPlace place,
                       std::unique_ptr<CElement> element);
