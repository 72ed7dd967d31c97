// The arithmetic of a table's grid: column minimum and natural widths, the
// target width, the distribution of the target over the columns, the row
// heights and the stretch to the table's HEIGHT. It works on plain arrays
// and on a snapshot of the cells, so the table layout only gathers its
// cells and hands the results back. Every array grows with the grid: a
// table may have any number of columns and rows.
//
// All lengths are device pixels; floating-point steps truncate toward zero.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "util/Geometry.h"

namespace TableGrid {

// What the columns of a table need, per column.
struct ColumnMeasure {
    bool fixed = false;  // a COLSPAN 1 cell asked for a pixel WIDTH here
    int minimum = 0;     // the narrowest the column may be
    int spanRequest = 0; // largest WIDTH of a cell spanning several columns from here
    int natural = 0;     // the width its content takes unbroken
};

// One TD or TH as the grid sees it.
struct Cell {
    int colSpan = 1;
    int rowSpan = 1;
    int minWidth = 0;      // widest piece of the content, padding not included
    int contentWidth = 0;  // content box width, padding not included
    int contentHeight = 0; // content box height, padding not included
    int widthPx = 0;       // WIDTH: > 0 pixels, < 0 a percentage (negated), 0 none
    int nestedTables = 0;  // tables nested in the cell
};

// One TR: its cells in order and its column-occupancy marks (nonzero where
// a span of an earlier cell or an earlier row covers the column).
struct Row {
    std::vector<Cell> cells{};
    std::vector<int> occupied{};

    bool IsOccupied(int column) const
    {
        return column >= 0 && static_cast<std::size_t>(column) < occupied.size() && occupied[column] != 0;
    }
};

// What the arithmetic asks of the tables nested in a cell, identified by
// the cell's row and index in its row and the table's index among the
// cell's nested tables. An empty function leaves nested tables out.
struct NestedTableHooks {
    // The nested table's minimum total width, with the horizontal margins,
    // borders and paddings of its style box.
    std::function<int(std::size_t row, std::size_t cell, std::size_t table)> minimumWidth;
    // Distributes the nested table's columns over the width available in
    // the cell; returns the sum of its column widths and style box plus its
    // spacing and borders.
    std::function<int(std::size_t row, std::size_t cell, std::size_t table, int available, int minimum)>
        distribute;
    // Settles the nested table's row heights; returns its box.
    std::function<CRect(std::size_t row, std::size_t cell, std::size_t table)> rowHeights;
};

// The grid of one table: its size, spacing, padding and border, and the
// per-column and per-row arrays that the layout passes fill. The arrays
// keep their values between passes; Reset clears them.
struct Grid {
    int columnCount = 0;
    int rowCount = 0;
    int spacing = 0;
    int padding = 0;
    int border = 0;

    std::vector<int> requestedWidths;   // per column: largest WIDTH of a COLSPAN 1 cell
    std::vector<ColumnMeasure> columns; // per column
    std::vector<int> widths;            // per column: WIDTH seeds (> 0 pixels, < 0 percent,
                                        // 0 none) before distribution, pixels after
    std::vector<int> rowHeights;        // per row
    std::vector<int> rowContentHeights; // per row: tallest content of a ROWSPAN 1 cell
    std::vector<int> rowMeasures;       // per row: height built while the rows are settled
    int sumNonFixedMinimum = 0;

    // Clears every array for columnCount + 1 columns and rowCount + 1 rows.
    void Reset();

    // Entries by index; an index past the end grows the array.
    int& RequestedWidth(int column) { return At(requestedWidths, column); }
    ColumnMeasure& Column(int column) { return At(columns, column); }
    int& Width(int column) { return At(widths, column); }
    int& RowHeight(int row) { return At(rowHeights, row); }
    int& RowContentHeight(int row) { return At(rowContentHeights, row); }
    int& RowMeasure(int row) { return At(rowMeasures, row); }

    // (column count + 1) × spacing + 2 × border.
    int FrameWidth() const { return (columnCount + 1) * spacing + 2 * border; }

    // The widths of columns [from, to) and the heights of rows [from, to);
    // entries past the arrays count 0.
    int SumWidths(int from, int to) const { return SumOf(widths, from, to); }
    int SumRowHeights(int from, int to) const { return SumOf(rowHeights, from, to); }

private:
    static int SumOf(const std::vector<int>& v, int from, int to)
    {
        int sum = 0;
        for (int i = std::max(from, 0); i < to && static_cast<std::size_t>(i) < v.size(); ++i)
            sum += v[static_cast<std::size_t>(i)];
        return sum;
    }
    template <class T>
    static T& At(std::vector<T>& v, int index)
    {
        const std::size_t i = index > 0 ? static_cast<std::size_t>(index) : 0;
        if (i >= v.size())
            v.resize(i + 1);
        return v[i];
    }
};

// The largest column span of any cell, at least 1.
int GetMaxColSpan(const std::vector<Row>& rows);

// A cell at column asks for width (pixels, negative for a percentage):
// with span 1 it becomes the column's requested width, with a larger span
// the column's span request; nothing when the requested width is already
// at least width.
void RequestColumnWidth(Grid& grid, int column, int width, int span);

// Column minimum and natural widths, span by span; returns the sum of the
// minimums with the spacing and borders.
int MeasureColumns(Grid& grid, const std::vector<Row>& rows, const NestedTableHooks& nested = {});

// The part of MeasureColumns for the cells of one column span.
void MeasureColumnsForSpan(Grid& grid, const std::vector<Row>& rows, int span,
                           const NestedTableHooks& nested = {});

// What the table asks of its width.
struct WidthRequest {
    int width = 0;             // parsed WIDTH: > 0 pixels, < 0 percent, 0 none
    bool hasWidthText = false; // WIDTH was given, whatever it parsed to
    bool floated = false;      // ALIGN LEFT or RIGHT
    bool nested = false;       // the table lies inside a row of another table
    int indentation = 0;       // indentation when the table opened
    int styleBox = 0;          // left and right box margins of its style
};

// The width the table aims at within available.
int GetTargetWidth(int available, const WidthRequest& request, bool full);

// Turns the WIDTH seeds in grid.widths into column widths that fill the
// table's target within available; distributes the nested tables of the
// cells and widens columns that a nested table needs. Returns the sum of
// the column widths plus the style box (and the indentation when that is
// more than the target).
int DistributeColumnWidths(Grid& grid, const std::vector<Row>& rows, int available,
                           const WidthRequest& request, const NestedTableHooks& nested = {});

// Settles the row heights from the cells' content, the row spans and the
// nested tables; returns box made tall enough for the rows.
CRect ComputeRowHeights(Grid& grid, const std::vector<Row>& rows, CRect box,
                        const NestedTableHooks& nested = {});

// The outcome of stretching the rows to the table's HEIGHT.
struct HeightStretch {
    bool applied = false; // the rows were stretched
    double factor = 1.0;
    CRect box;            // the table's box afterwards
};

// Stretches every row by the same factor when height is more than box's
// height; a smaller height, or rows that leave nothing to stretch, change
// nothing.
HeightStretch ApplyHeight(Grid& grid, CRect box, int height);

} // namespace TableGrid
