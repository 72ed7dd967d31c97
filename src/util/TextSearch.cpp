// Finding a text in a text.
#include "util/TextSearch.h"

long FindInText(std::string_view text, std::string_view pattern, size_t from, bool, bool)
{
    if (pattern.empty() || from > text.size())
        return -1;
    const size_t at = text.find(pattern, from);
    return at == std::string_view::npos ? -1 : static_cast<long>(at);
}

long FindLastInText(std::string_view text, std::string_view pattern, size_t before, bool, bool)
{
    if (pattern.empty() || before == 0)
        return -1;
    const size_t at = text.rfind(pattern, before - 1);
    return at == std::string_view::npos ? -1 : static_cast<long>(at);
}

size_t MatchLengthAt(std::string_view, size_t, std::string_view pattern, bool) { return pattern.size(); }

char32_t FoldCase(char32_t cp) { return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp; }
