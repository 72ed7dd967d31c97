// Marker texts of numbered list items: the kind an OL's TYPE names and the
// text of each item number.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "elements/ListMarker.h"

namespace {

// An OL's TYPE and START as read and an item's place in the list, with the
// marker shown. Items are numbered from START, counted from 0 for the
// marker (the first item of START 1 is item 0).
struct MarkerCase {
    const char* type;
    int start;
    int index;
    const char* marker;
};

constexpr MarkerCase kMarkerCases[] = {
    // TYPE a, four items.
    {"a", 1, 0, "a."},
    {"a", 1, 1, "b."},
    {"a", 1, 2, "c."},
    {"a", 1, 3, "d."},
    // TYPE I START 4, quoted as read from a file.
    {"\"I\"", 4, 0, "IV."},
    {"\"I\"", 4, 1, "V."},
    {"\"I\"", 4, 5, "IX."},
    {"i", 4, 0, "iv."},
    // No TYPE, and a TYPE that names no kind, count in decimals.
    {"", 1, 0, "1."},
    {"", 1, 11, "12."},
    {"\"\"", 1, 2, "3."},
    {"X", 1, 0, "1."},
    // START 0.
    {"1", 0, 0, "0."},
    {"I", 0, 0, "."},
    {"i", 0, 1, "i."},
    // Roman numerals; the thousands have no upper limit.
    {"I", 1999, 0, "MCMXCIX."},
    {"I", 3888, 0, "MMMDCCCLXXXVIII."},
    {"I", 4000, 0, "MMMM."},
    {"i", 4000, 0, "mmmm."},
    // A marker of 31 characters is shown; a longer one shows the number.
    {"I", 30000, 0, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM."},
    {"I", 30001, 0, "30001."},
    {"i", 2000000000, 0, "2000000000."},
    // Letters past the last go on with two letters, then three.
    {"A", 1, 25, "Z."},
    {"A", 1, 26, "AA."},
    {"A", 1, 27, "AB."},
    {"a", 1, 51, "az."},
    {"a", 1, 52, "ba."},
    {"A", 1, 701, "ZZ."},
    {"A", 1, 702, "AAA."},
    // A lettered item below the first letter shows its number.
    {"A", 0, 0, "0."},
    {"a", -3, 1, "-2."},
};

TEST(ListMarker, TextOfEachItem)
{
    for (const MarkerCase& c : kMarkerCases) {
        const int item = c.start - 1 + c.index;
        EXPECT_EQ(FormatListMarker(item, ListMarkerTypeOf(c.type)), c.marker)
            << "TYPE " << c.type << " START " << c.start << " item " << c.index;
    }
}

TEST(ListMarker, ExtremeNumbersNeitherOverflowNorGrow)
{
    EXPECT_EQ(FormatListMarker(INT_MAX, MARKER_DECIMAL), "2147483648.");
    EXPECT_EQ(FormatListMarker(INT_MAX, MARKER_UPPER_ROMAN), "2147483648.");
    EXPECT_EQ(FormatListMarker(INT_MAX, MARKER_UPPER_ALPHA), "FXSHRXX.");
    EXPECT_EQ(FormatListMarker(INT_MIN, MARKER_LOWER_ALPHA), "-2147483647.");
    EXPECT_EQ(FormatListMarker(INT_MIN, MARKER_LOWER_ROMAN), ".");
    for (int item : {INT_MIN, -1, 0, 30000, 30001, 1 << 20, INT_MAX})
        for (int type : {MARKER_DECIMAL, MARKER_UPPER_ALPHA, MARKER_LOWER_ALPHA, MARKER_UPPER_ROMAN,
                         MARKER_LOWER_ROMAN})
            EXPECT_LE(FormatListMarker(item, type).size(), kMaxListMarkerLength) << item << " " << type;
}

TEST(ListMarker, OtherTypesShowAStar)
{
    for (int type : {0, 1, 2, 8, -1})
        EXPECT_EQ(FormatListMarker(0, type), "*") << type;
}

} // namespace
