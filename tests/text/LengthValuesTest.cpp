/*
 * Checks how length text such as "50%" or "+2" becomes a number and a kind, and how a list of
 * numbers is dealt out to two arrays. The same function name serves single values and lists;
 * ParseSignedLength packs number and kind into one int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "text/LengthValues.h"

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
        // No row expects -999, so a parse that stored nothing would show. "abc" must store 0.
        int value = -999;
        EXPECT_EQ(ParseLength(c.text, value, c.noRelative), c.kind);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ParseLengthTest, EmptyTextStoresNothing)
{
    // Empty text differs from text without digits: the caller's value stays, so it can serve as a
    // default.
    int value = 7;
    EXPECT_EQ(ParseLength("", value), LENGTH_ABSOLUTE);
    EXPECT_EQ(value, 7);
}

TEST(ParseLengthTest, SignedLengthsNegatePercentages)
{
    EXPECT_EQ(ParseSignedLength(""), 0);
    EXPECT_EQ(ParseSignedLength("120"), 120);
    // The sign carries the kind: 50 percent is -50, while 120 stays positive.
    EXPECT_EQ(ParseSignedLength("50%"), -50);
    EXPECT_EQ(ParseSignedLength("\"100%\""), -100);
}

TEST(ParseLengthTest, CoordinateLists)
{
    std::vector<int> even, odd;
    // Even and odd are positions counted from 0, so 10 and 30 go to the first array.
    EXPECT_EQ(ParseLength("10, 20 30,40", even, &odd), LENGTH_ABSOLUTE);
    EXPECT_EQ(even, (std::vector<int>{10, 30}));
    EXPECT_EQ(odd, (std::vector<int>{20, 40}));

    // The arrays still hold the previous result, so this also shows that a call replaces their
    // contents.
    EXPECT_EQ(ParseLength("\"1,2,3\"", even, &odd), LENGTH_ABSOLUTE) << "odd count, quoted";
    EXPECT_EQ(even, (std::vector<int>{1, 3}));
    EXPECT_EQ(odd, (std::vector<int>{2}));

    // For a list the single-value form stores nothing, unlike "12px", which stores 12.
    int value = 5;
    EXPECT_EQ(ParseLength("10, 20", value), LENGTH_ABSOLUTE) << "a list without the second array";
    EXPECT_EQ(value, 5);
}

} // namespace
