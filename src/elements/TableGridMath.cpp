#include "elements/TableGridMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace TableGrid {

namespace {

// Truncates toward zero; values past the range of int stop at its ends and
// a value that is not a number gives 0.
int Trunc(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// Calls fn(row, cell, column) for every cell that starts inside the grid.
// The column moves past the columns the row's marks cover and then one
// column per cell; once it passes the last column the rest of the row is
// left out.
template <class Fn>
void ForEachPlacedCell(const std::vector<Row>& rows, int columnCount, Fn&& fn)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int c = 0;
        for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
            while (rows[r].IsOccupied(c))
                ++c;
            if (c >= columnCount)
                continue;
            fn(r, k, c);
            ++c;
        }
    }
}

// Makes columns first … first + count - 1 exist; a column added past the
// grid starts at minimum 1 like every other.
void EnsureColumns(Grid& grid, int first, int count)
{
    const std::size_t end = static_cast<std::size_t>(std::max(first, 0) + std::max(count, 1));
    while (grid.columns.size() < end) {
        ColumnMeasure added;
        added.minimum = 1;
        grid.columns.push_back(added);
    }
}

// Minimum and natural widths from a cell of span 1; returns the last
// minimum it set, 0 when it set none.
int MeasureSingleColumnCell(Grid& grid, const Cell& cell, int c)
{
    const int pad2 = 2 * grid.padding;
    const int requested = grid.RequestedWidth(c);
    ColumnMeasure& col = grid.Column(c);
    const int m = cell.minWidth + pad2;
    int need = 0;
    if (requested > 0) {
        if (col.minimum < requested) {
            col.minimum = requested;
            col.fixed = true;
            need = requested;
        }
    } else {
        col.natural = std::max(col.natural, cell.contentWidth + pad2);
    }
    if (col.minimum < m) {
        col.minimum = m;
        need = m;
    }
    return need;
}

// Minimum and natural widths of columns c … c + span - 1 from a cell that
// spans them all, when they are narrower than the cell.
void MeasureSpanningCell(Grid& grid, const Cell& cell, int c, int span)
{
    const int pad2 = 2 * grid.padding;
    EnsureColumns(grid, c, span);
    ColumnMeasure* cols = &grid.columns[static_cast<std::size_t>(c)];
    int sumMin = 0;
    int maxReq = cols[0].spanRequest;
    int sumNat = 0;
    for (int j = 0; j < span; ++j) {
        sumMin += cols[j].minimum;
        maxReq = std::max(maxReq, cols[j].spanRequest);
        sumNat += cols[j].natural;
    }
    const int extra = (span - 1) * grid.border + 16 * grid.padding;
    const int a = std::max(sumMin, maxReq) + (span - 1) * grid.spacing;
    const int n = cell.contentWidth + pad2;
    if (!(a < cell.minWidth - 1 || sumNat < n))
        return;

    const int need = std::max({a, cell.minWidth + pad2, cell.widthPx});
    int nLow = 0;
    int sumHigh = 0;
    for (int j = 0; j < span; ++j) {
        if (cols[j].minimum <= 1)
            ++nLow;
        else
            sumHigh += cols[j].minimum;
    }
    for (int j = 0; j < span; ++j) {
        ColumnMeasure& col = cols[j];
        if (col.natural <= 0 && sumNat == 0)
            col.natural = Trunc(static_cast<double>(n + extra) / span);
        else if (n > sumNat)
            col.natural = Trunc(static_cast<double>(n - sumNat + extra) / span + col.natural);
    }
    if (nLow >= 1) {
        for (int j = 0; j < span; ++j)
            if (cols[j].minimum <= 1)
                cols[j].minimum = (need - sumHigh) / nLow;
    } else if (sumHigh > 0 && need > sumHigh) {
        for (int j = 0; j < span; ++j)
            cols[j].minimum = Trunc(cols[j].minimum * (static_cast<double>(need) / sumHigh));
    }
}

} // namespace

void Grid::Reset()
{
    const std::size_t cols = static_cast<std::size_t>(std::max(columnCount, 0)) + 1;
    const std::size_t rows = static_cast<std::size_t>(std::max(rowCount, 0)) + 1;
    requestedWidths.assign(cols, 0);
    columns.assign(cols, ColumnMeasure{});
    widths.assign(cols, 0);
    rowHeights.assign(rows, 0);
    rowContentHeights.assign(rows, 0);
    rowMeasures.assign(rows, 0);
    sumNonFixedMinimum = 0;
}

