// The entity tables' indexes (characters by code, names by first letter)
// and the encoder's copying of plain runs must give exactly what a plain
// search of the rows gives: the encoder and decoder are checked here
// against such a search, on the program's own tables and on hand-made ones.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "util/CharRefs.h"
#include "util/HtmlScan.h"
#include "util/Utf8.h"

namespace {

// The first row of a character in one table, by a plain search.
const std::string* SlowFindName(const CCharEntityTable* table, char32_t code)
{
    if (!table)
        return nullptr;
    for (const CharEntityRow& row : table->Rows())
        if (row.code == code)
            return &row.name;
    return nullptr;
}

// The encoder as a character-by-character search of the rows.
std::string SlowEncode(const std::string& text, const CharEntityTables& tables)
{
    std::string out;
    size_t length = 0;
    for (size_t i = 0; i < text.size(); i += length) {
        const char32_t cp = DecodeUtf8(text, i, &length);
        const std::string* name = SlowFindName(tables.us, cp);
        if (!name)
            name = SlowFindName(tables.latin, cp);
        if (name)
            out += *name + ";";
        else if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r' && cp != '\f') || cp == 0x7F)
            out += "&#" + std::to_string(cp) + ";"; // control characters go as references
        else
            out.append(text, i, length);
    }
    return out;
}

// The longest name at pos in one table (the first row of that length).
const CharEntityRow* SlowMatch(const CCharEntityTable* table, const std::string& text, size_t pos)
{
    const CharEntityRow* best = nullptr;
    if (!table)
        return best;
    for (const CharEntityRow& row : table->Rows())
        if ((!best || row.name.size() > best->name.size()) &&
            text.compare(pos, row.name.size(), row.name) == 0)
            best = &row;
    return best;
}

// The row a reference at the start of text decodes to: the longer match
// of the two tables, the US row on a tie.
const CharEntityRow* SlowWinner(const CharEntityTables& tables, const std::string& text)
{
    const CharEntityRow* us = SlowMatch(tables.us, text, 0);
    const CharEntityRow* latin = SlowMatch(tables.latin, text, 0);
    if (us && latin)
        return latin->name.size() > us->name.size() ? latin : us;
    return us ? us : latin;
}

std::string ReadDataFile(const char* name)
{
    std::ifstream in(std::string(VIVADOV_DATA_DIR_DEFAULT) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramTables : ::testing::Test {
    CCharEntityTable us = CCharEntityTable::Parse(ReadDataFile("USCHR.TBL"));
    CCharEntityTable latin = CCharEntityTable::Parse(ReadDataFile("LATINCHR.TBL"));
    CharEntityTables tables{&us, &latin};
};

} // namespace

TEST_F(ProgramTables, EveryCharacterIsSpelledAsTheRowsSay)
{
    ASSERT_FALSE(us.IsEmpty());
    ASSERT_FALSE(latin.IsEmpty());
    // Each character alone, between plain letters, and next to a markup
    // character, so that runs start and end on either side of it.
    for (char32_t cp = 1; cp < 0x2700; ++cp) {
        if (!IsUnicodeCharacter(cp))
            continue;
        const std::string ch = ToUtf8(cp);
        for (const std::string& text : {ch, "ab" + ch + "cd", "<" + ch + ch + "&"}) {
            ASSERT_EQ(EntityEncodeText(text, tables), SlowEncode(text, tables))
                << "U+" << std::hex << static_cast<uint32_t>(cp);
            ASSERT_EQ(EntityEncodeText(text, {nullptr, &latin}), SlowEncode(text, {nullptr, &latin}))
                << "Latin table alone, U+" << std::hex << static_cast<uint32_t>(cp);
        }
    }
}

TEST_F(ProgramTables, MixedTextsMatchTheRowSearch)
{
    const std::string longRun(100, 'x'); // longer than any block the scan may take at once
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"&<>\"", "only markup characters"},
        {"plain text with nothing to encode", "one run, copied whole"},
        {longRun + "<" + longRun, "a markup character between long runs"},
        {"<" + longRun, "at the start"},
        {longRun + "&", "at the end"},
        {"caf\xC3\xA9 \xE2\x82\xAC 5 \xE6\x97\xA5\xE6\x9C\xAC \xC2\xA0|",
         "characters with and without names"},
        {"\xFF\xFE<\xC3", "stray and cut-off bytes are copied through"},
        {"a\x7F?@`{~\t\r\n'", "ASCII at the edges of the lookup words, controls and the apostrophe"},
        {"&amp;lt;", "names in the text are encoded, not kept"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntityEncodeText(c.text, tables), SlowEncode(c.text, tables)) << c.why;
        std::string appended = "kept:";
        AppendEntityEncodedText(c.text, tables, appended);
        EXPECT_EQ(appended, "kept:" + SlowEncode(c.text, tables))
            << "appending keeps what is there: " << c.why;
    }
}

