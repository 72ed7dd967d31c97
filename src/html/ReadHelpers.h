// Helpers of the HTML reader: the reading of one text token and the tag
// groups of the open-element list (the parser of numeric attribute values
// and the white-space clean-up are in text/).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/Element.h"
#include "text/LengthValues.h"
#include "text/WhiteSpace.h"

// Reads the text from pos up to the next "<" (a "<" at pos itself, one that
// starts no tag, is part of the text) or the end. When the text, with
// character references decoded and (unless preformatted) white space
// collapsed, is not empty: out becomes a CONTENT attribute holding it, pos
// moves to the "<" (or the end), and the result is true. Otherwise the
// result is false, with pos at the end of the text when there was some and
// unchanged when there was none.
bool ReadTextToken(size_t& pos, std::string_view text, ParsedAttribute& out, bool preformatted);

// Format elements and table cells: they stay on the open-element list until
// their end tag (or, for a cell, the cell's end) takes them off; formats
// still listed are opened again before the next text.
bool IsFormatOrCellTag(int code);
// Table cells (TD, TH).
bool IsCellTag(int code);
// The format elements of that group: not cells.
inline bool IsFormatTag(int code)
{
    return IsFormatOrCellTag(code) && !IsCellTag(code);
}

// The raw content readers.
// For an element that keeps its content as text (STYLE, NOFRAMES,
// NOSCRIPT): from pos up to its end tag ("</" + its name, any case, then
// a space or ">"), exactly as written, becomes the element's text, and
// pos moves to that end tag's "<" for the reader to close the element.
// Without such an end tag nothing changes. Always 1.
int ReadRawElementText(size_t& pos, std::string_view text, CElement& element);
// The content of a SCRIPT or TEXTAREA (by tag code): from pos up to
// "</script>" or "</textarea>" in any letter case, exactly as written;
// pos moves past that end tag. Without one the content is the rest of
// the text and pos moves to the end.
void ReadScriptOrTextAreaText(std::string& out, size_t& pos, std::string_view text, int tagCode);
