// UTF-8 helpers: text is UTF-8 in memory, and these are the one place that
// knows how characters are spelled in bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Returned by DecodeUtf8 for a byte that does not start a valid sequence.
inline constexpr char32_t kInvalidUtf8 = 0xFFFFFFFFu;
inline constexpr char32_t kReplacementChar = 0xFFFD;

// True for a Unicode scalar value: 1 to 0x10FFFF, not a surrogate. Zero is
// not counted: a NUL never belongs in page text.
bool IsUnicodeCharacter(char32_t cp);

// Appends the UTF-8 form of cp; a value that is no character appends U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
std::string ToUtf8(char32_t cp);

// Decodes the character that starts at pos and stores its length in bytes
// in *length. A byte that starts no valid sequence gives kInvalidUtf8 with
// length 1, so callers can copy it through unchanged. pos must be < size.
char32_t DecodeUtf8(std::string_view text, size_t pos, size_t* length);

// The length in bytes of the longest valid UTF-8 prefix of text starting
// at from (text.size() when the rest is valid). Runs of ASCII are skipped
// eight bytes at a time.
size_t Utf8ValidPrefixEnd(std::string_view text, size_t from = 0);
// The end of the run of ASCII bytes that starts at from.
size_t AsciiRunEnd(std::string_view text, size_t from);

// Number of characters (code points; a stray byte counts as one).
size_t Utf8CharCount(std::string_view text);

// ASCII-only case changes: bytes of multi-byte characters are left alone,
// so UTF-8 text is never damaged.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
// The view without leading and trailing blanks (space, tab, CR, LF).
std::string_view AsciiTrim(std::string_view text);
// The value of a hexadecimal digit of either case, or -1.
int HexDigitValue(char c);
