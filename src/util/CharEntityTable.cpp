#include "util/CharEntityTable.h"

#include "util/Utf8.h"

CCharEntityTable CCharEntityTable::Parse(std::string_view fileText)
{
    CCharEntityTable table;
    size_t start = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = fileText.size();
        const std::string_view line = fileText.substr(start, end - start);
        start = end + 1;

        const size_t space = line.find(' ');
        if (space == std::string_view::npos)
            continue;
        size_t i = space + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] < '0' || line[i] > '9')
            continue;
        char32_t code = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            code = code * 10 + static_cast<char32_t>(line[i] - '0');
            if (code > 0x10FFFF)
                break; // too large to be a character; the row is refused below
        }
        table.AddRow(code, std::string(line.substr(0, space)));
    }
    return table;
}

void CCharEntityTable::AddRow(char32_t code, std::string name)
{
    // A name without its "&" would match ordinary words in page text.
    if (name.size() < 2 || name[0] != '&' || !IsUnicodeCharacter(code))
        return;
    m_FirstRowOfCode.emplace(code, m_Rows.size());
    m_Rows.push_back({code, std::move(name)});
}

const std::string* CCharEntityTable::FindName(char32_t code) const
{
    const auto it = m_FirstRowOfCode.find(code);
    return it == m_FirstRowOfCode.end() ? nullptr : &m_Rows[it->second].name;
}

const CharEntityRow* CCharEntityTable::MatchAt(std::string_view text, size_t pos) const
{
    const CharEntityRow* best = nullptr;
    for (const auto& row : m_Rows) {
        if ((!best || row.name.size() > best->name.size()) &&
            text.compare(pos, row.name.size(), row.name) == 0)
            best = &row;
    }
    return best;
}
