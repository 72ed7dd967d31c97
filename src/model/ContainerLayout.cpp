// A container's layout with its style: the view's page margins widened by
// the style's box, the style applied to the current format, and the
// background picture opened against the view's page base.
#include "model/ContainerElement.h"

#include <algorithm>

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
    if (!open) {
        ComputeBox();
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
    return {};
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
