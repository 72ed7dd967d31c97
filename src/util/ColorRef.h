// Colour values as the page model stores them: 0x00bbggrr, with the
// palette-relative flag in the top byte. CLR_INVALID means "no colour" and
// is distinct from every real colour, so black (0) stays black.
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
inline constexpr COLORREF PALETTE_RELATIVE_FLAG = 0x02000000u;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// A colour with the palette-relative flag set (the colour table's cube).
constexpr COLORREF PALETTERGB(int r, int g, int b)
{
    return PALETTE_RELATIVE_FLAG | RGB(r, g, b);
}

constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr bool IsValidColor(COLORREF c)
{
    return c != CLR_INVALID;
}
constexpr bool IsPaletteRelative(COLORREF c)
{
    return c != CLR_INVALID && (c & PALETTE_RELATIVE_FLAG) != 0;
}
// The plain RGB value without flags (CLR_INVALID stays CLR_INVALID).
constexpr COLORREF ColorRgbPart(COLORREF c)
{
    return c == CLR_INVALID ? c : (c & 0x00FFFFFFu);
}
