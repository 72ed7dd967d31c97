// Drawing the boxes of APPLET, OBJECT and EMBED: an empty frame, a
// float's in its float box; an applet's with its engraved label.
#include "elements/ObjectElements.h"
#include "platform/ComponentApplets.h"
#include "util/DeviceContext.h"
#include "util/EngravedLabel.h"
#include "model/LayoutContext.h"

CRect ObjectBox::Draw(CLayoutContext* view, CElement& element, CDeviceContext& dc) const
{
    if (!view || element.GetLineCount() < 1)
        return {};
    CRect box = element.GetLineRect(view, 0, false);
    if (Floats()) {
        if (const FloatRecord* record = view->FindFloat(&element)) {
            box = record->box;
            element.DrawSelectionFrame(dc, box);
        }
    }
    dc.FrameRect(box, dc.GetPen().color);
    return box;
}

std::string CAppletElement::GetLabel() const
{
    if (!m_pComponent)
        return GetTagName();
    const std::string label = ComponentAppletLabel(m_strCode);
    return label.empty() ? m_pComponent->GetTagName() : label;
}

void CAppletElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (phase != LAYOUT_OPEN)
        return;
    // The label inside the frame, which it leaves whole.
    CRect inside = m_box.Draw(view, *this, dc);
    inside.DeflateRect(1, 1);
    if (!inside.IsRectEmpty())
        DrawEngravedLabel(dc, inside, GetLabel());
}

void CObjectElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (phase == LAYOUT_OPEN && m_box.boxWidth > 0 && m_box.boxHeight > 0)
        m_box.Draw(view, *this, dc);
}

void CEmbedElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (phase == LAYOUT_OPEN)
        m_box.Draw(view, *this, dc);
}
