// A region of a picture as the canvas helpers build and use it: a list of
// rectangles that do not overlap, in bands as they were added top to
// bottom, and the box around them. A row of spans that repeats the band
// right above it makes that band one row taller instead of adding
// rectangles, so a region of a large picture stays small.
#pragma once

#include "util/Geometry.h"

#include <vector>

class CPictureRegion {
public:
    // Adds a rectangle (empty ones are ignored); it must not overlap what
    // the region holds.
    void AddRect(const CRect& rect);
    // Adds the row y, one pixel high, holding the spans [left, right) given
    // left to right; rows come from the top down.
    struct Span {
        int left;
        int right;
    };
    void AddRow(int y, const std::vector<Span>& spans);
    // Takes in every rectangle of other, which lies below this region's
    // rectangles (the union of regions built from successive rows).
    void Combine(const CPictureRegion& other);

    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<CRect>& GetRects() const { return m_rects; }
    // The box around every rectangle; empty for an empty region.
    const CRect& GetBox() const { return m_box; }
    bool PtInRegion(CPoint pt) const;

    // The rectangles scaled onto a target: each side becomes
    // MulDiv(coordinate + 1, target side, box side) (the target's own
    // origin is not added), and a rectangle that became empty in one
    // direction is one pixel wide in it. Empty when the box is empty.
    std::vector<CRect> ScaledRects(const CRect& target) const;

private:
    std::vector<CRect> m_rects;
    CRect m_box;
    // Index of the first rectangle of the last band AddRow made; the band
    // runs to the end of the list.
    std::size_t m_lastBand = 0;
    bool m_hasBand = false;
};

// a * b / c rounded to the nearest whole number (halves away from zero);
// -1 when c is 0.
int MulDiv(int a, int b, int c);
