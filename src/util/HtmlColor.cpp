/*
 * Converts colours between HTML or CSS text and COLORREF values, and reads hexadecimal numbers and
 * CSS font shorthands. An attribute value is stripped of quotes and leading blanks, then read as
 * hex digits or, failing that, as a name whose table entry goes through the same hex reader. The
 * writers work on the colour's low three bytes, red lowest. The functions keep no state of their
 * own; the colour-name table is passed in or borrowed from the application.
 */
#include "util/HtmlColor.h"

#include <string_view>
#include <vector>

#include "util/AppHoldings.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

namespace {

bool IsSixHexDigits(std::string_view s)
{
    // ParseSixHexDigits indexes s[0] to s[5] on the strength of this length test.
    if (s.size() != 6)
        return false;
    for (char c : s)
        if (HexDigitValue(c) < 0)
            return false;
    return true;
}

COLORREF ParseSixHexDigits(std::string_view s)
{
    if (!IsSixHexDigits(s))
        return CLR_INVALID;
    // Two digits make one byte: "1A" gives 1 * 16 + 10 = 26.
    const auto pair = [&](size_t i) { return HexDigitValue(s[i]) * 16 + HexDigitValue(s[i + 1]); };
    return PALETTERGB(pair(0), pair(2), pair(4));
}

// The value the colour-name table gives for a name, or empty.
std::string_view LookUpColorName(std::string_view name, const std::string& colorNames)
{
    // The "&" and the blank make the match cover a whole name: "&RED " is not found inside
    // "&DARKRED ". The key is in upper case, so only upper-case table names can match.
    const std::string key = "&" + AsciiUpper(name) + " ";
    const size_t at = colorNames.find(key);
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size();
    size_t end = colorNames.find_first_of("\r\n ", start);
    if (end == std::string::npos)
        end = colorNames.size();
    // The result points into colorNames and is valid only while that string lives unchanged.
    return std::string_view(colorNames).substr(start, end - start);
}

} // namespace

COLORREF ParseHtmlColor(const std::string& value, std::optional<COLORREF> pageTextColor)
{
    // This exact, case-sensitive test runs before the quotes are stripped.
    if (value == "USE_DEFAULT" && pageTextColor)
        return *pageTextColor;
    if (value.empty())
        return 0;
    const std::string stripped = StripQuotes(value);
    const size_t first = stripped.find_first_not_of(' ');
    // A value with nothing but blanks left becomes an empty text and so gives CLR_INVALID, unlike
    // the 0 for an empty value.
    return ParseColorText(first == std::string::npos ? std::string() : stripped.substr(first));
}

COLORREF ParseColorText(const std::string& text)
{
    return ParseColorText(text, AppHoldings() ? AppHoldings()->GetColorNames() : nullptr);
}

COLORREF ParseColorText(const std::string& text, const std::string* colorNames)
{
    std::string_view s = text;
    if (!s.empty() && s.front() == '"')
        s.remove_prefix(1);
    // Each end is tested by itself, so a lone quote is removed above and the emptiness test then
    // keeps back() off an empty view.
    if (!s.empty() && s.back() == '"')
        s.remove_suffix(1);
    // A leading "#" rules out a name: "#RED" is CLR_INVALID without a look at the table.
    if (!s.empty() && s.front() == '#')
        return ParseSixHexDigits(s.substr(1));
    if (IsSixHexDigits(s))
        return ParseSixHexDigits(s);
    if (s.empty() || !colorNames)
        return CLR_INVALID;
    std::string_view found = LookUpColorName(s, *colorNames);
    if (!found.empty() && found.front() == '#')
        found.remove_prefix(1);
    // A name that was not found arrives here as an empty view, which fails the six-digit test and
    // gives CLR_INVALID.
    return ParseSixHexDigits(found);
}

std::string FormatHtmlColor(COLORREF color, std::optional<COLORREF> pageTextColor)
{
    // The page's text colour stands in for 0 once; if it is 0 itself it is
    // written as black rather than looked up again.
    if (color == 0 && pageTextColor)
        color = *pageTextColor;
    // Tested after the substitution, so an invalid page text colour also gives an empty text.
    if (color == CLR_INVALID)
        return {};
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "\"#";
    for (int byte : {GetRValue(color), GetGValue(color), GetBValue(color)}) {
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    out += '"';
    return out;
}

std::string ColorToHex(COLORREF color)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(1, '#');
    // Red is in the lowest byte: 0x020080FF gives "#FF8000", and the flag byte at the top is never
    // reached.
    for (int shift : {0, 8, 16}) {
        const unsigned byte = (color >> shift) & 0xFFu;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xFu];
    }
    return text;
}

COLORREF HexToColor(const std::string& text)
{
    if (text.size() < 7 || text[0] != '#')
        return CLR_INVALID;
    const auto digit = [&](size_t at) {
        const int d = HexDigitValue(text[at]);
        return d < 0 ? 0u : static_cast<unsigned>(d);
    };
    const auto byte = [&](size_t at) { return digit(at) * 16 + digit(at + 1); };
    // "#FF8000" gives blue 0x00, green 0x80 and red 0xFF, together 0x020080FF. Characters after
    // the seventh are ignored.
    return PALETTE_RELATIVE_FLAG | (byte(5) << 16) | (byte(3) << 8) | byte(1);
}

int ParseHex(const std::string& text)
{
    // Unsigned arithmetic: an over-long text wraps instead of overflowing.
    unsigned value = 0;
    for (char c : text) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return 0;
        // "1F" goes from 1 to 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<int>(value);
}

std::string GetFontShorthandPart(const std::string& text, int part)
{
    const std::string s = AsciiLower(AsciiTrim(text));
    if (s.empty())
        return {};
    if (part == 1)
        return s.find("bold") != std::string::npos ? "bold" : "";
    if (part == 2)
        return s.find("italic") != std::string::npos ? "italic" : "";
    if (part != 3 && part != 4)
        return {};

    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find(' ', start);
        if (end == std::string::npos)
            end = s.size();
        const std::string_view word = AsciiTrim(std::string_view(s).substr(start, end - start));
        if (!word.empty())
            words.push_back(word);
        start = end + 1;
    }
    // For "italic 12pt times new roman", part 3 gives "12pt" and part 4 gives "times". Empty words
    // were dropped above, so word[0] exists.
    for (const auto word : words) {
        const bool sizeLike = (word[0] >= '0' && word[0] <= '9') || word[0] == '.' || word[0] == '-';
        if (part == 3 && sizeLike)
            return std::string(word);
        if (part == 4 && !sizeLike) {
            bool styleWord = false;
            // Matched anywhere in the word, so "bolder" and "lighter" are passed over as well.
            for (const char* w : {"normal", "bold", "light", "italic", "oblique", "%"})
                styleWord = styleWord || word.find(w) != std::string_view::npos;
            if (!styleWord)
                return std::string(word);
        }
    }
    return {};
}
