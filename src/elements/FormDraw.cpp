// Form fields on the page are drawn as pictures of controls, never as live
// windows, so they lay out, print and select like every other element.
#include <string>
#include <vector>

#include "elements/FormElements.h"
#include "model/TreeNode.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

// The box a field was laid out in; empty when it has none.
CRect FieldBox(CLayoutContext* view, const CElement& element, int phase)
{
    if (!view || phase != LAYOUT_OPEN || element.GetLineCount() < 1)
        return CRect();
    return element.GetLineRect(view, 0, false);
}

// The form's editing frame: a dotted grey line.
const PenSpec kFormFramePen{RGB(128, 128, 128), 1, PenStyle::Dot};

} // namespace

void CFormElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    CContainerElement::Draw(view, dc, phase);
    if (!view || phase != LAYOUT_CLOSE || GetLineCount() < 1)
        return;
    const CRect box = GetLineRect(view, 0, false);
    if (box.IsRectEmpty())
        return;
    // The frame is an editing aid: it is not part of the page.
    const PenSpec oldPen = dc.SelectPen(kFormFramePen);
    const CPoint outline[] = {CPoint(box.left, box.top), CPoint(box.right - 1, box.top),
                              CPoint(box.right - 1, box.bottom - 1), CPoint(box.left, box.bottom - 1),
                              CPoint(box.left, box.top)};
    dc.Polyline(outline);
    dc.SelectPen(oldPen);
}

void CInputElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    const CRect box = FieldBox(view, *this, phase);
    if (box.IsRectEmpty())
        return;
    switch (GetTypeIndex()) {
    case TYPE_RADIO:
        CLayoutContext::DrawRadioControl(dc, box, m_nChecked != 0);
        break;
    case TYPE_CHECKBOX:
        CLayoutContext::DrawCheckBoxControl(dc, box, m_nChecked != 0);
        break;
    case TYPE_SUBMIT:
    case TYPE_RESET:
    case TYPE_BUTTON:
        view->DrawButtonControl(dc, box, StripQuotes(m_strValue));
        break;
    case TYPE_FILE:
        break;
    case TYPE_IMAGE:
        if (GetPicture())
            view->DrawPlacedPicture(dc, GetPicture(), box, 0, 0, 0, 0);
        else
            dc.FrameRect(box, RGB(0, 0, 255));
        break;
    default:
        view->DrawEditControl(dc, box, m_strValue);
        break;
    }
}

void CSelectElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    const CRect box = FieldBox(view, *this, phase);
    if (box.IsRectEmpty())
        return;
    std::vector<std::string> lines = OptionTexts();
    const bool options = !lines.empty();
    if (!options)
        lines.push_back(StripQuotes(GetText()));
    view->DrawSelectControl(dc, box, lines, options);
}

void CTextAreaElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    CContainerElement::Draw(view, dc, phase);
    const CRect box = FieldBox(view, *this, phase);
    if (!box.IsRectEmpty())
        view->DrawTextAreaControl(dc, box, GetText());
}
