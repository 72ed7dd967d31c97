// Quote and character helpers used wherever attribute values are read.
#pragma once

#include <string>

// A copy of text; when it contains a double or single quote, one leading
// and one trailing quote of either kind are removed and the rest is
// trimmed at both ends. A text without quotes comes back unchanged.
std::string StripQuotes(const std::string& text);
// A copy of text with every `from` replaced by `to`.
std::string ReplaceChar(const std::string& text, char from, char to);
// A number as the editor writes it into an attribute: "\"12\"", and as a
// percentage: "\"12%\"".
std::string QuotedNumber(int value);
// text between double quotes, as it stands: "\"text\"".
std::string QuotedText(const std::string& text);
std::string QuotedPercent(int value);

// What the user typed into a dialog field, as an attribute value: between
// double quotes, with '&', '<' and '"' written as character references so
// that no text can end the value or the tag early.
std::string QuoteUserText(const std::string& text);
// The text a dialog field shows for a stored attribute value: one pair of
// quotes stripped and character references decoded.
std::string UserTextOfValue(const std::string& stored);
// The value to store for a field that showed UserTextOfValue(stored) and
// now holds edited: stored itself, byte for byte, when the text did not
// change; else QuoteUserText(edited) (an empty text stays empty: no
// attribute).
std::string KeepOrQuoteUserText(const std::string& stored, const std::string& edited);
