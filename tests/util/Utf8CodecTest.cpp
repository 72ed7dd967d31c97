/*
 * Checks UTF-8 decoding, encoding, character counting, ASCII case conversion and the search for
 * the end of a valid prefix. Malformed input is covered as closely as good input, since the
 * decoder has to report it and still let a caller move on.
 */
#include <gtest/gtest.h>

#include "util/Utf8.h"

TEST(Utf8Codec, DecodeCharacters)
{
    // An invalid sequence has length 1 whatever its lead byte promised, so a caller stepping by
    // the length resumes at the next byte: after the C3 in "\xC3(" the parenthesis is still read.
    const struct {
        const char* bytes;
        char32_t cp;
        size_t length;
        const char* why;
    } cases[] = {
        {"A", U'A', 1, "ASCII"},
        {"é", 0xE9, 2, "two bytes"},
        {"€", 0x20AC, 3, "three bytes"},
        {"\xF0\x9F\x98\x80", 0x1F600, 4, "four bytes"},
        {"\xA0", kInvalidUtf8, 1, "a continuation byte alone"},
        {"\xC3", kInvalidUtf8, 1, "sequence cut short by the end"},
        {"\xC3(", kInvalidUtf8, 1, "second byte is no continuation"},
        {"\xC0\xAF", kInvalidUtf8, 1, "overlong form of '/'"},
        {"\xED\xA0\x80", kInvalidUtf8, 1, "a surrogate"},
        {"\xF4\x90\x80\x80", kInvalidUtf8, 1, "beyond U+10FFFF"},
    };
    for (const auto& c : cases) {
        size_t length = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, 0, &length), c.cp) << c.why;
        EXPECT_EQ(length, c.length) << c.why;
    }
}

TEST(Utf8Codec, EncodeAndCount)
{
    // Encodes and decodes again, with code points needing one, two, three and four bytes.
    for (const char32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x65E5u, 0x1F600u}) {
        const std::string s = ToUtf8(cp);
        size_t length = 0;
        EXPECT_EQ(DecodeUtf8(s, 0, &length), cp);
        EXPECT_EQ(length, s.size());
    }
    // Code points that cannot be encoded give U+FFFD, the replacement character, whose bytes are
    // EF BF BD.
    EXPECT_EQ(ToUtf8(0), "\xEF\xBF\xBD") << "NUL is no character";
    EXPECT_EQ(ToUtf8(0xD800), "\xEF\xBF\xBD") << "nor is a surrogate";
    EXPECT_EQ(Utf8CharCount("café 日本語"), 8u);
    EXPECT_EQ(Utf8CharCount("a\xFF"
                            "b"),
              3u)
        << "a stray byte counts as one";
    EXPECT_EQ(AsciiUpper("café"), "CAFé") << "only ASCII letters change";
    EXPECT_EQ(AsciiLower("ÉCOLE"), "École");
}

// The valid prefix is found with ASCII skipped eight bytes at a time: the
// cases put stray bytes and sequences on both sides of those eight-byte
// steps, and at the very end.
TEST(Utf8Codec, ValidPrefixEnd)
{
    using namespace std::string_literals;
    // The result is an offset from the start of the text, not from `from`: a scan from 1 that
    // passes abc ends at 4. Literals are split after some escapes because a hex escape would
    // swallow the letters a to f behind it.
    const struct {
        // A std::string keeps its length, so the row with NUL bytes reaches the function with all
        // 19 bytes.
        std::string text;
        size_t from;
        size_t end;
        const char* why;
    } cases[] = {
        {"", 0, 0, "empty text"},
        {"plain ascii text, longer than one step", 0, 38, "all ASCII"},
        {"1234567\xE9tail", 0, 7, "a stray byte at the end of the first step"},
        {"12345678\xE9tail", 0, 8, "a stray byte at the start of the second step"},
        {"123456\xC3\xA9xyz\xE9", 0, 11, "a sequence across a step, a stray byte at the end"},
        {"abcdefgh\xE2\x82\xAC" "abcdefgh\xF0\x9F\x98\x80", 0, 23, "valid sequences between ASCII runs"},
        {"abcdefghijk\xE2\x82", 0, 11, "a sequence cut short by the end"},
        {"\xE9" "abc\xE9", 1, 4, "the scan starts at from"},
        {"nul\0bytes\0are ascii"s, 0, 19, "NUL bytes are ASCII"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ValidPrefixEnd(c.text, c.from), c.end) << c.why;
}
