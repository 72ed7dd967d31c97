// Small tree and caret helpers shared by the deleting keys, the selection
// deletion and the insertion of fragments.
#pragma once

#include <unordered_set>

#include "model/TagTable.h"

class CElement;
class CInputView;
class CPageTree;
class CTreeNode;

inline constexpr int kParagraphTag[] = {TAG_P, 0};

// The element just before element in document order (the previous
// sibling's deepest last descendant, else the parent); null at the root.
CElement* PrevInDocument(CElement* element);
// The element just before (after) a leaf element in document order,
// passing over the edges of inline wrappers (B, FONT, A, SPAN ...) and over
// empty ones: they take no room on the line, so what this returns touches
// element. Null at the root (the end of the tree).
CElement* PrevPassingWrappers(CElement* element);
CElement* NextPassingWrappers(CElement* element);
// Whether neighbour, one of the two above, is a caret stop on element's
// line: a childless element that is no line break, in the same block (the
// nearest ancestor that is no inline wrapper).
bool TouchOnLine(CElement* neighbour, CElement* element);
// An inline wrapper that holds nothing: the keys pass over it as they
// pass over its edges.
bool IsEmptyWrapper(const CElement* element);
// node, or the outermost inline wrapper around it whose only content it
// is.
CTreeNode* OutermostLoneWrapper(CTreeNode* node);
// The first (last) caret stop inside element (layout flags mask 10), or
// null.
CTreeNode* FirstStopNode(const CPageTree& tree, CElement* element);
CTreeNode* LastStopNode(const CPageTree& tree, CElement* element);
// A P or an inline wrapper (B, FONT, A ...) gives its first (last) caret
// stop; any other element itself.
CElement* HandOverToFirstStop(const CPageTree& tree, CElement* element);
CElement* HandOverToLastStop(const CPageTree& tree, CElement* element);
// The outermost TABLE around element that lies in the same table cell as
// other (or, like other, in none); null when there is none.
CElement* OuterTableInCellOf(CElement* element, CElement* other);
// A text run's caret after its last character: offset, column and line.
void PutRunCaretAtEnd(CElement* run);
// The caret at the start (the end) of element: offsets, column and line;
// nothing for null.
void PutCaretAtStart(CElement* element);
void PutCaretAtEnd(CElement* element);
// An element that takes no width on its line: a BR, an empty text run, or
// a laid-out element whose first box is empty.
bool IsZeroWidth(CInputView& view, CElement* element);
// Backspace at the start of a wrapped line piece of run: removes the
// character (and its line break) that ends the piece before.
void DeleteAtWrappedLineStart(CInputView& view, CElement* run);
// Deletes node's ancestors, from node up, while each is left without
// children and is of a kind that goes when empty (FONT, B, A, FORM ...);
// their elements are added to gone when given. Returns the first node
// that stays.
CTreeNode* DeleteEmptiedWrappers(CPageTree& tree, CTreeNode* node, CInputView* view,
                                 std::unordered_set<const CElement*>* gone);
