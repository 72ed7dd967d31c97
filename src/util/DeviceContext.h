// The device context through which page layout measures text and painting
// draws: fonts chosen by description, text metrics, text, rectangles, lines,
// polygons, ellipses, arcs, pictures, clipping and a logical-to-device
// mapping. Two implementations exist: CWxDeviceContext (platform/gui/) over a
// wxDC, and CFixedMetricsDC (util/) with exact, documented metrics that
// records every drawing call for tests.
//
// Coordinates: every drawing and clipping call takes LOGICAL coordinates.
//   device.x = origin.x + round(logical.x * scaleX)   (likewise for y)
// Text metrics are in logical units and do not depend on origin or scale.
// Rectangles are CRect: left/top inside, right/bottom outside.
//
// Text is UTF-8. A "character" is one well-formed UTF-8 sequence (one code
// point); a byte that does not start a well-formed sequence (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a value
// above U+10FFFF) counts as one character of its own and is measured and
// drawn as U+FFFD.
#pragma once

#include "util/ColorRef.h"
#include "util/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A font by description. The same description always gives the same font
// within one device context.
struct FontSpec {
    std::string faceName; // empty: the toolkit's default sans-serif face
    int pixelHeight = 16; // em height in logical pixels (a CSS "font-size: 16px")
    int weight = 400;     // 400 normal, 700 bold (100..900)
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool IsBold() const { return weight >= 600; }
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Metrics of the selected font, in logical pixels.
struct FontMetrics {
    int height = 0; // ascent + descent: the height of a line of text
    int ascent = 0; // baseline below the top of the line
    int descent = 0;
    int internalLeading = 0; // height - em height: room for accents inside the line
    int externalLeading = 0; // extra space the font suggests between lines
    int aveCharWidth = 0;    // average advance of a Latin lower-case letter
    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

enum class PenStyle { Solid, Dash, Dot, Null };

struct PenSpec {
    COLORREF color = RGB(0, 0, 0);
    int width = 1;                    // logical pixels; 0 is drawn as 1
    PenStyle style = PenStyle::Solid; // Null (or color CLR_INVALID) draws no outline
    friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

enum class BkMode { Transparent, Opaque };

// A picture the device context can draw. The GUI picture class implements
// it; the pixels are read on every draw.
class CPictureSource {
public:
    virtual ~CPictureSource() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // GetWidth() * GetHeight() pixels of 4 bytes R, G, B, A (255 opaque,
    // 0 fully transparent, not premultiplied), rows top to bottom without
    // padding. Null when the picture has no pixels: nothing is drawn then.
    virtual const std::uint8_t* GetRgbaPixels() const = 0;
};

class CDeviceContext {
public:
    virtual ~CDeviceContext() = default;
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;

    // --- state ---------------------------------------------------------
    // Each setter returns the previous value so a caller can put it back.
    // A new context has FontSpec{}, a solid black 1-pixel pen, a hollow
    // brush, black text on a white background in transparent mode, origin
    // (0, 0), scale 1 and no clipping.
    FontSpec SelectFont(const FontSpec& font);
    const FontSpec& GetFont() const { return m_font; }
    PenSpec SelectPen(const PenSpec& pen);
    const PenSpec& GetPen() const { return m_pen; }
    // The fill of Polygon and Ellipse; CLR_INVALID is the hollow brush.
    COLORREF SelectBrush(COLORREF color);
    COLORREF GetBrush() const { return m_brush; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    BkMode SetBkMode(BkMode mode);
    BkMode GetBkMode() const { return m_bkMode; }
    // True for a printer context (form fields and other window-bound
    // pieces are painted rather than shown as windows then).
    virtual bool IsPrinting() const { return false; }

    // --- text metrics (logical units) -----------------------------------
    // Width of the text and the font's height (FontMetrics::height), also
    // for empty text.
    virtual CSize GetTextExtent(std::string_view text) const = 0;
    // One entry per character: entry i is the width of characters 0..i
    // together, so a character's advance is the difference from the entry
    // before it (kerning included). Empty text gives an empty vector.
    virtual std::vector<int> GetPartialTextExtents(std::string_view text) const = 0;
    // One entry per BYTE OFFSET 0..text.size(): the x at which a caret at
    // that offset stands (entry 0 is 0, the last is the text's width).
    // Offsets inside a multi-byte character repeat the value of the
    // character's start. This is the map from a text offset to x.
    std::vector<int> GetOffsetPositions(std::string_view text) const;
    virtual FontMetrics GetFontMetrics() const = 0;

    // --- text ---------------------------------------------------------
    // Draws the text with its line box's top-left at pt in the text colour;
    // in opaque mode the box (pt, GetTextExtent(text)) is first filled with
    // the background colour.
    virtual void TextOut(CPoint pt, std::string_view text) = 0;

    // --- rectangles -----------------------------------------------------
    // Fills exactly the rectangle's pixels; CLR_INVALID fills nothing.
    virtual void FillRect(const CRect& rect, COLORREF color) = 0;
    // A 1-pixel frame on the inside edge of the rectangle.
    virtual void FrameRect(const CRect& rect, COLORREF color);
    // A 1-pixel 3-D frame: top and left edges in topLeft, right and bottom
    // edges in bottomRight (the bottom-left and top-right corner pixels
    // belong to bottomRight).
    virtual void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight);

