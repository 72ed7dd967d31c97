// Character references and plain text: decoding numeric and named
// references read from pages, spelling characters as entities, and turning
// pasted plain text into HTML. The named forms come from the application's
// entity tables; the one-argument forms use those (none when there is no
// application object or a table is not loaded).
#pragma once

#include <string>
#include <string_view>

#include "util/CharEntityTable.h"

// Replaces "&#N;" and "&#xH;" references (the ";" may be missing) and named
// references found in the tables by their characters, in one pass: text that
// a reference produces is never read again, so "&amp;lt;" gives "&lt;".
// "&" that starts no reference stays as it is. The forms without tables
// read every named reference browsers know, as browsers read them
// (util/Html5Entities.h).
std::string DecodeCharacterReferences(const std::string& text);
std::string DecodeCharacterReferences(const std::string& text, const CharEntityTables& tables);
// The same for a text that is given up: it is handed back without a copy
// when it holds no "&".
std::string DecodeCharacterReferences(std::string&& text);
std::string DecodeCharacterReferences(std::string&& text, const CharEntityTables& tables);
// The same, appending the decoded text to out.
void AppendDecodedCharacterReferences(std::string_view text, const CharEntityTables& tables,
                                      std::string& out);
// The same with every named reference browsers know.
void AppendDecodedHtmlReferences(std::string_view text, std::string& out);

// Replaces each character that has a row in the tables (US table first) by
// its entity name and ";". Every character of the input is looked at once.
std::string EntityEncodeText(const std::string& text);
std::string EntityEncodeText(const std::string& text, const CharEntityTables& tables);
// The same, appending the encoded text to out.
void AppendEntityEncodedText(std::string_view text, const CharEntityTables& tables, std::string& out);

// Turns pasted plain text into HTML: characters with entity rows become
// entities, each tab becomes blanks up to the next multiple of 8 columns
// (columns count the characters of the line as typed), every blank followed
// by another blank becomes a no-break space, and line ends ("\r\n", "\r" or
// "\n") become "<br>"; two or more in a row make a paragraph break, "<p>" the
// first time and "</p><p>" after that. Nothing is added at either end.
std::string PlainTextToHtml(const std::string& text);
std::string PlainTextToHtml(const std::string& text, const CharEntityTables& tables);

// The entity tables the application has loaded (none without an application).
CharEntityTables AppCharEntityTables();
