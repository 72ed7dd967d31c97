#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "html/ReadHelpers.h"

namespace {

TEST(ParseLengthTest, SingleValues)
{
    struct Case {
        const char* text;
        bool noRelative;
        int value;
        int kind;
        const char* reason;
    } cases[] = {
        {"\"50%\"", false, 50, LENGTH_PERCENT, "percentage in double quotes"},
        {"'75%'", false, 75, LENGTH_PERCENT, "percentage in single quotes"},
        {"+2", false, 2, LENGTH_RELATIVE, "a sign makes it relative"},
        {"-1", false, -1, LENGTH_RELATIVE, "negative relative"},
        {"-1", true, -1, LENGTH_ABSOLUTE, "relative forbidden: a plain number"},
        {" \"100\" ", false, 100, LENGTH_ABSOLUTE, "outer blanks and quotes"},
        {"12px", false, 12, LENGTH_ABSOLUTE, "stops at the first non-digit"},
        {"50 %", false, 50, LENGTH_PERCENT, "blank before the %"},
        {"abc", false, 0, LENGTH_ABSOLUTE, "no digits"},
        {"99999999999", false, INT_MAX, LENGTH_ABSOLUTE, "too large: clamped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        int value = -999;
        EXPECT_EQ(ParseLength(c.text, value, c.noRelative), c.kind);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ParseLengthTest, EmptyTextStoresNothing)
{
    int value = 7;
    EXPECT_EQ(ParseLength("", value), LENGTH_ABSOLUTE);
    EXPECT_EQ(value, 7);
}

TEST(ParseLengthTest, SignedLengthsNegatePercentages)
{
    EXPECT_EQ(ParseSignedLength(""), 0);
    EXPECT_EQ(ParseSignedLength("120"), 120);
    EXPECT_EQ(ParseSignedLength("50%"), -50);
    EXPECT_EQ(ParseSignedLength("\"100%\""), -100);
}

TEST(ParseLengthTest, CoordinateLists)
{
    std::vector<int> even, odd;
    EXPECT_EQ(ParseLength("10, 20 30,40", even, &odd), LENGTH_ABSOLUTE);
    EXPECT_EQ(even, (std::vector<int>{10, 30}));
    EXPECT_EQ(odd, (std::vector<int>{20, 40}));

    EXPECT_EQ(ParseLength("\"1,2,3\"", even, &odd), LENGTH_ABSOLUTE) << "odd count, quoted";
    EXPECT_EQ(even, (std::vector<int>{1, 3}));
    EXPECT_EQ(odd, (std::vector<int>{2}));

    int value = 5;
    EXPECT_EQ(ParseLength("10, 20", value), LENGTH_ABSOLUTE) << "a list without the second array";
    EXPECT_EQ(value, 5);
}

TEST(CollapseWhitespaceTest, Cases)
{
    struct Case {
        const char* text;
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
        size_t pos = 0;
        ParsedAttribute row;
        EXPECT_EQ(ReadTextToken(pos, c.text, row, c.preformatted), c.delivered);
        EXPECT_EQ(std::string(c.text).substr(pos), c.rest);
        if (c.delivered) {
            EXPECT_EQ(row.code, ATTR_CONTENT);
            EXPECT_EQ(row.value, c.value);
        }
    }
}

} // namespace
