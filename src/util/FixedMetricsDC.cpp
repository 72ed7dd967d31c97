/*
 * Stands in for a real device: text measures come from integer arithmetic on the font height, and
 * drawing calls become entries in m_records. The drawing methods go through Record, directly or by
 * way of RecordPoints, which converts to device coordinates and captures font, pen, brush and
 * clip; each method then adds what is particular to it. CharAdvance is the base of text widths, so
 * measuring and recorded text boxes agree.
 */
#include "util/FixedMetricsDC.h"

#include <algorithm>

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Wide East Asian characters (double advance).
constexpr CodeRange kWideRanges[] = {
    {0x1100, 0x115F},   // Hangul Jamo leading consonants
    {0x2E80, 0xA4CF},   // CJK radicals .. Yi
    {0xAC00, 0xD7A3},   // Hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE30, 0xFE4F},   // CJK compatibility forms
    {0xFF00, 0xFF60},   // full-width forms
    {0xFFE0, 0xFFE6},   // full-width signs
    {0x20000, 0x3FFFD}, // CJK extension planes
};

bool IsWide(char32_t ch)
{
    return std::any_of(std::begin(kWideRanges), std::end(kWideRanges),
                       [ch](const CodeRange& r) { return ch >= r.first && ch <= r.last; });
}

int EmHeight(const FontSpec& font)
{
    return std::max(1, font.pixelHeight);
}

int BaseAdvance(const FontSpec& font)
{
    // The floor of 1 is applied before the bold pixel is added, so a bold font of height 1
    // advances 2.
    return std::max(1, EmHeight(font) / 2) + (font.IsBold() ? 1 : 0);
}

} // namespace

CRect DrawRecord::VisibleRect() const
{
    // An empty rect is turned into the all-zero one here, as IntersectRect does in the clipped
    // case, so callers can compare against CRect().
    if (!clip)
        return rect.IsRectEmpty() ? CRect() : rect;
    CRect r;
    r.IntersectRect(rect, *clip);
    return r;
}

int CFixedMetricsDC::CharAdvance(const FontSpec& font, char32_t ch)
{
    const int w = BaseAdvance(font);
    // A tab has a fixed width wherever it stands; it does not move to a tab stop.
    if (ch == U'\t')
        return 4 * w;
    return IsWide(ch) ? 2 * w : w;
}

CSize CFixedMetricsDC::GetTextExtent(std::string_view text) const
{
    // The last running sum is the whole width. Empty text has no sums, so its width is 0, but it
    // keeps the font's height.
    const std::vector<int> extents = GetPartialTextExtents(text);
    return {extents.empty() ? 0 : extents.back(), GetFontMetrics().height};
}

std::vector<int> CFixedMetricsDC::GetPartialTextExtents(std::string_view text) const
{
    std::vector<int> extents;
    int x = 0;
    // One entry per character, not per byte: "a日b" in a plain 16-pixel font gives 8, 24, 32.
    for (char32_t ch : DecodeCharacters(text)) {
        x += CharAdvance(GetFont(), ch);
        extents.push_back(x);
    }
    return extents;
}

FontMetrics CFixedMetricsDC::GetFontMetrics() const
{
    const int h = EmHeight(GetFont());
    FontMetrics m;
    // Integer division rounds down: height 12 gives descent 3, internal leading 1, ascent 10 and
    // height 13.
    m.descent = h / 4;
    m.internalLeading = h / 8;
    m.ascent = h - m.descent + m.internalLeading;
    m.height = m.ascent + m.descent;
    m.externalLeading = 0;
    m.aveCharWidth = BaseAdvance(GetFont());
    return m;
}

DrawRecord& CFixedMetricsDC::Record(DrawKind kind, const CRect& logicalRect)
{
    // The returned reference points into the vector, so it must be used before the next record is
    // added, which may move the storage.
    DrawRecord& r = m_records.emplace_back();
    r.kind = kind;
    r.rect = LPtoDP(logicalRect);
    r.font = GetFont();
    r.pen = GetPen();
    r.brush = GetBrush();
    r.clip = GetDeviceClip();
    return r;
}

DrawRecord& CFixedMetricsDC::RecordPoints(DrawKind kind, std::span<const CPoint> logicalPoints)
{
    DrawRecord& r = Record(kind, CRect());
    for (CPoint p : logicalPoints)
        r.points.push_back(LPtoDP(p));
    if (!r.points.empty()) {
        // Each point counts as a one-pixel box, because UnionRect ignores empty rectangles and a
        // level line would otherwise have no height. Points (2, 5) and (10, 5) give the box 2, 5,
        // 11, 6. With no points, the rectangle made from CRect() stays.
        r.rect = CRect(r.points[0].x, r.points[0].y, r.points[0].x + 1, r.points[0].y + 1);
        for (CPoint p : r.points)
            r.rect.UnionRect(r.rect, CRect(p.x, p.y, p.x + 1, p.y + 1));
    }
    return r;
}

void CFixedMetricsDC::TextOut(CPoint pt, std::string_view text)
{
    DrawRecord& r = Record(DrawKind::Text, CRect(pt, GetTextExtent(text)));
    r.points.push_back(LPtoDP(pt));
    r.text = text;
    r.color = GetTextColor();
    r.color2 = GetBkMode() == BkMode::Opaque ? GetBkColor() : CLR_INVALID;
}

void CFixedMetricsDC::FillRect(const CRect& rect, COLORREF color)
{
    Record(DrawKind::FillRect, rect).color = color;
}

void CFixedMetricsDC::FrameRect(const CRect& rect, COLORREF color)
{
    Record(DrawKind::FrameRect, rect).color = color;
}

void CFixedMetricsDC::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    DrawRecord& r = Record(DrawKind::Draw3dRect, rect);
    r.color = topLeft;
    r.color2 = bottomRight;
}

void CFixedMetricsDC::DrawLine(CPoint from, CPoint to)
{
    const CPoint points[] = {from, to};
    RecordPoints(DrawKind::Line, points);
}

void CFixedMetricsDC::Polyline(std::span<const CPoint> points)
{
    RecordPoints(DrawKind::Polyline, points);
}

void CFixedMetricsDC::Polygon(std::span<const CPoint> points)
{
    RecordPoints(DrawKind::Polygon, points);
}

void CFixedMetricsDC::Ellipse(const CRect& bounds)
{
    // No colour is set here: color stays CLR_INVALID, and the look is told by the pen and brush
    // that Record stored.
    Record(DrawKind::Ellipse, bounds);
}

void CFixedMetricsDC::Arc(const CRect& bounds, double startDegrees, double endDegrees)
{
    DrawRecord& r = Record(DrawKind::Arc, bounds);
    r.startDegrees = startDegrees;
    r.endDegrees = endDegrees;
}

void CFixedMetricsDC::DrawPicture(const CPictureSource& picture, const CRect& dest)
{
    // Only the picture's size is kept, so the record does not depend on the picture living on.
    Record(DrawKind::Picture, dest).pictureSize = CSize(picture.GetWidth(), picture.GetHeight());
}

void CFixedMetricsDC::TilePicture(const CPictureSource& picture, const CRect& dest, CPoint origin)
{
    DrawRecord& r = Record(DrawKind::TiledPicture, dest);
    r.pictureSize = CSize(picture.GetWidth(), picture.GetHeight());
    // The origin is stored as given, and may lie outside dest.
    r.points.push_back(LPtoDP(origin));
}
