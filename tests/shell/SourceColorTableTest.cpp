/*
 * Checks the colour table: 12 default colours passed in by the caller, then a cube of 6 x 6 x 6 =
 * 216 colours. One test looks at chosen positions, the other at the cube as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/SourceColorTable.h"

namespace {

struct EntryCase {
    int index;
    COLORREF value;
    const char* why;
};

// 0x02BBGGRR: palette-relative, blue, green, red.
const EntryCase kEntries[] = {
    {0, 0x000001, "first application colour"},
    {11, 0x00000C, "last application colour"},
    {12, 0x0200FFFF, "cube start: blue 0, green 255, red 255"},
    {17, 0x020000FF, "end of the first half-row: green 0"},
    {18, 0x020000CC, "second half-row: red 204, green 0"},
    {23, 0x0200FFCC, "row end: green 255, red 204"},
    {24, 0x0233FFFF, "block 1 row 1: blue 51"},
    {84, 0x02FFFF99, "block 2 starts with blue 255, red 153"},
    {151, 0x02003366, "block 2 last row: blue 0 (row 5), green 51 (col 7), red 102"},
    {156, 0x0200FF33, "block 3: blue 0, red 51"},
    {227, 0x02FFFF00, "last entry: blue 255, green 255, red 0"},
};

} // namespace

TEST(SourceColorTable, DefaultsThenColourCube)
{
    COLORREF defaults[12];
    for (int i = 0; i < 12; ++i)
        defaults[i] = COLORREF(i + 1);
    const SourceColorTable table = BuildSourceColorTable(defaults);
    // Cube rows have 12 entries and blocks six rows. Index 151 is 139 into the cube, and 139 = 72
    // + 5 x 12 + 7, so block 2, row 5, column 7.
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(table[c.index], c.value) << "index " << c.index;
    }
}

TEST(SourceColorTable, CubeHoldsEveryColourOnce)
{
    COLORREF defaults[12] = {};
    const SourceColorTable table = BuildSourceColorTable(defaults);
    std::vector<COLORREF> cube(table.begin() + 12, table.end());
    std::sort(cube.begin(), cube.end());
    // unique finds equal neighbours only, so the colours are sorted first; getting the end back
    // means no duplicates.
    EXPECT_EQ(std::unique(cube.begin(), cube.end()), cube.end());
    for (COLORREF c : cube) {
        EXPECT_EQ(c >> 24, 0x02u);
        // Steps of 51 give the six levels 0 to 255.
        for (int shift : {0, 8, 16})
            EXPECT_EQ(((c >> shift) & 0xFF) % 51, 0u);
    }
}
