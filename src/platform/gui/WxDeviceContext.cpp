#include "platform/gui/WxDeviceContext.h"

#include "platform/gui/Pics.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/image.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

wxPoint ToWx(CPoint p)
{
    return wxPoint(p.x, p.y);
}

std::vector<wxPoint> ToWx(std::span<const CPoint> points)
{
    std::vector<wxPoint> out;
    out.reserve(points.size());
    for (CPoint p : points)
        out.push_back(ToWx(p));
    return out;
}

wxPenStyle ToWx(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return wxPENSTYLE_SHORT_DASH;
    case PenStyle::Dot:
        return wxPENSTYLE_DOT;
    case PenStyle::Null:
        return wxPENSTYLE_TRANSPARENT;
    case PenStyle::Solid:
        break;
    }
    return wxPENSTYLE_SOLID;
}

// The wxDC's pen and brush are replaced for one drawing call and put back.
class CPenBrushSwap {
public:
    CPenBrushSwap(wxDC& dc, const wxPen& pen, const wxBrush& brush)
        : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush())
    {
        m_dc.SetPen(pen);
        m_dc.SetBrush(brush);
    }
    ~CPenBrushSwap()
    {
        m_dc.SetPen(m_pen);
        m_dc.SetBrush(m_brush);
    }
    CPenBrushSwap(const CPenBrushSwap&) = delete;
    CPenBrushSwap& operator=(const CPenBrushSwap&) = delete;

private:
    wxDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
};

// The picture as a bitmap of the given size; invalid when it has no pixels.
// A picture of the picture library (the pictures of a page) is scaled
// smoothly and keeps the bitmaps of the sizes it is drawn at, so that a
// repaint scales nothing again; the pixels the tools compose (key-colour
// canvases, metafiles) are stretched pixel for pixel, keeping their edges.
wxBitmap MakeBitmap(const CPictureSource& picture, CSize size)
{
    if (const auto* pics = dynamic_cast<const CPics*>(&picture))
        return pics->BitmapAtSize(size.cx, size.cy);
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    const std::uint8_t* rgba = picture.GetRgbaPixels();
    if (w <= 0 || h <= 0 || !rgba || size.cx <= 0 || size.cy <= 0)
        return wxBitmap();
    wxImage image(w, h, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < count; ++i) {
        rgb[3 * i] = rgba[4 * i];
        rgb[3 * i + 1] = rgba[4 * i + 1];
        rgb[3 * i + 2] = rgba[4 * i + 2];
        alpha[i] = rgba[4 * i + 3];
    }
    if (size.cx != w || size.cy != h)
        image.Rescale(size.cx, size.cy, wxIMAGE_QUALITY_NORMAL);
    return wxBitmap(image);
}

wxString ToWxString(std::u32string_view codes)
{
    return wxString(std::wstring(codes.begin(), codes.end()));
}

} // namespace

CWxDeviceContext::CWxDeviceContext(wxDC& dc, bool printing) : m_dc(dc), m_printing(printing)
{
    double sx = 1.0, sy = 1.0;
    m_dc.GetUserScale(&sx, &sy);
    const wxPoint origin = m_dc.GetDeviceOrigin();
    SetOrigin(CPoint(origin.x, origin.y));
    SetScale(sx, sy);
    OnFontChanged();
    OnPenChanged();
    OnBrushChanged();
    OnTextColorsChanged();
}

const wxFont& CWxDeviceContext::GetWxFont(const FontSpec& spec)
{
    // A page uses a handful of fonts; the cache starts over when it fills.
    static std::vector<std::pair<FontSpec, wxFont>> cache;
    for (const auto& entry : cache)
        if (entry.first == spec)
            return entry.second;
    if (cache.size() >= 64)
        cache.clear();
    // wx's own pixel size picks the whole point size whose line height fits;
    // the em height is wanted, and text on wx's cairo contexts is laid out
    // at 96 dots per inch of logical units.
    wxFontInfo info(std::max(1, spec.pixelHeight) * 72.0 / 96.0);
    if (spec.faceName.empty())
        info.Family(wxFONTFAMILY_SWISS);
    else
        info.FaceName(wxString::FromUTF8(spec.faceName.data(), spec.faceName.size()));
    info.Weight(std::clamp(spec.weight, 100, 900))
        .Italic(spec.italic)
        .Underlined(spec.underline)
        .Strikethrough(spec.strike);
    cache.emplace_back(spec, wxFont(info));
    return cache.back().second;
}

CSize CWxDeviceContext::GetTextExtent(std::string_view text) const
{
    const int height = GetFontMetrics().height;
    if (text.empty())
        return {0, height};
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(ToWxString(DecodeCharacters(text)), &w, &h);
    return {w, height};
}

std::vector<int> CWxDeviceContext::GetPartialTextExtents(std::string_view text) const
{
    const std::u32string codes = DecodeCharacters(text);
    std::vector<int> extents;
    if (codes.empty())
        return extents;
    wxArrayInt widths;
    m_dc.GetPartialTextExtents(ToWxString(codes), widths);
    // One wxString character per code point, so one width per character.
    extents.assign(widths.begin(), widths.end());
    extents.resize(codes.size(), extents.empty() ? 0 : extents.back());
    return extents;
}

FontMetrics CWxDeviceContext::GetFontMetrics() const
{
    if (!m_metrics) {
        const wxFontMetrics fm = m_dc.GetFontMetrics();
        FontMetrics m;
        m.ascent = fm.ascent;
        m.descent = fm.descent;
        m.height = fm.ascent + fm.descent;
        m.internalLeading = std::max(0, m.height - std::max(1, GetFont().pixelHeight));
        m.externalLeading = fm.externalLeading;
        m.aveCharWidth = fm.averageWidth;
        m_metrics = m;
    }
    return *m_metrics;
}

