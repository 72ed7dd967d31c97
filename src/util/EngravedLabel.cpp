/*
 * Draws a caption in two passes, highlight then shadow, at the bottom of a box. DrawEngravedLabel
 * gets its colours from GetEngravedColors and its font from EngravedLabelFont, and puts the
 * caller's font, mode, text colour and clip back at the end.
 */
#include "util/EngravedLabel.h"

#include "util/AppHoldings.h"

EngravedColors GetEngravedColors()
{
    EngravedColors colors{RGB(255, 255, 255), RGB(128, 128, 128)};
    if (const CAppHoldings* holdings = AppHoldings();
        holdings && holdings->m_crButtonHighlight != holdings->m_crButtonShadow) {
        colors.highlight = holdings->m_crButtonHighlight;
        colors.shadow = holdings->m_crButtonShadow;
    }
    return colors;
}

FontSpec EngravedLabelFont()
{
    FontSpec font;
    font.pixelHeight = 12;
    return font;
}

void DrawEngravedLabel(CDeviceContext& dc, const CRect& box, std::string_view text)
{
    if (text.empty())
        return;
    const EngravedColors colors = GetEngravedColors();
    const FontSpec oldFont = dc.SelectFont(EngravedLabelFont());
    const BkMode oldMode = dc.SetBkMode(BkMode::Opaque);
    const COLORREF oldColor = dc.GetTextColor();
    // Measured only after the label font is selected, since the extent depends on it. In a box 100
    // wide, text 41 wide starts 29 pixels in.
    const CSize extent = dc.GetTextExtent(text);
    // Centred, on the bottom edge.
    const CPoint at(box.left + (box.Width() - extent.cx) / 2, box.bottom - extent.cy);
    // Nothing outside the box: the highlight's last row and column fall
    // away at its edges.
    dc.SaveClip();
    dc.IntersectClipRect(box);
    dc.SetTextColor(colors.highlight);
    dc.TextOut(CPoint(at.x + 1, at.y + 1), text);
    dc.SetTextColor(colors.shadow);
    dc.TextOut(at, text);
    dc.RestoreClip();
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectFont(oldFont);
}
