/*
 * Checks how CTagLexer turns the markup at a '<' into a name, a list of attributes and a new read
 * position. A table of short texts covers result codes, quoting, comments and declarations, and
 * Dump flattens the attributes so that a row can state them as one string. The other tests cover
 * what a row cannot show: a start in the middle of a text, an end set by the caller, a long
 * attribute list, attribute codes and the static ReadUntil. Position, name and attributes belong
 * to the caller, and a read changes them in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/TagLexer.h"
#include "model/TagTable.h"

namespace {

// Attributes as NAME=value joined by "|"; the comment's text row has no name.
std::string Dump(const std::vector<ParsedAttribute>& attributes)
{
    std::string out;
    for (const ParsedAttribute& a : attributes) {
        // A row adds at least its "=", so out is empty only before the first one. A nameless
        // comment row with the text " " therefore gives "= " while no rows give "", and the table
        // can tell the two apart.
        if (!out.empty())
            out += "|";
        out += a.name + "=" + a.value;
    }
    return out;
}

struct TagCase {
    const char* text;
    // 0: the '<' starts no tag and the position goes just past it, so "<3" leaves "3". 1:
    // something was read and the position is behind it. 2: the text ended before the tag did; the
    // position is at the end, and name and attributes are expected empty.
    int result;
    const char* name;
    const char* attributes;
    const char* rest; // the text from the position the read leaves
    const char* reason;
};

// Expected values include their quotes, and an unquoted value gains double ones. The quote that
// opens a value also ends it: in <a title="say "hi""> the value stops before hi, and hi"" up to
// the '>' becomes a name of its own, upper-cased to HI"".
const TagCase kTagCases[] = {
    {"<B>x", 1, "B", "", "x", "plain start tag"},
    {"< B>x", 0, "", "", " B>x", "a blank after the < starts no tag (browsers show it as text)"},
    {"<\n B>x", 0, "", "", "\n B>x", "nor does a line break"},
    {"<\tB>", 0, "", "", "\tB>", "nor a tab"},
    {"<b>x", 1, "b", "", "x", "the name keeps its case"},
    {"<IMG SRC=a.gif>", 1, "IMG", "SRC=\"a.gif\"", "", "unquoted value is put in double quotes"},
    {"<IMG src='a.gif'>", 1, "IMG", "SRC='a.gif'", "", "single quotes kept, name upper-cased"},
    {"<INPUT CHECKED>", 1, "INPUT", "CHECKED=", "", "attribute without value"},
    {"<A HREF = \"x\" >", 1, "A", "HREF=\"x\"", "", "blanks around = and before >"},
    {"<a href=x.htm?a=1&amp;b=2 title=\"T\">", 1, "a", "HREF=\"x.htm?a=1&amp;b=2\"|TITLE=\"T\"",
     "", "= inside an unquoted value; entities left for later; order kept"},
    {"<FONT face=\"Times New Roman\" size=+1 color=#ff0000>", 1, "FONT",
     "FACE=\"Times New Roman\"|SIZE=\"+1\"|COLOR=\"#ff0000\"", "", "quoted blanks, signs and #"},
    {"<IMG alt=\"café\" title=日本語>", 1, "IMG", "ALT=\"café\"|TITLE=\"日本語\"", "",
     "non-ASCII values, quoted and unquoted"},
    {"<a onclick=\"alert('x')\">", 1, "a", "ONCLICK=\"alert('x')\"", "", "nested quotes of the other kind"},
    {"<meta content=\"a\"/><b x=\"y\">", 1, "meta", "CONTENT=\"a\"", "<b x=\"y\">",
     "a quote before /> closes the value; the / is no attribute"},
    {"<img alt=it's>", 1, "img", "ALT=\"it's\"", "", "unquoted value ending in a quote is wrapped whole"},
    {"<td nowrap width=10>", 1, "td", "NOWRAP=|WIDTH=\"10\"", "", "empty attribute before one with value"},
    {"<P ALIGN=>x", 1, "P", "ALIGN=", "x", "= directly followed by >: an empty value"},
    {"<ul <li>x", 1, "ul", "<LI=", "x", "< inside a tag starts an attribute name, as in browsers"},
    {"<B", 2, "", "", "", "no > before the end: the tag is dropped"},
    {"<a href=\"x>y", 2, "", "", "", "a quoted value that runs to the end: dropped"},
    {"<= b", 0, "", "", "= b", "< followed by = starts no tag"},
    {"<3", 0, "", "", "3", "< followed by a digit starts no tag"},
    {"<b class\"k\">x", 1, "b", "CLASS\"K\"=", "x", "a quote in a name belongs to the name"},
    {"<a href-\"x\">x", 1, "a", "HREF-\"X\"=", "x", "no = : one name with the quotes in it"},
    {"<font size=\"2\"<b>x", 1, "font", "SIZE=\"2\"|<B=", "x", "a < after a quoted value starts a name"},
    {"<p title=\"it's\" class='k'>x", 1, "p", "TITLE=\"it's\"|CLASS='k'", "x",
     "a quote of the other kind inside a value"},
    {"<a href=\"x.html\"target=\"_blank\">x", 1, "a", "HREF=\"x.html\"|TARGET=\"_blank\"", "x",
     "an attribute right after a quoted value, with no blank"},
    {"<a href=1 HREF=2 title=a href=3 Title=b>", 1, "a", "HREF=\"1\"|TITLE=\"a\"", "",
     "a name written again keeps its first value, in any case"},
    {"<a title=\"say \"hi\"\">", 1, "a", "TITLE=\"say \"|HI\"\"=", "", "a value ends at its own quote"},
    {"<?xml version=\"1.0\"?>x", 1, "?", "=xml version=\"1.0\"?", "x", "XML declaration"},
    {"<?php if ($a > 1) ?>x", 1, "?", "=php if ($a > 1) ?", "x", "an instruction runs to its ?>"},
    {"<日本語>", 0, "", "", "日本語>", "a tag name starts with an ASCII letter"},
    {"<!-- note -->x", 1, "!--", "= note ", "x", "comment text as written"},
    {"<!--[if IE]><p>x</p><![endif]-->y", 1, "!--", "=[if IE]><p>x</p><![endif]", "y", "conditional comment"},
    {"<!-->x", 1, "!--", "", "x", "<!--> is an empty comment, as in browsers"},
    {"<!-- a --!>x", 1, "!--", "= a ", "x", "--!> ends a comment"},
    {"<!--\r\nline\r\n-->", 1, "!--", "=\r\nline\r\n", "", "comment keeps line breaks"},
    {"<!---->x", 1, "!--", "", "x", "empty comment ends at its own -->"},
    {"<!-- -->x", 1, "!--", "= ", "x", "blank comment ends at its own -->"},
    {"<!---->a<!-- b -->", 1, "!--", "", "a<!-- b -->", "an empty comment does not run on"},
    {"<!-- a -- b -->", 1, "!--", "= a -- b ", "", "-- inside a comment"},
    {"<!-- a --->", 1, "!--", "= a -", "", "an extra - before the end stays in the text"},
    {"<!-- open", 1, "!--", "= open", "", "comment without end runs to the end of the text"},
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">x", 1, "!DOCTYPE", "", "x",
     "declaration read past its >"},
    {"<!doctype html>x", 1, "!DOCTYPE", "", "x", "declaration in lower case"},
    {"<!DOCTYPE html", 0, "", "", "!DOCTYPE html", "declaration without > skips nothing"},
    {"<!DOCX y>z", 1, "!DOCX", "Y=", "z", "<!DO.. that is no declaration is an ordinary tag"},
    {"<%= x %>", 1, "%", "", "= x %>", "server tag: its text is left for the element"},
    {"<!--RAZADI NAME=x -->y", 1, "RAZADI", "NAME=\"x\"|--=", "y", "component comment read as a tag"},
    {"<!--razadi POSITION=END-->", 1, "razadi", "POSITION=\"END--\"", "", "closing component comment"},
    {"<!ELEMENT x>", 1, "!ELEMENT", "X=", "", "other <! declarations are named tags"},
};

TEST(TagLexerTest, ReadsTagsCommentsAndDeclarations)
{
    const CTagTables tables;
    const CTagLexer lexer(&tables);
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(std::string(c.reason) + ": " + c.text);
        const std::string_view text = c.text;
        size_t pos = 0;
        // Name and attributes are new for each row, so nothing left over from the row before can
        // satisfy a check.
        std::string name;
        std::vector<ParsedAttribute> attributes;
        const int result = lexer.ReadTag(pos, text, name, attributes);
        EXPECT_EQ(result, c.result);
        // substr gives "" for a position equal to the length but throws std::out_of_range beyond
        // it, so a read that overshoots the text fails here too.
        EXPECT_EQ(std::string(text.substr(pos)), c.rest);
        // With result 0 name and attributes are not compared, so the empty columns of those rows
        // state nothing about them.
        if (result) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(Dump(attributes), c.attributes);
        }
    }
}

TEST(TagLexerTest, ReadsAtAPositionAndStopsAtTheEnd)
{
    // Reading needs no tables: names and values come from the text alone, and the tables matter
    // for the codes tested further down.
    const CTagLexer lexer;
    std::string name;
    std::vector<ParsedAttribute> attributes;
    const std::string page = "café <B>bold</B>";
    // Positions count bytes. In UTF-8 the é takes two, so the '<' is at 6 although it is the sixth
    // character.
    size_t pos = page.find('<');
    ASSERT_EQ(lexer.ReadTag(pos, page, name, attributes), 1);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(page.substr(pos), "bold</B>");

    // The end given by the caller stops the scan even when the text goes
    // on: the tag runs to the end and is dropped.
    pos = 0;
    EXPECT_EQ(lexer.ReadTag(pos, std::string_view("<B>").substr(0, 2), name, attributes), 2);
    // The position is the length of the shortened view, 2, and not that of the literal behind it,
    // 3.
    EXPECT_EQ(pos, 2u);
}

TEST(TagLexerTest, KeepsEveryAttributeInOrder)
{
    // Builds <P A1=1 A2=2 ... A25=25>, where name and value carry the same number, so that a lost
    // or swapped row shows at once.
    std::string tag = "<P";
    for (int i = 1; i <= 25; ++i)
        tag += " A" + std::to_string(i) + "=" + std::to_string(i);
    tag += ">";
    const CTagLexer lexer;
    size_t pos = 0;
    std::string name;
    std::vector<ParsedAttribute> attributes;
    ASSERT_EQ(lexer.ReadTag(pos, tag, name, attributes), 1);
    // An assertion that ends the test, because the indexes below would otherwise reach past the
    // vector. Index 19 holds A20 since numbering starts at 1.
    ASSERT_EQ(attributes.size(), 25u);
    EXPECT_EQ(attributes[19].name, "A20");
    EXPECT_EQ(attributes[19].value, "\"20\"");
    EXPECT_EQ(attributes[24].name, "A25");
    EXPECT_EQ(attributes[24].value, "\"25\"");
}

TEST(TagLexerTest, LooksUpAttributeCodes)
{
    const CTagTables tables;
    const CTagLexer lexer(&tables);
    size_t pos = 0;
    std::string name;
    std::vector<ParsedAttribute> attributes;
    ASSERT_EQ(lexer.ReadTag(pos, std::string_view("<a href=x.htm style='color:red' foo=1>"), name, attributes), 1);
    // The rows are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[0].code, ATTR_HREF);
    EXPECT_EQ(attributes[1].code, ATTR_STYLE);
    EXPECT_EQ(attributes[2].code, 0) << "a name the table does not know";

    pos = 0;
    // The vector still holds the three rows of the tag before. The single row expected now shows
    // that a read replaces the caller's rows and does not append to them.
    ASSERT_EQ(lexer.ReadTag(pos, std::string_view("<!-- Note -->"), name, attributes), 1);
    ASSERT_EQ(attributes.size(), 1u);
    // The comment's row has no name to look up, yet it carries the code of CONTENT, by which its
    // text can be found.
    EXPECT_EQ(attributes[0].code, ATTR_CONTENT);
    EXPECT_EQ(attributes[0].value, " Note ") << "comment text keeps its case and blanks";
}

TEST(TagLexerTest, ReadUntilTakesTheTextBeforeTheStop)
{
    struct Case {
        const char* text;
        const char* out;
        const char* rest;
        const char* reason;
    } cases[] = {
        {"B >x", "B ", "x", "blanks before the stop stay"},
        {" \r\nTD>x", "TD", "x", "spaces and line breaks before the name are skipped"},
        {"\tB>", "\tB", "", "a tab is not skipped"},
        {"B", "", "", "no stop: empty, position at the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        size_t pos = 0;
        // A value from before the call: the row without a stop expects "", so out has to be
        // cleared even when nothing is found.
        std::string out = "old";
        // The answer is 1 with and without a stop, so a caller cannot learn from it whether the
        // stop was there; an empty out with the position at the end is the sign.
        EXPECT_EQ(CTagLexer::ReadUntil(pos, c.text, out, '>'), 1);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(std::string(c.text).substr(pos), c.rest);
    }
}

} // namespace
