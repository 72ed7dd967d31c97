// Character boundaries in UTF-8 text, on top of the decoder in Utf8.h.
// Offsets into text runs count bytes; these keep them on whole characters
// so the caret moves, deletes and splits by characters. A byte that starts
// no valid sequence counts as a character of its own, as DecodeUtf8 says.
#pragma once

#include <cstddef>
#include <string_view>

#include "util/Utf8.h"

// The no-break space (U+00A0) as UTF-8.
inline constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
inline constexpr char32_t kNoBreakSpaceCode = 0xA0;

// The byte length of the character at offset (0 at or past the end).
size_t Utf8CharLengthAt(std::string_view text, size_t offset);

// The code point at offset (a stray byte gives its own value; 0 past the end).
char32_t Utf8CodePointAt(std::string_view text, size_t offset);

// True when offset stands on a character boundary (0 and size() included).
bool Utf8IsCharBoundary(std::string_view text, size_t offset);

// The boundary at or before offset; offsets past the end give size().
size_t Utf8FloorBoundary(std::string_view text, size_t offset);

// The boundary after the character at offset (size() stays size()).
size_t Utf8NextBoundary(std::string_view text, size_t offset);

// The boundary before offset (0 stays 0).
size_t Utf8PrevBoundary(std::string_view text, size_t offset);
