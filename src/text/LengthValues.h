// The parser of numeric attribute values: lengths, percentages, relative
// sizes and coordinate lists, as the reader, the element classes and the
// dialogs read them.
#pragma once

#include <string_view>
#include <vector>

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