int GetMaxColSpan(const std::vector<Row>& rows)
{
    int span = 1;
    for (const Row& row : rows)
        for (const Cell& cell : row.cells)
            span = std::max(span, cell.colSpan);
    return span;
}

void RequestColumnWidth(Grid& grid, int column, int width, int span)
{
    int& requested = grid.RequestedWidth(column);
    if (requested >= width)
        return;
    if (span < 2) {
        requested = width;
    } else {
        int& spanRequest = grid.Column(column).spanRequest;
        spanRequest = std::max(spanRequest, width);
    }
}

int MeasureColumns(Grid& grid, const std::vector<Row>& rows, const NestedTableHooks& nested)
{
    EnsureColumns(grid, 0, grid.columnCount);
    for (ColumnMeasure& col : grid.columns)
        col.minimum = 1;
    grid.sumNonFixedMinimum = 0;
    const int maxSpan = GetMaxColSpan(rows);
    for (int span = 1; span <= maxSpan; ++span)
        MeasureColumnsForSpan(grid, rows, span, nested);
    int sumMin = 0;
    for (int i = 0; i < grid.columnCount; ++i) {
        const ColumnMeasure& col = grid.columns[static_cast<std::size_t>(i)];
        sumMin += col.minimum;
        if (!col.fixed)
            grid.sumNonFixedMinimum += col.minimum;
    }
    return sumMin + grid.FrameWidth();
}

void MeasureColumnsForSpan(Grid& grid, const std::vector<Row>& rows, int span, const NestedTableHooks& nested)
{
    ForEachPlacedCell(rows, grid.columnCount, [&](std::size_t r, std::size_t k, int c) {
        const Cell& cell = rows[r].cells[k];
        if (cell.colSpan != span)
            return;
        int need = 0;
        if (span == 1)
            need = MeasureSingleColumnCell(grid, cell, c);
        else
            MeasureSpanningCell(grid, cell, c, span);

        if (nested.minimumWidth)
            for (int t = 0; t < cell.nestedTables; ++t)
                need = std::max(need, nested.minimumWidth(r, k, static_cast<std::size_t>(t)) + 2 * grid.padding);

        EnsureColumns(grid, c, span);
        ColumnMeasure* cols = &grid.columns[static_cast<std::size_t>(c)];
        int s = (span - 1) * grid.spacing;
        for (int j = 0; j < span; ++j)
            s += cols[j].minimum;
        if (s >= need)
            return;
        if (span == 1) {
            cols[0].minimum = need;
        } else if (need - s > 2) {
            for (int j = 0; j < span; ++j)
                cols[j].spanRequest = std::max(cols[j].spanRequest, cols[0].spanRequest);
        }
    });
}

int GetTargetWidth(int available, const WidthRequest& request, bool full)
{
    if (request.width > 0)
        return request.width;
    if (request.width < 0)
        return Trunc(static_cast<double>(available) * -request.width * 0.01);
    if (request.floated)
        return Trunc(available * 0.01);
    return full ? available : Trunc(available * 50 * 0.01);
}

