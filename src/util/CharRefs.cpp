#include "util/CharRefs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "util/AppHoldings.h"
#include "util/Html5Entities.h"
#include "util/HtmlScan.h"
#include "util/PageDecoding.h"
#include "util/Utf8.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a numeric reference starting at text[pos] == '&', text[pos+1] == '#'.
// On success stores its value and returns the position after it (and after
// a closing ";"); returns pos when no digit follows.
size_t ReadNumericReference(std::string_view text, size_t pos, char32_t& value)
{
    size_t i = pos + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const size_t digitsStart = i;
    value = 0;
    for (; i < text.size(); ++i) {
        const int d = hex ? HexDigitValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (d < 0)
            break;
        // Past the last code point the value stays out of range (and
        // becomes U+FFFD) instead of wrapping round.
        if (value <= 0x10FFFF)
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
    }
    if (i == digitsStart)
        return pos;
    if (i < text.size() && text[i] == ';')
        ++i;
    // As browsers read them: references 128 to 159 name the Windows-1252
    // characters of those bytes (&#150; is an en dash), and 0, surrogates
    // and values past the last code point the replacement character.
    if (value >= 0x80 && value <= 0x9F)
        value = Windows1252ToUnicode(static_cast<unsigned char>(value));
    else if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        value = 0xFFFD;
    return i;
}

// The same, appending the reference's character to out.
size_t DecodeNumericReference(std::string_view text, size_t pos, std::string& out)
{
    char32_t value = 0;
    const size_t next = ReadNumericReference(text, pos, value);
    if (next != pos)
        AppendUtf8(out, value);
    return next;
}

// The longest named reference at pos in either table; the US table wins a tie.
const CharEntityRow* MatchNamedReference(std::string_view text, size_t pos, const CharEntityTables& tables)
{
    const CharEntityRow* us = tables.us ? tables.us->MatchAt(text, pos) : nullptr;
    const CharEntityRow* latin = tables.latin ? tables.latin->MatchAt(text, pos) : nullptr;
    if (us && latin)
        return latin->name.size() > us->name.size() ? latin : us;
    return us ? us : latin;
}

} // namespace

std::string DecodeCharacterReferences(const std::string& text)
{
    if (text.find('&') == std::string::npos)
        return text;
    std::string out;
    AppendDecodedHtmlReferences(text, out);
    return out;
}

std::string DecodeCharacterReferences(const std::string& text, const CharEntityTables& tables)
{
    if (text.find('&') == std::string::npos)
        return text;
    std::string out;
    AppendDecodedCharacterReferences(text, tables, out);
    return out;
}

std::string DecodeCharacterReferences(std::string&& text)
{
    if (text.find('&') == std::string::npos)
        return std::move(text);
    std::string out;
    AppendDecodedHtmlReferences(text, out);
    return out;
}

std::string DecodeCharacterReferences(std::string&& text, const CharEntityTables& tables)
{
    if (text.find('&') == std::string::npos)
        return std::move(text);
    std::string out;
    AppendDecodedCharacterReferences(text, tables, out);
    return out;
}

namespace {

// Decodes text into out; matchNamed(text, pos, out) appends the character
// of a named reference at pos and gives the position after it, or pos.
template <typename MatchNamed>
void AppendDecoded(std::string_view text, std::string& out, MatchNamed matchNamed)
{
    out.reserve(out.size() + text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        i = amp;
        const size_t next = i + 1 < text.size() && text[i + 1] == '#' ? DecodeNumericReference(text, i, out)
                                                                       : matchNamed(text, i, out);
        if (next != i) {
            i = next;
            continue;
        }
        out += '&';
        ++i;
    }
}

} // namespace

void AppendDecodedCharacterReferences(std::string_view text, const CharEntityTables& tables, std::string& out)
{
    AppendDecoded(text, out, [&tables](std::string_view t, size_t i, std::string& o) {
        const CharEntityRow* row = MatchNamedReference(t, i, tables);
        if (!row)
            return i;
        AppendUtf8(o, row->code);
        i += row->name.size();
        if (i < t.size() && t[i] == ';')
            ++i;
        return i;
    });
}

void AppendDecodedHtmlReferences(std::string_view text, std::string& out)
{
    AppendDecoded(text, out, [](std::string_view t, size_t i, std::string& o) {
        size_t length = 0;
        const Html5Entity* row = MatchHtml5Entity(t, i, length);
        if (!row)
            return i;
        AppendUtf8(o, row->first);
        if (row->second)
            AppendUtf8(o, row->second);
        return i + length;
    });
}

