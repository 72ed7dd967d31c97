// Fills, 3-D edges and the form fields drawn as pictures.
#include "model/DrawPrimitives.h"

#include <algorithm>

#include "util/DeviceContext.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

using namespace DrawColors;

// The bar's width is the thickness of the upright strip and the length of its arrow buttons; the
// height plays the same part for the level strip. Text areas also clip their text by both values,
// and select fields size their drop button by the width, so a change here moves text and controls
// together.
int CLayoutContext::m_nScrollBarWidth = 16;
int CLayoutContext::m_nScrollBarHeight = 16;

// s is half the triangle's base and t half its height. A button 16 wide gives s = 21 / 6 = 3 and t
// = int(2.25) = 2, so an Up arrow centred on (8, 8) has the corners (5, 10), (11, 10) and (8, 6).
std::array<CPoint, 3> ArrowTriangle(CPoint centre, int w, ArrowDirection direction)
{
    const int s = (w + 5) / 6;
    // For a tiny button s is 1 and 0.75 truncates to 0, which would flatten the arrow to a line;
    // the lower bound keeps one pixel each way.
    const int t = std::max(1, static_cast<int>(0.75 * s));
    const int cx = centre.x;
    const int cy = centre.y;
    switch (direction) {
    case ArrowDirection::Up:
        return {CPoint(cx - s, cy + t), CPoint(cx + s, cy + t), CPoint(cx, cy - t)};
    case ArrowDirection::Left:
        return {CPoint(cx + t, cy - s), CPoint(cx + t, cy + s), CPoint(cx - t, cy)};
    case ArrowDirection::Right:
        return {CPoint(cx - t, cy - s), CPoint(cx - t, cy + s), CPoint(cx + t, cy)};
    // Down leaves the switch for the return after it, which also gives the function a result on
    // every path.
    case ArrowDirection::Down:
        break;
    }
    return {CPoint(cx - s, cy - t), CPoint(cx + s, cy - t), CPoint(cx, cy + t)};
}