namespace {

// What the preparation of the distribution finds out besides the target.
struct Preparation {
    int target = 0;
    int sumMin = 0;
    int sumNat = 0;
    int extra = 0;
    bool autoFlag = false;
    bool full100 = false;
};

// The width a table without WIDTH needs so that every group of columns
// gets its share of the percentages: a percentage column on its own, a
// column without one together with every later column without one.
int NeededForPercentages(const Grid& grid, int nPct, int pctTotal)
{
    const int n = grid.columnCount;
    const std::vector<int>& w = grid.widths;
    int needed = 0;
    int g = 0;
    while (g < n) {
        int f = 0;
        double share = 0;
        double groupNat = 0;
        if (w[g] < 0) {
            f = 1;
            share = -w[g];
            groupNat = grid.columns[g].natural;
        } else {
            for (int j = g; j < n; ++j) {
                if (w[j] >= 0) {
                    ++f;
                    groupNat += grid.columns[j].natural;
                }
            }
            share = static_cast<double>(100 - pctTotal) / (n - nPct) * f;
        }
        if (share > 0)
            needed = std::max(needed, Trunc(groupNat / (share * 0.01)));
        g += f;
    }
    return needed;
}

Preparation Prepare(Grid& grid, int available, const WidthRequest& request)
{
    const int n = grid.columnCount;
    std::vector<int>& w = grid.widths;
    Preparation p;
    p.target = GetTargetWidth(available - request.indentation - request.styleBox, request, true) -
               grid.FrameWidth();
    p.autoFlag = !request.hasWidthText && !request.nested;

    int nPct = 0;
    int maxNat = -1;
    int widest = -1;
    int pctTotal = 0;
    int pxTotal = 0;
    for (int i = 0; i < n; ++i) {
        ColumnMeasure& col = grid.columns[i];
        p.sumMin += col.minimum;
        col.natural = std::max(col.natural, col.minimum);
        p.sumNat += col.natural;
        if (w[i] < 0)
            ++nPct;
        if (p.autoFlag) {
            if (maxNat < col.natural - 1) {
                maxNat = col.natural;
                widest = i;
            }
            if (w[i] < 0)
                pctTotal -= w[i];
            else if (w[i] > 0)
                pxTotal += w[i];
        }
    }

    p.target = std::max(p.target, p.sumMin);
    if (p.sumMin == 0)
        p.sumMin = 1;
    p.extra = p.target - p.sumMin;
    if (!p.autoFlag)
        return p;

    p.full100 = std::abs(pctTotal - 100) < 5 && pctTotal > 98;
    if (p.sumNat > 0 && p.sumNat < p.target - 2) {
        const int needed = nPct > 0 && nPct < n ? NeededForPercentages(grid, nPct, pctTotal) : 0;
        if (p.full100 && widest >= 0 && w[widest] < 0) {
            const double v = maxNat / (-w[widest] * 0.01);
            if (v < p.target) {
                p.target = Trunc(v + 2.0);
                return p;
            }
        }
        p.target = p.sumNat + 2 < needed && needed < p.target ? needed : p.sumNat + 2;
    } else if (p.sumNat > 0) {
        p.sumNat = p.target;
    } else if (pctTotal < 100 && pxTotal == pctTotal) {
        for (int i = 0; i < n; ++i)
            if (w[i] > 0)
                w[i] = -w[i];
    }
    return p;
}

// The running totals of the pass over the columns.
struct Pass {
    int pctUsed = 0; // percent given out so far
    int acc = 0;     // pixels taken by pixel and auto columns
    int sum3 = 0;    // sum of the widths given
    int sum2 = 0;    // sum of the minimums seen
    int extra = 0;   // what the target leaves over the minimums
};

// The factor on its minimum that a percentage column gets.
double PercentFactor(Grid& grid, const Preparation& p, Pass& s, const std::vector<int>& seeds, int i)
{
    const int n = grid.columnCount;
    std::vector<int>& w = grid.widths;
    const bool last = i == n - 1;
    const int mi = grid.columns[i].minimum;
    const double dm = std::max(mi, 1);
    const double target = p.target;
    const double T = std::max(p.target, 1);
    const int pct = -w[i];
    const int prev = s.pctUsed;
    s.pctUsed += pct;

    if (!last && s.pctUsed > 100)
        return 1;
    if (last && s.pctUsed < 100) {
        double x = 0;
        if (s.acc > 0) {
            // The columns without a percentage share what the percentages
            // leave, in proportion to their widths.
            const int acc0 = s.acc;
            for (int k = 0; k < n - 1; ++k) {
                if (seeds[k] < 0)
                    continue;
                const int mk = grid.columns[k].minimum;
                double m = static_cast<double>(w[k]) / acc0 * (100 - s.pctUsed) * target * 0.01;
                if (m > mk) {
                    if (m - w[k] + s.sum3 > target)
                        m = m + target - s.sum3;
                    m = std::max(m, static_cast<double>(mk));
                    const int widened = Trunc(m);
                    s.sum3 += widened - w[k];
                    w[k] = widened;
                }
            }
            x = target * pct * 0.01;
        } else {
            x = (target - s.acc) * (100 - prev) * 0.01;
        }
        int nw = Trunc(std::max(x, static_cast<double>(mi)));
        if (nw + s.sum3 > p.target)
            nw = std::max(p.target - nw - s.sum3, mi);
        s.pctUsed = 100;
        if (s.acc > 0)
            s.acc = 0;
        return nw / dm;
    }
    if (last && s.pctUsed > 100) {
        const int r = 100 - prev;
        if (r > 0 && mi + 0.5 < target * r * 0.01)
            return target * r * 0.01 / dm;
        return 1;
    }
    double h = 0;
    if (!last && s.pctUsed == 100)
        h = 1 / T;
    else
        h = p.target > p.sumMin ? pct * 0.01 : 1;
    if (T * h < mi - 0.5) {
        h = mi / T;
        s.pctUsed = Trunc((h + 0.005) * 100 + prev);
    }
    if (p.target > p.sumMin)
        h = h * T / dm;
    return h;
}

// The factor on its minimum that a pixel column gets.
double PixelFactor(Grid& grid, const Preparation& p, Pass& s, int i)
{
    std::vector<int>& w = grid.widths;
    const int mi = grid.columns[i].minimum;
    const double dm = std::max(mi, 1);
    w[i] = std::max(w[i], mi);
    s.acc += w[i];
    s.extra -= w[i] - mi;
    if (i == grid.columnCount - 1 && s.acc < p.target) {
        // The last pixel column takes all that the percentages left.
        const double h = ((100 - s.pctUsed) * p.target * 0.01 - (s.acc - w[i])) / dm;
        s.acc = p.target;
        s.extra = 0;
        return h;
    }
    return w[i] / dm;
}

// The factor on its minimum that a column without WIDTH gets.
double AutoFactor(Grid& grid, const Preparation& p, Pass& s, int i)
{
    const int n = grid.columnCount;
    const bool last = i == n - 1;
    const ColumnMeasure& col = grid.columns[i];
    const int mi = col.minimum;
    const double dm = std::max(mi, 1);
    const double T = std::max(p.target, 1);
    if (p.autoFlag) {
        s.acc += mi;
        return 1;
    }
    if (s.pctUsed > 0 && s.pctUsed < 100) {
        if (last) {
            const double h = (100 - s.pctUsed) * p.target * 0.01 / dm;
            s.pctUsed = Trunc(s.pctUsed + static_cast<double>(s.pctUsed) / (n - i));
            return h;
        }
        s.pctUsed = Trunc(mi / T * 100 + s.pctUsed);
        return 1;
    }
    if (s.acc > 0 && s.acc < p.target) {
        if (!(last && !col.fixed))
            s.acc += mi;
        return 1;
    }
    if (last) {
        const int rem = std::max(p.target - s.acc, mi);
        s.acc = rem;
        s.extra = 0;
        return rem / dm;
    }
    s.acc += mi;
    return 1;
}

// Columns below their natural widths grow toward them, in order, by what
// the target leaves.
void GrowTowardNatural(Grid& grid, int rem)
{
    for (int i = 0; i < grid.columnCount && rem > 0; ++i) {
        int& wi = grid.widths[i];
        const int nat = grid.columns[i].natural;
        if (wi >= nat)
            continue;
        const int gap = nat - wi;
        if (gap > rem) {
            wi += rem;
            rem = 0;
        } else {
            wi = nat;
            rem -= gap;
        }
    }
}

// Columns below their natural widths share what the target leaves in
// proportion to their widths.
void ShareInProportion(Grid& grid, const Preparation& p, int sum3)
{
    const int n = grid.columnCount;
    std::vector<int>& w = grid.widths;
    const int extra2 = p.target - sum3;
    double base = sum3;
    bool limit = false;
    if (p.sumNat >= p.target - 2 && !p.autoFlag) {
        for (int i = 0; i < n; ++i) {
            if (grid.columns[i].natural <= w[i])
                base -= w[i];
            if (grid.columns[i].natural > extra2)
                limit = true;
        }
    }
    for (int i = 0; i < n; ++i) {
        const int nat = grid.columns[i].natural;
        if (nat <= w[i])
            continue;
        const int old = w[i];
        if (base > 0)
            w[i] = Trunc(static_cast<double>(old) * extra2 / base + old);
        if (limit && w[i] > nat) {
            base += old - nat;
            w[i] = nat;
        }
    }
    if (!limit && n > 0) {
        int before = 0;
        for (int i = 0; i < n - 1; ++i)
            before += w[i];
        const int r = p.target - before;
        const int nat = grid.columns[n - 1].natural;
        int& wl = w[n - 1];
        if (r > nat)
            wl = std::max(wl, nat);
        else if (r < nat)
            wl = std::max(wl, r);
    }
}

// When the percentages add up to about 100, the other columns take the
// widest column's width scaled by their percentage against its own.
void ScaleToWidest(Grid& grid, const std::vector<int>& seeds, int extra)
{
    const int n = grid.columnCount;
    std::vector<int>& w = grid.widths;
    int j = 0;
    for (int i = 1; i < n; ++i)
        if (w[i] > w[j])
            j = i;
    if (seeds[j] == 0)
        return;
    for (int i = 0; i < n; ++i) {
        if (i == j)
            continue;
        const int k = Trunc(static_cast<double>(seeds[i]) / seeds[j] * w[j]);
        if (k < extra && k > w[i]) {
            extra -= k - w[i];
            w[i] = k;
        }
    }
}

// Takes back width over the target from the columns in order, down to
// their minimums; stops at the first column already at its minimum.
void ShrinkToTarget(Grid& grid, int over)
{
    for (int i = 0; i < grid.columnCount && over > 0; ++i) {
        int& wi = grid.widths[i];
        const int mi = grid.columns[i].minimum;
        if (wi <= mi)
            break;
        if (wi - mi > over) {
            wi -= over;
            over = 0;
        } else {
            over -= wi - mi;
            wi = mi;
        }
    }
}

// Shares rem over the columns in proportion to their widths (sum in
// all); the last column takes what the rounding leaves.
void FillToTarget(Grid& grid, int rem, int sum)
{
    const int n = grid.columnCount;
    if (n <= 0 || rem <= 0 || sum <= 0)
        return;
    int given = 0;
    for (int i = 0; i < n - 1; ++i) {
        const int add = Trunc(static_cast<double>(grid.widths[i]) * rem / sum);
        grid.widths[i] += add;
        given += add;
    }
    grid.widths[n - 1] += rem - given;
}

// Lays out the tables nested in the cells in the widths of their columns;
// a nested table wider than its cell widens the cell's columns in
// proportion to their widths. Returns the width added.
int WidenForNestedTables(Grid& grid, const std::vector<Row>& rows, const NestedTableHooks& nested)
{
    if (!nested.distribute)
        return 0;
    int added = 0;
    const int pad2 = 2 * grid.padding;
    ForEachPlacedCell(rows, grid.columnCount, [&](std::size_t r, std::size_t k, int c) {
        const Cell& cell = rows[r].cells[k];
        const int span = std::max(cell.colSpan, 1);
        const int gaps = (span - 1) * grid.spacing;
        for (int t = 0; t < cell.nestedTables; ++t) {
            int inner = 0;
            for (int j = 0; j < span; ++j)
                inner += grid.Width(c + j);
            const int spanW = inner + gaps;
            const int minW = grid.Column(c).minimum * span + gaps;
            const int total = nested.distribute(r, k, static_cast<std::size_t>(t), spanW - pad2, minW - pad2);
            if (total + pad2 <= spanW)
                continue;
            const int grow = total + pad2 - spanW;
            added += grow;
            if (inner <= 0)
                continue;
            for (int j = 0; j < span; ++j) {
                int& wk = grid.Width(c + j);
                wk = Trunc(static_cast<double>(wk) / inner * grow + wk);
            }
        }
    });
    return added;
}

} // namespace

