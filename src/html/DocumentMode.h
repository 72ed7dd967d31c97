// The rendering mode a page's document-type line puts browsers in. It
// decides a few reading rules: in quirks mode a TABLE stays inside an open
// paragraph, in the other modes it ends the paragraph.
#pragma once

#include <string_view>

enum class DocumentMode { NoQuirks, LimitedQuirks, Quirks };

// The mode of a page whose markup before the root is prologue (white
// space, comments, processing instructions and the document-type line):
// quirks without a document-type line.
DocumentMode DocumentModeOf(std::string_view prologue);
