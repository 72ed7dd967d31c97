/*
 * Reads numeric attribute text in three layers. The vector form of ParseLength trims the text,
 * tests for a leading sign, then for blanks or commas, and only then treats it as one plain
 * number; the first case that fits decides the kind. The single-value form and ParseSignedLength
 * are built on it, and both rely on it storing nothing for an empty text or an unrequested list.
 */
#include "text/LengthValues.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "text/WhiteSpace.h"

namespace {

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// The decimal number at the start of text (blanks and one sign allowed),
// stopping at the first non-digit; 0 without digits. Clamped to int.
int LeadingNumber(std::string_view text)
{
    // strtol needs a terminating zero, which a view into a longer text does not have.
    const std::string copy(text);
    errno = 0;
    const long v = std::strtol(copy.c_str(), nullptr, 10);
    // long may be wider than int, so "3000000000" ends as 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

} // namespace

int ParseLength(std::string_view text, std::vector<int>& values, std::vector<int>* oddValues, bool noRelative)
{
    // Only a truly empty text leaves values alone; one made of blanks goes on and stores 0.
    if (text.empty())
        return LENGTH_ABSOLUTE;
    std::string_view s = text.substr(0, 255);
    while (!s.empty() && IsHtmlBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsHtmlBlank(s.back()))
        s.remove_suffix(1);
    if (!s.empty() && IsQuote(s.front()))
        s.remove_prefix(1);
    if (!s.empty() && IsQuote(s.back()))
        s.remove_suffix(1);
    // Blanks just inside the opening quote would otherwise hide a sign or make a single number
    // look like a list.
    while (!s.empty() && IsHtmlBlank(s.front()))
        s.remove_prefix(1);

    // The sign is tested before the "%", so "+10%" is relative 10; with noRelative it is a
    // percentage of 10.
    if (!s.empty() && (s.front() == '+' || s.front() == '-') && !noRelative) {
        const int v = LeadingNumber(s.substr(1));
        values.assign(1, s.front() == '-' ? -v : v);
        return LENGTH_RELATIVE;
    }
    const size_t percent = s.find('%');
    if (s.find_first_of(" \t\r\n,") != std::string_view::npos) {
        // In "10, 20%" the walk back from the "%" finds 20, and in "10 %" it first steps over the
        // blank to find 10.
        if (percent != std::string_view::npos) {
            // The number that stands right before the "%".
            size_t end = percent;
            while (end > 0 && IsHtmlBlank(s[end - 1]))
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
                while (i < s.size() && (IsHtmlBlank(s[i]) || s[i] == ','))
                    ++i;
                // Separators at the end add no number, and a run of them counts as one: "1,,2,"
                // gives 1 and 2.
                if (i == s.size())
                    break;
                size_t j = i;
                while (j < s.size() && !IsHtmlBlank(s[j]) && s[j] != ',')
                    ++j;
                (even ? values : *oddValues).push_back(LeadingNumber(s.substr(i, j - i)));
                // Places alternate, so "10,20,30,40" puts 10 and 30 in values, 20 and 40 in
                // oddValues.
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
    // Starts empty so that a call that stored nothing can be told from one that stored 0.
    std::vector<int> values;
    const int kind = ParseLength(text, values, nullptr, noRelative);
    if (!values.empty())
        value = values.front();
    return kind;
}

// "50" gives 50 and "50%" gives -50. A list such as "10,20" stores nothing here, so the initial 0
// is returned.
int ParseSignedLength(std::string_view text)
{
    int value = 0;
    if (!text.empty() && ParseLength(text, value) == LENGTH_PERCENT)
        value = -value;
    return value;
}