size_t ReadCharacterReference(std::string_view text, size_t pos, char32_t& first, char32_t& second)
{
    first = second = 0;
    if (pos + 1 >= text.size() || text[pos] != '&')
        return 0;
    if (text[pos + 1] == '#')
        return ReadNumericReference(text, pos, first) - pos;
    size_t length = 0;
    const Html5Entity* row = MatchHtml5Entity(text, pos, length);
    if (!row)
        return 0;
    first = row->first;
    second = row->second;
    return length;
}

std::string EntityEncodeText(const std::string& text)
{
    return EntityEncodeText(text, AppCharEntityTables());
}

std::string EntityEncodeText(const std::string& text, const CharEntityTables& tables)
{
    if (!tables.us && !tables.latin)
        return text;
    std::string out;
    AppendEntityEncodedText(text, tables, out);
    return out;
}

namespace {

// Finds where a run of characters that are written as they stand ends:
// ASCII characters without a row, control bytes written as references
// excepted. Eight
// bytes are looked at at once when the tables name at most four ASCII
// characters (the markup characters); otherwise byte by byte. Looking at
// words, any control byte ends a run (the caller passes over line ends
// and tabs).
// A control character a page writes as a numeric reference: every byte
// below 0x20 but the tab and the line ends, and DEL. Written as they
// stand they make the file look binary (a NUL, a backspace), or a reader
// takes them for something else (0x1A for the old end-of-file mark).
bool IsControlWrittenAsReference(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
}

class PlainRunScanner {
public:
    explicit PlainRunScanner(const CCharEntityTable::AsciiSet& named) : m_named(named)
    {
        int count = 0;
        for (unsigned half = 0; half < 2 && count >= 0; ++half) {
            for (uint64_t bits = named[half]; bits; bits &= bits - 1) {
                if (count == kWordChars) {
                    count = -1;
                    break;
                }
                m_wordChars[count++] = (half * 64 + static_cast<unsigned>(std::countr_zero(bits))) * kOnes;
            }
        }
        // (The first flagged byte is found by counting from the low end.)
        m_byWords = count >= 0 && std::endian::native == std::endian::little;
        // Unused slots repeat a byte that is caught as non-ASCII anyway.
        for (int k = std::max(count, 0); k < kWordChars; ++k)
            m_wordChars[k] = 0x80 * kOnes;
    }

    // The first position from pos on that is not plain, or text.size().
    size_t RunEnd(std::string_view text, size_t pos) const
    {
        const size_t size = text.size();
        if (m_byWords) {
            for (; pos + 8 <= size; pos += 8) {
                uint64_t word = 0;
                std::memcpy(&word, text.data() + pos, 8);
                uint64_t hit = (word & kHighBits) | BytesBelowBlank(word) | ZeroBytes(word ^ (0x7F * kOnes));
                for (const uint64_t chars : m_wordChars)
                    hit |= ZeroBytes(word ^ chars);
                // The lowest flagged byte is always a true one.
                if (hit)
                    return pos + static_cast<size_t>(std::countr_zero(hit)) / 8;
            }
        }
        for (; pos < size; ++pos) {
            const auto c = static_cast<unsigned char>(text[pos]);
            if (c >= 0x80 || IsNamed(c) || IsControlWrittenAsReference(c))
                return pos;
        }
        return size;
    }

private:
    static constexpr int kWordChars = 4;
    static constexpr uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr uint64_t kHighBits = 0x8080808080808080ULL;

    // The high bit of each zero byte of v (a byte above a zero byte may be
    // flagged too).
    static uint64_t ZeroBytes(uint64_t v) { return (v - kOnes) & ~v & kHighBits; }
    // The same for each byte below 0x20.
    static uint64_t BytesBelowBlank(uint64_t v) { return (v - 0x20 * kOnes) & ~v & kHighBits; }
    bool IsNamed(unsigned char c) const { return c < 128 && ((m_named[c >> 6] >> (c & 63)) & 1); }

    const CCharEntityTable::AsciiSet& m_named;
    std::array<uint64_t, kWordChars> m_wordChars{};
    bool m_byWords = false;
};

} // namespace

