// A container's painting with its style: background colour, background
// picture and borders, and the style applied to the current format as
// layout does.
#include "text/CssValues.h"
#include "model/ContainerElement.h"
#include "util/DeviceContext.h"
#include "util/HtmlScan.h"
#include "model/LayoutContext.h"

void CContainerElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    // Read through const access, so that a container without a layout record does not get one just
    // by being painted. Leaving here at both phases keeps the format's save and restore paired.
    if (!std::as_const(m_layout)->styleBuilt || !std::as_const(m_layout)->style)
        return;
    const bool open = phase == LAYOUT_OPEN;
    if (open) {
        if (m_layout->box.IsRectEmpty())
            ComputeBox();
        if (!m_layout->box.IsRectEmpty()) {
            // A copy, so that the padding is not added to the stored box again at each paint: a
            // left edge of 50 with padding 5 paints from 45 every time.
            CRect box = m_layout->box;
            const bool boxStyled = IsBoxStyledTag(GetTagCode());
            if (boxStyled) {
                box.left -= m_layout->style->padding.left;
                box.top -= m_layout->style->padding.top;
                box.right += m_layout->style->padding.right;
                box.bottom += m_layout->style->padding.bottom;
            }
            COLORREF color = 0;
            if (ParseCssColor(m_layout->style->backgroundColor, color))
                FillBackground(view, dc, box, color);
            // Returns at once when BuildStyle has already loaded the picture.
            LoadBackgroundPicture(view);
            if (m_layout->backgroundPicture)
                TileBackground(view, dc, box);
            if (boxStyled)
                DrawBorders(dc, box);
        }
    }
    ApplyStyleToFormat(view ? &view->CharFormat() : nullptr, open);
}
