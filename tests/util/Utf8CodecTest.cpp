#include <gtest/gtest.h>

#include "util/Utf8.h"

TEST(Utf8Codec, DecodeCharacters)
{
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
    for (const char32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x65E5u, 0x1F600u}) {
        const std::string s = ToUtf8(cp);
        size_t length = 0;
        EXPECT_EQ(DecodeUtf8(s, 0, &length), cp);
        EXPECT_EQ(length, s.size());
    }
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
