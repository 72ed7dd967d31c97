// An empty component's box: its name and its frame.
#include "elements/ComponentElements.h"
#include "model/LayoutContext.h"
#include "util/DeviceContext.h"
#include "util/EngravedLabel.h"
#include "util/QuoteText.h"

void CBotElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    // A component with content shows its content only; the box exists only
    // while the component is empty (its layout marks it laid out then).
    if (phase != LAYOUT_OPEN || !view || GetLineCount() < 1 || !(GetLayoutFlags() & LAYOUT_LAID_OUT))
        return;
    const std::string name = StripQuotes(GetName());
    if (name.empty())
        return;
    const CRect box = GetLineRect(view, 0, false);
    DrawEngravedLabel(dc, box, name);
    dc.FrameRect(box, dc.GetPen().color);
}