void CWxDeviceContext::TextOut(CPoint pt, std::string_view text)
{
    if (text.empty())
        return;
    // Text wholly above, below or right of what can show is not drawn: a
    // layout of a long page places every run through here, and shaping
    // text no one sees cost most of it.
    const double top = pt.y * GetScaleY() + GetOrigin().y;
    const double left = pt.x * GetScaleX() + GetOrigin().x;
    const double height = 2.0 * std::max(1, GetFont().pixelHeight) * GetScaleY();
    const wxSize size = m_dc.GetSize();
    CRect area(CPoint(0, 0), CSize(size.x, size.y));
    if (const std::optional<CRect>& clip = GetDeviceClip())
        area = *clip;
    if (top >= area.bottom || top + height <= area.top || left >= area.right)
        return;
    m_dc.DrawText(ToWxString(DecodeCharacters(text)), pt.x, pt.y);
}

void CWxDeviceContext::FillRect(const CRect& rect, COLORREF color)
{
    if (rect.IsRectEmpty() || !IsValidColor(color))
        return;
    CPenBrushSwap swap(m_dc, *wxTRANSPARENT_PEN, wxBrush(ToWxColour(color)));
    m_dc.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
}

void CWxDeviceContext::DrawLine(CPoint from, CPoint to)
{
    m_dc.DrawLine(ToWx(from), ToWx(to));
}

void CWxDeviceContext::Polyline(std::span<const CPoint> points)
{
    if (points.size() < 2)
        return;
    const std::vector<wxPoint> pts = ToWx(points);
    m_dc.DrawLines(static_cast<int>(pts.size()), pts.data());
}

void CWxDeviceContext::Polygon(std::span<const CPoint> points)
{
    if (points.size() < 2)
        return;
    const std::vector<wxPoint> pts = ToWx(points);
    m_dc.DrawPolygon(static_cast<int>(pts.size()), pts.data(), 0, 0, wxODDEVEN_RULE);
}

void CWxDeviceContext::Ellipse(const CRect& bounds)
{
    if (!bounds.IsRectEmpty())
        m_dc.DrawEllipse(bounds.left, bounds.top, bounds.Width(), bounds.Height());
}

void CWxDeviceContext::Arc(const CRect& bounds, double startDegrees, double endDegrees)
{
    if (bounds.IsRectEmpty())
        return;
    // wx fills the pie with the brush: an arc is outline only.
    CPenBrushSwap swap(m_dc, m_dc.GetPen(), *wxTRANSPARENT_BRUSH);
    m_dc.DrawEllipticArc(bounds.left, bounds.top, bounds.Width(), bounds.Height(), startDegrees, endDegrees);
}

void CWxDeviceContext::DrawPicture(const CPictureSource& picture, const CRect& dest)
{
    if (dest.IsRectEmpty())
        return;
    const wxBitmap bitmap = MakeBitmap(picture, dest.Size());
    if (bitmap.IsOk())
        m_dc.DrawBitmap(bitmap, dest.left, dest.top, true);
}

void CWxDeviceContext::TilePicture(const CPictureSource& picture, const CRect& dest, CPoint origin)
{
    const CSize tile(picture.GetWidth(), picture.GetHeight());
    const std::vector<CRect> tiles = TileRects(tile, dest, origin);
    if (tiles.empty())
        return;
    const wxBitmap bitmap = MakeBitmap(picture, tile);
    if (!bitmap.IsOk())
        return;
    SaveClip();
    IntersectClipRect(dest);
    for (const CRect& r : tiles)
        m_dc.DrawBitmap(bitmap, r.left, r.top, true);
    RestoreClip();
}

CSize CWxDeviceContext::GetDeviceSize() const
{
    const wxSize size = m_dc.GetSize();
    return {size.x, size.y};
}

void CWxDeviceContext::OnFontChanged()
{
    m_dc.SetFont(GetWxFont(GetFont()));
    m_metrics.reset();
}

void CWxDeviceContext::OnPenChanged()
{
    const PenSpec& pen = GetPen();
    if (pen.style == PenStyle::Null || !IsValidColor(pen.color))
        m_dc.SetPen(*wxTRANSPARENT_PEN);
    else
        m_dc.SetPen(wxPen(ToWxColour(pen.color), std::max(1, pen.width), ToWx(pen.style)));
}

void CWxDeviceContext::OnBrushChanged()
{
    const COLORREF brush = GetBrush();
    m_dc.SetBrush(IsValidColor(brush) ? wxBrush(ToWxColour(brush)) : *wxTRANSPARENT_BRUSH);
}

void CWxDeviceContext::OnTextColorsChanged()
{
    m_dc.SetTextForeground(ToWxColour(GetTextColor()));
    m_dc.SetTextBackground(ToWxColour(GetBkColor()));
    m_dc.SetBackgroundMode(GetBkMode() == BkMode::Opaque ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
}

void CWxDeviceContext::OnMappingChanged()
{
    m_dc.SetDeviceOrigin(GetOrigin().x, GetOrigin().y);
    m_dc.SetUserScale(GetScaleX(), GetScaleY());
}

void CWxDeviceContext::OnClipChanged()
{
    m_dc.DestroyClippingRegion();
    const std::optional<CRect>& clip = GetDeviceClip();
    if (!clip)
        return;
    // The clip is kept in device pixels: set it with the identity mapping so
    // that no rounding moves its edges.
    m_dc.SetDeviceOrigin(0, 0);
    m_dc.SetUserScale(1.0, 1.0);
    m_dc.SetClippingRegion(clip->left, clip->top, clip->Width(), clip->Height());
    OnMappingChanged();
}
