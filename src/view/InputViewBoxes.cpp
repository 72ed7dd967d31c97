// Boxes that element classes place and draw through the view: rules,
// marquees, table frames, traced outlines and pictures over the page
// background.
#include <algorithm>
#include <cmath>
#include <limits>

#include "elements/MarqueeElements.h"
#include "elements/PageElements.h"
#include "elements/TableElements.h"
#include "model/ElementStyle.h"
#include "model/RazoruDoc.h"
#include <cctype>
#include "util/AppHoldings.h"
#include "util/DeviceContext.h"
#include "util/HtmlColor.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "model/DrawPrimitives.h"
#include "view/InputView.h"

using namespace DrawColors;

namespace {

// The sizes are compared first because std::equal reads b for as long as a lasts, so a longer a
// would run past its end.
bool EqualsNoCase(const std::string& a, const char* b)
{
    const std::string_view v(b);
    return a.size() == v.size() && std::equal(a.begin(), a.end(), v.begin(), [](char x, char y) {
               // toupper is undefined for negative values, which plain char can give for bytes
               // above 127, hence the casts.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool StyleHasBackground(const ElementStyle* style)
{
    return style && (!style->backgroundColor.empty() || !style->backgroundImage.empty());
}

} // namespace

// The room starts between the flow margins and the floats beside a band of the rule's height at
// the line's top, then is cut to the layout rectangle. A negative width is a percentage of that
// room, a positive one is pixels capped at the room. An alignment other than the three words below
// leaves the rule across the whole room.
CRect CInputView::PlaceRule(const std::string& align, int height, int width)
{
    const int y = m_lineTable.m_lineBox.top;
    int left = std::max(m_lineTable.m_flowLeft, LeftFloatEdge(0, y, nullptr, height));
    int right =
        std::min(m_lineTable.m_layoutWidth - m_lineTable.m_flowLeft, RightFloatEdge(0, y, nullptr, height));
    left = std::max(left, m_lineTable.m_layoutRect.left);
    right = std::min(right, m_lineTable.m_layoutRect.right);
    const int avail = right - left;
    // With 333 pixels of room, a width of -50 gives 333 * 50 / 100 = 166, rounded down. The
    // product is formed in 64 bits so that a large percentage cannot overflow int.
    int w = width < 0 ? static_cast<int>(static_cast<long long>(avail) * -width / 100) : std::min(width, avail);
    CRect rule(left, y, right, y + height);
    if (w != avail) {
        const std::string a = StripQuotes(align);
        if (EqualsNoCase(a, "LEFT")) {
            rule.right = left + w;
        } else if (EqualsNoCase(a, "RIGHT")) {
            rule.left = right - w;
        } else if (EqualsNoCase(a, "CENTER")) {
            // For a room from 100 to 500 and w = 200 the left edge is (500 - 200 + 100) * 0.5 =
            // 200. The right edge is then derived from the left, so truncating a half pixel moves
            // the rule but never changes its width.
            rule.left = static_cast<int>((right - w + left) * 0.5);
            rule.right = rule.left + w;
        }
    }
    return rule;
}

// Works out the outer size of the marquee, including its edges and spacing, and leaves the
// position to PlaceAlignedObject. A percentage is taken of the whole layout width, not of what
// floats leave free: -50 of 333 gives (16650 + 99) / 100 = 167.
CRect CInputView::PlaceMarqueeBox(CDeviceContext* dc, CMarqueeElement& marquee)
{
    const int layoutWidth = m_lineTable.m_layoutWidth;
    int width = marquee.m_nWidth;
    if (width < 0) // a percentage, rounded up
        width = static_cast<int>((static_cast<long long>(-width) * layoutWidth + 99) / 100);
    // The cap applies to the content width alone. Edges and horizontal space are added afterwards,
    // so the outer box can be wider than the layout.
    width = std::min(width, layoutWidth);
    const BoxSides& edges = marquee.GetBoxWidths();
    width += edges.left + edges.right + 2 * marquee.m_nHSpace;

    int fontHeight = 0;
    // With a device context the height is that of the font really selected; without one it is
    // derived from the current format's size.
    if (dc) {
        int slot = CharFormat().fontSlot;
        dc->SelectFont(SelectCurrentFormatFont(*dc, &slot, &fontHeight));
    } else {
        fontHeight = FontHeightForSize(CharFormat().size, false);
    }
    // The content is at least four thirds of the font height, so one line of text has room: a font
    // height of 18 raises a marquee height of 0 or 10 to 24.
    const int height =
        edges.top + edges.bottom + 2 * marquee.m_nVSpace + std::max(marquee.m_nHeight, fontHeight * 4 / 3);

    // Placed in the line at the pen, with no alignment of its own; the
    // paragraph's alignment moves it with the text that shares its line,
    // as it moves a picture.
    marquee.Marks()->placement = OBJALIGN_NONE;
    marquee.Marks()->paragraphAlign = static_cast<signed char>(CurrentAlignment());
    return PlaceAlignedObject(&marquee, width, height, 0, dc, nullptr, 0);
}

// Takes the outer rectangle and strips the spacing, so background, text and frame all stay inside
// the margins. Font, background mode and both colours are saved before the text is drawn and put
// back afterwards, because the caller goes on using the same device context.
void CInputView::DrawMarqueeBox(CDeviceContext& dc, COLORREF background, const CRect& rect, int hspace,
                                int vspace, const std::string& text)
{
    CRect box = rect;
    box.DeflateRect(hspace, vspace);
    FillRectSafe(dc, box, background);
    int slot = CharFormat().fontSlot;
    int textHeight = 0;
    const FontSpec oldFont = SelectCurrentFormatFont(dc, &slot, &textHeight);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const COLORREF oldBack = dc.SetBkColor(White);
    const COLORREF oldColor = dc.SetTextColor(CharFormat().textColor);
    // The text is not measured against the box, so the clip is what keeps a long one from running
    // over its neighbours.
    dc.SaveClip();
    dc.IntersectClipRect(box);
    dc.TextOut(box.TopLeft(), text);
    dc.RestoreClip();
    dc.SetTextColor(oldColor);
    dc.SetBkColor(oldBack);
    dc.SetBkMode(oldMode);
    dc.SelectFont(oldFont);
    // The frame comes last so that it lies over the background and over text that reaches the
    // edge.
    Draw3dRectSafe(dc, box, White, Black);
}

// Hands rect back unchanged in every case; drawing happens only in the paint pass and with a
// device context. Background goes first and border second, since a picture fills the whole
// rectangle and would cover the frame.
CRect CInputView::DrawTableBox(const CTableElement& table, const CRect& rect, int border, CDeviceContext* dc)
{
    if (!dc || !m_pass.PaintPass())
        return rect;
    // A background colour or image in the element's style takes precedence, so neither the colour
    // nor the picture attribute is drawn here.
    const bool styleBackground = StyleHasBackground(table.GetElementStyle());
    if (!table.m_strBgColor.empty() && !styleBackground) {
        // The colour stops one pixel short of the rectangle on each side. It also wins over a
        // picture when the table has both.
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        FillRectSafe(*dc, inner, ParseHtmlColor(table.m_strBgColor));
    } else if (!table.GetPictureSource().empty() && !styleBackground) {
        // Loading changes the element, which is why the const has to be cast away while painting.
        const_cast<CTableElement&>(table).LoadPicture(this);
        DrawPicture(*dc, table.GetPicture(), rect, CPoint(-10000, -10000), CPoint(-10000, -10000), false);
    }
    if (border > 0) {
        // A common border colour serves both edge pairs, and a colour for one pair then overrides
        // it for that pair only. Without any colours the width decides the top left shade: a
        // border of 2 uses Shadow, a border of 3 uses Face.
        const bool given = !table.m_strBorderColor.empty();
        const COLORREF borderColor = given ? ParseHtmlColor(table.m_strBorderColor) : 0;
        COLORREF topLeft = given ? borderColor : (border < 3 ? Shadow : Face);
        COLORREF bottomRight = given ? borderColor : Grey;
        if (!table.m_strBorderColorLight.empty())
            bottomRight = ParseHtmlColor(table.m_strBorderColorLight);
        if (!table.m_strBorderColorDark.empty())
            topLeft = ParseHtmlColor(table.m_strBorderColorDark);
        CRect frame = rect;
        // Each pass draws a one-pixel ring and steps inward, so a border of 3 takes insets 0, 1
        // and 2 and never grows beyond rect.
        for (int i = 0; i < border; ++i) {
            if (i > 0)
                frame.DeflateRect(1, 1);
            Draw3dRectSafe(*dc, frame, topLeft, bottomRight);
        }
    } else if (border == 0 && m_caret.m_pClickedTable == &table) {
        // A table with a border of exactly 0 gets a thin outline while it is the clicked one; a
        // negative border draws nothing.
        Draw3dRectSafe(*dc, rect, Face, Face);
    }
    return rect;
}

// Returns the bounds in any pass, so layout can call it without a device context, and draws only
// in the paint pass. Both arrays must hold at least count values; null arrays or a count of zero
// or less give an empty rectangle.
CRect CInputView::TracePolyline(const int* xs, const int* ys, int count, CDeviceContext* dc)
{
    if (!xs || !ys || count <= 0)
        return CRect();
    // Starting from the first point, not from zero, keeps the origin out of the bounds: (10,5) and
    // (40,25) give 10, 5, 40, 25.
    CRect bounds(xs[0], ys[0], xs[0], ys[0]);
    std::vector<CPoint> points;
    for (int i = 0; i < count; ++i) {
        bounds.left = std::min(bounds.left, xs[i]);
        bounds.top = std::min(bounds.top, ys[i]);
        bounds.right = std::max(bounds.right, xs[i]);
        bounds.bottom = std::max(bounds.bottom, ys[i]);
        points.emplace_back(xs[i], ys[i]);
    }
    if (dc && m_pass.PaintPass())
        dc->Polyline(points);
    return bounds;
}

// Mind the parameter order, with the radius between the two centre coordinates. For cx 50, radius
// 10 and cy 30 the bounds are 40, 20, 60, 40; they are returned whether or not anything is drawn.
CRect CInputView::TraceCircle(int cx, int radius, int cy, CDeviceContext* dc)
{
    const CRect bounds(cx - radius, cy - radius, cx + radius, cy + radius);
    if (dc && m_pass.PaintPass())
        dc->Ellipse(bounds);
    return bounds;
}

void CInputView::DrawPictureOverBackground(CDeviceContext& dc, const CRect& rect, const CPictureSource& picture)
{
    if (rect.IsRectEmpty())
        return;
    // The page background behind the picture: colour, then the BODY's
    // picture on the page's tile grid, then the picture itself.
    const CBodyElement* body = FindBodyElement();
    // The clip confines the tiles, which follow the page's grid and need not end at the edges of
    // rect. Tiling from (0, 0) makes the patch line up with the background around it.
    dc.SaveClip();
    dc.IntersectClipRect(rect);
    FillRectSafe(dc, rect, body ? body->m_crBackground : DefaultBackColor());
    if (body && body->GetPicture())
        dc.TilePicture(*body->GetPicture(), rect, CPoint(0, 0));
    dc.DrawPicture(picture, rect);
    dc.RestoreClip();
}

// A null picture and the placeholder itself are treated alike, by comparing pointers. When
// printing, the placeholder goes through the branch for ordinary pictures instead of the small
// corner drawing.
void CInputView::DrawPlacedPicture(CDeviceContext& dc, const CPictureSource* picture, const CRect& box, int hspace,
                                   int vspace, int border, COLORREF borderColor)
{
    const CPictureSource* shown = picture;
    CPicture* placeholder = AppHoldings() ? AppHoldings()->PictureToDraw(nullptr) : nullptr;
    if (!shown)
        shown = placeholder;
    if (shown && shown == placeholder && !dc.IsPrinting()) {
        // A missing picture: the placeholder at the box's corner, framed.
        dc.DrawPicture(*shown, CRect(box.left, box.top, box.left + 20, box.top + 20));
        // Even with no border asked for, one line is drawn, so the reader sees how much room the
        // missing picture takes.
        border = std::max(border, 1);
    } else if (shown) {
        CRect inner = box;
        if (dc.IsPrinting())
            inner.DeflateRect(hspace + border, vspace + border);
        dc.DrawPicture(*shown, inner);
    }
    if (border < 1)
        return;
    const PenSpec oldPen = dc.SelectPen(PenSpec{borderColor, 1, PenStyle::Solid});
    CRect frame = box;
    frame.DeflateRect(hspace, vspace);
    for (int i = 0; i < border; ++i) {
        // The right and bottom of a rectangle lie just outside it, hence the - 1. A frame of 0, 0,
        // 20, 20 runs through (0,0), (19,0), (19,19) and (0,19), and the fifth point closes it.
        const int xs[5] = {frame.left, frame.right - 1, frame.right - 1, frame.left, frame.left};
        const int ys[5] = {frame.top, frame.top, frame.bottom - 1, frame.bottom - 1, frame.top};
        std::vector<CPoint> points;
        for (int k = 0; k < 5; ++k)
            points.emplace_back(xs[k], ys[k]);
        dc.Polyline(points);
        frame.DeflateRect(1, 1);
    }
    dc.SelectPen(oldPen);
}

// Has two separate uses. The paint pass draws into the box stored earlier and touches no line
// state; other passes compute the box, update the line and, for a float in a painting walk, store
// its record.
CRect CInputView::PlacePicture(CElement* element, int width, int height, int vspace, int hspace, int border,
                               const CPictureSource* picture, CDeviceContext* dc, const CRect& storedBox,
                               int alignCode, COLORREF borderColor)
{
    if (m_pass.PaintPass()) {
        if (dc)
            DrawPlacedPicture(*dc, picture, storedBox, hspace, vspace, border, borderColor);
        return storedBox;
    }
    const bool isFloat = alignCode == OBJALIGN_FLOAT_LEFT || alignCode == OBJALIGN_FLOAT_RIGHT;
    // The border counts on both sides: a width of 100 with a border of 2 takes 104.
    const int fullWidth = width + 2 * border;
    const int fullHeight = height + 2 * border;
    // A float takes a 1-pixel place in the line; its record keeps its size.
    const int w = isFloat ? 1 + 2 * border : fullWidth;
    const int h = isFloat ? 1 + 2 * border : fullHeight;

    // The room on the line between the margins and the floats beside it;
    // lowered tells whether a right float narrowed it.
    int left = 0;
    int right = 0;
    bool lowered = false;
    // Reads the floats at one height only, so it must run again whenever the top of the line
    // changes.
    auto span = [&](int y) {
        left = std::max(
            {m_lineTable.m_layoutRect.left, m_lineTable.m_flowLeft, LeftFloatEdge(0, y, element, h)});
        const int limit = std::min(m_lineTable.m_layoutWidth - m_lineTable.m_flowLeft, m_lineTable.m_layoutRect.right);
        const int floatRight = RightFloatEdge(0, y, element, h);
        right = std::min(limit, floatRight);
        lowered = floatRight < limit;
    };
    span(m_lineTable.m_lineBox.top);
    const bool lineEmpty = m_lineTable.m_lineBox.bottom <= m_lineTable.m_lineBox.top;
    const bool preformatted = m_pDocument && m_pDocument->GetPreformatted();
    if (m_pass.PaintingWalk() && !lineEmpty && !preformatted && !m_pass.m_keepOnLine) {
        // The word glued to the picture goes wherever the picture goes, so
        // both must fit beside what the line holds, or start the next line.
        const int glued = isFloat ? 0 : GluedTextWidth(dc, element);
        // With the line filled to 300, a picture 104 wide, 30 of glued text and a right limit of
        // 400, 434 does not fit and the line is closed first. An empty line is never closed,
        // however wide the picture.
        if (m_lineTable.m_lineBox.right + w + glued > right) {
            CloseBlockLine(nullptr, 0, ENDLINE_KEEP_LEFT | ENDLINE_KEEP_RIGHT);
            // Closing the line can move its top, and other floats may stand beside the new one.
            span(m_lineTable.m_lineBox.top);
        }
    }
    // A picture pushed right by a float or the margin takes the pen with
    // it, so what follows on the line starts after the picture.
    const int pen = std::max(m_lineTable.m_lineBox.right, left);
    m_lineTable.m_lineBox.right = pen;
    const int lineHeight = std::max(m_lineTable.m_lineBox.Height(), h);
    int bottom = m_lineTable.m_lineBox.top + lineHeight;
    if (alignCode == OBJALIGN_TOP || alignCode == OBJALIGN_LEFT)
        bottom = m_lineTable.m_lineBox.top + h;
    else if (alignCode == OBJALIGN_MIDDLE)
        bottom = m_lineTable.m_lineBox.top + std::max(h, m_lineTable.m_lineBox.Height() / 2 + h / 2);
    int x = pen;

    if (m_pass.PaintingWalk() && element) {
        // The paragraph's alignment moves the picture with the text that
        // shares its line.
        element->Marks()->paragraphAlign = static_cast<signed char>(CurrentAlignment());
        if (!preformatted) {
            int room = right - w - pen;
            // A left float at the start of the line will take its width from the same room, so
            // that is subtracted before the advance is computed.
            if (alignCode == OBJALIGN_FLOAT_LEFT && pen <= left)
                room -= width;
            const int advance = ObjectAdvance(dc, element, w, room, left, nullptr);
            x = ShiftForParagraph(element, x, advance, w, isFloat, left, right, bottom, nullptr);
            if (!isFloat && (CurrentAlignment() == ALIGN_CENTER || CurrentAlignment() == ALIGN_RIGHT))
                AlignWithLine(element, 0, x - pen);
        }
    }
    const CRect box(x, bottom - h, x + w, bottom);

    if (isFloat && m_pass.PaintingWalk()) {
        // The float's real box starts 7 pixels below the line and has the full bordered size,
        // while the returned box is only its small place in the line. The drawn bounds must
        // therefore be widened by the record here.
        const int top = m_lineTable.m_lineBox.bottom + 7;
        int fx = left;
        if (alignCode == OBJALIGN_FLOAT_RIGHT)
            fx = std::max(left, RightFloatX(element, fullWidth, right, lowered, top, nullptr));
        const CRect record(fx, top, fx + fullWidth, top + fullHeight);
        StoreFloat(alignCode == OBJALIGN_FLOAT_LEFT ? m_lineTable.m_leftFloats : m_lineTable.m_rightFloats,
                   element, record);
        m_lineTable.m_drawnBounds.UnionRect(m_lineTable.m_drawnBounds, record);
    }
    // The line only ever grows, so a low picture cannot shrink a line that already holds taller
    // content.
    m_lineTable.m_lineBox.bottom = std::max(m_lineTable.m_lineBox.bottom, box.bottom);
    return box;
}
