// Finding a text in a text: character by character over UTF-8, comparing
// case-folded code points unless the case must match.
#include "util/TextSearch.h"

#include <algorithm>

#include "util/Utf8.h"
#include "util/Utf8Boundary.h"

namespace {

// The code point at pos and its length; a stray byte stands for itself.
char32_t CodePointAt(std::string_view text, size_t pos, size_t& length)
{
    const char32_t cp = DecodeUtf8(text, pos, &length);
    return cp == kInvalidUtf8 ? static_cast<unsigned char>(text[pos]) + 0x110000u : cp;
}

// Letters, digits and the underscore, and letters beyond ASCII: what a
// whole word is made of.
bool IsWordChar(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_';
    if (cp >= 0x110000)
        return false;
    return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7;
}

bool IsWordBefore(std::string_view text, size_t pos)
{
    if (pos == 0)
        return false;
    size_t length = 0;
    return IsWordChar(CodePointAt(text, Utf8PrevBoundary(text, pos), length));
}

bool IsWordAt(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return false;
    size_t length = 0;
    return IsWordChar(CodePointAt(text, pos, length));
}

// The length in text of pattern matched at start, or 0.
size_t MatchAt(std::string_view text, size_t start, std::string_view pattern, bool matchCase)
{
    if (matchCase)
        return text.compare(start, pattern.size(), pattern) == 0 ? pattern.size() : 0;
    size_t t = start;
    size_t p = 0;
    while (p < pattern.size()) {
        if (t >= text.size())
            return 0;
        size_t tl = 0;
        size_t pl = 0;
        const char32_t tc = CodePointAt(text, t, tl);
        const char32_t pc = CodePointAt(pattern, p, pl);
        if (tc != pc && FoldCase(tc) != FoldCase(pc))
            return 0;
        t += tl;
        p += pl;
    }
    return t - start;
}

size_t MatchWholeAt(std::string_view text, size_t start, std::string_view pattern, bool matchCase, bool wholeWord)
{
    const size_t length = MatchAt(text, start, pattern, matchCase);
    if (length == 0 || !wholeWord)
        return length;
    return IsWordBefore(text, start) || IsWordAt(text, start + length) ? 0 : length;
}

} // namespace

long FindInText(std::string_view text, std::string_view pattern, size_t from, bool matchCase, bool wholeWord)
{
    if (pattern.empty() || from > text.size())
        return -1;
    // A start inside a character moves on to the next one.
    size_t pos = Utf8IsCharBoundary(text, from) ? from : Utf8NextBoundary(text, from);
    for (; pos < text.size(); pos = Utf8NextBoundary(text, pos)) {
        if (matchCase) {
            // Exact bytes: let find skip ahead; a valid pattern found in
            // valid text starts on a character.
            const size_t at = text.find(pattern, pos);
            if (at == std::string_view::npos)
                return -1;
            pos = at;
            if (!Utf8IsCharBoundary(text, pos))
                continue;
        }
        if (MatchWholeAt(text, pos, pattern, matchCase, wholeWord))
            return static_cast<long>(pos);
    }
    return -1;
}

long FindLastInText(std::string_view text, std::string_view pattern, size_t before, bool matchCase, bool wholeWord)
{
    if (pattern.empty() || before == 0 || text.empty())
        return -1;
    size_t pos = Utf8FloorBoundary(text, std::min(before - 1, text.size() - 1));
    for (;;) {
        if (MatchWholeAt(text, pos, pattern, matchCase, wholeWord))
            return static_cast<long>(pos);
        if (pos == 0)
            return -1;
        pos = Utf8PrevBoundary(text, pos);
    }
}

size_t MatchLengthAt(std::string_view text, size_t start, std::string_view pattern, bool matchCase)
{
    if (start > text.size() || pattern.empty())
        return 0;
    return MatchAt(text, start, pattern, matchCase);
}

char32_t FoldCase(char32_t cp)
{
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    // Latin-1: À..Þ except the multiplication sign.
    if (cp >= 0xC0 && cp <= 0xDE)
        return cp == 0xD7 ? cp : cp + 32;
    // Latin Extended-A: upper and lower case alternate in pairs, with the
    // pairs starting on an odd code point in two stretches.
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F)
            return cp; // dotted I, dotless i, kra, 'n and long s fold to no pair here
        if (cp == 0x178)
            return 0xFF; // Ÿ
        const bool oddPairs = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        const bool upper = oddPairs ? (cp % 2 == 1) : (cp % 2 == 0);
        return upper ? cp + 1 : cp;
    }
    // Greek.
    if (cp >= 0x391 && cp <= 0x3A9)
        return cp == 0x3A2 ? cp : cp + 32;
    if (cp == 0x3C2)
        return 0x3C3; // final sigma folds with sigma
    if (cp == 0x386)
        return 0x3AC;
    if (cp >= 0x388 && cp <= 0x38A)
        return cp + 37;
    if (cp == 0x38C)
        return 0x3CC;
    if (cp == 0x38E || cp == 0x38F)
        return cp + 63;
    // Cyrillic.
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 80;
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 32;
    if (cp == 0x4C0)
        return 0x4CF;
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x52F))
        return cp % 2 == 0 ? cp + 1 : cp;
    if (cp >= 0x4C1 && cp <= 0x4CE)
        return cp % 2 == 1 ? cp + 1 : cp;
    return cp;
}
