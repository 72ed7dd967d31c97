/*
 * Checks character references in both directions: decoding numeric and named ones to UTF-8,
 * encoding characters by table rows, reading the rows from table-file text, and turning plain text
 * into HTML. Most cases are lists of input, expected output and reason, compared in a loop so that
 * one failure does not hide the rest. The fixture gives its tests two small hand-made tables,
 * while the other tests use empty tables, parse their own, or call the functions that take no
 * tables and know the HTML5 names.
 */
#include <gtest/gtest.h>

#include "util/CharRefs.h"
#include "util/Html5Entities.h"

namespace {

// A small pair of tables built by hand, so each case shows which row it uses.
struct CharRefsWithTables : ::testing::Test {
    // The two tables must be declared before the member that stores their addresses, since members
    // are initialised in order. Because that member holds pointers, rows added later in SetUp are
    // seen through it.
    CCharEntityTable us;
    CCharEntityTable latin;
    CharEntityTables tables{&us, &latin};

    // GoogleTest builds a new fixture object for each test, so the rows are added to empty tables
    // and never pile up between tests.
    void SetUp() override
    {
        us.AddRow(U'&', "&amp");
        us.AddRow(U'<', "&lt");
        us.AddRow(U'>', "&gt");
        us.AddRow(U'"', "&quot");
        us.AddRow(0x2283, "&sup"); // superset, a prefix of "&sup2"
        us.AddRow(0x20AC, "&euro");
        latin.AddRow(0xA0, "&nbsp");
        latin.AddRow(0xB2, "&sup2");
        latin.AddRow(0xE9, "&eacute");
        latin.AddRow(U'<', "&LT"); // also in the US table: the US row wins
    }
};

// Both texts are UTF-8 and end at their first zero byte, so a case here cannot carry an embedded
// NUL. The pointers own nothing, which suits literals only.
struct Case {
    const char* in;
    const char* out;
    const char* why;
};

} // namespace

TEST(CharRefs, DecodeNumericReferences)
{
    const Case cases[] = {
        {"A&#66;C", "ABC", "decimal reference with ';'"},
        {"&#66", "B", "reference at the end without ';'"},
        {"&#66x", "Bx", "the character after the digits is kept"},
        {"&#67; a & b", "C a & b", "a lone '&' stays once, in place"},
        {"&#;", "&#;", "no digits: left as it is"},
        {"&#", "&#", "'&#' at the very end"},
        {"a&&#66;", "a&B", "'&' right before a reference"},
        {"&#x41;", "A", "hexadecimal reference"},
        {"&#X20ac;", "€", "hexadecimal, upper-case X, above 255"},
        {"&#xg;", "&#xg;", "'x' without hex digits: left as it is"},
        {"&#233;", "é", "Latin-1 value gives its UTF-8 character"},
        {"&#8364;", "€", "values above 255 are whole code points"},
        {"&#26085;&#26412;", "日本", "CJK code points"},
        {"&#128512;", "\xF0\x9F\x98\x80", "beyond the BMP: four bytes"},
        {"&#0;", "\xEF\xBF\xBD", "NUL is no character: replacement character"},
        {"&#55296;", "\xEF\xBF\xBD", "a surrogate is no character"},
        {"&#99999999999999999999;", "\xEF\xBF\xBD", "huge value does not wrap round"},
        {"&#150;&#x93;q&#148;", "\u2013\u201cq\u201d", "128 to 159 are the Windows-1252 characters of those bytes"},
        {"&#128;&#159;", "\u20ac\u0178", "the ends of that range"},
        {"&#129;", "\u0081", "a byte Windows-1252 leaves empty stays itself"},
        {"&#38;lt;", "&lt;", "the '&' a reference gives starts no new reference"},
        {"café 日本語 €", "café 日本語 €", "no reference: text unchanged"},
    };
    // With no rows to look in, numeric references must still decode. For example, 55296 is 0xD800,
    // the first surrogate, so U+FFFD comes out as the bytes EF BF BD; 150 is 0x96, which
    // Windows-1252 maps to U+2013.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCharacterReferences(c.in, CharEntityTables{}), c.out) << c.why;
}

