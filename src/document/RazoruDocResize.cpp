// An object resized with the mouse: the dragged rectangle becomes the size
// attributes of the element, which is then laid out again.
#include <algorithm>
#include <string>
#include <vector>

#include "elements/BlockElements.h"
#include "elements/ElementClass.h"
#include "elements/FormElements.h"
#include "elements/FormLayoutHelpers.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "elements/MarqueeElements.h"
#include "text/LengthValues.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The element must be laid out again; with redraw the view repaints.
void MarkForLayout(CInputView* view, CElement* element, bool redraw)
{
    element->SetRelayout(true);
    view->m_pass.m_needsLayout = true;
    if (redraw)
        view->InvalidateViewBelow(CPoint(0, 0));
}

// A rule's WIDTH for a drag from oldWidth to newWidth pixels: a percentage
// is scaled and capped at 100; a width in pixels is scaled and stays in
// pixels; without a WIDTH, the new width as a percentage of the old when it
// is smaller. Empty when nothing changes.
std::string ScaledRuleWidth(const std::string& current, int oldWidth, int newWidth)
{
    if (oldWidth <= 0)
        return {};
    if (current.empty())
        return newWidth < oldWidth ? QuotedPercent(newWidth * 100 / oldWidth) : std::string();
    int value = 0;
    const int kind = ParseLength(current, value, true);
    const long scaled = static_cast<long>(value) * newWidth / oldWidth;
    if (kind == LENGTH_PERCENT)
        return QuotedPercent(static_cast<int>(std::min(scaled, 100L)));
    return QuotedNumber(static_cast<int>(scaled));
}

// The page is laid out again from an image's line: from the element that
// starts that line, when layout recorded it, and repainted from the line's
// top down.
void RelayoutImageLine(CInputView* view, CPageTree* tree, CElement* element)
{
    const auto* image = dynamic_cast<const CImageElement*>(element);
    CElement* from = element;
    if (image && image->m_nLineStartSerial && tree)
        if (CTreeNode* node = tree->FindNodeBySerial(image->m_nLineStartSerial, tree->GetRoot()))
            from = node->GetElement();
    const CRect first = element->GetLineRect(view, 0, false);
    const int lineIndex = image && image->m_nLineIndex > 0 ? image->m_nLineIndex - 1 : element->GetStartLine();
    const int top = lineIndex >= 0 && lineIndex < view->GetLineCount() ? view->GetLines()[lineIndex].top : first.top;
    MarkForLayout(view, from, false);
    view->InvalidateViewBelow(CPoint(first.left, top));
}

} // namespace

void CRazoruDoc::ResizeObjectToRect(CInputView* view, CElement* element, const CRect& rect, int handleCommand)
{
    if (!view || !element || element->GetTagCode() < TAG_APPLET || element->GetTagCode() > TAG_OBJECT ||
        element->GetLineCount() < 1)
        return;
    // A rectangle dragged past its opposite edge counts the right way round.
    CRect box = rect;
    box.NormalizeRect();
    const int width = box.Width();
    const int height = box.Height();
    const CRect first = element->GetLineRect(view, 0, false);
    switch (element->GetTagCode()) {
    case TAG_APPLET:
    case TAG_EMBED:
    case TAG_OBJECT: {
        const std::vector<ParsedAttribute> rows = {{ATTR_HEIGHT, "HEIGHT", QuotedNumber(height)},
                                                   {ATTR_WIDTH, "WIDTH", QuotedNumber(width)}};
        element->NoteChange();
        element->SetAttributes(rows);
        MarkForLayout(view, element, true);
        return;
    }
    case TAG_HR: {
        auto* rule = dynamic_cast<CHorizontalRuleElement*>(element);
        if (!rule)
            return;
        const std::string value = ScaledRuleWidth(rule->m_strWidth, first.Width(), width);
        if (!value.empty()) {
            const std::vector<ParsedAttribute> rows = {{ATTR_WIDTH, "WIDTH", value}};
            rule->NoteChange();
            rule->SetAttributes(rows);
        }
        MarkForLayout(view, rule, false);
        return;
    }
    case TAG_IMG:
        SetElementSize(element, width, height, -1, -1, -1);
        RelayoutImageLine(view, m_pPageTree.get(), element);
        return;
    case TAG_AREA: {
        // The hot spot follows the drag; its image shows it from the
        // image's line down.
        RewriteAreaCoords(view, element, box, handleCommand);
        const auto* area = dynamic_cast<const CAreaElement*>(element);
        CTreeNode* image = area && area->m_nImageSerial && m_pPageTree
                               ? m_pPageTree->FindNodeBySerial(area->m_nImageSerial, m_pPageTree->GetRoot())
                               : nullptr;
        if (image && image->GetElement() && image->GetElement()->GetTagCode() == TAG_IMG)
            RelayoutImageLine(view, m_pPageTree.get(), image->GetElement());
        return;
    }
    case TAG_TABLE:
    case TAG_TD:
    case TAG_TH: {
        std::vector<ParsedAttribute> rows;
        if (width != first.Width())
            rows.push_back({ATTR_WIDTH, "WIDTH", QuotedNumber(width)});
        if (height != first.Height())
            rows.push_back({ATTR_HEIGHT, "HEIGHT", QuotedNumber(height)});
        if (rows.empty())
            return;
        element->NoteChange();
        element->SetAttributes(rows);
        MarkForLayout(view, element, true);
        return;
    }
    case TAG_INPUT:
        if (auto* input = dynamic_cast<CInputElement*>(element)) {
            input->SetSizeFromRect(box, formlayout::FieldCharWidth());
            MarkForLayout(view, input, true);
        }
        return;
    case TAG_SELECT:
        if (auto* list = dynamic_cast<CSelectElement*>(element)) {
            list->SetSizeFromHeight(box);
            MarkForLayout(view, list, true);
        }
        return;
    case TAG_TEXTAREA:
        if (auto* area = dynamic_cast<CTextAreaElement*>(element)) {
            area->SetSizeFromRect(box);
            MarkForLayout(view, area, true);
        }
        return;
    case TAG_MARQUEE:
        if (auto* marquee = dynamic_cast<CMarqueeElement*>(element)) {
            // The box holds the spacing on both sides of the text area.
            marquee->m_nInnerWidth = std::max(1, width - 2 * marquee->m_nHSpace);
            marquee->m_nInnerHeight = std::max(1, height - 2 * marquee->m_nVSpace);
            const std::vector<ParsedAttribute> rows = {
                {ATTR_HEIGHT, "HEIGHT", QuotedNumber(marquee->m_nInnerHeight)},
                {ATTR_WIDTH, "WIDTH", QuotedNumber(marquee->m_nInnerWidth)}};
            marquee->NoteChange();
            marquee->SetAttributes(rows);
            MarkForLayout(view, marquee, true);
        }
        return;
    default:
        return;
    }
}
