// Named character entity tables ("USCHR.TBL", "LATINCHR.TBL"): rows of a
// character and its entity name, used to decode named references when a
// page is read and to spell characters as entities when it is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CharEntityRow {
    char32_t code = 0; // the character (a Unicode code point)
    std::string name;  // with its leading "&", without the ";" (such as "&amp")
};

class CCharEntityTable {
public:
    // Reads the table file format: one entry per line, the entity name, a
    // space and the decimal character code ("&nbsp 160"). A line without a
    // space, without a number after it, with a name that does not start with
    // "&", or with a code that is no character is skipped.
    static CCharEntityTable Parse(std::string_view fileText);

    // Adds a row; ignored when the name is not "&" plus at least one
    // character or the code is no character.
    void AddRow(char32_t code, std::string name);

    const std::vector<CharEntityRow>& Rows() const { return m_Rows; }
    bool IsEmpty() const { return m_Rows.empty(); }

    // The name of the first row for this character, or null.
    const std::string* FindName(char32_t code) const
    {
        if (code < kDirectCodes) {
            const int32_t row = m_RowOfSmallCode[code];
            return row < 0 ? nullptr : &m_Rows[static_cast<size_t>(row)].name;
        }
        return FindNameOfLargeCode(code);
    }
    // The row with the longest name that text holds at pos, or null (of
    // names of one length, the first row).
    const CharEntityRow* MatchAt(std::string_view text, size_t pos) const;

    // Bit c of word c / 64 is set when the ASCII character c has a row:
    // text made of other ASCII characters is written as it stands.
    using AsciiSet = std::array<uint64_t, 2>;
    const AsciiSet& NamedAscii() const { return m_NamedAscii; }

private:
    // Characters below this are found through a direct index.
    static constexpr char32_t kDirectCodes = 256;

    const std::string* FindNameOfLargeCode(char32_t code) const;

    std::vector<CharEntityRow> m_Rows;
    std::unordered_map<char32_t, size_t> m_FirstRowOfCode; // codes from kDirectCodes on
    std::array<int32_t, kDirectCodes> m_RowOfSmallCode = MakeNoRows();
    AsciiSet m_NamedAscii{};
    // Row numbers grouped by the byte after the "&", longest name first
    // (rows of one length in table order): a match starts the search at
    // its group and the first row that matches is the answer.
    std::array<std::vector<uint32_t>, 256> m_RowsByFirstByte;

    static std::array<int32_t, kDirectCodes> MakeNoRows()
    {
        std::array<int32_t, kDirectCodes> rows{};
        rows.fill(-1);
        return rows;
    }
};

// The two tables as the text helpers use them; a null table is absent.
// The US table is asked first.
struct CharEntityTables {
    const CCharEntityTable* us = nullptr;
    const CCharEntityTable* latin = nullptr;
};
