// The marker text of a numbered list item.
#pragma once

#include <cstddef>
#include <string>

// Marker kinds, from the first character of an OL's TYPE.
enum ListMarkerType : int {
    MARKER_DECIMAL = 3,     // "1."
    MARKER_UPPER_ALPHA = 4, // "A."
    MARKER_LOWER_ALPHA = 5, // "a."
    MARKER_UPPER_ROMAN = 6, // "I."
    MARKER_LOWER_ROMAN = 7, // "i."
};

// The marker kind an OL's TYPE names: its first character with one pair
// of quotes removed, "A", "a", "I" or "i"; MARKER_DECIMAL for anything
// else and for an empty TYPE.
int ListMarkerTypeOf(const std::string& type);

// The longest marker shown as asked; a longer one shows the decimal number.
inline constexpr std::size_t kMaxListMarkerLength = 31;

// The roman numeral of number: one "M" per whole thousand without limit,
// then the usual hundreds, tens and units; empty for 0 or less.
std::string FormatRomanNumeral(long long number);

// The marker of the item with zero-based number item: "4." for item 3,
// "D." or "d." for letters (past "Z" on to "AA.", "AB.", ...), "IV." or
// "iv." for roman numerals, "*" for any other type. A lettered item below
// the first letter, and a marker that would pass kMaxListMarkerLength
// characters, show the decimal number instead.
std::string FormatListMarker(int item, int type);
