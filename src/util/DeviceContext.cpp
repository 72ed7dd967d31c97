/*
 * Keeps the drawing state, clip stack and logical-to-device mapping common to all device contexts,
 * and leaves the actual drawing to derived classes. A state change stores the new value first and
 * then calls a hook, in which the derived class can read it through the getters. Clip calls
 * convert their rectangle to device units under the mapping of that moment and end in
 * SetDeviceClip. Text is cut into characters by one UTF-8 decoder, on which the byte-offset map
 * also relies.
 */
#include "util/DeviceContext.h"

#include <cmath>

namespace {

// Largest multiple of step not above value (step > 0), also for negatives.
int FloorToMultiple(int value, int step)
{
    // Integer division truncates toward zero, so a negative value with a remainder needs one step
    // more: -7 with step 10 gives q = 0, then -1, and the result -10.
    int q = value / step;
    if (value % step != 0 && value < 0)
        --q;
    return q * step;
}

} // namespace

FontSpec CDeviceContext::SelectFont(const FontSpec& font)
{
    FontSpec old = m_font;
    m_font = font;
    OnFontChanged();
    return old;
}

PenSpec CDeviceContext::SelectPen(const PenSpec& pen)
{
    PenSpec old = m_pen;
    m_pen = pen;
    OnPenChanged();
    return old;
}

COLORREF CDeviceContext::SelectBrush(COLORREF color)
{
    COLORREF old = m_brush;
    m_brush = color;
    OnBrushChanged();
    return old;
}

COLORREF CDeviceContext::SetTextColor(COLORREF color)
{
    COLORREF old = m_textColor;
    m_textColor = color;
    // Text colour, background colour and background mode share this hook, so an implementation has
    // to refresh all three in it.
    OnTextColorsChanged();
    return old;
}

COLORREF CDeviceContext::SetBkColor(COLORREF color)
{
    COLORREF old = m_bkColor;
    m_bkColor = color;
    OnTextColorsChanged();
    return old;
}

BkMode CDeviceContext::SetBkMode(BkMode mode)
{
    BkMode old = m_bkMode;
    m_bkMode = mode;
    OnTextColorsChanged();
    return old;
}

std::vector<int> CDeviceContext::GetOffsetPositions(std::string_view text) const
{
    // The extents hold one entry per character while the result is per byte, so the text is
    // decoded again to keep both in step. For "aé" (3 bytes) with extents 8 and 16 the result is
    // 0, 8, 8, 16. This needs GetPartialTextExtents to split characters exactly as DecodeCharacter
    // does.
    const std::vector<int> extents = GetPartialTextExtents(text);
    std::vector<int> positions(text.size() + 1, 0);
    std::size_t pos = 0;
    int x = 0;
    for (int extent : extents) {
        const std::size_t start = pos;
        DecodeCharacter(text, pos);
        for (std::size_t b = start; b < pos; ++b)
            positions[b] = x;
        x = extent;
    }
    positions[text.size()] = x;
    return positions;
}

void CDeviceContext::FrameRect(const CRect& rect, COLORREF color)
{
    Draw3dRect(rect, color, color);
}

void CDeviceContext::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect.IsRectEmpty())
        return;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The top and left strips stop one pixel short, which leaves the top-right and bottom-left
    // corners to the strips drawn in bottomRight.
    FillRect(CRect(l, t, r - 1, t + 1), topLeft);
    FillRect(CRect(l, t, l + 1, b - 1), topLeft);
    FillRect(CRect(r - 1, t, r, b), bottomRight);
    FillRect(CRect(l, b - 1, r, b), bottomRight);
}

CPoint CDeviceContext::MoveTo(CPoint pt)
{
    CPoint old = m_position;
    m_position = pt;
    return old;
}

void CDeviceContext::LineTo(CPoint pt)
{
    // The line must be drawn before the position moves, as its start is the old position.
    DrawLine(m_position, pt);
    m_position = pt;
}

std::vector<CRect> CDeviceContext::TileRects(CSize tile, const CRect& dest, CPoint origin)
{
    std::vector<CRect> tiles;
    // A tile side of 0 would divide by zero in FloorToMultiple and keep the loops below from
    // advancing.
    if (tile.cx <= 0 || tile.cy <= 0 || dest.IsRectEmpty())
        return tiles;
    // The first tile starts at or before dest's edge. With dest.left 5, origin.x 12 and a tile 10
    // wide, -7 is floored to -10 and x0 is 2.
    const int x0 = origin.x + FloorToMultiple(dest.left - origin.x, tile.cx);
    const int y0 = origin.y + FloorToMultiple(dest.top - origin.y, tile.cy);
    for (int y = y0; y < dest.bottom; y += tile.cy)
        for (int x = x0; x < dest.right; x += tile.cx)
            tiles.emplace_back(CPoint(x, y), tile);
    return tiles;
}