int DistributeColumnWidths(Grid& grid, const std::vector<Row>& rows, int available,
                           const WidthRequest& request, const NestedTableHooks& nested)
{
    const int n = std::max(grid.columnCount, 0);
    grid.Width(n);
    EnsureColumns(grid, 0, n + 1);
    std::vector<int>& w = grid.widths;

    // The seeds as given; the pass below overwrites them.
    std::vector<int> seeds(w.begin(), w.begin() + n);
    seeds.push_back(-99999);

    Preparation p = Prepare(grid, available, request);

    Pass s;
    s.extra = p.extra;
    for (int i = 0; i < n; ++i) {
        double h = 1;
        if (w[i] < 0)
            h = PercentFactor(grid, p, s, seeds, i);
        else if (w[i] > 0)
            h = PixelFactor(grid, p, s, i);
        else
            h = AutoFactor(grid, p, s, i);
        const int mi = grid.columns[i].minimum;
        w[i] = std::max(1, Trunc(h * mi + 0.5));
        s.sum3 += w[i];
        s.sum2 += mi;
    }

    if (s.sum3 < p.target && p.sumNat > p.target) {
        GrowTowardNatural(grid, p.target - s.sum3);
        s.sum3 = grid.SumWidths(0, grid.columnCount);
    } else if (s.sum3 + 5 < p.target) {
        ShareInProportion(grid, p, s.sum3);
        s.sum3 = grid.SumWidths(0, grid.columnCount);
    } else if (p.full100 && s.extra > 5) {
        ScaleToWidest(grid, seeds, s.extra);
        s.sum3 = grid.SumWidths(0, grid.columnCount);
    }

    if (s.sum3 > p.target + 3 && p.sumMin < p.target && s.pctUsed > 100) {
        ShrinkToTarget(grid, std::min(s.sum3 - s.sum2, s.sum3 - p.target));
        s.sum3 = grid.SumWidths(0, grid.columnCount);
    }

    // A table given a WIDTH whose cells give no widths fills its WIDTH:
    // columns whose content leaves room share it in proportion.
    if (request.hasWidthText && request.width != 0 && s.sum3 + 5 < p.target &&
        std::all_of(seeds.begin(), seeds.begin() + n, [](int seed) { return seed == 0; })) {
        FillToTarget(grid, p.target - s.sum3, s.sum3);
        s.sum3 = grid.SumWidths(0, grid.columnCount);
    }

    s.sum3 += WidenForNestedTables(grid, rows, nested);

    int result = s.sum3 + request.styleBox;
    if (request.indentation > p.target)
        result += request.indentation;
    return result;
}

