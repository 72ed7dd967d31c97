/*
 * Checks the conversion of UTF-8 text into the bytes of a page's encoding, and the lookup of an
 * encoding by its charset name. Both tests run tables through one call per row. A character the
 * target encoding cannot hold becomes a decimal character reference, so no text is lost.
 */
#include <gtest/gtest.h>

#include "util/TextEncoding.h"

namespace {

TEST(TextEncoding, EncodesFromUtf8)
{
    struct Row {
        TextEncoding encoding;
        std::string text;
        std::string bytes;
        const char* why;
    };
    // The number in a reference is the code point, not the UTF-8 bytes: E6 97 A5 decodes to
    // U+65E5, which is 26085. A character beyond the BMP gives one reference, not two surrogate
    // halves.
    const Row rows[] = {
        {TextEncoding::Utf8, "caf\xC3\xA9 \xE6\x97\xA5", "caf\xC3\xA9 \xE6\x97\xA5",
         "UTF-8 pages keep every character"},
        {TextEncoding::Windows1252, "caf\xC3\xA9", "caf\xE9", "Latin-1 range maps to its byte"},
        {TextEncoding::Windows1252, "\xE2\x82\xAC\xE2\x80\x99", "\x80\x92",
         "euro and quote live in 0x80-0x9F"},
        {TextEncoding::Windows1252, "\xE6\x97\xA5", "&#26085;", "a character the code page lacks"},
        {TextEncoding::Windows1252, "\xF0\x9F\x98\x80", "&#128512;", "a character beyond the BMP"},
        {TextEncoding::Latin1, "\xE2\x82\xAC", "&#8364;", "ISO-8859-1 has no euro"},
        {TextEncoding::Ascii, "\xC3\xA9x", "&#233;x", "ASCII keeps only ASCII"},
        {TextEncoding::Windows1252, std::string("a\x92z"), std::string("a\x92z"),
         "a stray byte is copied, not lost"},
        {TextEncoding::Windows1252, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D",
         "the bytes the code page leaves empty, read as their own values, go back as those bytes"},
        {TextEncoding::Windows1252, "\xC2\x96", "&#150;", "U+0096 is not the byte 0x96 (an en dash)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EncodeFromUtf8(row.text, row.encoding), row.bytes) << row.why;
}

TEST(TextEncoding, FindsCharsetNames)
{
    struct Row {
        const char* name;
        bool found;
        TextEncoding encoding;
    };
    const Row rows[] = {
        {"UTF-8", true, TextEncoding::Utf8},        {" windows-1252 ", true, TextEncoding::Windows1252},
        {"ISO-8859-1", true, TextEncoding::Latin1}, {"us-ascii", true, TextEncoding::Ascii},
        {"shift_jis", false, TextEncoding::Utf8},
    };
    for (const Row& row : rows) {
        // Starts as Utf8, the value the shift_jis row expects to find after its failed lookup.
        TextEncoding e = TextEncoding::Utf8;
        EXPECT_EQ(FindTextEncoding(row.name, e), row.found) << row.name;
        EXPECT_EQ(e, row.encoding) << row.name;
    }
}

} // namespace