void CDeviceContext::SetDeviceClip(std::optional<CRect> clip)
{
    m_clip = clip;
    OnClipChanged();
}

void CDeviceContext::SetClipRect(const CRect& rect)
{
    CRect r = LPtoDP(rect);
    // An empty clip is still a clip that hides everything; only nullopt means unclipped.
    if (r.IsRectEmpty())
        r.SetRectEmpty();
    SetDeviceClip(r);
}

void CDeviceContext::IntersectClipRect(const CRect& rect)
{
    if (!m_clip) {
        SetClipRect(rect);
        return;
    }
    CRect r;
    r.IntersectRect(*m_clip, LPtoDP(rect));
    SetDeviceClip(r);
}

void CDeviceContext::ResetClip()
{
    SetDeviceClip(std::nullopt);
}

void CDeviceContext::SaveClip()
{
    m_savedClips.push_back(m_clip);
}

void CDeviceContext::RestoreClip()
{
    if (m_savedClips.empty())
        return;
    // The entry is copied out because pop_back destroys it.
    std::optional<CRect> clip = m_savedClips.back();
    m_savedClips.pop_back();
    SetDeviceClip(clip);
}

CRect CDeviceContext::GetClipBox() const
{
    CRect surface(CPoint(0, 0), GetDeviceSize());
    if (m_clip && !surface.IntersectRect(surface, *m_clip))
        return CRect();
    return DPtoLP(surface);
}

CPoint CDeviceContext::SetOrigin(CPoint origin)
{
    CPoint old = m_origin;
    m_origin = origin;
    OnMappingChanged();
    return old;
}

void CDeviceContext::OffsetOrigin(int dx, int dy)
{
    // Going through SetOrigin makes sure the mapping hook runs.
    SetOrigin(CPoint(m_origin.x + dx, m_origin.y + dy));
}

void CDeviceContext::SetScale(double sx, double sy)
{
    // Written as a negated comparison so that NaN is refused too. Both scales stay above zero,
    // which DPtoLP needs for its divisions.
    if (!(sx > 0.0) || !(sy > 0.0))
        return;
    m_scaleX = sx;
    m_scaleY = sy;
    OnMappingChanged();
}

CPoint CDeviceContext::LPtoDP(CPoint pt) const
{
    // Only the scaled part is rounded, halves away from zero: origin 10, scale 1.5 and x 3 give 10
    // + lround(4.5) = 15.
    return {m_origin.x + static_cast<int>(std::lround(pt.x * m_scaleX)),
            m_origin.y + static_cast<int>(std::lround(pt.y * m_scaleY))};
}

CRect CDeviceContext::LPtoDP(const CRect& rect) const
{
    // Converting corners rather than a size lets rectangles that share a logical edge share the
    // device edge as well, without gap or overlap.
    const CPoint tl = LPtoDP(rect.TopLeft());
    const CPoint br = LPtoDP(rect.BottomRight());
    return {tl.x, tl.y, br.x, br.y};
}

CPoint CDeviceContext::DPtoLP(CPoint pt) const
{
    return {static_cast<int>(std::lround((pt.x - m_origin.x) / m_scaleX)),
            static_cast<int>(std::lround((pt.y - m_origin.y) / m_scaleY))};
}

CRect CDeviceContext::DPtoLP(const CRect& rect) const
{
    const CPoint tl = DPtoLP(rect.TopLeft());
    const CPoint br = DPtoLP(rect.BottomRight());
    return {tl.x, tl.y, br.x, br.y};
}

char32_t CDeviceContext::DecodeCharacter(std::string_view text, std::size_t& pos)
{
    constexpr char32_t replacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length;
    char32_t code;
    char32_t minimum;
    // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes and bytes above
    // F4 lead past U+10FFFF; all of them fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return replacement;
    }
    // Checked before the loop so that no byte past the end of the text is read.
    if (pos + length > text.size()) {
        ++pos;
        return replacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // by the next call.
            ++pos;
            return replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (c & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return replacement;
    }
    pos += length;
    return code;
}

std::u32string CDeviceContext::DecodeCharacters(std::string_view text)
{
    std::u32string codes;
    codes.reserve(text.size());
    // Every call moves pos by at least one byte, so the loop ends on malformed text too.
    for (std::size_t pos = 0; pos < text.size();)
        codes.push_back(DecodeCharacter(text, pos));
    return codes;
}
