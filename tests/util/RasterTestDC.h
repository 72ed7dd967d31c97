// A fixed-metrics device context that also paints: filled rectangles and
// pictures land on a surface of RGBA pixels (pictures stretched by picking
// the source pixel under each destination pixel, alpha 0 leaving the
// surface as it was, anything else painting), so tests can probe what a
// drawing left behind. Logical coordinates are taken as device pixels.
#pragma once

#include "util/FixedMetricsDC.h"
#include "util/RgbaPixels.h"

#include <cstdint>

class CRasterTestDC : public CFixedMetricsDC {
public:
    CRasterTestDC(int width, int height, COLORREF background = RGB(255, 255, 255))
        : CFixedMetricsDC(CSize(width, height)), m_surface(width, height, background)
    {
    }

    COLORREF Pixel(int x, int y) const { return m_surface.GetColor(x, y); }

    void FillRect(const CRect& rect, COLORREF color) override
    {
        CFixedMetricsDC::FillRect(rect, color);
        if (!IsValidColor(color))
            return;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (Inside(x, y))
                    Paint(x, y, GetRValue(color), GetGValue(color), GetBValue(color));
    }

    void DrawPicture(const CPictureSource& picture, const CRect& dest) override
    {
        CFixedMetricsDC::DrawPicture(picture, dest);
        const std::uint8_t* rgba = picture.GetRgbaPixels();
        const int w = picture.GetWidth();
        const int h = picture.GetHeight();
        if (!rgba || dest.IsRectEmpty() || w <= 0 || h <= 0)
            return;
        for (int y = dest.top; y < dest.bottom; ++y) {
            for (int x = dest.left; x < dest.right; ++x) {
                if (!Inside(x, y))
                    continue;
                const int sx = (x - dest.left) * w / dest.Width();
                const int sy = (y - dest.top) * h / dest.Height();
                const std::uint8_t* p = rgba + (static_cast<std::size_t>(sy) * w + sx) * 4;
                if (p[3] != 0)
                    Paint(x, y, p[0], p[1], p[2]);
            }
        }
    }

private:
    bool Inside(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_surface.GetWidth() && y < m_surface.GetHeight();
    }
    void Paint(int x, int y, int r, int g, int b)
    {
        std::uint8_t* p = m_surface.At(x, y);
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(b);
    }

    CRgbaPixels m_surface;
};
