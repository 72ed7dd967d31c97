// How an element stands in the flow of inline content, as browsers lay it
// out: what the reader's white-space pass and the writer's line breaks both
// go by.
#pragma once

class CElement;

// How an element stands in the flow of inline content.
enum class FlowRole {
    Inline,    // its content continues the line (B, SPAN, A ...)
    Block,     // a block: its edges end the line (P, DIV, TD, section ...)
    LineBreak, // BR: ends the line, its own content is none
    Atom,      // one inline box whose content is its own (IMG, INPUT, SELECT ...)
    Hidden,    // not shown: comments, scripts, styles, HEAD content
};
FlowRole FlowRoleOf(const CElement& element);

// Whether the reader keeps the white space written inside element as it
// stands (it drops none there): the content of PRE, LISTING and XMP, and of
// the atoms and hidden elements of a page's BODY, whose content the
// white-space pass does not enter. A SELECT itself holds no text (the
// elements in it do), and HEAD and what stands directly in it have white
// space of their own.
bool KeepsBlanksInside(const CElement& element);
