// Colour values in HTML and CSS text, hexadecimal numbers and the parts of
// a CSS font shorthand. Colours read from text carry the palette-relative
// flag (0x02bbggrr); text that names no colour gives CLR_INVALID, so black
// ("#000000") is a colour like any other.
#pragma once

#include <optional>
#include <string>

#include "util/ColorRef.h"

// An attribute value as read from a page (quotes and leading blanks allowed).
// "USE_DEFAULT" gives pageTextColor when one is given (the page's text colour;
// without it the text is read as a colour name); an empty value gives 0
// (no colour given).
COLORREF ParseHtmlColor(const std::string& value, std::optional<COLORREF> pageTextColor = std::nullopt);

// "#RRGGBB", "RRGGBB" (either case, one pair of double quotes allowed) or a
// colour name looked up in the colour-name table ("&" + NAME + " " + value);
// CLR_INVALID for anything else. The one-argument form uses the
// application's table; colorNames may be null (no names known).
COLORREF ParseColorText(const std::string& text);
COLORREF ParseColorText(const std::string& text, const std::string* colorNames);

// The colour as an attribute value: a double quote, "#RRGGBB" in upper case,
// a double quote; flag bits are not written. A colour of 0 stands for the
// page's text colour when pageTextColor is given. CLR_INVALID gives an empty
// text: there is no colour to write.
std::string FormatHtmlColor(COLORREF color, std::optional<COLORREF> pageTextColor = std::nullopt);

// A component PARAM's colour: "#RRGGBB" in upper case from the colour's low
// three bytes, no quotes.
std::string ColorToHex(COLORREF color);
// "#" and six hexadecimal digits of either case, read as a palette-relative
// colour (0x02bbggrr); any other character among the six counts as 0. A
// text that does not start with "#" or is shorter gives CLR_INVALID.
COLORREF HexToColor(const std::string& text);

// Hexadecimal digits of either case; any other character, or an empty text,
// gives 0.
int ParseHex(const std::string& text);

// One part of a CSS font shorthand, lower-cased: 1 "bold", 2 "italic",
// 3 the size (first word starting with a digit, "." or "-"), 4 the family
// (its first word only). Empty when the part is absent or unknown.
std::string GetFontShorthandPart(const std::string& text, int part);
