// The arithmetic of a table's grid on plain arrays: column minimum and
// natural widths, target width, column width distribution, row heights and
// the stretch to HEIGHT.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "elements/TableGridMath.h"

using namespace TableGrid;

namespace {

Grid MakeGrid(int columns, int rows, int spacing, int padding, int border)
{
    Grid g;
    g.columnCount = columns;
    g.rowCount = rows;
    g.spacing = spacing;
    g.padding = padding;
    g.border = border;
    g.Reset();
    return g;
}

std::vector<int> Widths(const Grid& g)
{
    return {g.widths.begin(), g.widths.begin() + g.columnCount};
}

std::vector<int> Minimums(const Grid& g)
{
    std::vector<int> v;
    for (int i = 0; i < g.columnCount; ++i)
        v.push_back(g.columns[i].minimum);
    return v;
}

std::vector<int> Naturals(const Grid& g)
{
    std::vector<int> v;
    for (int i = 0; i < g.columnCount; ++i)
        v.push_back(g.columns[i].natural);
    return v;
}

std::vector<int> RowHeights(const Grid& g)
{
    return {g.rowHeights.begin(), g.rowHeights.begin() + g.rowCount};
}

// ---------------------------------------------------------------------------
// Target width

struct TargetCase {
    const char* what;
    int available;
    WidthRequest request;
    bool full;
    int target;
};

const TargetCase kTargetCases[] = {
    {"pixel WIDTH", 800, {.width = 300, .hasWidthText = true}, true, 300},
    {"WIDTH 50%", 1000, {.width = -50, .hasWidthText = true}, true, 500},
    {"WIDTH 33% truncates", 1001, {.width = -33, .hasWidthText = true}, true, 330},
    {"no WIDTH takes all", 640, {}, true, 640},
    {"no WIDTH, not full, takes half", 601, {}, false, 300},
    // A floated table without WIDTH aims at 1 percent and so ends at its
    // minimum widths.
    {"floated, no WIDTH", 600, {.floated = true}, true, 6},
    {"floated with WIDTH", 600, {.width = 200, .hasWidthText = true, .floated = true}, true, 200},
};

TEST(TableGridTarget, WidthAimedAt)
{
    for (const TargetCase& c : kTargetCases)
        EXPECT_EQ(GetTargetWidth(c.available, c.request, c.full), c.target) << c.what;
}

// ---------------------------------------------------------------------------
// Column width distribution

struct DistributionCase {
    const char* what;
    int spacing;
    int border;
    int available;
    WidthRequest request;
    std::vector<int> minimums;
    std::vector<int> naturals;
    std::vector<int> seeds; // WIDTH of the cells: > 0 pixels, < 0 percent
    std::vector<int> widths;
    int result;
};

const DistributionCase kDistributionCases[] = {
    // Target 500 after spacing and borders (508 - 3 × 2 - 2): the last
    // percentage column takes all that the earlier ones left.
    {"two 30% columns", 2, 1, 900, {.width = 508, .hasWidthText = true},
     {10, 10}, {40, 40}, {-30, -30}, {150, 350}, 500},
    // With a pixel column first, the pixel column takes what the
    // percentages leave and the last percentage column keeps its 30%.
    {"pixel column, then two 30% columns", 2, 1, 900, {.width = 510, .hasWidthText = true, .styleBox = 4},
     {10, 10, 10}, {40, 40, 40}, {100, -30, -30}, {200, 150, 150}, 504},
    // The last percentage column's share and what the others took pass the
    // target: it gets target - share - taken, raised to its minimum, and the
    // table stays narrower than its WIDTH.
    {"last percentage column overflowing", 0, 0, 900, {.width = 500, .hasWidthText = true},
     {100, 300, 10}, {100, 300, 10}, {100, -30, -30}, {100, 300, 10}, 410},
    // The last pixel column takes what the percentages leave.
    {"last pixel column", 0, 0, 900, {.width = 500, .hasWidthText = true},
     {10, 10}, {10, 10}, {-40, 100}, {200, 300}, 500},
    // A table without WIDTH whose contents fit aims at sumNat + 2 = 152;
    // the columns start at their minimums and share it in proportion.
    {"auto table sharing sumNat + 2", 2, 1, 608, {},
     {10, 20}, {50, 100}, {0, 0}, {50, 101}, 151},
    // The same columns in a table nested in a cell fill the whole width.
    {"nested table without WIDTH", 0, 0, 600, {.nested = true},
     {10, 20}, {50, 100}, {0, 0}, {200, 400}, 600},
    // A floated table without WIDTH stays at its minimums.
    {"floated table without WIDTH", 0, 0, 600, {.floated = true},
     {10, 20}, {50, 100}, {0, 0}, {10, 20}, 30},
    // A 50% column and an auto column of an auto table: each group's
    // naturals over its share give the target, 200; the auto column then
    // grows by its share of what is left only.
    {"auto table with a percentage column", 0, 0, 600, {},
     {10, 10}, {60, 100}, {-50, 0}, {100, 18}, 118},
    // Percentages adding up to 100 in an auto table: the widest column's
    // natural width over its percentage, + 2, is the target.
    {"auto table with 60% and 40%", 0, 0, 600, {},
     {10, 10}, {120, 50}, {-60, -40}, {121, 81}, 202},
    // WIDTH narrower than the naturals: columns grow toward their natural
    // widths in order.
    {"naturals wider than WIDTH", 0, 0, 900, {.width = 300, .hasWidthText = true},
     {10, 10}, {250, 100}, {0, 0}, {250, 50}, 300},
    // Naturals about the WIDTH: the share of a column stops at its natural
    // width.
    {"share limited to the naturals", 0, 0, 900, {.width = 300, .hasWidthText = true},
     {10, 10}, {288, 10}, {0, 0}, {288, 10}, 298},
    // A column stopped at its natural width passes the rest of its share
    // to the later columns; what the naturals leave of the WIDTH is then
    // shared in proportion, so the table is as wide as its WIDTH.
    {"share passed on past a natural width", 0, 0, 900, {.width = 300, .hasWidthText = true},
     {10, 10, 100}, {15, 185, 100}, {0, 0, 0}, {18, 159, 123}, 300},
    // Short content in a table with WIDTH: the columns fill it.
    {"short content fills the WIDTH", 0, 0, 900, {.width = 300, .hasWidthText = true},
     {10, 30}, {10, 30}, {0, 0}, {75, 225}, 300},
    // Percentages over 100 take the excess back from the columns in order,
    // down to their minimums.
    {"percentages over 100", 0, 0, 900, {.width = 500, .hasWidthText = true},
     {10, 10, 10}, {10, 10, 10}, {300, -60, -50}, {10, 290, 200}, 500},
    // ... and stop at the first column already at its minimum.
    {"percentages over 100, first column at its minimum", 0, 0, 900, {.width = 500, .hasWidthText = true},
     {10, 10, 10}, {10, 10, 10}, {0, -60, -50}, {10, 300, 200}, 510},
};

TEST(TableGridDistribution, ColumnWidths)
{
    for (const DistributionCase& c : kDistributionCases) {
        const int n = static_cast<int>(c.minimums.size());
        Grid g = MakeGrid(n, 1, c.spacing, 0, c.border);
        for (int i = 0; i < n; ++i) {
            g.columns[i].minimum = c.minimums[i];
            g.columns[i].natural = c.naturals[i];
            g.widths[i] = c.seeds[i];
        }
        const int result = DistributeColumnWidths(g, {}, c.available, c.request);
        EXPECT_EQ(Widths(g), c.widths) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

// A table 1 column wide nested in a cell: its WIDTH as a pixel value.
struct NestedTable {
    Grid grid = MakeGrid(1, 1, 0, 0, 2);
    WidthRequest request{.width = 200, .hasWidthText = true, .nested = true};
    int available = -1;

    NestedTable() { grid.columns[0].minimum = 10; }
    int Distribute(int avail)
    {
        available = avail;
        return DistributeColumnWidths(grid, {}, avail, request) + grid.FrameWidth();
    }
};

TEST(TableGridDistribution, NestedTableWidensItsCellsColumnsInProportion)
{
    // A cell over both columns holds a table 200 pixels wide; the columns
    // give it 40 + 80 + spacing.
    Grid g = MakeGrid(2, 2, 2, 2, 1);
    g.columns[0] = {.minimum = 40, .natural = 40};
    g.columns[1] = {.minimum = 80, .natural = 80};
    const std::vector<Row> rows = {
        {.cells = {{.colSpan = 2, .nestedTables = 1}}, .occupied = {0, 1}},
        {.cells = {{}, {}}},
    };
    NestedTable nested;
    NestedTableHooks hooks;
    hooks.distribute = [&](std::size_t r, std::size_t k, std::size_t t, int avail, int) {
        EXPECT_EQ(r, 0u);
        EXPECT_EQ(k, 0u);
        EXPECT_EQ(t, 0u);
        return nested.Distribute(avail);
    };
    const int result = DistributeColumnWidths(g, rows, 608, {}, hooks);
    // The cell offers 40 + 80 + 2 less its padding.
    EXPECT_EQ(nested.available, 118);
    EXPECT_EQ(Widths(nested.grid), std::vector<int>({196}));
    // 200 + 2 × 2 padding is 82 more than the cell: the columns grow by
    // 82 × 40/120 and 82 × 80/120.
    EXPECT_EQ(Widths(g), std::vector<int>({67, 134}));
    EXPECT_EQ(result, 202);
}

TEST(TableGridDistribution, NestedTableThatFitsChangesNothing)
{
    Grid g = MakeGrid(2, 1, 2, 2, 1);
    g.columns[0] = {.minimum = 40, .natural = 40};
    g.columns[1] = {.minimum = 80, .natural = 80};
    const std::vector<Row> rows = {{.cells = {{.nestedTables = 1}, {}}}};
    NestedTableHooks hooks;
    hooks.distribute = [](std::size_t, std::size_t, std::size_t, int avail, int) { return avail; };
    EXPECT_EQ(DistributeColumnWidths(g, rows, 608, {}, hooks), 120);
    EXPECT_EQ(Widths(g), std::vector<int>({40, 80}));
}

// ---------------------------------------------------------------------------
// Column minimum and natural widths

struct MeasureCase {
    const char* what;
    int columns;
    std::vector<Row> rows;
    std::vector<int> minimums;
    std::vector<int> naturals;
    int total;
    int sumNonFixed;
};

// Padding 2, spacing 2, border 1: the frame of two columns is 8.
const MeasureCase kMeasureCases[] = {
    {"cells of span 1 add their padding", 2,
     {{.cells = {{.minWidth = 30, .contentWidth = 60}, {.minWidth = 40, .contentWidth = 50}}}},
     {34, 44}, {64, 54}, 86, 78},
    // A COLSPAN=2 cell wider than its columns, one of which only spans
    // cover: that column takes what the other leaves of the need.
    {"COLSPAN=2 over a column at minimum 1", 2,
     {{.cells = {{.colSpan = 2, .minWidth = 150, .contentWidth = 150}}, .occupied = {0, 1}},
      {.cells = {{.minWidth = 30, .contentWidth = 60}}}},
     {34, 120}, {125, 61}, 162, 154},
    // Neither column at 1: both minimums scale by need ÷ their sum.
    {"COLSPAN=2 over two measured columns", 2,
     {{.cells = {{.colSpan = 2, .minWidth = 150, .contentWidth = 150}}, .occupied = {0, 1}},
      {.cells = {{.minWidth = 30, .contentWidth = 60}, {.minWidth = 40, .contentWidth = 50}}}},
     {67, 86}, {98, 88}, 161, 153},
    // A COLSPAN=2 cell that fits its columns changes nothing.
    {"COLSPAN=2 that fits", 2,
     {{.cells = {{.colSpan = 2, .minWidth = 50, .contentWidth = 50}}, .occupied = {0, 1}},
      {.cells = {{.minWidth = 30, .contentWidth = 60}, {.minWidth = 40, .contentWidth = 50}}}},
     {34, 44}, {64, 54}, 86, 78},
    // A ROWSPAN cell of the first row covers column 0 of the second row,
    // so that row's cell lands in column 1.
    {"cell moved past a covered column", 2,
     {{.cells = {{.rowSpan = 2, .minWidth = 10, .contentWidth = 10}, {.minWidth = 20, .contentWidth = 20}}},
      {.cells = {{.minWidth = 70, .contentWidth = 90}}, .occupied = {1}}},
     {14, 74}, {14, 94}, 96, 88},
    // A cell past the last column is left out.
    {"cell past the last column", 1,
     {{.cells = {{.minWidth = 10, .contentWidth = 10}, {.minWidth = 500, .contentWidth = 500}}}},
     {14}, {14}, 20, 14},
};

TEST(TableGridMeasure, ColumnMinimumsAndNaturals)
{
    for (const MeasureCase& c : kMeasureCases) {
        Grid g = MakeGrid(c.columns, static_cast<int>(c.rows.size()), 2, 2, 1);
        EXPECT_EQ(MeasureColumns(g, c.rows), c.total) << c.what;
        EXPECT_EQ(Minimums(g), c.minimums) << c.what;
        EXPECT_EQ(Naturals(g), c.naturals) << c.what;
        EXPECT_EQ(g.sumNonFixedMinimum, c.sumNonFixed) << c.what;
    }
}

TEST(TableGridMeasure, RequestedWidthsFixColumns)
{
    Grid g = MakeGrid(3, 1, 0, 0, 0);
    RequestColumnWidth(g, 0, 100, 1);
    RequestColumnWidth(g, 0, 80, 1); // narrower: kept at 100
    RequestColumnWidth(g, 1, 150, 2);
    RequestColumnWidth(g, 1, 120, 2);
    RequestColumnWidth(g, 2, -30, 1); // a percentage is no request
    EXPECT_EQ(g.requestedWidths[0], 100);
    EXPECT_EQ(g.requestedWidths[1], 0);
    EXPECT_EQ(g.columns[1].spanRequest, 150);
    EXPECT_EQ(g.requestedWidths[2], 0);

    const std::vector<Row> rows = {{.cells = {{.minWidth = 30, .contentWidth = 60},
                                              {.minWidth = 20, .contentWidth = 20},
                                              {.minWidth = 120, .contentWidth = 130}}}};
    EXPECT_EQ(MeasureColumns(g, rows), 100 + 20 + 120);
    EXPECT_TRUE(g.columns[0].fixed);
    EXPECT_FALSE(g.columns[1].fixed);
    // The requested width leaves the natural width alone.
    EXPECT_EQ(Naturals(g), std::vector<int>({0, 20, 130}));
    EXPECT_EQ(g.sumNonFixedMinimum, 140);
}

TEST(TableGridMeasure, NestedTableNeedsReachItsCellsColumns)
{
    // The nested table's own columns are measured by the same arithmetic.
    Grid inner = MakeGrid(2, 1, 3, 1, 2);
    const std::vector<Row> innerRows = {
        {.cells = {{.minWidth = 60, .contentWidth = 60}, {.minWidth = 70, .contentWidth = 70}}}};
    Grid g = MakeGrid(2, 1, 2, 2, 1);
    const std::vector<Row> rows = {
        {.cells = {{.minWidth = 10, .contentWidth = 10, .nestedTables = 1}, {.minWidth = 5, .contentWidth = 5}}}};
    NestedTableHooks hooks;
    hooks.minimumWidth = [&](std::size_t r, std::size_t k, std::size_t t) {
        EXPECT_EQ(r, 0u);
        EXPECT_EQ(k, 0u);
        EXPECT_EQ(t, 0u);
        return MeasureColumns(inner, innerRows);
    };
    MeasureColumns(g, rows, hooks);
    // 62 + 72 + 3 × 3 + 2 × 2, then the cell's padding.
    EXPECT_EQ(Minimums(g), std::vector<int>({151, 9}));

    // In a COLSPAN=2 cell the need leaves the minimums alone and hands the
    // first column's span request to the other.
    Grid spanned = MakeGrid(2, 2, 2, 2, 1);
    RequestColumnWidth(spanned, 0, 120, 2);
    const std::vector<Row> spanRows = {
        {.cells = {{.colSpan = 2, .minWidth = 10, .contentWidth = 10, .nestedTables = 1}}, .occupied = {0, 1}},
        {.cells = {{.minWidth = 10, .contentWidth = 10}, {.minWidth = 10, .contentWidth = 10}}},
    };
    MeasureColumns(spanned, spanRows, hooks);
    EXPECT_EQ(Minimums(spanned), std::vector<int>({14, 14}));
    EXPECT_EQ(spanned.columns[0].spanRequest, 120);
    EXPECT_EQ(spanned.columns[1].spanRequest, 120);
}

// ---------------------------------------------------------------------------
// Row heights

TEST(TableGridRows, RowSpanStretchesItsRowsInProportion)
{
    struct Case {
        const char* what;
        int spanned;
        std::vector<int> heights;
        int bottom;
    };
    const Case cases[] = {
        // 204 high over rows of 20, 30 and 50 (+ 2 × 2 spacing): d = 100.
        {"taller than its rows", 200, {40, 60, 100}, 10 + 210},
        {"within its rows", 50, {24, 34, 54}, 10 + 122},
    };
    for (const Case& c : cases) {
        Grid g = MakeGrid(1, 3, 2, 2, 1);
        g.rowContentHeights = {20, 30, 50};
        g.rowHeights = {24, 34, 54};
        const std::vector<Row> rows = {
            {.cells = {{.rowSpan = 3, .contentHeight = c.spanned}, {.contentHeight = 20}}},
            {.cells = {{.contentHeight = 30}}, .occupied = {1}},
            {.cells = {{.contentHeight = 50}}, .occupied = {1}},
        };
        const CRect box = ComputeRowHeights(g, rows, CRect(0, 10, 100, 10));
        EXPECT_EQ(RowHeights(g), c.heights) << c.what;
        EXPECT_EQ(box.bottom, c.bottom) << c.what;
    }
}

TEST(TableGridRows, RowsOfNoHeightShareARowSpanEvenly)
{
    Grid g = MakeGrid(1, 2, 0, 0, 0);
    const std::vector<Row> rows = {{.cells = {{.rowSpan = 2, .contentHeight = 100}}}, {.occupied = {1}}};
    const CRect box = ComputeRowHeights(g, rows, CRect(0, 0, 50, 0));
    EXPECT_EQ(RowHeights(g), std::vector<int>({50, 50}));
    EXPECT_EQ(box.bottom, 100);
}

TEST(TableGridRows, NestedTablesSetTheirRowsHeight)
{
    Grid g = MakeGrid(2, 1, 0, 2, 0);
    const std::vector<Row> rows = {{.cells = {{.contentHeight = 10, .nestedTables = 2}, {.contentHeight = 20}}}};
    NestedTableHooks hooks;
    hooks.rowHeights = [](std::size_t, std::size_t, std::size_t t) {
        return t == 0 ? CRect(0, 100, 50, 140) : CRect(0, 150, 50, 180);
    };
    ComputeRowHeights(g, rows, CRect(), hooks);
    // The two nested boxes together span 80.
    EXPECT_EQ(RowHeights(g), std::vector<int>({80}));
}

TEST(TableGridRows, HeightStretchesEveryRow)
{
    struct Case {
        const char* what;
        int rowCount;
        int spacing;
        int border;
        std::vector<int> heights;
        CRect box;
        int height;
        bool applied;
        std::vector<int> stretched;
        int bottom;
    };
    const Case cases[] = {
        // 216 ÷ (108 - 2 - 4 - 1) = 2.1386...
        {"HEIGHT larger than the content", 2, 2, 1, {40, 60}, CRect(0, 0, 200, 108), 216, true, {85, 128}, 221},
        {"HEIGHT smaller than the content", 2, 2, 1, {40, 60}, CRect(0, 0, 200, 108), 100, false, {40, 60}, 108},
        {"HEIGHT equal to the content", 2, 2, 1, {40, 60}, CRect(0, 0, 200, 108), 108, false, {40, 60}, 108},
        // Nothing to divide by: the box is no taller than its borders,
        // spacing and 1.
        {"zero divisor", 1, 0, 0, {1}, CRect(0, 0, 200, 1), 50, false, {1}, 1},
        {"negative divisor", 2, 3, 2, {0, 0}, CRect(0, 0, 10, 5), 50, false, {0, 0}, 5},
    };
    for (const Case& c : cases) {
        Grid g = MakeGrid(1, c.rowCount, c.spacing, 0, c.border);
        g.rowHeights = c.heights;
        const HeightStretch s = ApplyHeight(g, c.box, c.height);
        EXPECT_EQ(s.applied, c.applied) << c.what;
        EXPECT_EQ(RowHeights(g), c.stretched) << c.what;
        EXPECT_EQ(s.box.bottom, c.bottom) << c.what;
        EXPECT_EQ(s.box.top, c.box.top) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Grids of any size

TEST(TableGridSize, TableOf301Columns)
{
    const int n = 301;
    Grid g = MakeGrid(n, 1, 0, 0, 0);
    Row row;
    for (int i = 0; i < n - 1; ++i)
        row.cells.push_back({.minWidth = 5, .contentWidth = 20});
    // The last cell asks for 40 pixels.
    row.cells.push_back({.minWidth = 5, .contentWidth = 20, .widthPx = 40});
    RequestColumnWidth(g, n - 1, 40, 1);
    g.widths[n - 1] = 40;
    const std::vector<Row> rows = {row};

    EXPECT_EQ(MeasureColumns(g, rows), 300 * 5 + 40);
    EXPECT_TRUE(g.columns[n - 1].fixed);
    EXPECT_EQ(g.sumNonFixedMinimum, 300 * 5);

    EXPECT_EQ(DistributeColumnWidths(g, rows, 4000, {.width = 3010, .hasWidthText = true}), 3010);
    EXPECT_EQ(g.widths[0], 5);
    EXPECT_EQ(g.widths[n - 2], 5);
    // The last pixel column takes what the others leave of the 3010.
    EXPECT_EQ(g.widths[n - 1], 1510);
}

TEST(TableGridSize, TableOf301Rows)
{
    const int n = 301;
    Grid g = MakeGrid(1, n, 1, 0, 0);
    std::vector<Row> rows(n);
    for (Row& r : rows)
        r.cells.push_back({.contentHeight = 10});
    const CRect box = ComputeRowHeights(g, rows, CRect());
    EXPECT_EQ(box.bottom, 1 + n * 11);
    EXPECT_EQ(g.rowHeights[n - 1], 10);

    // 6622 ÷ (3312 - 301 - 1) = 2.2.
    const HeightStretch s = ApplyHeight(g, box, 6622);
    ASSERT_TRUE(s.applied);
    EXPECT_EQ(g.rowHeights[0], 22);
    EXPECT_EQ(g.rowHeights[n - 1], 22);
    EXPECT_EQ(s.box.bottom, (n + 1) + n * 22);
}

TEST(TableGridSize, SpansPastTheEndOfTheArraysGrowThem)
{
    // Arrays sized for 3 columns and 2 rows. Two row spans of the first
    // row push the second row's cell into column 2, from where it spans 3
    // columns and 3 rows.
    Grid g = MakeGrid(3, 2, 0, 0, 0);
    const std::vector<Row> rows = {
        {.cells = {{.rowSpan = 2, .minWidth = 10, .contentWidth = 10},
                   {.rowSpan = 2, .minWidth = 10, .contentWidth = 10},
                   {.minWidth = 10, .contentWidth = 10}}},
        {.cells = {{.colSpan = 3, .rowSpan = 3, .minWidth = 90, .contentWidth = 90, .contentHeight = 60}},
         .occupied = {1, 1}},
    };
    MeasureColumns(g, rows);
    ASSERT_GE(g.columns.size(), 5u);
    // Columns 3 and 4 lie past the grid and share what column 2 leaves.
    EXPECT_EQ(Minimums(g), std::vector<int>({10, 10, 10}));
    EXPECT_EQ(g.columns[3].minimum, 40);
    EXPECT_EQ(g.columns[4].minimum, 40);

    const CRect box = ComputeRowHeights(g, rows, CRect());
    ASSERT_GE(g.rowHeights.size(), 4u);
    EXPECT_EQ(RowHeights(g), std::vector<int>({0, 20}));
    EXPECT_EQ(g.rowHeights[3], 20);
    EXPECT_EQ(box.bottom, 20);
}

} // namespace
