// SELECT, OPTION and TEXTAREA on the page. A list is one box as wide as
// its longest option and SIZE rows high; its options lend it their text and
// take no place in the page's flow. A text area is one box COLS characters
// wide and ROWS lines high.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "elements/BlockElements.h"
#include "elements/FormElements.h"
#include "elements/FormLayoutHelpers.h"
#include "model/DrawPrimitives.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "model/LayoutContext.h"

using namespace formlayout;

namespace {

// A list row is this high; the box adds a margin to its rows.
constexpr int kListRowHeight = 16;
constexpr int kListMargin = 8;
// Room beside the longest option (its scroll arrow).
constexpr int kListArrowRoom = 25;
// A text area's column is this wide, plus room for its scroll bar; a row
// is this high.
constexpr int kAreaColumnWidth = 8;
constexpr int kAreaScrollRoom = 18;
constexpr double kAreaRowHeight = 24.67;

int ListHeight(int rows)
{
    return rows * kListRowHeight + kListMargin;
}

} // namespace

// --- OPTION -----------------------------------------------------------------

std::string COptionElement::ShownText() const
{
    std::string text = StripQuotes(m_strOptionText);
    if (!text.empty() || !GetTreeNode())
        return text;
    for (const CTreeNode* n = GetTreeNode()->GetFirstChild(); n; n = n->GetNextSibling())
        if (const CElement* e = n->GetElement(); e && (e->IsTextRun() || e->GetTagCode() == TAG_LISTING))
            text += e->GetText();
    return StripQuotes(text);
}

CSize COptionElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    if (!view || phase != LAYOUT_OPEN || !GetTreeNode())
        return {};
    // Inside a list the option's runs show in the list's box only.
    static constexpr int kList[] = {TAG_SELECT};
    const bool inList = FindEnclosing(kList, false) != nullptr;
    for (CTreeNode* n = GetTreeNode()->GetFirstChild(); n; n = n->GetNextSibling())
        if (CElement* e = n->GetElement(); e && e->IsTextRun())
            e->SetLayoutOff(inList);
    return {};
}

// --- SELECT -----------------------------------------------------------------

std::vector<std::string> CSelectElement::OptionTexts() const
{
    std::vector<std::string> texts;
    for (const CTreeNode* n = GetTreeNode() ? GetTreeNode()->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (const auto* option = dynamic_cast<const COptionElement*>(n->GetElement()))
            texts.push_back(option->ShownText());
    return texts;
}

CSize CSelectElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext* dc, int, int*)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || phase != LAYOUT_OPEN || Marks()->skipLayout)
        return {};
    if (view->m_pass.MeasuringPass())
        doc->GetCharFormat(Format());
    m_nRows = std::max(1, FieldNumber(m_strSize, 1));
    // As wide as the option with the most characters (the first of equal
    // ones) in the font the list draws with, from the options it holds now.
    std::string longest;
    size_t most = 0;
    for (const std::string& text : OptionTexts()) {
        const size_t count = Utf8CharCount(text);
        if (count > most) {
            most = count;
            longest = text;
        }
    }
    if (CDeviceContext* measuring = dc ? dc : view->GetMeasuringDC())
        m_nBoxWidth = FormFieldTextExtent(measuring, longest).cx + kListArrowRoom;
    doc->PlaceSelectField(m_control);
    const CRect box = PlaceFieldBox(*this, *view, dc, m_nBoxWidth, ListHeight(m_nRows));
    m_nBoxHeight = box.Height();
    return {box.Width(), box.Height()};
}

void CSelectElement::SetSizeFromHeight(const CRect& rect)
{
    const int rows = std::max(1, (rect.Height() - 24) / kListRowHeight + 1);
    m_strSize = QuotedNumber(rows);
}

// --- TEXTAREA ---------------------------------------------------------------

CSize CTextAreaElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext* dc, int, int*)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || phase != LAYOUT_OPEN || Marks()->skipLayout)
        return {};
    BuildStyle(view);
    if (view->m_pass.MeasuringPass())
        doc->GetCharFormat(Format());
    const int cols = FieldNumber(m_strCols, 1);
    const int rows = FieldNumber(m_strRows, 1);
    const BoxSides& sides = GetBoxWidths();
    const int width = sides.left + sides.right + cols * kAreaColumnWidth + kAreaScrollRoom;
    const int height = static_cast<int>(rows * kAreaRowHeight + sides.top + sides.bottom);
    const CRect box = PlaceFieldBox(*this, *view, dc, width, height);
    return {box.Width(), box.Height()};
}

void CTextAreaElement::SetSizeFromRect(const CRect& rect)
{
    const BoxSides& sides = GetBoxWidths();
    const int width = std::max(20, rect.Width() - sides.left - sides.right);
    const int height = std::max(2, rect.Height() - sides.top - sides.bottom);
    m_strRows = QuotedNumber(static_cast<int>(std::floor(height / kAreaRowHeight + 0.5)));
    m_strCols = QuotedNumber(static_cast<int>(std::floor((width - kAreaScrollRoom) / static_cast<double>(kAreaColumnWidth) + 0.5)));
}
