// Helpers the HTML reader and the element classes share: the parser of
// numeric attribute values (lengths, percentages, relative sizes and
// coordinate lists), the white-space clean-up of text between tags and the
// reading of one text token.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/Element.h"

// What ParseLength found.
enum LengthKind : int {
    LENGTH_ABSOLUTE = 0,
    LENGTH_PERCENT = 1,
    LENGTH_RELATIVE = 2, // written with a sign: "+2", "-1"
};

// Reads a numeric attribute value as written (one pair of quotes and outer
// blanks allowed) and returns its kind:
// - "+N" / "-N": N or -N, relative (unless noRelative: then a plain number);
// - a value with blanks or commas and a "%": the number before the "%";
// - another value with blanks or commas is a list: with oddValues given,
//   the numbers at first, third ... places go to values and the others to
//   oddValues (both replaced); without it nothing is stored;
// - else the number at the start, a percentage when a "%" follows.
// An empty text stores nothing and answers LENGTH_ABSOLUTE; a text without
// digits gives 0. Only the first 255 bytes are looked at.
int ParseLength(std::string_view text, std::vector<int>& values, std::vector<int>* oddValues = nullptr,
                bool noRelative = false);
// The same for a single value; value is left as it was when nothing is
// stored.
int ParseLength(std::string_view text, int& value, bool noRelative = false);
// The number a WIDTH or HEIGHT text gives, a percentage negated; 0 for an
// empty text.
int ParseSignedLength(std::string_view text);

// Cleans up the white space of text read between tags, in place, as
// browsers collapse it: every run of blanks, tabs, line breaks and form
// feeds becomes one blank. With trim, leading and trailing blanks go as
// well.
void CollapseWhitespace(std::string& text, bool trim);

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
