/*
 * Checks how characters of UTF-8 text are spelled as HTML references. The first test gives
 * EncodeCharacterEntities pairs of small tables and compares the text it returns. The second
 * drives AppendCharacterEntities, where the encoding, whether it is declared and the forms learned
 * from a page's text decide between the character itself, its name and a number. Both run a list
 * of cases and print the last field of a row that fails.
 */
#include <gtest/gtest.h>

#include "text/EntityEncoding.h"

TEST(EntityEncoding, TablesDecideTheSpelling)
{
    // Row names carry the leading '&' but no ';'. The encoder adds it: the row "&lt" comes out as
    // "&lt;".
    CCharEntityTable us;
    us.AddRow(U'<', "&lt");
    us.AddRow(U'é', "&eacute");
    us.AddRow(U'&', "&amp"); // after rows whose names hold "&"
    CCharEntityTable latin;
    // This name for é differs from the one in the US table, so the output shows which table
    // supplied it.
    latin.AddRow(U'é', "&Eacute_latin");
    // Only this table has the no-break space, so its row below also shows that the second table is
    // asked when the first has no entry.
    latin.AddRow(0xA0, "&nbsp");
    // The pair holds the addresses of the two local tables, so they must outlive it. Either
    // pointer may be null, and the first one wins.
    const CharEntityTables both{&us, &latin};

    const struct {
        const char* in;
        CharEntityTables tables;
        const char* out;
        const char* why;
    } cases[] = {
        {"a<b & c", {}, "a<b & c", "no tables: unchanged"},
        {"a<b", {&us, nullptr}, "a&lt;b", "US table only"},
        {"é", both, "&eacute;", "a character in both tables takes the US name"},
        {"é", {nullptr, &latin}, "&Eacute_latin;", "the Latin row when there is no US table"},
        {"<&", both, "&lt;&amp;", "the '&' row does not rewrite names written before it"},
        {"\xC2\xA0|\xC3\xA0", both, "&nbsp;|\xC3\xA0",
         "no-break space encoded; 'à' (bytes C3 A0) left alone"},
        {"日本語 €", both, "日本語 €", "characters without rows pass unharmed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeCharacterEntities(c.in, c.tables), c.out) << c.why;

    // The rows above pass plain literals, where a change to the argument could not be seen, so
    // this check needs a named string.
    const std::string text = "x<y";
    EncodeCharacterEntities(text, both);
    EXPECT_EQ(text, "x<y") << "the text itself is not changed";
}

#include "text/ReferenceForms.h"

// A page's text is written as the page wrote it: its references as read,
// its characters as they stand, and what it never had in the form browsers
// read in its encoding.
TEST(EntityEncoding, PagesSpellCharactersAsTheyWereRead)
{
    // Seven characters have a name here. 日 and ☺ have none, so the rows that use them show what
    // happens when the lookup fails.
    CCharEntityTable us;
    for (const auto& [code, name] : std::initializer_list<std::pair<char32_t, const char*>>{
             {U'&', "&amp"}, {U'<', "&lt"}, {U'"', "&quot"}, {0xE9, "&eacute"}, {0xA0, "&nbsp"},
             {0x3B1, "&alpha"}, {0x27E8, "&lang"}})
        us.AddRow(code, name);
    const CharEntityTables tables{&us, nullptr};
    using E = TextEncoding;

    const struct {
        E encoding;
        bool declared;
        // Learning counts how often a character stands as itself against how often it is referred
        // to: one of each gives é, two references against one é give "&eacute;".
        const char* page; // what the forms are learned from; null: a new page
        // Set in the rows where a UTF-8 page does not declare its encoding. There 日, found in the
        // page, stays, while 本, which it lacks, becomes &#26412; (U+672C).
        bool everyCharacter;
        const char* in;
        // The result may still hold a character the encoding lacks: ☺ comes back unchanged under
        // Windows-1252.
        const char* out;
        const char* why;
    } cases[] = {
        {E::Utf8, false, nullptr, false, "<é 日 \xC2\xA0\"", "&lt;&eacute; &#26085; &nbsp;&quot;",
         "a new page names no encoding, so browsers read it as Windows-1252: named characters by name, the "
         "others as numeric references"},
        {E::Utf8, true, nullptr, false, "é 日 \xE2\x8C\xA9 \xC2\xA0", "é 日 \xE2\x8C\xA9 &nbsp;",
         "UTF-8 declared: characters as they stand, a hidden one by name"},
        {E::Windows1252, false, nullptr, false, "é α \xE2\x98\xBA", "é &alpha; \xE2\x98\xBA",
         "Windows-1252: its characters as they stand, others by name or left for a numeric reference"},
        {E::Ascii, true, nullptr, false, "é", "&eacute;", "ASCII lacks é"},
        {E::Windows1252, true, "caf&#233;", false, "é", "&#233;", "the page's numeric reference"},
        {E::Utf8, true, "&#xe9 and &eacute;", false, "é", "&#xe9;", "the first reference, given its ';'"},
        {E::Windows1252, true, "&eacute; \xC3\xA9 \xC3\xA9", false, "é", "é",
         "written as it stands more often than by reference"},
        {E::Windows1252, true, "&eacute; \xC3\xA9", false, "é", "é", "a tie: as it stands"},
        {E::Windows1252, true, "&eacute; &eacute; \xC3\xA9", false, "é", "&eacute;", "more often by reference"},
        {E::Windows1252, false, "&nbsp; &nbsp; \xC2\xA0", false, "\xC2\xA0", "&nbsp;",
         "a hidden character more often by reference"},
        {E::Utf8, true, "a\xC2\xA0z", false, "\xC2\xA0", "\xC2\xA0", "a hidden character the page wrote so"},
        {E::Utf8, true, "\xE6\x97\xA5&nbsp;\xF0\x9F\x98\x80\xC2\xA0\xE6\x97\xA5\xC2\xA0", false, "\xC2\xA0",
         "\xC2\xA0", "characters between them are stepped over, and no hidden one is missed"},
        {E::Utf8, true, "\xE6\x97\xA5&eacute;\xE6\x9C\xAC\xC3\xA9\xE8\xAA\x9E\xC3\xA9", false, "é", "é",
         "characters written by reference are counted where they stand too"},
        {E::Utf8, false, "caf\xC3\xA9", true, "é α 日本", "é &alpha; &#26085;&#26412;",
         "UTF-8 not declared: the page's own characters as they stand, new ones by name or number"},
        {E::Utf8, false, "\xE6\x97\xA5", true, "日本", "日&#26412;",
         "a character the undeclared page wrote as it stands stays so; one it never had goes by number"},
        {E::Utf8, true, "&NotEqualTilde; &quot;", false, "\xE2\x89\x82\xCC\xB8\"",
         "\xE2\x89\x82\xCC\xB8&quot;", "two-character and ASCII references are not learned"},
    };
    for (const auto& c : cases) {
        const CReferenceForms forms =
            c.page ? CReferenceForms::Learn(c.page, c.everyCharacter) : CReferenceForms();
        // A row without a page passes a null pointer, not the address of the empty forms. The
        // spelling points at forms, so both live in the same turn of the loop.
        const PageSpelling page{c.encoding, c.declared, c.page ? &forms : nullptr};
        std::string out;
        AppendCharacterEntities(c.in, page, tables, out);
        EXPECT_EQ(out, c.out) << c.why;
    }
}
