// The root drawing: a text run draws the pieces its last layout stored, in
// its own font and colour; every other plain element draws nothing.
#include "model/Element.h"
#include "model/LayoutContext.h"

void CElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (!view || phase != LAYOUT_OPEN || !IsTextRun() || m_strText.empty())
        return;
    if (m_nLayoutFlags & LAYOUT_SKIPPED)
        return;
    view->DrawRunPieces(dc, *this);
}
