// How a FORM flows: it breaks the line before and after itself (not inside
// a TR, and a form inside another form does not break before itself), and
// its first line box runs across the layout width around its content, the
// box its dotted editing frame is drawn in.
#include <algorithm>
#include <climits>

#include "elements/FormElements.h"
#include "elements/FormLayoutHelpers.h"
#include "text/LengthValues.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "model/LayoutContext.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"

int formlayout::FieldNumber(const std::string& value, int fallback)
{
    if (value.empty())
        return fallback;
    int number = fallback;
    ParseLength(value, number);
    return number;
}

namespace {

bool StandsInRow(const CElement& element)
{
    const CElement* parent = element.GetParentElement();
    return parent && parent->GetTagCode() == TAG_TR;
}

} // namespace

CSize CFormElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                           int* removeRequest)
{
    // A form the editor put around a field for itself is no block of the
    // page: browsers see no form there.
    if (!view || IsImplied())
        return CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
    const bool inRow = StandsInRow(*this);
    if (phase == LAYOUT_OPEN) {
        if (!IsFromPage()) {
            if (m_strMethod.empty())
                m_strMethod = "\"post\"";
            // Plain text makes a readable mail of a form that mails; a
            // form sent to a server keeps the browsers' own encoding,
            // the one server form handlers read.
            if (m_strEncType.empty() &&
                ascii::StartsWithNoCase(ascii::TrimLeft(StripQuotes(m_strAction.str())), "mailto:"))
                m_strEncType = "\"text/plain\"";
        }
        if (view->m_pass.MeasuringPass() && GetDocument())
            GetDocument()->GetCharFormat(Format());
        SetStartLine(view->m_lineTable.m_currentLine);
        if (!inRow)
            view->BreakForBlock(this, phase);
        // Forms inside this one do not break the line before themselves.
        m_bSavedSuppressBreak = view->m_pass.m_bSuppressFormBreak;
        view->m_pass.m_bSuppressFormBreak = true;
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    view->m_pass.m_bSuppressFormBreak = m_bSavedSuppressBreak;
    CTreeNode* node = GetTreeNode();
    CPageTree* tree = GetDocument() ? GetDocument()->GetPageTree() : nullptr;
    if (!view->m_pass.MeasuringPass() && node && tree) {
        // The boxes of the content, widened to the layout width.
        int top = INT_MAX;
        int left = INT_MAX;
        int bottom = INT_MIN;
        int right = INT_MIN;
        tree->GetSubtreeBounds(view, node, &top, &bottom, &left, &right, true, false);
        if (top <= bottom && left <= right) {
            const CRect layout = view->GetLayoutRect();
            left = std::max(left, static_cast<int>(layout.left));
            right = std::max(right, view->m_lineTable.m_layoutWidth - view->m_options.m_nPageMarginLeft);
            right = std::min(right, static_cast<int>(layout.right));
            SetLineRect(view, 0, CRect(left, top, std::max(left, right), top), false);
            tree->GetSubtreeBounds(view, node, &top, &bottom, &left, &right, true, true);
            SetLineRect(view, 0, CRect(left, top, right, bottom), false);
        }
    }
    if (!inRow)
        view->BreakForBlock(this, phase);
    return {};
}
