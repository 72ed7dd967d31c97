// The device context over a wxDC: a wxPaintDC, a wxMemoryDC on a wxBitmap,
// a printer DC. It starts with the wxDC's device origin and user scale (so
// a DC already prepared by a scrolled window keeps its mapping) and then
// owns the wxDC's font, pen, brush, text colours, mapping and clipping:
// whatever it sets stays on the wxDC after it is gone.
//
// Fonts come from FontSpec through a process-wide cache (interface thread
// only). FontSpec::pixelHeight is the em in logical pixels: the wxFont gets
// pixelHeight * 72 / 96 points, as wx lays text out at 96 dots per inch of
// logical units on its cairo contexts. Text is converted character by
// character (a bad UTF-8 byte becomes U+FFFD), so wx's per-character
// widths map one to one onto our characters.
//
// There is no XOR drawing: highlights are painted and erased by repainting.
#pragma once

#include <wx/colour.h>

#include "util/DeviceContext.h"

#include <optional>

class wxDC;
class wxFont;

// The toolkit's colour of a COLORREF.
inline wxColour ToWxColour(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

class CWxDeviceContext : public CDeviceContext {
public:
    explicit CWxDeviceContext(wxDC& dc, bool printing = false);

    // The wxFont a description gives (shared, cached).
    static const wxFont& GetWxFont(const FontSpec& spec);

    bool IsPrinting() const override { return m_printing; }
    CSize GetTextExtent(std::string_view text) const override;
    std::vector<int> GetPartialTextExtents(std::string_view text) const override;
    FontMetrics GetFontMetrics() const override;
    void TextOut(CPoint pt, std::string_view text) override;
    void FillRect(const CRect& rect, COLORREF color) override;
    void Polyline(std::span<const CPoint> points) override;
    void Polygon(std::span<const CPoint> points) override;
    void Ellipse(const CRect& bounds) override;
    void Arc(const CRect& bounds, double startDegrees, double endDegrees) override;
    void DrawPicture(const CPictureSource& picture, const CRect& dest) override;
    void TilePicture(const CPictureSource& picture, const CRect& dest, CPoint origin) override;
    CSize GetDeviceSize() const override;

protected:
    void OnFontChanged() override;
    void OnPenChanged() override;
    void OnBrushChanged() override;
    void OnTextColorsChanged() override;
    void OnMappingChanged() override;
    void OnClipChanged() override;
    void DrawLine(CPoint from, CPoint to) override;

private:
    wxDC& m_dc;
    bool m_printing;
    mutable std::optional<FontMetrics> m_metrics; // of the selected font
};
