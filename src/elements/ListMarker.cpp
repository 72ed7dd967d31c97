// Marker texts of numbered list items.
#include "elements/ListMarker.h"

#include <algorithm>
#include <cctype>

#include "util/QuoteText.h"

int ListMarkerTypeOf(const std::string& type)
{
    const std::string text = StripQuotes(type);
    // front() may not be called on an empty string, so an empty TYPE becomes '\0', which matches
    // no case and ends as decimal.
    switch (text.empty() ? '\0' : text.front()) {
    case 'A':
        return MARKER_UPPER_ALPHA;
    case 'a':
        return MARKER_LOWER_ALPHA;
    case 'I':
        return MARKER_UPPER_ROMAN;
    case 'i':
        return MARKER_LOWER_ROMAN;
    default:
        return MARKER_DECIMAL;
    }
}

// Takes the thousands off first, then walks the table from large to small, subtracting each value
// that still fits. 1994 gives "M" and leaves 994, then "CM" leaves 94, "XC" leaves 4 and "IV"
// leaves 0: "MCMXCIV".
std::string FormatRomanNumeral(long long number)
{
    std::string out;
    // Has to come before the append: a negative count cast to size_t would become an enormous one.
    if (number <= 0)
        return out;
    out.append(static_cast<std::size_t>(number / 1000), 'M');
    number %= 1000;
    struct Step {
        int value;
        const char* text;
        bool repeats;
    };
    // The order must stay descending, with each subtractive pair ahead of the smaller values: were
    // 1 tried before 4, a 4 would come out as "IIII".
    static constexpr Step kSteps[] = {
        {900, "CM", false}, {500, "D", false}, {400, "CD", false}, {100, "C", true}, {90, "XC", false},
        {50, "L", false},   {40, "XL", false}, {10, "X", true},    {9, "IX", false}, {5, "V", false},
        {4, "IV", false},   {1, "I", true},
    };
    for (const Step& s : kSteps) {
        while (number >= s.value) {
            out += s.text;
            number -= s.value;
            if (!s.repeats)
                break;
        }
    }
    return out;
}

namespace {

// Letters counted from 1 = "A": 26 "Z", 27 "AA", 28 "AB", ...
std::string Letters(long long number, char first)
{
    std::string out;
    while (number > 0) {
        // There is no zero digit, so one is taken off before each division. 28 becomes 27, giving
        // "B" and 1 left; 1 becomes 0, giving "A". The letters come out last first, hence the
        // reversal.
        --number;
        out += static_cast<char>(first + number % 26);
        number /= 26;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

std::string FormatListMarker(int item, int type)
{
    // Counted from 1, in a wide type so that the last item number cannot
    // overflow.
    const long long number = static_cast<long long>(item) + 1;
    const std::string decimal = std::to_string(number) + ".";
    std::string text;
    switch (type) {
    case MARKER_DECIMAL:
        return decimal;
    case MARKER_UPPER_ALPHA:
    case MARKER_LOWER_ALPHA:
        // Letters returns nothing for 0 or less, which would leave a bare "." as the marker.
        if (number < 1)
            return decimal;
        text = Letters(number, type == MARKER_UPPER_ALPHA ? 'A' : 'a') + ".";
        break;
    case MARKER_UPPER_ROMAN:
    case MARKER_LOWER_ROMAN: {
        // A numeral grows with the thousands: a huge START would give a
        // huge marker, so look at the length before building it.
        if (number / 1000 > static_cast<long long>(kMaxListMarkerLength))
            return decimal;
        text = FormatRomanNumeral(number) + ".";
        if (type == MARKER_LOWER_ROMAN)
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        break;
    }
    default:
        return "*";
    }
    // The limit counts the period too: 30000 gives 30 "M" and a period, 31 characters, and is
    // kept, while 31000 gives 32 and shows "31000.".
    return text.size() > kMaxListMarkerLength ? decimal : text;
}
