// A device context with exact, toolkit-independent metrics that draws
// nothing and records every drawing call, for layout and painting tests.
//
// Metrics of a font with pixel height h (values below 1 count as 1):
//   w (the base advance)   = max(1, h / 2), plus 1 when the font is bold
//                            (weight >= 600); italic, underline and strike
//                            change nothing
//   advance of a character = w for ASCII and for every other character
//                            except: a tab (U+0009) is 4 * w; a wide East
//                            Asian character is 2 * w: U+1100..U+115F,
//                            U+2E80..U+A4CF, U+AC00..U+D7A3, U+F900..U+FAFF,
//                            U+FE30..U+FE4F, U+FF00..U+FF60, U+FFE0..U+FFE6,
//                            U+20000..U+3FFFD
//   A character is one UTF-8 sequence ("é" is one character of width w,
//   "日" one of width 2 * w); a bad byte is one character of width w.
//   There is no kerning: partial extents are running sums of advances.
//   descent          = h / 4
//   internalLeading  = h / 8
//   ascent           = h - descent + internalLeading
//   height           = ascent + descent  (= h + internalLeading)
//   externalLeading  = 0, aveCharWidth = w
// So a 16-pixel font: w 8 (bold 9), ascent 14, descent 4, height 18;
// GetTextExtent("abc") = (24, 18), ("日本語") = (48, 18), ("") = (0, 18).
//
// Recording: every drawing call is appended as made (also one that draws
// nothing, e.g. a fill with CLR_INVALID), with its geometry converted to
// DEVICE coordinates through the current origin and scale, the device clip
// in force, and the font, pen and brush selected at the time. Nothing is
// cut by the clip in the record itself; VisibleRect() gives the part that
// the clip lets through.
#pragma once

#include "util/DeviceContext.h"

#include <optional>
#include <string>
#include <vector>

enum class DrawKind {
    Text,
    FillRect,
    FrameRect,
    Draw3dRect,
    Line,
    Polyline,
    Polygon,
    Ellipse,
    Arc,
    Picture,
    TiledPicture,
};

struct DrawRecord {
    DrawKind kind = DrawKind::Text;
    // Device rectangle: the text's box (point and extent), the filled,
    // framed or shape rectangle, the picture's destination; for lines and
    // polygons the box of the pixels the points cover (right and bottom
    // one past the largest coordinate).
    CRect rect;
    // Device points: Text {top-left}, Line {from, to}, Polyline and
    // Polygon their points, TiledPicture {tile origin}; else empty.
    std::vector<CPoint> points;
    std::string text; // Text
    // FillRect/FrameRect: the colour; Draw3dRect: top-left colour;
    // Text: the text colour.
    COLORREF color = CLR_INVALID;
    // Draw3dRect: bottom-right colour; Text: the background colour in
    // opaque mode, CLR_INVALID in transparent mode.
    COLORREF color2 = CLR_INVALID;
    FontSpec font;
    PenSpec pen;
    COLORREF brush = CLR_INVALID;
    double startDegrees = 0.0; // Arc
    double endDegrees = 0.0;   // Arc
    CSize pictureSize;         // Picture, TiledPicture
    std::optional<CRect> clip; // device clip in force; nullopt: none

    // rect cut by the clip; empty (all zero) when nothing shows.
    CRect VisibleRect() const;
};

class CFixedMetricsDC : public CDeviceContext {
public:
    explicit CFixedMetricsDC(CSize deviceSize = CSize(800, 600), bool printing = false)
        : m_deviceSize(deviceSize), m_printing(printing)
    {
    }

    // The advance of one character in a font (the rule above).
    static int CharAdvance(const FontSpec& font, char32_t ch);

    const std::vector<DrawRecord>& GetRecords() const { return m_records; }
    void ClearRecords() { m_records.clear(); }

    bool IsPrinting() const override { return m_printing; }
    CSize GetTextExtent(std::string_view text) const override;
    std::vector<int> GetPartialTextExtents(std::string_view text) const override;
    FontMetrics GetFontMetrics() const override;
    void TextOut(CPoint pt, std::string_view text) override;
    void FillRect(const CRect& rect, COLORREF color) override;
    void FrameRect(const CRect& rect, COLORREF color) override;
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) override;
    void Polyline(std::span<const CPoint> points) override;
    void Polygon(std::span<const CPoint> points) override;
    void Ellipse(const CRect& bounds) override;
    void Arc(const CRect& bounds, double startDegrees, double endDegrees) override;
    void DrawPicture(const CPictureSource& picture, const CRect& dest) override;
    void TilePicture(const CPictureSource& picture, const CRect& dest, CPoint origin) override;
    CSize GetDeviceSize() const override { return m_deviceSize; }

protected:
    void DrawLine(CPoint from, CPoint to) override;

private:
    DrawRecord& Record(DrawKind kind, const CRect& logicalRect);
    DrawRecord& RecordPoints(DrawKind kind, std::span<const CPoint> logicalPoints);

    CSize m_deviceSize;
    bool m_printing;
    std::vector<DrawRecord> m_records;
};
