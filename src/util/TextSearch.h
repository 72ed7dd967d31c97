// Finding a text in a text, as the Find commands do: positions are byte
// offsets of UTF-8 text and matches stand on character boundaries.
// Without match case, letters compare by their case-folded forms beyond
// ASCII as well ("CAFÉ" finds "café"); whole word needs a non-word
// character (or the text's edge) on both sides of the match.
#pragma once

#include <string>
#include <string_view>

// The first match starting at or after from (a from inside a character
// starts at the next one); -1 when there is none.
long FindInText(std::string_view text, std::string_view pattern, size_t from, bool matchCase, bool wholeWord);
// The last match starting before `before`; -1 when there is none.
long FindLastInText(std::string_view text, std::string_view pattern, size_t before, bool matchCase, bool wholeWord);
// The length in text of the match found at start (a folded match may
// differ in bytes from the pattern: "ß" and "SS" are not folded alike, but
// "É" and "é" are both two bytes; the length is measured in text); 0
// when pattern does not match there.
size_t MatchLengthAt(std::string_view text, size_t start, std::string_view pattern, bool matchCase);
// A code point's simple case fold (lower case), beyond ASCII.
char32_t FoldCase(char32_t cp);
