#include "util/Html5Entities.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

namespace {

constexpr Html5Entity kEntities[] = {
#include "util/Html5Entities.inc"
};

// The longest name is 32 characters before its ";".
constexpr size_t kLongestName = 32;
// The names browsers take without ";" are at most 6 characters long.
constexpr size_t kLongestBareName = 6;

bool IsAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

const Html5Entity* Find(std::string_view name)
{
    const auto it = std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
                                     [](const Html5Entity& row, std::string_view key) { return row.name < key; });
    return it != std::end(kEntities) && it->name == name ? it : nullptr;
}

// Of two names for one character, the shorter; then the one in small
// letters ("amp;" before "AMP;"); then the first in order.
bool Preferred(const char* a, const char* b)
{
    const size_t la = std::strlen(a);
    const size_t lb = std::strlen(b);
    if (la != lb)
        return la < lb;
    const auto hasCapital = [](const char* s) {
        for (; *s; ++s)
            if (*s >= 'A' && *s <= 'Z')
                return true;
        return false;
    };
    if (hasCapital(a) != hasCapital(b))
        return !hasCapital(a);
    return std::strcmp(a, b) < 0;
}

} // namespace

const Html5Entity* MatchHtml5Entity(std::string_view text, size_t pos, size_t& length)
{
    length = 0;
    if (pos >= text.size() || text[pos] != '&')
        return nullptr;
    size_t end = pos + 1;
    while (end < text.size() && end - pos - 1 < kLongestName + 1 && IsAsciiAlnum(text[end]))
        ++end;
    const size_t run = end - pos - 1;
    if (run == 0)
        return nullptr;
    // A name with its ";" can only match the whole run of letters and digits.
    if (end < text.size() && text[end] == ';' && run <= kLongestName) {
        if (const Html5Entity* row = Find(text.substr(pos + 1, run + 1))) {
            length = run + 2;
            return row;
        }
    }
    for (size_t n = std::min(run, kLongestBareName); n > 0; --n) {
        if (const Html5Entity* row = Find(text.substr(pos + 1, n))) {
            length = n + 1;
            return row;
        }
    }
    return nullptr;
}

std::string_view FindHtml5EntityName(char32_t code)
{
    static const std::unordered_map<char32_t, const char*> byCode = [] {
        std::unordered_map<char32_t, const char*> map;
        for (const Html5Entity& row : kEntities) {
            const size_t n = std::strlen(row.name);
            if (row.second != 0 || row.name[n - 1] != ';')
                continue;
            auto [it, added] = map.emplace(row.first, row.name);
            if (!added && Preferred(row.name, it->second))
                it->second = row.name;
        }
        return map;
    }();
    const auto it = byCode.find(code);
    return it == byCode.end() ? std::string_view() : std::string_view(it->second);
}
