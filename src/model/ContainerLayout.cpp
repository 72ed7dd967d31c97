// A container's layout with its style: the view's page margins widened by
// the style's box, the style applied to the current format, and the
// background picture opened against the view's page base.
#include <algorithm>

#include "model/ContainerElement.h"
#include "model/TagTable.h"
#include "util/HtmlScan.h"
#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/UrlHelpers.h"
#include "model/LayoutContext.h"

CSize CContainerElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    (void)tagCode;
    (void)dc;
    (void)depth;
    (void)removeRequest;
    const bool open = phase == LAYOUT_OPEN;
    if (open) {
        // A container without a style keeps no layout record.
        const bool built = BuildStyle(view);
        if (built || m_layout.IsMade())
            m_layout->styleBuilt = built;
    }
    if (!std::as_const(m_layout)->styleBuilt || !std::as_const(m_layout)->style)
        return {};
    const int sign = open ? 1 : -1;
    if (!open)
        ComputeBox();
    // Closing gives the lines back the layout rectangle they had outside
    // the block's margins, borders and paddings.
    if (view && ShiftsLinesByItsBox())
        ShiftLinesByBox(*view, open);
    if (!open) {
        // A flow block's box spans the width it flows in, less its own
        // margin, border and padding, as its background shows.
        CRect& box = m_layout->box;
        // Not while content is measured: the width is what is being found.
        const bool measuring = view && (view->m_pass.MeasuringPass() || view->m_pass.m_bCellMeasuring1 ||
                                        view->m_pass.m_bCellMeasuring2);
        if (view && !measuring && IsFlowBlockTag(GetTagCode()) && !box.IsRectEmpty()) {
            const ViewLineTable& lines = view->m_lineTable;
            const int right = std::min(lines.m_layoutWidth - lines.m_flowLeft, lines.m_layoutRect.right);
            box.left = std::min(box.left, std::max(lines.m_layoutRect.left, lines.m_flowLeft) + m_layout->boxWidths.left);
            box.right = std::max(box.right, right - m_layout->boxWidths.right);
        }
    }
    if (view) {
        view->m_options.m_nPageMarginLeft += sign * m_layout->boxWidths.left;
        view->m_options.m_nPageMarginRight += sign * m_layout->boxWidths.right;
        view->m_options.m_nPageMarginTop += sign * m_layout->boxWidths.top;
        view->m_options.m_nPageMarginBottom += sign * m_layout->boxWidths.bottom;
    }
    ApplyStyleToFormat(view ? &view->CharFormat() : nullptr, open);
    if (view && open && m_layout->style->textIndent != 0) {
        int& pen = view->m_lineTable.m_lineBox.right;
        pen = std::max(pen + m_layout->style->textIndent, static_cast<int>(view->m_lineTable.m_layoutRect.left));
    }
    return {};
}

bool CContainerElement::ShiftsLinesByItsBox() const
{
    switch (GetTagCode()) {
    case TAG_ADDRESS:
    case TAG_DIV:
    case TAG_FORM:
    case TAG_H1:
    case TAG_H2:
    case TAG_H3:
    case TAG_H4:
    case TAG_H5:
    case TAG_H6:
    case TAG_P:
        return true;
    default:
        return false;
    }
}

void CContainerElement::ShiftLinesByBox(CLayoutContext& view, bool open)
{
    const BoxSides& w = m_layout->boxWidths;
    ViewLineTable& lines = view.m_lineTable;
    if (!open) {
        view.SetLayoutRect(m_layout->savedLayoutRect);
        // The bottom width goes below the block's last line.
        if (lines.m_lineBox.bottom > lines.m_lineBox.top) {
            lines.m_lineBox.bottom += w.bottom;
        } else {
            lines.m_lineBox.top += w.bottom;
            lines.m_lineBox.bottom = lines.m_lineBox.top;
        }
        return;
    }
    const CRect saved = lines.m_layoutRect;
    m_layout->savedLayoutRect = saved;
    CRect inner = saved;
    inner.left += w.left;
    if (w.right > 0) {
        const int bound = lines.m_layoutWidth > 0 ? lines.m_layoutWidth - lines.m_flowLeft : saved.right;
        inner.right = std::min(static_cast<int>(saved.right), bound) - w.right;
    }
    inner.right = std::max(inner.right, inner.left + 1);
    view.SetLayoutRect(inner);
    lines.m_lineBox.right += w.left;
    lines.m_lineBox.top += w.top;
    lines.m_lineBox.bottom = std::max(lines.m_lineBox.bottom, lines.m_lineBox.top);
}

void CContainerElement::LoadBackgroundPicture(CLayoutContext* view)
{
    if (!m_layout->style || m_layout->style->backgroundImage.empty() || m_layout->backgroundLoaded || !AppHoldings())
        return;
    const std::string link = StripCssUrl(m_layout->style->backgroundImage);
    std::string base = view ? view->GetPageBase() : std::string();
    if (base.empty() || base == "\"\"")
        base = PageBase();
    const std::string path = ResolveLinkPath(link, base);
    // A link that no base made absolute would depend on the process's
    // current folder: it is not opened.
    if (!path.empty() && path[0] == '/')
        m_layout->backgroundPicture = AppHoldings()->OpenPicture(path, -1, 0);
    m_layout->backgroundLoaded = true;
}