namespace {

// Characters outside ASCII spelled by the tables.
class TableSpelling final : public CNonAsciiSpelling {
public:
    explicit TableSpelling(const CharEntityTables& tables) : m_tables(tables) {}
    const std::string* SpellingOf(char32_t cp) const override { return FindEntityName(cp, m_tables); }

private:
    const CharEntityTables& m_tables;
};

} // namespace

const std::string* FindEntityName(char32_t cp, const CharEntityTables& tables)
{
    const std::string* name = tables.us ? tables.us->FindName(cp) : nullptr;
    return name || !tables.latin ? name : tables.latin->FindName(cp);
}

void AppendEntityEncodedText(std::string_view text, const CharEntityTables& tables, std::string& out)
{
    if (!tables.us && !tables.latin) {
        out.append(text);
        return;
    }
    AppendEntityEncodedText(text, tables, TableSpelling(tables), out);
}

void AppendEntityEncodedText(std::string_view text, const CharEntityTables& tables, const CNonAsciiSpelling& nonAscii,
                             std::string& out)
{
    // Runs of ASCII characters without a row are copied whole; every other
    // character is looked up.
    CCharEntityTable::AsciiSet named{};
    for (const CCharEntityTable* table : {tables.us, tables.latin}) {
        if (table) {
            named[0] |= table->NamedAscii()[0];
            named[1] |= table->NamedAscii()[1];
        }
    }
    const PlainRunScanner scanner(named);
    const size_t size = text.size();
    size_t runStart = 0;
    size_t i = scanner.RunEnd(text, 0);
    if (i == size) {
        out.append(text);
        return;
    }
    out.reserve(out.size() + size + 16);
    std::string control;
    while (i < size) {
        size_t length = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        const std::string* name = c < 0x80 ? FindEntityName(c, tables) : nullptr;
        if (!name && IsControlWrittenAsReference(c)) {
            control = "&#" + std::to_string(c);
            name = &control;
        }
        if (c >= 0x80) {
            const char32_t cp = DecodeUtf8(text, i, &length);
            if (cp != kInvalidUtf8)
                name = nonAscii.SpellingOf(cp);
        }
        if (name) {
            out.append(text.data() + runStart, i - runStart);
            out += *name;
            out += ';';
            runStart = i + length;
        }
        i = scanner.RunEnd(text, i + length);
    }
    out.append(text.data() + runStart, size - runStart);
}

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Length of the line end at pos ("\r\n" counts as one), or 0.
size_t LineEndLength(std::string_view text, size_t pos)
{
    if (pos >= text.size() || !IsLineEnd(text[pos]))
        return 0;
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

std::string ExpandTabs(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t column = 0;
    size_t len = 0;
    for (size_t i = 0; i < text.size(); i += len) {
        DecodeUtf8(text, i, &len);
        if (text[i] == '\t') {
            const size_t blanks = 8 - column % 8;
            out.append(blanks, ' ');
            column += blanks;
            continue;
        }
        out.append(text, i, len);
        column = IsLineEnd(text[i]) ? 0 : column + 1;
    }
    return out;
}

} // namespace

std::string PlainTextToHtml(const std::string& text)
{
    return PlainTextToHtml(text, AppCharEntityTables());
}

std::string PlainTextToHtml(const std::string& text, const CharEntityTables& tables)
{
    // Tabs first, so that columns count what the reader sees rather than
    // the letters of the entities.
    const std::string encoded = EntityEncodeText(ExpandTabs(text), tables);
    std::string out;
    out.reserve(encoded.size() + encoded.size() / 4);
    bool paragraphOpen = false;
    size_t i = 0;
    while (i < encoded.size()) {
        const char c = encoded[i];
        if (c == ' ') {
            const bool runGoesOn = i + 1 < encoded.size() && encoded[i + 1] == ' ';
            out += runGoesOn ? "\xC2\xA0" : " ";
            ++i;
        } else if (const size_t first = LineEndLength(encoded, i)) {
            const size_t second = LineEndLength(encoded, i + first);
            if (second) {
                out += paragraphOpen ? "</p><p>" : "<p>";
                paragraphOpen = true;
                i += first + second;
            } else {
                out += "<br>";
                i += first;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

CharEntityTables AppCharEntityTables()
{
    return AppHoldings() ? AppHoldings()->GetCharEntityTables() : CharEntityTables{};
}
