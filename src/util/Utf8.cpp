/*
 * Converts between code points and UTF-8 bytes and offers ASCII-only text helpers. DecodeUtf8 is
 * the single judge of validity: Utf8ValidPrefixEnd and Utf8CharCount walk a text by the lengths it
 * reports, and AsciiRunEnd lets the former skip plain stretches quickly. The case and trim helpers
 * work byte by byte and leave the bytes of multi-byte characters alone.
 */
#include "util/Utf8.h"

#include <cstdint>
#include <cstring>

bool IsUnicodeCharacter(char32_t cp)
{
    // Zero is excluded, so AppendUtf8 writes the replacement character for it, although DecodeUtf8
    // returns a zero byte as 0.
    return cp >= 1 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (!IsUnicodeCharacter(cp))
        cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToUtf8(char32_t cp)
{
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

char32_t DecodeUtf8(std::string_view text, size_t pos, size_t* length)
{
    *length = 1;
    // pos must lie inside the text; it is not checked here. On failure the length stays 1, so
    // callers can step on by a byte.
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80)
        return b0;
    size_t n;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        // min is the smallest value that needs this many bytes. C0 AF decodes to 0x2F, below 0x80,
        // and is refused further down.
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return kInvalidUtf8;
    }
    if (pos + n > text.size())
        return kInvalidUtf8;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if ((b & 0xC0) != 0x80)
            return kInvalidUtf8;
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not valid UTF-8.
    if (cp < min || !IsUnicodeCharacter(cp))
        return kInvalidUtf8;
    *length = n;
    return cp;
}

size_t AsciiRunEnd(std::string_view text, size_t from)
{
    const size_t n = text.size();
    size_t i = from;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // The mask picks the top bit of each of the eight bytes, whatever the byte order. The loop
        // below then finds the exact position.
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

size_t Utf8ValidPrefixEnd(std::string_view text, size_t from)
{
    size_t i = from;
    size_t len = 0;
    while (true) {
        i = AsciiRunEnd(text, i);
        if (i >= text.size())
            return text.size();
        if (DecodeUtf8(text, i, &len) == kInvalidUtf8)
            return i;
        i += len;
    }
}

size_t Utf8CharCount(std::string_view text)
{
    size_t count = 0;
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        // An invalid byte reports length 1 and so counts as one character.
        DecodeUtf8(text, i, &len);
        ++count;
    }
    return count;
}

std::string AsciiUpper(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string AsciiLower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string_view AsciiTrim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The view still points into the caller's text, which must outlive it.
    return text;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
