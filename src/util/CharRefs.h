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

// The reference browsers read at text[pos] (an "&": numeric, or named as in
// the HTML5 table): its character or two and the bytes it takes, the ";"
// included where one was read; 0 when none starts there.
size_t ReadCharacterReference(std::string_view text, size_t pos, char32_t& first, char32_t& second);

// Replaces each character that has a row in the tables (US table first) by
// its entity name and ";", and each control byte but the tab, the line
// ends and the form feed (NUL to 0x1F, and DEL) by a numeric reference.
// Every character of the input is looked at once.
std::string EntityEncodeText(const std::string& text);
std::string EntityEncodeText(const std::string& text, const CharEntityTables& tables);
// The same, appending the encoded text to out.
void AppendEntityEncodedText(std::string_view text, const CharEntityTables& tables, std::string& out);
// The name (with "&", without ";") of the first row for cp, US table
// first; null when neither table has one.
const std::string* FindEntityName(char32_t cp, const CharEntityTables& tables);

// How characters outside ASCII are spelled by AppendEntityEncodedText: the
// text written for cp (with "&", without ";"), or null to write it as it
// stands.
class CNonAsciiSpelling {
public:
    virtual const std::string* SpellingOf(char32_t cp) const = 0;

protected:
    ~CNonAsciiSpelling() = default;
};
// The same, with ASCII characters spelled by the tables and the others by
// nonAscii.
void AppendEntityEncodedText(std::string_view text, const CharEntityTables& tables, const CNonAsciiSpelling& nonAscii,
                             std::string& out);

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