    // --- lines and shapes (current pen; shapes filled with the brush) ----
    CPoint MoveTo(CPoint pt); // returns the previous position
    void LineTo(CPoint pt);   // draws from the current position; pt becomes current
    CPoint GetCurrentPosition() const { return m_position; }
    virtual void Polyline(std::span<const CPoint> points) = 0;
    virtual void Polygon(std::span<const CPoint> points) = 0; // closed; odd-even fill
    virtual void Ellipse(const CRect& bounds) = 0;
    // An elliptic arc inside bounds from startDegrees counter-clockwise to
    // endDegrees (0 at three o'clock, 90 at twelve); outline only.
    virtual void Arc(const CRect& bounds, double startDegrees, double endDegrees) = 0;

    // --- pictures -----------------------------------------------------
    // The picture stretched to fill dest.
    virtual void DrawPicture(const CPictureSource& picture, const CRect& dest) = 0;
    // Copies of the picture at its own size, laid edge to edge on a grid
    // that has a tile's top-left corner at origin, covering dest and
    // clipped to it.
    virtual void TilePicture(const CPictureSource& picture, const CRect& dest, CPoint origin) = 0;
    // The tiles (unclipped, logical) that TilePicture draws, left to right,
    // top to bottom. Empty when dest or the tile is empty.
    static std::vector<CRect> TileRects(CSize tile, const CRect& dest, CPoint origin);

    // --- clipping ---------------------------------------------------------
    // Clip rectangles are given in logical coordinates and kept in device
    // coordinates: a later change of origin or scale does not move them.
    void SetClipRect(const CRect& rect);       // replaces the clip
    void IntersectClipRect(const CRect& rect); // narrows the clip (may become empty)
    void ResetClip();                          // no clipping
    void SaveClip();                           // pushes the clip
    void RestoreClip();                        // pops it (no-op when nothing was saved)
    // The clip (or, unclipped, the whole device surface) in logical units;
    // an empty clip gives an empty rectangle.
    CRect GetClipBox() const;
    // The device-coordinate clip; nullopt when unclipped.
    const std::optional<CRect>& GetDeviceClip() const { return m_clip; }

    // --- mapping ----------------------------------------------------------
    // Logical (0, 0) appears at device point origin.
    CPoint SetOrigin(CPoint origin);
    void OffsetOrigin(int dx, int dy);
    CPoint GetOrigin() const { return m_origin; }
    void SetScale(double sx, double sy); // non-positive values are ignored
    double GetScaleX() const { return m_scaleX; }
    double GetScaleY() const { return m_scaleY; }
    CPoint LPtoDP(CPoint pt) const;
    CRect LPtoDP(const CRect& rect) const;
    CPoint DPtoLP(CPoint pt) const;
    CRect DPtoLP(const CRect& rect) const;
    // Size of the drawing surface in device pixels.
    virtual CSize GetDeviceSize() const = 0;

protected:
    CDeviceContext() = default;

    // Hooks: called after the matching state changed (the new value is in
    // the getters). Implementations push it to their toolkit.
    virtual void OnFontChanged() {}
    virtual void OnPenChanged() {}
    virtual void OnBrushChanged() {}
    virtual void OnTextColorsChanged() {}
    virtual void OnMappingChanged() {}
    virtual void OnClipChanged() {}
    virtual void DrawLine(CPoint from, CPoint to) = 0;

    // Decodes the character at pos and moves pos past it (see the
    // character rule above: a bad byte gives U+FFFD and moves by 1).
    static char32_t DecodeCharacter(std::string_view text, std::size_t& pos);
    // The characters of the text as code points.
    static std::u32string DecodeCharacters(std::string_view text);

private:
    void SetDeviceClip(std::optional<CRect> clip);

    FontSpec m_font;
    PenSpec m_pen;
    COLORREF m_brush = CLR_INVALID;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    BkMode m_bkMode = BkMode::Transparent;
    CPoint m_position;
    CPoint m_origin;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    std::optional<CRect> m_clip;
    std::vector<std::optional<CRect>> m_savedClips;
};
