/*
 * Hands raw page bytes to the decoder and checks the encoding it picks, the UTF-8 text it yields
 * and whether it takes the bytes for binary. The evidence is a byte-order mark, a META charset
 * ahead of the body, or, without a usable one, whether the bytes are valid UTF-8, with
 * Windows-1252 as the fallback. A separate test compares data pointers, so that pages needing no
 * conversion are not copied. The charset helpers are also called directly at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/PageDecoding.h"

namespace {

using namespace std::string_literals;

TEST(PageDecodingTest, DecidesTheEncodingAndConvertsToUtf8)
{
    struct Case {
        // Rows with zero bytes need the s suffix: built from a plain literal, the string would
        // stop at the first \0 and the UTF-16 pages would lose nearly all their content.
        std::string bytes;
        PageEncoding encoding;
        bool bom;
        // The bytes C3 A9 read as é in UTF-8 but as Ã© in Windows-1252, so the expected text shows
        // which decoding really ran, beyond the reported encoding. A lone E9 is é in Windows-1252
        // and incomplete in UTF-8.
        std::string text;
        const char* reason;
    } cases[] = {
        {"\xEF\xBB\xBF<p>caf\xC3\xA9</p>", PageEncoding::Utf8, true, "<p>café</p>",
         "UTF-8 byte-order mark, removed from the text"},
        {"\xFF\xFE<\0p\0>\0\xE9\0"s, PageEncoding::Utf16LE, true, "<p>é", "UTF-16 little-endian mark"},
        {"\xFE\xFF\0<\0p\0>\x65\xE5"s, PageEncoding::Utf16BE, true, "<p>日", "UTF-16 big-endian mark"},
        {"<meta charset=\"windows-1252\"><p>caf\xE9 \x80</p>", PageEncoding::Windows1252, false,
         "<meta charset=\"windows-1252\"><p>café €</p>", "META charset windows-1252"},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">caf\xE9",
         PageEncoding::Windows1252, false,
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">café",
         "META content charset iso-8859-1 reads as Windows-1252"},
        {"<meta charset=windows-1252>\xC3\xA9", PageEncoding::Windows1252, false,
         "<meta charset=windows-1252>Ã©", "the META wins over bytes that look like UTF-8"},
        {"<meta charset=utf-8><p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</p>", PageEncoding::Utf8, false,
         "<meta charset=utf-8><p>日本語</p>", "META charset utf-8"},
        {"<meta charset=utf-8>caf\xE9", PageEncoding::Utf8, false, "<meta charset=utf-8>café",
         "a byte that is not UTF-8 in a UTF-8 page is read as Windows-1252, not lost"},
        {"<p>caf\xC3\xA9</p>", PageEncoding::Utf8, false, "<p>café</p>", "no META, valid UTF-8"},
        {"<p>caf\xE9</p>", PageEncoding::Windows1252, false, "<p>café</p>", "no META, invalid UTF-8: Windows-1252"},
        {"\x93quoted\x94", PageEncoding::Windows1252, false, "“quoted”", "Windows-1252 curly quotes"},
        {"<body><meta charset=windows-1252>\xC3\xA9", PageEncoding::Utf8, false,
         "<body><meta charset=windows-1252>é", "a META inside the body decides nothing"},
        {"<meta charset=shift_jis>abc", PageEncoding::Utf8, false, "<meta charset=shift_jis>abc",
         "a charset not read here: the bytes decide"},
    };
    for (const Case& c : cases) {
        // Adds the row's reason to the message of each check below.
        SCOPED_TRACE(c.reason);
        const DecodedPage page = DecodePageBytes(c.bytes);
        EXPECT_EQ(page.encoding, c.encoding);
        EXPECT_EQ(page.byteOrderMark, c.bom);
        EXPECT_EQ(page.Text(), c.text);
        EXPECT_FALSE(page.binary);
    }
}

TEST(PageDecodingTest, BytesThatNeedNoConversionAreReadWithoutACopy)
{
    // The inputs are named variables because the decoded text points into them and their addresses
    // are compared.
    const std::string plain = "<p>caf\xC3\xA9</p>";
    const std::string marked = "\xEF\xBB\xBF" + plain;
    // ASCII bytes are the same in Windows-1252 and UTF-8, so this page can be used as it stands
    // despite its charset.
    const std::string western = "<meta charset=iso-8859-1><p>cafe</p>";
    EXPECT_EQ(DecodePageBytes(plain).Text().data(), plain.data()) << "UTF-8: the bytes themselves";
    EXPECT_EQ(DecodePageBytes(marked).Text().data(), marked.data() + 3) << "the bytes after the byte-order mark";
    EXPECT_EQ(DecodePageBytes(western).Text().data(), western.data()) << "Windows-1252 of ASCII only";

    const struct {
        std::string bytes;
        std::string text;
    } converted[] = {
        {"<meta charset=utf-8>caf\xE9", "<meta charset=utf-8>caf\xC3\xA9"},
        {"<meta charset=iso-8859-1>caf\xE9!", "<meta charset=iso-8859-1>caf\xC3\xA9!"},
    };
    for (const auto& c : converted) {
        const DecodedPage page = DecodePageBytes(c.bytes);
        EXPECT_EQ(page.Text(), c.text) << "a byte above ASCII needs a converted copy";
        // E9 grows into the two bytes C3 A9, so the text no longer fits the source and has to live
        // in storage of its own.
        EXPECT_NE(page.Text().data(), c.bytes.data());
    }
}

TEST(PageDecodingTest, BinaryFileIsDetected)
{
    // Without the s suffix the string would end after eight bytes, at the first zero.
    const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;
    EXPECT_TRUE(DecodePageBytes(png).binary);
    EXPECT_FALSE(DecodePageBytes("").binary) << "an empty file is (plain) text";
}

TEST(PageDecodingTest, CharsetNames)
{
    // The name is returned in lower case however the page writes it; a charset in ordinary text,
    // outside a META tag, is not picked up.
    EXPECT_EQ(FindMetaCharset("<html><head><META content=\"text/html; CHARSET=UTF-8\">"), "utf-8");
    EXPECT_EQ(FindMetaCharset("<meta name=x><p>charset=utf-8</p>"), "");
    PageEncoding e;
    EXPECT_FALSE(PageEncodingFromCharset("koi8-r", e));
    EXPECT_STREQ(PageEncodingName(PageEncoding::Windows1252), "windows-1252");
    // Windows-1252 assigns no character to 0x81.
    EXPECT_EQ(Windows1252ToUnicode(0x81), 0x81u) << "an unassigned byte keeps its value";
}

} // namespace
