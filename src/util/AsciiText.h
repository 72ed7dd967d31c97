// Small byte-level text helpers shared by the link, path and HTML scanning
// code: white-space trimming, ASCII case folding of single bytes and hex
// digits (whole-text case changes are AsciiUpper/AsciiLower in util/Utf8.h).
// Bytes above 127 (the parts of UTF-8 characters) are never changed.
#pragma once

#include "util/Utf8.h"

#include <string>
#include <string_view>

namespace ascii {

// Space, tab, carriage return, line feed, vertical tab and form feed.
inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline std::string TrimLeft(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && IsSpace(s[b]))
        ++b;
    return std::string(s.substr(b));
}

inline std::string TrimRight(std::string_view s)
{
    size_t e = s.size();
    while (e > 0 && IsSpace(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

inline std::string Trim(std::string_view s)
{
    return TrimRight(TrimLeft(s));
}

inline char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline char ToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when s begins with prefix, ASCII letters compared without case.
inline bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (ToUpper(s[i]) != ToUpper(prefix[i]))
            return false;
    return true;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// True when s ends with suffix, ASCII letters compared without case.
inline bool EndsWithNoCase(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

inline bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline int HexValue(char c)
{
    return HexDigitValue(c);
}

} // namespace ascii
