#include "util/KeywordQuery.h"

#include "util/Utf8.h"

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
    // Applied until the pattern no longer occurs: "   " needs two rounds of
    // "  " -> " ".
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from))
        s.replace(at, from.size(), to);
}

} // namespace

void ParseKeywordQuery(const std::string& expression, std::vector<std::string>& andList,
                       std::vector<std::string>& orList)
{
    andList.clear();
    orList.clear();
    std::string s = AsciiUpper(expression);
    static const std::pair<const char*, const char*> rules[] = {
        {"  ", " "},   {" AND ", "&"}, {", ", "&"}, {" ,", "&"}, {"; ", "|"}, {" ;", "|"},
        {" OR ", "|"}, {"| ", "|"},    {" |", "|"}, {"& ", "&"}, {" &", "&"}, {" ", "&"},
    };
    for (const auto& [from, to] : rules)
        ReplaceAll(s, from, to);

    // Each word is placed by the separator right before it; the first
    // word, which has none, by the separator after it. Empty words (as
    // between the bars of "A||B") are skipped.
    char before = 0;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find_first_of("&|", start);
        if (end == std::string::npos)
            end = s.size();
        const char after = end < s.size() ? s[end] : 0;
        const std::string word(AsciiTrim(std::string_view(s).substr(start, end - start)));
        if (!word.empty()) {
            const bool toOr = before ? before == '|' : after == '|';
            (toOr ? orList : andList).push_back(word);
        }
        before = after;
        start = end + 1;
    }
}

int MatchKeywordQuery(const std::string& text, const std::vector<std::string>& andList,
                      const std::vector<std::string>& orList)
{
    const std::string upper = AsciiUpper(text);
    if (!andList.empty()) {
        for (const auto& word : andList)
            if (upper.find(word) == std::string::npos)
                return 0;
        return 1;
    }
    for (const auto& word : orList)
        if (upper.find(word) != std::string::npos)
            return 1;
    return 0;
}
