// Spelling characters as entities when elements write their text and
// attribute values back as HTML.
#pragma once

#include <string>
#include <string_view>

#include "util/CharEntityTable.h"

// A copy of text in which every character that has a row in the US table,
// or else in the Latin table, is replaced by the row's entity name and ";".
// Each character of the input is replaced once, so an entity written for one
// character is never encoded again ("<" gives "&lt;", not "&amp;lt;").
// Without tables the text comes back unchanged. The one-argument form uses
// the application's tables.
std::string EncodeCharacterEntities(const std::string& text);
std::string EncodeCharacterEntities(const std::string& text, const CharEntityTables& tables);
// Appends text to out spelled as EncodeCharacterEntities spells it, with
// the application's tables.
void AppendCharacterEntities(std::string_view text, std::string& out);
