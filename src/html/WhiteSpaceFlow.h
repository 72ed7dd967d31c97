// White space between tags as browsers show it. The reader keeps one blank
// for every run of white space it reads; after the read this pass drops the
// blanks a browser does not show: at the start and end of a line (next to a
// block's edge or a line break) and a blank right after another blank in
// the same line, across inline tags. Blanks between inline content stay.
#pragma once

class CElement;
class CPageTree;
class CTreeNode;

// How an element stands in the flow of inline content.
enum class FlowRole {
    Inline,    // its content continues the line (B, SPAN, A ...)
    Block,     // a block: its edges end the line (P, DIV, TD, section ...)
    LineBreak, // BR: ends the line, its own content is none
    Atom,      // one inline box whose content is its own (IMG, INPUT, SELECT ...)
    Hidden,    // not shown: comments, scripts, styles, HEAD content
};
FlowRole FlowRoleOf(const CElement& element);

// Drops the blanks browsers do not show from the text runs below top (text
// inside PRE stays as it is); runs left empty are deleted.
void DropHiddenWhiteSpace(CPageTree& tree, CTreeNode* top);
