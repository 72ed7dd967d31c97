/*
 * Turns a text of names and decimal codes into a table searched both ways: from a code to its
 * name, and from page text to the row whose name stands there. Parse passes each readable line to
 * AddRow, which appends to m_Rows and enters the row's index in the lookup structures. These hold
 * positions in m_Rows, so rows must not be reordered or removed.
 */
#include "util/CharEntityTable.h"

#include "util/Utf8.h"

CCharEntityTable CCharEntityTable::Parse(std::string_view fileText)
{
    CCharEntityTable table;
    size_t start = 0;
    while (start < fileText.size()) {
        // A CR LF pair yields an extra empty line, which has no space and is skipped.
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
            // Stopping here also keeps the next multiplication by ten within 32 bits.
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
    const auto row = static_cast<uint32_t>(m_Rows.size());
    if (code < kDirectCodes) {
        // The first row for a code supplies its name; later ones still match in MatchAt.
        if (m_RowOfSmallCode[code] < 0)
            m_RowOfSmallCode[code] = static_cast<int32_t>(row);
        // Code 38 sets bit 38 of word 0, code 65 bit 1 of word 1.
        if (code < 128)
            m_NamedAscii[code / 64] |= uint64_t{1} << (code % 64);
    } else {
        m_FirstRowOfCode.emplace(code, row);
    }
    // After every row whose name is as long or longer.
    std::vector<uint32_t>& group = m_RowsByFirstByte[static_cast<unsigned char>(name[1])];
    const size_t length = name.size();
    auto at = group.begin();
    while (at != group.end() && m_Rows[*at].name.size() >= length)
        ++at;
    group.insert(at, row);
    m_Rows.push_back({code, std::move(name)});
}

// The pointer leads into m_Rows, so a later AddRow may invalidate it.
const std::string* CCharEntityTable::FindNameOfLargeCode(char32_t code) const
{
    const auto it = m_FirstRowOfCode.find(code);
    return it == m_FirstRowOfCode.end() ? nullptr : &m_Rows[it->second].name;
}

const CharEntityRow* CCharEntityTable::MatchAt(std::string_view text, size_t pos) const
{
    if (pos + 1 >= text.size() || text[pos] != '&')
        return nullptr;
    const std::string_view rest = text.substr(pos);
    // Longer names come first: "&sup2" is tried before "&sup", whatever their order in the file.
    for (const uint32_t row : m_RowsByFirstByte[static_cast<unsigned char>(text[pos + 1])]) {
        const std::string& name = m_Rows[row].name;
        if (rest.size() >= name.size() && std::string_view(name) == rest.substr(0, name.size()))
            return &m_Rows[row];
    }
    return nullptr;
}
