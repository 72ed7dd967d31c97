/*
 * Builds a picture region row by row as a list of rectangles with a bounding box, and answers hit
 * tests and scaling from the two. AddRow either stretches the last band or appends a new one
 * through AddRect, which keeps the box up to date. Rows must arrive from the top down for bands to
 * merge.
 */
#include "util/PictureRegion.h"

#include <cstdint>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in 64 bits so that it cannot overflow. Rounding is done on magnitudes:
    // -7 * 1 / 2 becomes (7 + 1) / 2 = 4, then -4.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

void CPictureRegion::AddRect(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    if (m_rects.empty())
        m_box = rect;
    else
        m_box.UnionRect(m_box, rect);
    m_rects.push_back(rect);
    // A rectangle added after a band would break the rule that the band runs to the end of the
    // list.
    m_hasBand = false;
}

void CPictureRegion::AddRow(int y, const std::vector<Span>& spans)
{
    std::vector<Span> kept;
    for (const Span& span : spans)
        if (span.right > span.left)
            kept.push_back(span);
    if (kept.empty())
        return;
    // The row joins the band only if it touches its bottom and has the same number of spans with
    // the same edges.
    if (m_hasBand && m_rects.size() - m_lastBand == kept.size() && m_rects[m_lastBand].bottom == y) {
        bool same = true;
        for (std::size_t i = 0; i < kept.size() && same; ++i)
            same = m_rects[m_lastBand + i].left == kept[i].left &&
                   m_rects[m_lastBand + i].right == kept[i].right;
        if (same) {
            for (std::size_t i = m_lastBand; i < m_rects.size(); ++i)
                m_rects[i].bottom = y + 1;
            m_box.bottom = std::max(m_box.bottom, y + 1);
            return;
        }
    }
    const std::size_t start = m_rects.size();
    for (const Span& span : kept)
        AddRect(CRect(span.left, y, span.right, y + 1));
    // Set after the loop, because each AddRect call clears m_hasBand.
    m_lastBand = start;
    m_hasBand = true;
}

void CPictureRegion::Combine(const CPictureRegion& other)
{
    for (const CRect& rect : other.m_rects)
        AddRect(rect);
}

bool CPictureRegion::PtInRegion(CPoint pt) const
{
    if (!m_box.PtInRect(pt))
        return false;
    for (const CRect& rect : m_rects)
        if (rect.PtInRect(pt))
            return true;
    return false;
}

std::vector<CRect> CPictureRegion::ScaledRects(const CRect& target) const
{
    std::vector<CRect> scaled;
    const int boxWidth = m_box.Width();
    const int boxHeight = m_box.Height();
    if (boxWidth <= 0 || boxHeight <= 0)
        return scaled;
    const int width = target.Width();
    const int height = target.Height();
    scaled.reserve(m_rects.size());
    for (const CRect& rect : m_rects) {
        CRect r(MulDiv(rect.left + 1, width, boxWidth), MulDiv(rect.top + 1, height, boxHeight),
                MulDiv(rect.right + 1, width, boxWidth), MulDiv(rect.bottom + 1, height, boxHeight));
        // With a box 100 wide and a target 10 wide, the sides 20 and 22 both scale to 2, so the
        // rectangle is widened to 2 to 3.
        if (r.right <= r.left)
            r.right = r.left + 1;
        if (r.bottom <= r.top)
            r.bottom = r.top + 1;
        scaled.push_back(r);
    }
    return scaled;
}