CRect ComputeRowHeights(Grid& grid, const std::vector<Row>& rows, CRect box, const NestedTableHooks& nested)
{
    const int pad2 = 2 * grid.padding;
    grid.rowMeasures.assign(rows.size() + 1, 0);
    for (std::size_t ri = 0; ri < rows.size(); ++ri) {
        const int r = static_cast<int>(ri);
        for (std::size_t k = 0; k < rows[ri].cells.size(); ++k) {
            const Cell& cell = rows[ri].cells[k];
            const int own = cell.contentHeight + pad2;
            if (cell.rowSpan <= 1) {
                if (nested.rowHeights && cell.nestedTables > 0) {
                    CRect all;
                    for (int t = 0; t < cell.nestedTables; ++t)
                        all.UnionRect(all, nested.rowHeights(ri, k, static_cast<std::size_t>(t)));
                    if (all.Height() > grid.RowMeasure(r))
                        grid.RowMeasure(r) = all.Height();
                }
                grid.RowMeasure(r) = std::max(grid.RowMeasure(r), own);
                continue;
            }
            // A cell over several rows: when the rows are shorter than its
            // content they grow in proportion to their heights.
            const int span = cell.rowSpan;
            grid.RowMeasure(r + span - 1);
            grid.RowHeight(r + span - 1);
            grid.RowContentHeight(r + span - 1);
            int sumA = 0;
            int sumB = 0;
            for (int j = r; j < r + span; ++j) {
                sumA += std::max(grid.rowHeights[j], grid.rowContentHeights[j] + pad2);
                grid.rowMeasures[j] = std::max(grid.rowMeasures[j], grid.rowContentHeights[j]);
                sumB += grid.rowMeasures[j];
            }
            const int sumSp = (span - 1) * grid.spacing;
            const int need = std::max(grid.rowMeasures[r], own);
            if (need <= sumA + sumSp)
                continue;
            const int d = need - sumSp - sumB;
            for (int j = r; j < r + span; ++j) {
                int& h = grid.rowMeasures[j];
                // Rows of no height at all share the need evenly.
                h = sumB > 0 ? Trunc(static_cast<double>(h) * d / sumB + h) : d / span;
                grid.rowHeights[j] = std::max(grid.rowHeights[j], h);
            }
        }
        grid.RowHeight(r) = std::max(grid.RowHeight(r), grid.RowMeasure(r));
    }

    int total = grid.spacing + 2 * grid.border;
    for (std::size_t r = 0; r < rows.size(); ++r)
        total += grid.rowHeights[r] + grid.spacing;
    if (total > box.Height())
        box.bottom = box.top + total;
    return box;
}

HeightStretch ApplyHeight(Grid& grid, CRect box, int height)
{
    HeightStretch out;
    out.box = box;
    if (height <= box.Height())
        return out;
    const int rows = std::max(grid.rowCount, 0);
    // Rows that leave nothing to stretch (the box no taller than its
    // borders and spacing) keep their heights.
    const int divisor = box.Height() - 2 * grid.border - rows * grid.spacing - 1;
    if (divisor <= 0)
        return out;
    out.factor = static_cast<double>(height) / divisor;
    int sum = 0;
    for (int r = 0; r < rows; ++r) {
        int& h = grid.RowHeight(r);
        h = Trunc(h * out.factor);
        sum += h;
    }
    out.box.bottom = box.top + (rows + 1) * grid.spacing + 2 * grid.border + sum;
    out.applied = true;
    return out;
}

} // namespace TableGrid
