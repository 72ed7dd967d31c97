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