TEST_F(CharRefsWithTables, DecodeNamedReferences)
{
    // At "&sup2;" the US table matches "&sup" and the Latin one "&sup2"; the longer match wins and
    // its ';' is swallowed, giving one character. Taking the US row first would leave "⊃2;". In
    // "&amp;lt;" reading goes on after the first ';', so the "&" just produced never joins "lt;".
    const Case cases[] = {
        {"&lt;b&gt", "<b>", "with and without ';'"},
        {"&ampx", "&x", "names match as plain text, no ';' needed"},
        {"&amp;lt;", "&lt;", "decoded text is not read again"},
        {"&sup2;", "²", "longest name wins over a shorter row of the other table"},
        {"&sup;", "⊃", "the shorter name where the longer does not match"},
        {"&LT;", "<", "names are case-sensitive: the Latin row"},
        {"&unknown; & &", "&unknown; & &", "unknown names and lone '&' stay"},
        {"caf&eacute; &euro;5", "café €5", "named references to non-ASCII characters"},
        {"&nbsp;&nbsp;", "\xC2\xA0\xC2\xA0", "no-break space as a character"},
        {"&#60;&lt;", "<<", "numeric and named together"},
        {"日本語&amp;", "日本語&", "non-ASCII text before a reference"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCharacterReferences(c.in, tables), c.out) << c.why;
}

TEST_F(CharRefsWithTables, EncodeEachCharacterOnce)
{
    // Lookup goes by whole code point, not by byte: "à" is C3 A0 in UTF-8 but its code is 0xE0, so
    // the 0xA0 row must not fire on its second byte.
    const Case cases[] = {
        {"a<b", "a&lt;b", "markup character"},
        {"&lt;", "&amp;lt;", "'&' of the input is encoded once; names are not encoded again"},
        {"<&>", "&lt;&amp;&gt;", "each character replaced in place"},
        {"café", "caf&eacute;", "Latin table row"},
        {"5€", "5&euro;", "above 255"},
        {"日本語", "日本語", "characters without rows are copied"},
        {"\xC3\xA0", "\xC3\xA0", "'à' holds the byte 0xA0 but is not a no-break space"},
        {"\xFF<", "\xFF&lt;", "a stray byte is copied through"},
        {"", "", "empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntityEncodeText(c.in, tables), c.out) << c.why;
        // The round trip depends on "&" having a row. "&lt;" becomes "&amp;lt;" and decodes back
        // to "&lt;"; were the "&" copied as it is, decoding would give "<" instead.
        EXPECT_EQ(DecodeCharacterReferences(EntityEncodeText(c.in, tables), tables), c.in)
            << "round trip: " << c.why;
    }
}

// Encoding is driven by the rows alone: without them even "&" and "<" pass through unchanged.
TEST(CharRefs, EncodeWithoutTablesChangesNothing)
{
    EXPECT_EQ(EntityEncodeText("a<b&c é", CharEntityTables{}), "a<b&c é");
}

TEST(CharEntityTable, ParseTableFileLines)
{
    // Of these ten lines four become rows, in file order: "&nbsp", "&amp", "&euro" and "&amp2".
    // The first ends in CR LF, which must not spoil its number, and 1114112 is 0x110000, one past
    // the last code point.
    const auto table = CCharEntityTable::Parse("&nbsp 160\r\n"
                                               "&amp 38\n"
                                               "&none\n"        // no space
                                               "&word x12\n"    // no number after the space
                                               "lt 60\n"        // no leading '&'
                                               " 61\n"          // no name
                                               "&nul 0\n"       // NUL is no character
                                               "&big 1114112\n" // beyond the last code point
                                               "&euro 8364\n"
                                               "&amp2 38"); // last line without line end
    ASSERT_EQ(table.Rows().size(), 4u);
    EXPECT_EQ(table.Rows()[0].code, 160u);
    EXPECT_EQ(table.Rows()[0].name, "&nbsp");
    EXPECT_EQ(table.Rows()[2].code, 8364u) << "codes above 255 are kept whole";
    // Rows 1 and 3 both carry code 38, so this lookup has two candidates. The assertion stops the
    // test before the next line could dereference a null pointer.
    ASSERT_NE(table.FindName(38), nullptr);
    EXPECT_EQ(*table.FindName(38), "&amp") << "first row of a character wins";
}

TEST(CharEntityTable, LongNamesAndManyRowsAreKept)
{
    std::string file = "&averyveryverylongname 9731\n";
    // Writes codes 19968 to 20367 in decimal, one row each; with the long name before them that
    // makes 401 rows, so neither name length nor row count may be cut short.
    for (int i = 0; i < 400; ++i)
        file += "&e" + std::to_string(i) + " " + std::to_string(0x4E00 + i) + "\n";
    const auto table = CCharEntityTable::Parse(file);
    EXPECT_EQ(table.Rows().size(), 401u);
    EXPECT_EQ(table.Rows()[0].name, "&averyveryverylongname");
}

TEST_F(CharRefsWithTables, PlainTextToHtml)
{
    // The Latin table has a row for this character, yet the expected output holds its raw bytes
    // and not "&nbsp;". Blanks made from tabs and runs must therefore not go through the entity
    // encoder.
    const std::string nb = "\xC2\xA0"; // no-break space
    const struct {
        // These are strings, unlike in the shared case type, because the expected texts are joined
        // at run time and a plain pointer to such a temporary would dangle.
        std::string in;
        std::string out;
        const char* why;
    } cases[] = {
        {"a\tb", "a" + nb + nb + nb + nb + nb + nb + " b", "tab after column 0: seven blanks"},
        {"\tb", nb + nb + nb + nb + nb + nb + nb + " b", "tab at column 0: eight blanks"},
        {"x  y", "x" + nb + " y", "a run of n blanks: n-1 no-break spaces and a blank"},
        {"x y", "x y", "a single blank stays"},
        {"line\r\n", "line<br>", "CR LF at the end gives <br>, nothing more"},
        {"a\nb", "a<br>b", "lone LF"},
        {"a\rb", "a<br>b", "lone CR"},
        {"a\r\n\r\nb\r\n\r\nc", "a<p>b</p><p>c", "blank lines: <p> first, then </p><p>, no closing </p>"},
        {"a\n\nb", "a<p>b", "LF line ends: a blank line is a paragraph break too"},
        {"a\r\n\r\n\r\nb", "a<p><br>b", "two blank lines: paragraph break, then a line break"},
        {"<b> & c", "&lt;b&gt;" + std::string(" &amp; c"), "markup characters are encoded"},
        {"é\tx", "&eacute;" + nb + nb + nb + nb + nb + nb + " x",
         "columns count characters, not entity letters"},
        {"日本語\t|", "日本語" + nb + nb + nb + nb + " |", "a CJK character is one column"},
        {"café 日本語 €", "caf&eacute; 日本語 &euro;", "non-ASCII text: entities or unchanged"},
        {"", "", "empty"},
    };
    // Tabs fill up to column 8 in these cases: after "日本語" the column is 3, so five blanks follow,
    // four no-break spaces and an ordinary one.
    for (const auto& c : cases)
        EXPECT_EQ(PlainTextToHtml(c.in, tables), c.out) << c.why;
}

TEST(CharRefs, DecodesEveryNamedReferenceBrowsersKnow)
{
    // No tables are passed, so the names come from the HTML5 set. Old names match without ';', so
    // "&notit;" stops at "&not" and keeps "it;", while "&notin;" must be tried as the longer name
    // first, or it would decode to "¬in;".
    const Case cases[] = {
        {"&apos;&check;&AMP;", "'\u2713&", "names the old tables lack, and a capitalised one"},
        {"&copy2024", "\u00A92024", "an old name needs no ';' and may run into digits"},
        {"&notit;", "\u00ACit;", "the longest old name that matches without ';'"},
        {"&notin;", "\u2209", "a longer name with its ';'"},
        {"&hellip &hellip;", "&hellip \u2026", "a newer name needs its ';'"},
        {"&NotEqualTilde;", "\u2242\u0338", "a reference to two characters"},
        {"&amp;lt; &unknown; &", "&lt; &unknown; &", "decoded once; unknown names and a lone '&' stay"},
        {"&ampx &AMPx", "&x &x", "old names with any letters after them"},
        {"&#x2713;", "\u2713", "numeric references as before"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCharacterReferences(std::string(c.in)), c.out) << c.why;
}

TEST(CharRefs, NamesACharacterForTheWriter)
{
    // The name comes back without its "&" but with its ';', so a caller has only the "&" to put in
    // front. A character that has no name gives an empty string.
    EXPECT_EQ(FindHtml5EntityName(0x2713), "check;");
    EXPECT_EQ(FindHtml5EntityName(U'&'), "amp;") << "the shortest name, in small letters";
    EXPECT_EQ(FindHtml5EntityName(U'x'), "");
}
