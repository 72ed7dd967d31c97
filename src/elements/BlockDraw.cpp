// How the block elements draw: a rule is a shaded box where its layout put
// it; the other block kinds draw their style box and borders through the
// container's drawing and their text through their runs.
#include "elements/BlockElements.h"
#include "model/LayoutContext.h"

void CHorizontalRuleElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (!view || phase != LAYOUT_OPEN || GetLineCount() < 1)
        return;
    const CRect box = GetLineRect(view, 0, false);
    if (!box.IsRectEmpty())
        CLayoutContext::DrawRuleBox(dc, box);
}
