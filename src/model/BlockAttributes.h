// The attributes a block takes along when it changes kind: a P that
// becomes a heading or a list item's content, a heading that becomes a P.
#pragma once

class CElement;

// True when the element holds an attribute that would be written: ALIGN,
// ID, CLASS, STYLE, one of its class's own or one kept as read.
bool HoldsBlockAttributes(const CElement& element);
// Hands every such attribute of from over to to (which takes each into its
// own field or keeps it as read); from is left without them.
void MoveBlockAttributes(CElement& from, CElement& to);
