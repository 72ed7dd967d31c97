// Pixels held in memory as a picture the device context can draw: width by
// height pixels of 4 bytes R, G, B, A, rows top to bottom.
#pragma once

#include "util/DeviceContext.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CRgbaPixels : public CPictureSource {
public:
    CRgbaPixels() = default;
    // width by height pixels of the given colour and alpha.
    CRgbaPixels(int width, int height, COLORREF color = RGB(0, 0, 0), std::uint8_t alpha = 255);
    // Takes pixels of that size (width * height * 4 bytes; anything else
    // gives an empty picture).
    CRgbaPixels(int width, int height, std::vector<std::uint8_t> pixels);

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    const std::uint8_t* GetRgbaPixels() const override
    {
        return m_pixels.empty() ? nullptr : m_pixels.data();
    }

    // The 4 bytes of pixel (x, y), counted from the top left.
    std::uint8_t* At(int x, int y) { return &m_pixels[Offset(x, y)]; }
    const std::uint8_t* At(int x, int y) const { return &m_pixels[Offset(x, y)]; }
    COLORREF GetColor(int x, int y) const
    {
        const std::uint8_t* p = At(x, y);
        return RGB(p[0], p[1], p[2]);
    }
    std::uint8_t GetAlpha(int x, int y) const { return At(x, y)[3]; }

private:
    std::size_t Offset(int x, int y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                static_cast<std::size_t>(x)) *
               4;
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};
