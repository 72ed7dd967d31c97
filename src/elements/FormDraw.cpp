// Form fields on the page are drawn as pictures of controls, never as live
// windows, so they lay out, print and select like every other element.
#include <string>
#include <vector>

#include "elements/FormElements.h"
#include "model/TreeNode.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// Positions in the application's input-type list.
enum InputType { TYPE_CHECKBOX = 2, TYPE_RADIO = 3, TYPE_SUBMIT = 4, TYPE_RESET = 5, TYPE_FILE = 6, TYPE_IMAGE = 8,
                 TYPE_BUTTON = 9 };

// The box a field was laid out in; empty when it has none.
CRect FieldBox(CInputView* view, const CElement& element, int phase)
{
    if (!view || phase != LAYOUT_OPEN || element.GetLineCount() < 1)
        return CRect();
    return element.GetLineRect(view, 0, false);
}

// An option's text: its value once layout has taken its content in, else
// the text of the runs inside it.
std::string OptionText(const COptionElement& option)
{
    std::string text = StripQuotes(option.GetOptionText());
    if (!text.empty() || !option.GetTreeNode())
        return text;
    for (const CTreeNode* n = option.GetTreeNode()->GetFirstChild(); n; n = n->GetNextSibling())
        if (n->GetElement() && n->GetElement()->IsTextRun())
            text += n->GetElement()->GetText();
    return text;
}

} // namespace

void CInputElement::Draw(CInputView* view, CDeviceContext& dc, int phase)
{
    const CRect box = FieldBox(view, *this, phase);
    if (box.IsRectEmpty())
        return;
    switch (GetTypeIndex()) {
    case TYPE_RADIO:
        CInputView::DrawRadioControl(dc, box);
        break;
    case TYPE_CHECKBOX:
        CInputView::DrawCheckBoxControl(dc, box);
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

void CSelectElement::Draw(CInputView* view, CDeviceContext& dc, int phase)
{
    const CRect box = FieldBox(view, *this, phase);
    if (box.IsRectEmpty())
        return;
    std::vector<std::string> lines;
    for (const CTreeNode* n = GetTreeNode() ? GetTreeNode()->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (const auto* option = dynamic_cast<const COptionElement*>(n->GetElement()))
            lines.push_back(OptionText(*option));
    const bool options = !lines.empty();
    if (!options)
        lines.push_back(StripQuotes(GetText()));
    view->DrawSelectControl(dc, box, lines, options);
}

void CTextAreaElement::Draw(CInputView* view, CDeviceContext& dc, int phase)
{
    CContainerElement::Draw(view, dc, phase);
    const CRect box = FieldBox(view, *this, phase);
    if (!box.IsRectEmpty())
        view->DrawTextAreaControl(dc, box, GetText());
}
