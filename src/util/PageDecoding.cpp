/*
 * Turns the raw bytes of a page into UTF-8 text and records which encoding they were in.
 * DecodePageBytes looks for a byte-order mark, then asks FindMetaCharset and
 * PageEncodingFromCharset for a declared name, then falls back on whether the bytes are valid
 * UTF-8. The chosen encoding selects one of the From... converters, which either leave a view of
 * the caller's bytes in the DecodedPage or build new text there. Single high bytes go through
 * Windows1252ToUnicode, both on Windows-1252 pages and for stray bytes in UTF-8 ones. The binary
 * test comes last, because it judges the decoded text.
 */
#include "util/PageDecoding.h"

#include "util/AsciiText.h"
#include "util/HtmlScan.h"
#include "util/Utf8.h"

namespace {

// How far into a page the META charset is looked for.
constexpr size_t kMetaScanLimit = 4096;

// Indexed by byte - 0x80, so byte 0x80 gives entry 0, U+20AC. The bytes 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D have no character of their own and map to the same value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends a character; ASCII bytes (NUL included) go through as they are,
// so that the binary test sees them.
void AppendChar(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else
        AppendUtf8(out, cp);
}

bool HasPrefix(std::string_view bytes, std::string_view prefix)
{
    // substr shortens the piece when bytes is shorter than prefix, so a short input compares
    // unequal instead of reading past its end.
    return bytes.substr(0, prefix.size()) == prefix;
}

// Windows-1252 as UTF-8; ASCII bytes read the same in both, so a page of
// ASCII only is taken as it is.
void FromWindows1252(std::string_view bytes, DecodedPage& page)
{
    const size_t firstHigh = AsciiRunEnd(bytes, 0);
    if (firstHigh >= bytes.size()) {
        page.unchangedBytes = bytes;
        return;
    }
    page.converted = true;
    std::string& out = page.convertedText;
    // The extra eighth is only an estimate: a high byte grows to two or three bytes of UTF-8, and
    // the string grows by itself when there are many.
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes.substr(0, firstHigh));
    // Each pass copies a run of ASCII and then converts the one high byte that ends it. For the
    // bytes 61 E9 62 the first pass starts at 1 with an empty run and appends C3 A9 for E9; the
    // second starts at 2, copies 62 and finds no further high byte, and i then passes the end.
    for (size_t i = firstHigh; i < bytes.size();) {
        const size_t ascii = AsciiRunEnd(bytes, i);
        out.append(bytes.substr(i, ascii - i));
        if (ascii < bytes.size())
            AppendChar(out, Windows1252ToUnicode(static_cast<unsigned char>(bytes[ascii])));
        i = ascii + 1;
    }
}

// UTF-8 kept as it is; a byte that starts no valid sequence is read as a
// Windows-1252 character. invalidAt is where the first such byte stands
// (bytes.size() when there is none: the bytes are taken as they are).
void FromUtf8Lenient(std::string_view bytes, size_t invalidAt, DecodedPage& page)
{
    if (invalidAt >= bytes.size()) {
        page.unchangedBytes = bytes;
        return;
    }
    page.converted = true;
    std::string& out = page.convertedText;
    out.reserve(bytes.size() + 16);
    for (size_t i = 0; i < bytes.size();) {
        // i is 0 only in the first pass, where the caller's scan result saves a second scan of the
        // same bytes. Later passes search on from i, and the result is still an index into the
        // whole of bytes.
        const size_t valid = i == 0 ? invalidAt : Utf8ValidPrefixEnd(bytes, i);
        out.append(bytes.substr(i, valid - i));
        if (valid < bytes.size())
            AppendChar(out, Windows1252ToUnicode(static_cast<unsigned char>(bytes[valid])));
        // Only the one stray byte is consumed, so a valid sequence starting right after it is
        // still kept as UTF-8.
        i = valid + 1;
    }
}

// Works in steps of two bytes and joins surrogate pairs; the caller has already cut off the
// byte-order mark, which tells the byte order.
std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        // The i + 3 test makes sure the second unit is complete before it is read. D83D followed
        // by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            // When the next unit is no low surrogate, i is not moved on, so that unit is decoded
            // by itself in the next pass.
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendChar(out, cp); // a lone surrogate becomes U+FFFD
    }
    if (i < bytes.size()) // an odd last byte
        AppendUtf8(out, kReplacementChar);
    return out;
}

} // namespace

