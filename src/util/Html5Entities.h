// The named character references browsers know (the HTML5 table, generated
// into Html5Entities.inc by tools/gen_html5_entities.py). The reader decodes
// every one of them; the writer can spell a character back by name where
// the page's encoding lacks it.
#pragma once

#include <cstddef>
#include <string_view>

struct Html5Entity {
    const char* name; // without "&"; ends in ";" unless browsers take it without
    char32_t first;
    char32_t second; // 0 for a reference to one character
};

// The reference browsers read at text[pos] (an "&"): the row and the bytes
// it takes (the "&" and the name, with its ";" where one was read), or null.
// Old names that browsers accept without ";" match as a prefix ("&copy2024"
// is "©" and "2024"); every other name needs its ";".
const Html5Entity* MatchHtml5Entity(std::string_view text, size_t pos, size_t& length);

// A name (without "&", with ";") for a single character, or empty: the
// shortest when there are several, in small letters where one is. The
// reader keeps characters, not the names they were written with; a writer
// that must spell a character the page's encoding lacks can use this name.
std::string_view FindHtml5EntityName(char32_t code);
