/*
 * Runs two text helpers of the HTML reader over tables of inputs and expected results. One
 * collapses white space in a string in place; the other reads one run of text from a position in
 * the page, decodes its references and hands the result back in an attribute row. Each row's
 * reason goes into the trace, so a failure names the case that broke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/ReadHelpers.h"

namespace {

TEST(CollapseWhitespaceTest, Cases)
{
    struct Case {
        const char* text;
        // Without trim, white space at an end shrinks to one space but stays: "\t a\t" gives " a
        // ". With trim it goes, and "  a \n b  " gives "a b".
        bool trim;
        const char* out;
        const char* reason;
    } cases[] = {
        {"a\r\nb", false, "a b", "a line break between words is a space"},
        {"a \r\nb", false, "a b", "a line break after a space goes"},
        {"a\r\n b", false, "a b", "a line break before a space goes"},
        {"a  b", false, "a b", "runs of spaces become one"},
        {"a\tb", false, "a b", "a tab is white space like a blank"},
        {"a \n\t\tb", false, "a b", "blanks, a break and tabs between words become one space"},
        {"word\n", false, "word ", "a break at the end separates the word from the next tag's text"},
        {"\nnext", false, " next", "a break at the start separates the word from the text before"},
        {"\r\n", false, " ", "a break alone is one blank (whether it shows is settled after the read)"},
        {"a\fb", false, "a b", "a form feed is white space"},
        {"café\n日本語", false, "café 日本語", "non-ASCII words"},
        {"  a \n b  ", true, "a b", "trimmed"},
        {"\t a\t", false, " a ", "tabs and blanks at both ends become one space each"},
        {"x\n\n\ny  \t z\r\n", false, "x y z ", "several breaks and mixed blanks, written over the text"},
        {" \r\n\t ", true, "", "white space alone trims to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The helper overwrites its argument, so each row works on its own copy of the literal.
        std::string text = c.text;
        CollapseWhitespace(text, c.trim);
        EXPECT_EQ(text, c.out);
    }
}

TEST(ReadTextTokenTest, Cases)
{
    struct Case {
        const char* text;
        bool preformatted;
        bool delivered;
        const char* value;
        // What is left of the input from the new position on. The position counts bytes of the
        // undecoded input: "&#38;" moves it by five although it yields one character.
        const char* rest;
        const char* reason;
    } cases[] = {
        {"Hello &#38; caf&#xE9;<b>", false, true, "Hello & café", "<b>", "references decoded, stops at <"},
        {"<= b<i>", false, true, "<= b", "<i>", "a < that starts no tag is text and keeps its ="},
        {"a < b", false, true, "a ", "< b", "stops at a later <, which the reader tries as a tag"},
        {"< b", false, true, "< b", "", "the stray < read as text, up to the end"},
        {"\r\n<p>", false, true, " ", "<p>", "only a line break: one blank, position at the tag"},
        {"&check;&apos;&AMP;&copy2024<", false, true, "\u2713'&\u00A92024", "<", "every named reference browsers know"},
        {"a\r\n  b<", true, true, "a\r\n  b", "<", "preformatted text is kept as written"},
        {"café 日本語<br>", false, true, "café 日本語", "<br>", "non-ASCII text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Reading starts at the first byte, which is why the rows that begin with a stray < get it
        // back as text, while a later < ends the run.
        size_t pos = 0;
        ParsedAttribute row;
        EXPECT_EQ(ReadTextToken(pos, c.text, row, c.preformatted), c.delivered);
        // A position equal to the length gives an empty rest, as "< b" expects; one beyond it
        // would make substr throw.
        EXPECT_EQ(std::string(c.text).substr(pos), c.rest);
        if (c.delivered) {
            EXPECT_EQ(row.code, ATTR_CONTENT);
            EXPECT_EQ(row.value, c.value);
        }
    }
}

} // namespace
