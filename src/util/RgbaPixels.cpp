/*
 * Both constructors set the sides and the bytes together or leave the picture empty, so At can
 * compute offsets from the width alone.
 */
#include "util/RgbaPixels.h"

CRgbaPixels::CRgbaPixels(int width, int height, COLORREF color, std::uint8_t alpha)
{
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
    // Widened before multiplying: 30000 by 30000 pixels need 3600000000 bytes, more than a 32-bit
    // int holds.
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = static_cast<std::uint8_t>(GetRValue(color));
        m_pixels[i + 1] = static_cast<std::uint8_t>(GetGValue(color));
        m_pixels[i + 2] = static_cast<std::uint8_t>(GetBValue(color));
        m_pixels[i + 3] = alpha;
    }
}

CRgbaPixels::CRgbaPixels(int width, int height, std::vector<std::uint8_t> pixels)
{
    // The signs are tested first because -1 by -1 would wrap to 1 pixel and match 4 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}
