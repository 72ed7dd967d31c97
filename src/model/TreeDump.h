// A readable dump of an element tree, one line per element, for tests and
// the pagetool program:
//
//   <two blanks per level><name> <tag code>[ attribute ...][ "text"]
//
// The name is the tag name ("#text" for a text run). Attributes follow as
// NAME=value with values as stored (quotes kept): the element's NAME, ID
// and ALIGN texts, a container's CLASS and STYLE, then the kept attributes
// in arrival order (a nameless one as its value alone). A text is shown in
// double quotes with \\, \", \r, \n and \t escaped.
#pragma once

#include <string>

class CTreeNode;

// The dump of node's subtree (node at level 0); empty for a null node.
std::string DumpElementTree(const CTreeNode* node);
