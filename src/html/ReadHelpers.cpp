#include "html/ReadHelpers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "util/AsciiText.h"
#include "util/CharRefs.h"

namespace {

// White space as browsers collapse it (form feeds included).
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// The decimal number at the start of text (blanks and one sign allowed),
// stopping at the first non-digit; 0 without digits. Clamped to int.
int LeadingNumber(std::string_view text)
{
    const std::string copy(text);
    errno = 0;
    const long v = std::strtol(copy.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

} // namespace

int ParseLength(std::string_view text, std::vector<int>& values, std::vector<int>* oddValues, bool noRelative)
{
    if (text.empty())
        return LENGTH_ABSOLUTE;
    std::string_view s = text.substr(0, 255);
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    if (!s.empty() && IsQuote(s.front()))
        s.remove_prefix(1);
    if (!s.empty() && IsQuote(s.back()))
        s.remove_suffix(1);
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);

    if (!s.empty() && (s.front() == '+' || s.front() == '-') && !noRelative) {
        const int v = LeadingNumber(s.substr(1));
        values.assign(1, s.front() == '-' ? -v : v);
        return LENGTH_RELATIVE;
    }
    const size_t percent = s.find('%');
    if (s.find_first_of(" \t\r\n,") != std::string_view::npos) {
        if (percent != std::string_view::npos) {
            // The number that stands right before the "%".
            size_t end = percent;
            while (end > 0 && IsBlank(s[end - 1]))
                --end;
            size_t begin = end;
            while (begin > 0 && s[begin - 1] >= '0' && s[begin - 1] <= '9')
                --begin;
            values.assign(1, LeadingNumber(s.substr(begin, end - begin)));
            return LENGTH_PERCENT;
        }
        if (oddValues) {
            values.clear();
            oddValues->clear();
            size_t i = 0;
            bool even = true;
            while (i < s.size()) {
                while (i < s.size() && (IsBlank(s[i]) || s[i] == ','))
                    ++i;
                if (i == s.size())
                    break;
                size_t j = i;
                while (j < s.size() && !IsBlank(s[j]) && s[j] != ',')
                    ++j;
                (even ? values : *oddValues).push_back(LeadingNumber(s.substr(i, j - i)));
                even = !even;
                i = j;
            }
        }
        return LENGTH_ABSOLUTE;
    }
    values.assign(1, LeadingNumber(s));
    return percent != std::string_view::npos ? LENGTH_PERCENT : LENGTH_ABSOLUTE;
}

int ParseLength(std::string_view text, int& value, bool noRelative)
{
    std::vector<int> values;
    const int kind = ParseLength(text, values, nullptr, noRelative);
    if (!values.empty())
        value = values.front();
    return kind;
}

int ParseSignedLength(std::string_view text)
{
    int value = 0;
    if (!text.empty() && ParseLength(text, value) == LENGTH_PERCENT)
        value = -value;
    return value;
}

void CollapseWhitespace(std::string& text, bool trim)
{
    // The result is never longer than the text, so it is written over the
    // text as it is read.
    char* const s = text.data();
    const size_t n = text.size();
    size_t w = 0;
    bool inBlanks = false;
    for (size_t i = 0; i < n; ++i) {
        const bool blank = IsBlank(s[i]);
        if (!blank)
            s[w++] = s[i];
        else if (!inBlanks)
            s[w++] = ' ';
        inBlanks = blank;
    }
    text.resize(w);
    if (trim) {
        size_t b = 0;
        while (b < text.size() && text[b] == ' ')
            ++b;
        size_t e = text.size();
        while (e > b && text[e - 1] == ' ')
            --e;
        text.resize(e);
        text.erase(0, b);
    }
}

bool ReadTextToken(size_t& pos, std::string_view text, ParsedAttribute& out, bool preformatted)
{
    if (pos >= text.size())
        return false;
    size_t end = text.find('<', pos + 1);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end;
    // Most runs hold no reference: they are taken as they stand.
    std::string value;
    if (raw.find('&') == std::string_view::npos)
        value.assign(raw);
    else
        AppendDecodedHtmlReferences(raw, value);
    if (!preformatted)
        CollapseWhitespace(value, false);
    if (value.empty())
        return false;
    out.code = ATTR_CONTENT;
    out.name.clear();
    out.value = std::move(value);
    return true;
}

bool IsFormatOrCellTag(int code)
{
    switch (code) {
    case TAG_TD: case TAG_TH: case TAG_A: case TAG_FONT: case TAG_B: case TAG_BIG: case TAG_I: case TAG_SMALL:
    case TAG_STRIKE: case TAG_STRONG: case TAG_TT: case TAG_U: case TAG_CODE: case TAG_EM:
        return true;
    default:
        return false;
    }
}

bool IsCellTag(int code)
{
    return code == TAG_TD || code == TAG_TH;
}

// --- Raw content readers ---------------------------------------------------

namespace {

// The first "</" + name (any case) at or after from, or npos.
size_t FindEndMarkerNoCase(std::string_view text, size_t from, std::string_view marker)
{
    if (marker.empty() || text.size() < marker.size())
        return std::string_view::npos;
    for (size_t at = text.find('<', from); at != std::string_view::npos && at + marker.size() <= text.size();
         at = text.find('<', at + 1))
        if (ascii::StartsWithNoCase(text.substr(at), marker))
            return at;
    return std::string_view::npos;
}

} // namespace

int ReadRawElementText(size_t& pos, std::string_view text, CElement& element)
{
    const std::string& name = element.GetTagName();
    if (name.size() >= 200)
        return 1;
    const size_t n = text.size();
    for (size_t at = text.find("</", pos); at != std::string_view::npos; at = text.find("</", at + 2)) {
        if (n - at <= name.size() + 2)
            return 1;
        size_t p = at + 2;
        while (p < n && text[p] == ' ')
            ++p;
        if (n - p < name.size())
            return 1;
        const size_t after = p + name.size();
        if (ascii::StartsWithNoCase(text.substr(p), name) && after < n &&
            (text[after] == ' ' || text[after] == '>')) {
            element.SetText(std::string(text.substr(pos, at - pos)));
            pos = at;
            return 1;
        }
    }
    return 1;
}

void ReadScriptOrTextAreaText(std::string& out, size_t& pos, std::string_view text, int tagCode)
{
    const std::string_view marker = tagCode == TAG_TEXTAREA ? "</textarea>" : "</script>";
    out.clear();
    if (pos >= text.size()) {
        pos = text.size();
        return;
    }
    const size_t at = FindEndMarkerNoCase(text, pos, marker);
    if (at == std::string_view::npos) {
        out.assign(text.substr(pos));
        pos = text.size();
        return;
    }
    out.assign(text.substr(pos, at - pos));
    pos = at + marker.size();
}
