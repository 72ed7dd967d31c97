// Small ASCII text helpers shared by the style-sheet code. Only ASCII
// letters change case and only ASCII blanks are trimmed, so UTF-8 text
// passes through untouched.
#pragma once

#include <string>
#include <string_view>

namespace css {

bool IsBlank(char c);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// True when text begins with prefix, ASCII letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace css
