// White space between tags as browsers show it. The reader keeps one blank
// for every run of white space it reads; after the read this pass drops the
// blanks a browser does not show: at the start and end of a line (next to a
// block's edge or a line break) and a blank right after another blank in
// the same line, across inline tags. Blanks between inline content stay.
#pragma once

#include "model/FlowRole.h"

class CPageTree;
class CTreeNode;

// Drops the blanks browsers do not show from the text runs below top (text
// inside PRE stays as it is); runs left empty are deleted.
void DropHiddenWhiteSpace(CPageTree& tree, CTreeNode* top);
