// Quote and character helpers.
#include "util/QuoteText.h"

#include "util/CharRefs.h"

namespace {

// Compared with a fixed set, so the locale plays no part and bytes above 127 never count as blank.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

std::string StripQuotes(const std::string& text)
{
    // Blanks around a text without quotes stay; trimming happens only when a quote stands
    // somewhere in it.
    if (text.find_first_of("\"'") == std::string::npos)
        return text;
    std::string s = text;
    // One leading and one trailing quote, looked for past surrounding blanks.
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    if (b < s.size() && IsQuote(s[b]))
        s.erase(0, b + 1);
    // Measured after the first cut, so a text that was one lone quote is empty by now.
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1]))
        --e;
    if (e > 0 && IsQuote(s[e - 1]))
        s.erase(e - 1);
    // Blanks that stood inside the quotes go here: " a " ends as a.
    size_t first = 0;
    while (first < s.size() && IsBlank(s[first]))
        ++first;
    size_t last = s.size();
    while (last > first && IsBlank(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

std::string ReplaceChar(const std::string& text, char from, char to)
{
    std::string s = text;
    for (char& c : s)
        if (c == from)
            c = to;
    return s;
}

std::string QuotedNumber(int value)
{
    return "\"" + std::to_string(value) + "\"";
}

std::string QuotedPercent(int value)
{
    return "\"" + std::to_string(value) + "%\"";
}

std::string QuotedText(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string QuoteUserText(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '&': quoted += "&amp;"; break;
        case '<': quoted += "&lt;"; break;
        case '"': quoted += "&quot;"; break;
        default: quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string UserTextOfValue(const std::string& stored)
{
    // Quotes are stripped before decoding, so a &quot; at either end of the value survives as part
    // of the text.
    return DecodeCharacterReferences(StripQuotes(stored));
}

std::string KeepOrQuoteUserText(const std::string& stored, const std::string& edited)
{
    // Compared as shown text, so a value stored as 'a' keeps its single quotes while the field
    // still reads a.
    if (edited == UserTextOfValue(stored))
        return stored;
    return edited.empty() ? std::string() : QuoteUserText(edited);
}
