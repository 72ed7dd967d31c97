/*
 * Covers scanning of HTML held in memory or in files: telling pages from plain text and binary
 * data, finding attribute values and their closing quotes, and pulling out style elements. It also
 * covers script declarations, tag codes, word lists and reversing text. The in-memory scanners are
 * checked with tables of input, result and reason, while the file readers work on pages written to
 * a temporary folder. Much of the input is deliberately malformed, because real pages are, and
 * positions and lengths count bytes, not characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "util/HtmlScan.h"

using namespace std::string_literals;

TEST(HtmlScan, GetTextKind)
{
    struct Case {
        std::string text;
        int kind;
        const char* why;
    };
    // The rows fix an order of tests: a NUL byte makes the text binary even after a tag, but a tag
    // outweighs other control bytes. Texts with NULs carry the s suffix, since a plain literal
    // would be cut at the first one. The literal after \x02 is split because the b would otherwise
    // be read as a hex digit.
    const Case cases[] = {
        {"<html>", TEXT_HTML, "html"},
        {"Hello", TEXT_PLAIN, "plain text"},
        {"<%= x %>", TEXT_HTML, "server script"},
        {"<!DOCTYPE x><p>", TEXT_HTML, "DOCTYPE"},
        {"<Html><Body>x", TEXT_HTML, "markup words in any letter case"},
        {"<title>T</title>text", TEXT_HTML, "a fragment that starts with a title"},
        {"</P>", TEXT_HTML, "an end tag"},
        {"<?xml version=\"1.0\"?>", TEXT_HTML, "an XML declaration"},
        {"HTML and DOCTYPE are words here", TEXT_PLAIN, "markup words without a tag"},
        {"if a<b and c > d", TEXT_HTML, "a tag as browsers read it: '<b and c >'"},
        {"if a < b and c > d", TEXT_PLAIN, "a blank after '<' starts no tag"},
        {"1<2<3>", TEXT_PLAIN, "'<' and a digit starts no tag"},
        {"", TEXT_PLAIN, "empty"},
        {"\xEF\xBB\xBF<html>", TEXT_HTML, "UTF-8 page with a byte-order mark"},
        {"été <html>", TEXT_HTML, "UTF-8 page starting with an accented letter"},
        {"日本語のテキスト", TEXT_PLAIN, "UTF-8 plain text"},
        {"\xE9t\xE9 <html>", TEXT_HTML, "Windows-1252 page"},
        {"line\r\n\tindent\f\v\x1A", TEXT_PLAIN, "controls that text files hold"},
        {"\xFF\xFE<\0h\0t\0m\0l\0>\0"s, TEXT_BINARY, "UTF-16 page: NUL bytes"},
        {"GIF89a\x01\0\x01\0"s, TEXT_BINARY, "a picture"},
        {"\x1B[31mred", TEXT_BINARY, "other control bytes"},
        {"<p>a\x02" "b</p>", TEXT_HTML, "a page with a stray control byte"},
        {"<p>a</p>\0"s, TEXT_BINARY, "a tag and a NUL byte"},
    };
    for (const auto& c : cases) {
        // Both entry points must agree. The second takes a pointer and a length, so embedded NULs
        // still count.
        EXPECT_EQ(GetTextKind(c.text), c.kind) << c.why;
        EXPECT_EQ(GetBufferTextKind(c.text.data(), c.text.size()), c.kind) << c.why;
    }
}

TEST(HtmlScan, IsClosingAttributeQuote)
{
    struct Case {
        const char* text;
        size_t q;
        int out;
        const char* why;
    };
    // Positions:           0123456789012345678901234
    const Case cases[] = {
        {"<a onclick=\"alert('x')\">", 22, 1, "nested single quotes pair up"},
        {"<a onclick=\"alert('x')\">", 11, 1, "the opening quote"},
        {"<a onclick=\"alert('x')\">", 18, 0, "a nested quote followed by a letter"},
        {"<a title=\"a\"b\">", 11, 0, "followed by more value"},
        {"<a title=\"a\"b\">", 13, 1, "then the real closing quote"},
        {"<a title=\"it's\">", 14, 1, "a stray apostrophe: the tag ends first"},
        {"<a title=\"it's\" alt='x'>", 14, 0, "a stray apostrophe and a quote of the other kind later"},
        {"<a href=\"it's\" alt='x'>", 13, 1, "a double quote ends HREF values"},
        {"<a \"x\">", 3, 1, "no = before it"},
        {"<a b=\"x\">", 9, 0, "past the end"},
        {"<a b=\"x\">", 4, 0, "not a quote"},
        {"<a t=\"日本\">", 12, 1, "non-ASCII value"},
    };
    // In <a title="a"b"> the quote at 11 is followed by b, so the value goes on, and the one at 13
    // is followed by > and closes it. Positions are byte offsets: in the last row the opening
    // quote is at 5 and two three-byte characters follow, which puts the closing one at 12.
    for (const auto& c : cases)
        EXPECT_EQ(IsClosingAttributeQuote(c.text, c.q), c.out) << c.text << " @" << c.q << ": " << c.why;
}

TEST(HtmlScan, GetTagAttributeValue)
{
    struct Case {
        const char* tag;
        const char* name;
        const char* out;
        const char* why;
    };
    // The value comes back with its quotes, unlike in CollectTagAttributeValues. A name must match
    // from its start, or SRC would be found inside LOWSRC. An unquoted value needs a blank, line
    // break or > to end it; without one the result is empty.
    const Case cases[] = {
        {"<A NAME = 'top' >", "NAME", "'top'", "blanks around =, quotes kept"},
        {"<A HREF=x.htm>", "HREF", "x.htm", "unquoted, ends at >"},
        {"<A NAME=x", "NAME", "", "no blank and no >"},
        {"<A TITLE=\"a b\" HREF=x>", "TITLE", "\"a b\"", "quoted value with a blank"},
        {"<A TITLE=\"x = y\">", "TITLE", "\"x = y\"", "blanks inside a value are kept"},
        {"<IMG LOWSRC=\"lo.gif\" SRC=\"hi.gif\">", "SRC", "\"hi.gif\"", "a longer name ending alike"},
        {"<A\nHREF=x.htm\nNAME=y>", "HREF", "x.htm", "line breaks separate attributes"},
        {"<a href=\"café/日本.htm\">", "href", "\"café/日本.htm\"", "any case, non-ASCII value"},
        {"<A HREF=>", "HREF", "", "empty value"},
        {"<A>", "HREF", "", "no such attribute"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTagAttributeValue(c.tag, c.name), c.out) << c.tag << ": " << c.why;
}

TEST(HtmlScan, CollectTagAttributeValues)
{
    TempFolder tmp;
    const std::string page = tmp.File("page.htm");
    TempFolder::Write(page, "<html><body background=\"back.gif\">\n"
                            "<a name=\"top\">x</a> <A NAME='日本'>y</a> <area name=z>\n"
                            "<a href=\"x.htm\">no name</a><table background=t.gif></table>\n");
    const std::string text = tmp.File("page.txt");
    // This tag would yield "top" in a page, so an empty result for the text file shows that the
    // file was turned down.
    TempFolder::Write(text, "<a name=\"top\">");

    // The entry present beforehand shows that results are appended and the list is not cleared.
    std::vector<std::string> names{"kept"};
    CollectTagAttributeValues(page, "A", "NAME", names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "top", "日本", "z"}))
        << "quotes removed, AREA matches the prefix A, tags without the attribute add nothing";

    std::vector<std::string> backgrounds;
    // Two calls fill one list, in call order. The letter case of tag and attribute does not
    // matter, as the upper-case second call shows.
    CollectTagAttributeValues(page, "body", "background", backgrounds);
    CollectTagAttributeValues(page, "TABLE", "BACKGROUND", backgrounds);
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"back.gif", "t.gif"}));

    std::vector<std::string> none;
    CollectTagAttributeValues(text, "A", "NAME", none);
    CollectTagAttributeValues(tmp.File("missing.htm"), "A", "NAME", none);
    CollectTagAttributeValues(page, "A", "", none);
    EXPECT_TRUE(none.empty()) << "not a page, a missing page, no attribute name";
}

TEST(HtmlScan, ExtractTagContent)
{
    struct Case {
        const char* text;
        bool includeTags;
        const char* out;
        const char* why;
    };
    // Pieces are joined by one line break, with none after the last. An unclosed element adds
    // nothing. A second start tag inside an element is ordinary content up to the first end tag.
    const Case cases[] = {
        {"<style>a{}</style><p>x<STYLE type=x>b{}</ STYLE ></p>", false, "a{}\nb{}", "two elements joined by \\n"},
        {"<style>a{}</style><p>x<STYLE type=x>b{}</ STYLE ></p>", true,
         "<style>a{}</style>\n<STYLE type=x>b{}</ STYLE >", "with their tags"},
        {"<style>a{}<style>b{}</style>", false, "a{}<style>b{}", "the first start tag reaches the end tag"},
        {"<stylesheet>a</stylesheet><style>b</style>", false, "b", "a longer tag name is another tag"},
        {"<style>a{}", false, "", "no end tag: no piece"},
        {"< style >p{font:日本}</style>", false, "p{font:日本}", "blanks in the tag, non-ASCII content"},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(ExtractTagContent(text.data(), text.size(), "STYLE", c.includeTags), c.out) << c.why;
    }
    // The first element is 7 + 1 + 8 = 16 bytes long, so a length of 17 takes in just the '<' of
    // the second. Reading past the length would add "b".
    const std::string cut = "<style>a</style><style>b</style>";
    EXPECT_EQ(ExtractTagContent(cut.data(), 17, "style", false), "a") << "only the first length bytes";
}

TEST(HtmlScan, ReadStyleTagFromFile)
{
    TempFolder tmp;
    // The markup is 15 bytes long, just over the limit that the 10-byte file below fails.
    TempFolder::Write(tmp.File("ten.htm"), "<style></style>");
    TempFolder::Write(tmp.File("short.htm"), "0123456789");
    // The first element ends at byte 34 and 10000 blanks follow, so the late one starts at 10034,
    // beyond the part that is read.
    TempFolder::Write(tmp.File("page.htm"), "<html><style>h1{color:red}</style>" + std::string(10000, ' ') +
                                                "<style>late{}</style>");
    EXPECT_EQ(ReadStyleTagFromFile(tmp.File("page.htm")), "h1{color:red}") << "only the first 10000 bytes";
    // An empty element, a file that is too short and a missing file give the same empty text, so
    // the result does not tell them apart.
    EXPECT_EQ(ReadStyleTagFromFile(tmp.File("ten.htm")), "") << "an empty element";
    EXPECT_EQ(ReadStyleTagFromFile(tmp.File("short.htm")), "") << "10 bytes or fewer";
    EXPECT_EQ(ReadStyleTagFromFile(tmp.File("missing.htm")), "");
}

TEST(HtmlScan, ParseScriptFunctionName)
{
    struct Case {
        const char* declaration;
        const char* name;
        int isJavaScript;
        const char* why;
    };
    // The name runs to the closing parenthesis, or without one to the brace or line break. A text
    // with no declaration gives flag 0, the same as VBScript, so the empty name is what marks it.
    const Case cases[] = {
        {"function SwapImage() {", "SwapImage()", 1, "up to and including )"},
        {"Sub Button1_OnClick", "Button1_OnClick", 0, "VBScript without parentheses"},
        {"function go {", "go", 1, "up to {"},
        {"function  go\r\nmore", "go", 1, "up to the line break"},
        {"sub x(a)\nend sub", "x(a)", 0, "VBScript with parentheses"},
        {"FUNCTION Café(x)", "Café(x)", 1, "any case, non-ASCII name"},
        {"var x = 1;", "", 0, "no declaration"},
    };
    for (const auto& c : cases) {
        // Starting from -1, a value neither case expects, shows that the flag is written even when
        // no declaration is found.
        int flag = -1;
        EXPECT_EQ(ParseScriptFunctionName(c.declaration, flag), c.name) << c.why;
        EXPECT_EQ(flag, c.isJavaScript) << c.why;
    }
}

TEST(HtmlScan, BlockAndBoxStyledTags)
{
    struct Case {
        int code;
        int block;
        int boxStyled;
        const char* why;
    };
    // The rows take both ends of the block range, 5001 and 5143, and codes inside it that are not
    // blocks. TD and TFOOT show that being a block does not imply box styles.
    const Case cases[] = {
        {5132, 0, 0, "SPAN"},
        {5110, 0, 0, "text run"},
        {5096, 1, 0, "TD: a block without box styles"},
        {5063, 1, 1, "P"},
        {5045, 1, 1, "IMG"},
        {5040, 1, 1, "H6"},
        {5143, 1, 0, "TFOOT, the last block code"},
        {5001, 1, 1, "ADDRESS, the first"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBlockTag(c.code), c.block) << c.why;
        EXPECT_EQ(IsBoxStyledTag(c.code), c.boxStyled) << c.why;
    }
}

TEST(HtmlScan, WordListContains)
{
    struct Case {
        const char* word;
        const char* list;
        int out;
        const char* why;
    };
    // The list is searched once split at commas and once split at blanks. In "a ,b" the comma pass
    // sees "a " with its blank and misses, and the blank pass then finds "a". Matching is by whole
    // word, so "ab" is not found in "abc".
    const Case cases[] = {
        {".", ".", 0, "the word . is never found"},
        {"x", "  x  ", 1, "the list is trimmed"},
        {"b", "a, b", 1, "comma list"},
        {"b", "a b", 1, "blank list"},
        {"a", "a ,b", 1, "found by the blank pass"},
        {"B", "a,b", 1, "case ignored"},
        {"ab", "abc, d", 0, "whole words only"},
        {"c", "a, b", 0, "missing"},
        {"café", "thé, Café", 1, "non-ASCII words"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordListContains(c.word, c.list), c.out) << c.word << " in " << c.list << ": " << c.why;
}

TEST(HtmlScan, ReverseString)
{
    EXPECT_EQ(ReverseString("abc"), "cba");
    EXPECT_EQ(ReverseString(""), "");
    // Reversing byte by byte would swap the two bytes of é and leave invalid UTF-8, so whole
    // characters are moved.
    EXPECT_EQ(ReverseString("café"), "éfac") << "characters stay whole";
    EXPECT_EQ(ReverseString("日本語€"), "€語本日");
    // \xE9 would open a three-byte character, but z does not continue one, so the byte moves
    // alone. The expected literal is split because the a after \xE9 would be read as a hex digit.
    EXPECT_EQ(ReverseString("a\xE9" "z"), "z\xE9" "a") << "a stray byte stands for itself";
}