namespace {

// The em height of the field font: what browsers give their fields.
constexpr int kFieldFontHeight = 13;

// Nothing is clamped: a rectangle narrower than 2 * n comes back with its left edge beyond its
// right one.
CRect Inset(const CRect& r, int n)
{
    return CRect(r.left + n, r.top + n, r.right - n, r.bottom - n);
}

// The two rings lie one and two pixels inside box, so the outermost ring keeps the caller's fill.
// The field painters call this last, because their fills and scroll strips reach under these
// rings.
void DrawSunkenEdge(CDeviceContext& dc, const CRect& box)
{
    CLayoutContext::Draw3dRectSafe(dc, Inset(box, 1), Shadow, Light);
    CLayoutContext::Draw3dRectSafe(dc, Inset(box, 2), Black, Shadow);
}

void DrawArrow(CDeviceContext& dc, const CRect& button, ArrowDirection direction, COLORREF color)
{
    const CPoint centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    // Only the width sets the arrow's size, so the tall button of a select field keeps a small
    // arrow in its middle.
    const auto points = ArrowTriangle(centre, button.Width(), direction);
    // Pen and brush take the same colour so that outline and inside form one solid shape.
    const PenSpec oldPen = dc.SelectPen(PenSpec{color, 1, PenStyle::Solid});
    const COLORREF oldBrush = dc.SelectBrush(color);
    dc.Polygon(points);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

// One arrow button of a drawn scroll bar: face fill, arrow, a white line
// along its lit edge and a raised edge inside.
void DrawScrollButton(CDeviceContext& dc, const CRect& button, ArrowDirection direction)
{
    CLayoutContext::FillRectSafe(dc, button, Face);
    DrawArrow(dc, button, direction, Shadow);
    const PenSpec oldPen = dc.SelectPen(PenSpec{White, 1, PenStyle::Solid});
    dc.MoveTo(CPoint(button.left, button.bottom - 1));
    dc.LineTo(CPoint(button.left, button.top));
    dc.LineTo(CPoint(button.right - 1, button.top));
    dc.SelectPen(oldPen);
    CLayoutContext::Draw3dRectSafe(dc, Inset(button, 1), White, Black);
}

// Text lines in the field font and black, left-aligned, clipped to area;
// each line (wrapped at spaces when wrap is set) below the one before. One
// line alone with centred set stands in the middle of the area's height.
void DrawClippedLines(CDeviceContext& dc, const CRect& area, const std::vector<std::string>& lines, bool wrap,
                      bool centred = false)
{
    // Leaving before SaveClip keeps it paired with the RestoreClip at the end.
    if (area.IsRectEmpty())
        return;
    dc.SaveClip();
    dc.IntersectClipRect(area);
    const FontSpec oldFont = dc.SelectFont(FormFieldFont());
    const COLORREF oldColor = dc.SetTextColor(Black);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const int lineHeight = dc.GetFontMetrics().height;
    int y = area.top;
    // A line as high as the area or higher stays at the top. In an area 20 high, a line of 13
    // moves down by 3.
    if (centred && lines.size() == 1 && lineHeight < area.Height())
        y += (area.Height() - lineHeight) / 2;
    for (const std::string& whole : lines) {
        std::string rest = whole;
        // The body runs at least once for an entry, so an empty entry still takes up a line.
        do {
            std::string line = rest;
            rest.clear();
            if (wrap) {
                // Words move from the end of line to the front of rest until line fits. If only
                // "one" fits, "one two three" first gives up "three", then "two", leaving rest as
                // "two three" for the next pass.
                while (dc.GetTextExtent(line).cx > area.Width()) {
                    const size_t space = line.find_last_of(' ');
                    // A single word wider than the area cannot be split, so it is drawn whole and
                    // cut by the clip. A space at position 0 also stops the loop, since cutting
                    // there would leave an empty line.
                    if (space == std::string::npos || space == 0)
                        break;
                    rest = line.substr(space + 1) + (rest.empty() ? "" : " " + rest);
                    line.resize(space);
                }
            }
            dc.TextOut(CPoint(area.left, y), line);
            y += lineHeight;
        } while (!rest.empty() && y < area.bottom);
        // A line that starts above the bottom is still drawn, with its lower part clipped; entries
        // that would start at or below the bottom are not measured at all.
        if (y >= area.bottom)
            break;
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
    dc.RestoreClip();
}

} // namespace

FontSpec FormFieldFont()
{
    FontSpec font;
    font.pixelHeight = kFieldFontHeight;
    return font;
}

CSize FormFieldTextExtent(CDeviceContext* dc, const std::string& text)
{
    if (!dc)
        return CSize(0, kFieldFontHeight);
    const FontSpec old = dc->SelectFont(FormFieldFont());
    CSize extent = dc->GetTextExtent(text);
    // The height comes from the font and not from the text, so an empty string measures as high as
    // a full one and agrees with the line step of DrawClippedLines.
    extent.cy = dc->GetFontMetrics().height;
    dc->SelectFont(old);
    return extent;
}

void CLayoutContext::FillRectSafe(CDeviceContext& dc, const CRect& rect, COLORREF color)
{
    // One solid fill serves screen and printer contexts alike here.
    dc.FillRect(rect, color);
}

void CLayoutContext::FillSolidRectSafe(CDeviceContext& dc, int x, int y, int cx, int cy, COLORREF color)
{
    // Negative sizes extend left or up from (x, y), as the strips of an
    // edge use them.
    CRect rect(x, y, x + cx, y + cy);
    // With x = 10 and cx = -1 the edges arrive as 10 and 9; swapping them gives the one-pixel
    // column from 9 to 10.
    rect.NormalizeRect();
    FillRectSafe(dc, rect, color);
}

void CLayoutContext::Draw3dRectSafe(CDeviceContext& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!dc.IsPrinting()) {
        dc.Draw3dRect(rect, topLeft, bottomRight);
        return;
    }
    const int x = rect.left;
    const int y = rect.top;
    const int cx = rect.Width();
    const int cy = rect.Height();
    // When printing, the edge is built from four filled strips. For a 10 by 10 rectangle at the
    // origin the top and left strips stop at 9, while the right and bottom ones run the full 10,
    // so the top-right and bottom-left corners take the bottomRight colour.
    FillSolidRectSafe(dc, x, y, cx - 1, 1, topLeft);
    FillSolidRectSafe(dc, x, y, 1, cy - 1, topLeft);
    FillSolidRectSafe(dc, x + cx, y, -1, cy, bottomRight);
    FillSolidRectSafe(dc, x, y + cy, cx, -1, bottomRight);
}

void CLayoutContext::DrawEditControl(CDeviceContext& dc, const CRect& box, const std::string& value)
{
    FillRectSafe(dc, box, White);
    // Attribute values keep the quotes they were read with, and these must not show in the field.
    const std::string text = StripQuotes(value);
    if (!text.empty())
        DrawClippedLines(dc, CRect(box.left + 4, box.top + 2, box.right - 3, box.bottom - 2), {text}, false, true);
    DrawSunkenEdge(dc, box);
}

void CLayoutContext::DrawTextAreaControl(CDeviceContext& dc, const CRect& box, const std::string& text)
{
    FillRectSafe(dc, box, White);
    const int bw = m_nScrollBarWidth;
    const int bh = m_nScrollBarHeight;
    DrawClippedLines(dc, CRect(box.left + 3, box.top + 3, box.right - bw, box.bottom - bh), {text}, true);
    // Scroll strips inside the 1-pixel border, their corner square face grey.
    const CRect inner = Inset(box, 1);
    // For a box from (0, 0) to (100, 60) and bars of 16, inner runs from (1, 1) to (99, 59), the
    // upright strip from (83, 1) to (99, 43) and the level one from (1, 43) to (83, 59). Each
    // stops short of the corner square.
    const CRect vertical(inner.right - bw, inner.top, inner.right, inner.bottom - bh);
    const CRect horizontal(inner.left, inner.bottom - bh, inner.right - bw, inner.bottom);
    FillRectSafe(dc, vertical, Light);
    FillRectSafe(dc, horizontal, Light);
    FillRectSafe(dc, CRect(inner.right - bw, inner.bottom - bh, inner.right, inner.bottom), Face);
    // A strip's thickness serves as the button's length too, which makes the buttons square. In a
    // strip shorter than two buttons they overlap, and the one drawn later stays on top.
    DrawScrollButton(dc, CRect(vertical.left, vertical.top, vertical.right, vertical.top + bw), ArrowDirection::Up);
    DrawScrollButton(dc, CRect(vertical.left, vertical.bottom - bw, vertical.right, vertical.bottom),
                     ArrowDirection::Down);
    DrawScrollButton(dc, CRect(horizontal.left, horizontal.top, horizontal.left + bh, horizontal.bottom),
                     ArrowDirection::Left);
    DrawScrollButton(dc, CRect(horizontal.right - bh, horizontal.top, horizontal.right, horizontal.bottom),
                     ArrowDirection::Right);
    DrawSunkenEdge(dc, box);
}

void CLayoutContext::DrawButtonControl(CDeviceContext& dc, const CRect& box, const std::string& caption)
{
    FillRectSafe(dc, box, Face);
    Draw3dRectSafe(dc, Inset(box, 1), Black, Light);
    Draw3dRectSafe(dc, Inset(box, 2), White, Black);
    // A caption wider than the button is cut at its edges, never drawn
    // over what stands beside it.
    dc.SaveClip();
    dc.IntersectClipRect(box);
    const FontSpec oldFont = dc.SelectFont(FormFieldFont());
    const COLORREF oldColor = dc.SetTextColor(Black);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const CSize extent = dc.GetTextExtent(caption);
    // A caption wider than the button gets an x left of the box, so the clip cuts both of its ends
    // about equally.
    const int x = (box.left + box.right) / 2 - extent.cx / 2;
    const int y = static_cast<int>((box.top + box.bottom - extent.cy) * 0.5);
    dc.TextOut(CPoint(x, y), caption);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
    dc.RestoreClip();
}

void CLayoutContext::DrawRadioControl(CDeviceContext& dc, const CRect& box, bool checked)
{
    const COLORREF oldBrush = dc.SelectBrush(White);
    dc.Ellipse(box);
    // The pen to put back is the one returned here; later SelectPen calls return this painter's
    // own pens, so their results are dropped.
    const PenSpec oldPen = dc.SelectPen(PenSpec{Black, 1, PenStyle::Solid});
    dc.Arc(box, 45.0, 225.0); // upper-left half
    dc.SelectPen(PenSpec{Face, 1, PenStyle::Solid});
    // The end angle is 45 plus a full turn, which keeps it above the start and the sweep at 180
    // degrees.
    dc.Arc(box, 225.0, 405.0); // lower-right half
    if (checked) {
        dc.SelectPen(PenSpec{Black, 1, PenStyle::Solid});
        dc.SelectBrush(Black);
        // A box 13 wide is inset by 4, leaving a dot 5 wide.
        dc.Ellipse(Inset(box, box.Width() / 3));
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CLayoutContext::DrawCheckBoxControl(CDeviceContext& dc, const CRect& box, bool checked)
{
    FillRectSafe(dc, box, White);
    Draw3dRectSafe(dc, Inset(box, 1), Black, Light);
    if (!checked)
        return;
    // The tick: seven columns three pixels high, down to the third, then up.
    static constexpr int kTickTop[] = {2, 3, 4, 3, 2, 1, 0};
    // In a 13 by 13 box the tick starts 3 pixels from the left and 2 from the top. Its columns
    // cover seven rows, but nine are allowed for, so it sits slightly above the middle.
    const int x = box.left + (box.Width() - 7) / 2;
    const int y = box.top + (box.Height() - 9) / 2;
    for (int c = 0; c < 7; ++c)
        FillRectSafe(dc, CRect(x + c, y + kTickTop[c], x + c + 1, y + kTickTop[c] + 3), Black);
}

void CLayoutContext::DrawSelectControl(CDeviceContext& dc, const CRect& box, const std::vector<std::string>& lines,
                                   bool multiLine)
{
    FillRectSafe(dc, box, White);
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        shown.push_back(StripQuotes(line));
        // A drop-down shows just its first entry, and DrawClippedLines centres a line only when it
        // is alone.
        if (!multiLine)
            break;
    }
    DrawClippedLines(dc, CRect(box.left + 4, box.top + 2, box.right - m_nScrollBarWidth - 2, box.bottom - 2), shown,
                     false, !multiLine);
    // With a bar width of 16 the button is 15 wide after the inset and its raised edge 13, which
    // gives the arrow s = 18 / 6 = 3. The text stops 18 pixels from the right, clear of the
    // button.
    const CRect button = Inset(CRect(box.right - m_nScrollBarWidth - 1, box.top, box.right, box.bottom), 1);
    FillRectSafe(dc, button, Face);
    const CRect edge = Inset(button, 1);
    Draw3dRectSafe(dc, edge, Light, Black);
    DrawArrow(dc, edge, ArrowDirection::Down, Black);
    DrawSunkenEdge(dc, box);
}

void DrawPictureCentered(CDeviceContext& dc, const CRect& rect, const CPictureSource* picture)
{
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    // A picture larger than rect gets a negative offset and reaches past both sides, as no clip is
    // set here: 120 in a width of 100 starts 10 to the left.
    const int left = rect.left + (rect.Width() - picture->GetWidth()) / 2;
    const int top = rect.top + (rect.Height() - picture->GetHeight()) / 2;
    dc.DrawPicture(*picture, CRect(left, top, left + picture->GetWidth(), top + picture->GetHeight()));
}

void CLayoutContext::DrawRuleBox(CDeviceContext& dc, const CRect& rect)
{
    FillRectSafe(dc, rect, Grey);
    CRect inner = rect;
    // The raised edge goes one pixel in, so a grey ring stays visible around it.
    inner.DeflateRect(1, 1);
    Draw3dRectSafe(dc, inner, White, Black);
}