TEST(CharEntityIndex, AsciiRowsInEitherTableAreEncoded)
{
    // Rows for ordinary letters, on both sides of the 64-character words
    // of the ASCII lookup, in one table or the other.
    CCharEntityTable us;
    us.AddRow(U'?', "&q63");
    us.AddRow(U'a', "&la");
    CCharEntityTable latin;
    latin.AddRow(U'@', "&at64");
    latin.AddRow(0x7F, "&del");
    latin.AddRow(U'a', "&latin_a"); // the US row wins
    const CharEntityTables tables{&us, &latin};
    const std::string text = "?@abc\x7F>";
    EXPECT_EQ(EntityEncodeText(text, tables), "&q63;&at64;&la;bc&del;>");
    EXPECT_EQ(EntityEncodeText(text, tables), SlowEncode(text, tables));
    EXPECT_EQ(EntityEncodeText(text, {nullptr, &latin}), "?&at64;&latin_a;bc&del;>");
}

TEST(CharEntityIndex, NamesMatchLongestFirstWhateverTheRowOrder)
{
    // Prefixes added before and after longer names, a name repeated for
    // two characters (the first row wins), names sharing first letters.
    CCharEntityTable table;
    table.AddRow(0x2283, "&sup");
    table.AddRow(0xB2, "&sup2");
    table.AddRow(0xB3, "&sup3");
    table.AddRow(0x2286, "&supe");
    table.AddRow(0xB9, "&sup1");
    table.AddRow(0x3C3, "&sigmaf");
    table.AddRow(0x3A3, "&sigma");
    table.AddRow(0x3C2, "&sigma"); // repeated: the first row keeps it
    table.AddRow(0x2282, "&s");
    table.AddRow(U'&', "&");               // refused: no name after the "&"
    table.AddRow(0x20AC, "&\xE2\x82\xAC"); // a name whose first letter is not ASCII
    const std::string texts[] = {
        "&sup", "&sup2;",         "&sup1",     "&supe",        "&supx",    "&su",
        "&s",   "&sigmaf;",       "&sigma;",   "&sigm",        "&sigmafx", "& s",
        "&",    "&\xE2\x82\xAC;", "&\xE2\x82", "x&sup2&sigma",
    };
    for (const std::string& text : texts) {
        for (size_t pos = 0; pos <= text.size(); ++pos)
            EXPECT_EQ(table.MatchAt(text, pos), SlowMatch(&table, text, pos)) << text << " at " << pos;
    }
    ASSERT_NE(table.MatchAt("&sigma;", 0), nullptr);
    EXPECT_EQ(table.MatchAt("&sigma;", 0)->code, 0x3A3u);
    EXPECT_EQ(table.MatchAt("&sup23", 0)->code, 0xB2u);
}

TEST_F(ProgramTables, EveryNameDecodesAsTheRowSearchFinds)
{
    for (const CCharEntityTable* table : {&us, &latin}) {
        for (const CharEntityRow& row : table->Rows()) {
            const std::string name = row.name;
            for (const std::string& text : {"x" + name + ";y", name, name.substr(0, name.size() - 1) + ";"}) {
                for (size_t pos = 0; pos < text.size(); ++pos) {
                    ASSERT_EQ(us.MatchAt(text, pos), SlowMatch(&us, text, pos)) << text << " at " << pos;
                    ASSERT_EQ(latin.MatchAt(text, pos), SlowMatch(&latin, text, pos))
                        << text << " at " << pos;
                }
            }
            const CharEntityRow* winner = SlowWinner(tables, name);
            ASSERT_NE(winner, nullptr) << name;
            const std::string expected = "x" + ToUtf8(winner->code) + "y";
            EXPECT_EQ(DecodeCharacterReferences("x" + name + ";y", tables), expected) << name;
        }
    }
}

TEST(CharEntityIndex, EveryPositionInARunIsSeen)
{
    // Four named ASCII characters are scanned eight bytes at a time, five
    // byte by byte: a character to encode at any offset of a run, and a
    // non-ASCII one, must be found either way.
    CCharEntityTable four;
    for (const char32_t c : {U'&', U'<', U'>', U'"'})
        four.AddRow(c, "&n" + std::to_string(static_cast<int>(c)));
    four.AddRow(0xE9, "&eacute");
    CCharEntityTable five;
    five.AddRow(U'~', "&tilde_ascii");
    const CharEntityTables withFour{&four, nullptr};
    const CharEntityTables withFive{&four, &five};
    for (const CharEntityTables& tables : {withFour, withFive}) {
        for (const std::string special : {"&", "<", ">", "\"", "~", "\xC3\xA9", "\xE6\x97\xA5", "\xFF"}) {
            for (size_t before = 0; before < 20; ++before) {
                const std::string text =
                    std::string(before, 'x') + special + std::string(19 - before, 'y') + special;
                ASSERT_EQ(EntityEncodeText(text, tables), SlowEncode(text, tables)) << text;
            }
        }
    }
}
