/*
 * Trims and changes case byte by byte, handing back new strings, so a caller's view need not
 * outlive the call.
 */
#include "html/CssText.h"

namespace css {

// Spelled out instead of std::isspace, which depends on the locale and is undefined for the
// negative values UTF-8 bytes take where char is signed.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string TrimLeft(std::string_view text)
{
    size_t b = 0;
    while (b < text.size() && IsBlank(text[b]))
        ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text)
{
    size_t e = text.size();
    while (e > 0 && IsBlank(text[e - 1]))
        --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text)
{
    return TrimRight(TrimLeft(text));
}

std::string ToLower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string ToUpper(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The length test rejects a short text before any copying; an empty prefix matches every text.
    return text.size() >= prefix.size() && ToUpper(text.substr(0, prefix.size())) == ToUpper(prefix);
}

} // namespace css
