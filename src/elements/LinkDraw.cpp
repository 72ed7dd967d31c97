// Drawing of links: the content in the link format and a named anchor's
// bookmark.
#include "elements/LinkElements.h"
#include "model/RazoruDoc.h"
#include "util/AppHoldings.h"
#include "util/Picture.h"
#include "model/DrawPrimitives.h"
#include "model/LayoutContext.h"

// Saving and restoring the link format must pair up: the opening phase saves before the content is
// drawn, and any other phase restores after it. Without a document neither happens. The bookmark
// is drawn first, so the content comes over it.
void CAnchorElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (!GetDocument()) {
        CContainerElement::Draw(view, dc, phase);
        return;
    }
    if (phase != LAYOUT_OPEN) {
        CContainerElement::Draw(view, dc, phase);
        RestoreLinkFormat();
        return;
    }
    SaveLinkFormat();
    if (IsNamedAnchor() && GetLineCount() > 0) {
        const CPicture* bookmark = AppHoldings() ? AppHoldings()->m_pBookmarkPicture : nullptr;
        DrawPictureCentered(dc, GetLineRect(view, 0, false), bookmark);
    }
    CContainerElement::Draw(view, dc, phase);
}