char32_t Windows1252ToUnicode(unsigned char byte)
{
    // Outside 0x80 to 0x9F the byte value is already the Unicode code point, as in ISO-8859-1.
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

std::string FindMetaCharset(std::string_view bytes)
{
    const std::string head = AsciiLower(bytes.substr(0, kMetaScanLimit));
    // Without a body tag this is npos, the largest size_t, so the test at < body in the loop then
    // holds for every tag found.
    const size_t body = head.find("<body");
    for (size_t at = head.find("<meta"); at != std::string::npos && at < body;
         at = head.find("<meta", at + 5)) {
        const size_t close = head.find('>', at);
        // A tag that is not closed within the scanned bytes runs to their end. The view points
        // into head, so the result is copied to a string before head goes away.
        const std::string_view tag =
            std::string_view(head).substr(at, close == std::string::npos ? std::string::npos : close - at);
        const size_t cs = tag.find("charset");
        if (cs == std::string_view::npos)
            continue;
        size_t p = cs + 7;
        while (p < tag.size() && ascii::IsSpace(tag[p]))
            ++p;
        if (p >= tag.size() || tag[p] != '=')
            continue;
        ++p;
        // Skipping quotes here covers charset="utf-8"; in content="text/html; charset=utf-8" the
        // value starts at once and the closing quote ends it below.
        while (p < tag.size() && (ascii::IsSpace(tag[p]) || tag[p] == '"' || tag[p] == '\''))
            ++p;
        size_t e = p;
        while (e < tag.size() && !ascii::IsSpace(tag[e]) && tag[e] != '"' && tag[e] != '\'' &&
               tag[e] != ';' && tag[e] != '/' && tag[e] != '>')
            ++e;
        // An empty value does not end the search; the next META tag is tried.
        if (e > p)
            return std::string(tag.substr(p, e - p));
    }
    return {};
}

// Leaves out untouched when it returns false, so a caller may read it only after true. UTF-16
// names are not among those accepted; DecodePageBytes finds UTF-16 by its byte-order mark alone.
bool PageEncodingFromCharset(std::string_view charset, PageEncoding& out)
{
    const std::string name = AsciiLower(charset);
    if (name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8") {
        out = PageEncoding::Utf8;
        return true;
    }
    // ISO-8859-1 and US-ASCII names are read as Windows-1252, which agrees with them on all
    // printable characters and adds characters at 0x80 to 0x9F.
    static const char* const kWestern[] = {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1",
                                           "iso8859-1", "iso_8859-1", "latin1", "l1",
                                           "us-ascii", "ascii", "iso-ir-100", "cp819"};
    for (const char* western : kWestern) {
        if (name == western) {
            out = PageEncoding::Windows1252;
            return true;
        }
    }
    return false;
}

const char* PageEncodingName(PageEncoding encoding)
{
    switch (encoding) {
    case PageEncoding::Utf8:
        return "utf-8";
    case PageEncoding::Windows1252:
        return "windows-1252";
    case PageEncoding::Utf16LE:
        return "utf-16le";
    case PageEncoding::Utf16BE:
        return "utf-16be";
    }
    // Reached only for a value that is none of the enumerators.
    return "utf-8";
}

DecodedPage DecodePageBytes(std::string_view bytes)
{
    DecodedPage page;
    if (HasPrefix(bytes, "\xEF\xBB\xBF")) {
        page.byteOrderMark = true;
        page.declared = true;
        page.encoding = PageEncoding::Utf8;
        // The mark is cut off before the scan, so the index of the first stray byte counts from
        // rest, as FromUtf8Lenient expects.
        const std::string_view rest = bytes.substr(3);
        FromUtf8Lenient(rest, Utf8ValidPrefixEnd(rest), page);
    } else if (HasPrefix(bytes, "\xFF\xFE") || HasPrefix(bytes, "\xFE\xFF")) {
        page.byteOrderMark = true;
        page.declared = true;
        const bool bigEndian = bytes[0] == '\xFE';
        page.encoding = bigEndian ? PageEncoding::Utf16BE : PageEncoding::Utf16LE;
        page.converted = true;
        page.convertedText = FromUtf16(bytes.substr(2), bigEndian);
    } else {
        PageEncoding declared;
        // declared has no value until this call succeeds, so every later use of it is guarded by
        // isDeclared.
        const bool isDeclared = PageEncodingFromCharset(FindMetaCharset(bytes), declared);
        // One scan tells both whether the page is UTF-8 and where a UTF-8
        // page's first stray byte is.
        const size_t invalidAt =
            isDeclared && declared != PageEncoding::Utf8 ? 0 : Utf8ValidPrefixEnd(bytes);
        page.declared = isDeclared;
        // With no declared name, a page of plain ASCII or an empty one counts as UTF-8, since the
        // scan reaches its end; a single invalid byte makes the whole page Windows-1252.
        if (isDeclared)
            page.encoding = declared;
        else
            page.encoding = invalidAt == bytes.size() ? PageEncoding::Utf8 : PageEncoding::Windows1252;
        if (page.encoding == PageEncoding::Utf8) {
            FromUtf8Lenient(bytes, invalidAt, page);
        } else {
            FromWindows1252(bytes, page);
        }
    }
    // Testing the decoded text matters for UTF-16, whose raw bytes hold a NUL beside every ASCII
    // character.
    const std::string_view text = page.Text();
    page.binary = GetBufferTextKind(text.data(), text.size()) == TEXT_BINARY;
    return page;
}
