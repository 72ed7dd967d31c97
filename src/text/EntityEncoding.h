// Spelling characters as entities when elements write their text and
// attribute values back as HTML.
#pragma once

#include <string>
#include <string_view>

#include "util/CharEntityTable.h"
#include "util/TextEncoding.h"

class CReferenceForms;

// A copy of text in which every character that has a row in the US table,
// or else in the Latin table, is replaced by the row's entity name and ";".
// Each character of the input is replaced once, so an entity written for one
// character is never encoded again ("<" gives "&lt;", not "&amp;lt;").
// Without tables the text comes back unchanged. The one-argument form uses
// the application's tables.
std::string EncodeCharacterEntities(const std::string& text);
std::string EncodeCharacterEntities(const std::string& text, const CharEntityTables& tables);

// What a page's text is written for: the encoding it is saved in, whether
// browsers read it in that encoding, and the references it was read with
// (none for a new page).
struct PageSpelling {
    TextEncoding encoding = TextEncoding::Utf8;
    // A byte-order mark or a META charset names the encoding. Browsers read
    // a page that names none as Windows-1252, so only a UTF-8 page needs it.
    bool declared = false;
    const CReferenceForms* forms = nullptr;
};

// Appends text to out as a page writes it: ASCII characters with a row in
// the tables (the markup characters) as their entities; a character outside
// ASCII as the reference the page wrote it with most often, else as it
// stands where the page wrote it so or where browsers read the page in an
// encoding that has it (a hidden character only when the page wrote it so),
// else by the tables' name; without one it stays a character (a save in an
// encoding that lacks it writes a numeric reference). Uses the tables
// given, or the application's.
void AppendCharacterEntities(std::string_view text, const PageSpelling& page, std::string& out);
void AppendCharacterEntities(std::string_view text, const PageSpelling& page, const CharEntityTables& tables,
                             std::string& out);
