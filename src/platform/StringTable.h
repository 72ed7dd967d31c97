// The string table: the program's user texts by number. The table in
// resources/strings.txt is compiled into the program (CMake turns it into a
// generated header), so every build carries its texts and needs no file at
// run time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CStringTable {
public:
    // Adds the entries of `text`, written in the strings.txt format:
    // "ID<TAB>text" lines, "#" comment lines, empty lines; escapes \n \r \t
    // \\ and \s (a blank). Returns one message per line that could not be
    // read (its number and why); good lines are kept either way.
    std::vector<std::string> Parse(std::string_view text);

    // The UTF-8 text of `id`, or an empty string when there is none.
    std::string LoadString(unsigned id) const;
    bool HasString(unsigned id) const;
    size_t GetCount() const { return m_texts.size(); }

    // The program's table, read from the compiled-in text on first use.
    static const CStringTable& Get();

private:
    std::unordered_map<unsigned, std::string> m_texts;
};

// Shorthand for CStringTable::Get().LoadString(id).
std::string LoadString(unsigned id);
// The text of id, or fallback when the table has none.
std::string LoadStringOr(unsigned id, const char* fallback);
