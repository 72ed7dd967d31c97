/*
 * Reads numbered texts from tab-separated lines and looks them up by number. Parse cuts the input
 * line by line, decodes the escapes and collects a message for each bad line instead of stopping.
 * The program's own table is built once inside Get, and the free functions LoadString and
 * LoadStringOr read from it.
 */
#include "platform/StringTable.h"

#include <charconv>
#include <optional>

#include "StringTableText.h"

namespace {

// Decodes the escapes of a text; no value when an escape is unknown.
std::optional<std::string> Unescape(std::string_view raw)
{
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text += raw[i];
            continue;
        }
        // A backslash at the very end has nothing to escape and makes the text invalid.
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i]) {
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 's':
            text += ' ';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return text;
}

} // namespace

std::vector<std::string> CStringTable::Parse(std::string_view text)
{
    std::vector<std::string> errors;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break; then the whole rest is taken.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;

        const auto fail = [&](const char* why) {
            errors.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            fail("no tab after the number");
            continue;
        }
        unsigned id = 0;
        const auto [last, ec] = std::from_chars(line.data(), line.data() + tab, id);
        // Parsing must stop exactly at the tab: "12a" stops at the a and is refused, as are an
        // empty number and one too large for unsigned.
        if (ec != std::errc() || last != line.data() + tab || tab == 0) {
            fail("the number is not a number");
            continue;
        }
        auto decoded = Unescape(line.substr(tab + 1));
        if (!decoded) {
            fail("unknown escape");
            continue;
        }
        // emplace leaves an existing entry alone, so the first text stays. That also holds across
        // several Parse calls on one table.
        if (!m_texts.emplace(id, std::move(*decoded)).second)
            fail("the number is used twice");
    }
    return errors;
}

std::string CStringTable::LoadString(unsigned id) const
{
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

bool CStringTable::HasString(unsigned id) const
{
    return m_texts.count(id) != 0;
}

const CStringTable& CStringTable::Get()
{
    static const CStringTable table = [] {
        CStringTable t;
        t.Parse(kStringTableText);
        return t;
    }();
    return table;
}

std::string LoadString(unsigned id)
{
    return CStringTable::Get().LoadString(id);
}

std::string LoadStringOr(unsigned id, const char* fallback)
{
    std::string text = LoadString(id);
    // An entry whose text is empty gives the fallback too.
    return text.empty() ? fallback : text;
}
