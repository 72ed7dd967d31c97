/*
 * Checks the functions that move between character starts in UTF-8 text, using one string with
 * characters of one to four bytes and two malformed bytes at its end. Each offset of the table
 * goes through all four boundary functions, so their answers must agree with each other.
 */
#include <gtest/gtest.h>

#include "util/Utf8Boundary.h"

TEST(Utf8Boundary, Boundaries)
{
    // "a", "é" (2 bytes), "日" (3 bytes), "😀" (4 bytes), then a stray
    // continuation byte and a truncated lead byte at the end.
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\x80\xE6";
    struct Case {
        size_t offset;
        bool boundary;
        // From inside a character, floor and prev both give its start and next gives its end:
        // offset 5 lies in the character at 3 to 5, hence 3, 6 and 3.
        size_t floor, next, prev;
        const char* why;
    };
    // The text is 12 bytes long. Offset 12 is a boundary, while 40 is not, though floor and next
    // bring it back to 12.
    const Case cases[] = {
        {0, true, 0, 1, 0, "start"},
        {1, true, 1, 3, 0, "before a two-byte character"},
        {2, false, 1, 3, 1, "inside it"},
        {3, true, 3, 6, 1, "before a three-byte character"},
        {5, false, 3, 6, 3, "inside it"},
        {6, true, 6, 10, 3, "before a four-byte character"},
        {9, false, 6, 10, 6, "inside it"},
        {10, true, 10, 11, 6, "a stray continuation byte is a character"},
        {11, true, 11, 12, 10, "so is a truncated lead byte"},
        {12, true, 12, 12, 11, "end"},
        {40, false, 12, 12, 11, "past the end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8IsCharBoundary(text, c.offset), c.boundary) << c.why;
        EXPECT_EQ(Utf8FloorBoundary(text, c.offset), c.floor) << c.why;
        EXPECT_EQ(Utf8NextBoundary(text, c.offset), c.next) << c.why;
        EXPECT_EQ(Utf8PrevBoundary(text, c.offset), c.prev) << c.why;
    }
    EXPECT_EQ(Utf8CodePointAt(text, 1), U'\u00E9');
    EXPECT_EQ(Utf8CodePointAt(text, 6), U'\U0001F600');
    EXPECT_EQ(Utf8CodePointAt(text, 10), 0x80u) << "a stray byte gives its own value";
    // There is no character at the end of the text, and the answer is 0 instead of a read past it.
    EXPECT_EQ(Utf8CodePointAt(text, 12), 0u);
    EXPECT_EQ(Utf8CharLengthAt(text, 3), 3u);
    EXPECT_EQ(Utf8CharLengthAt(kNoBreakSpace, 0), 2u);
    EXPECT_EQ(Utf8CodePointAt(kNoBreakSpace, 0), kNoBreakSpaceCode);
}
