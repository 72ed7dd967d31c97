// How the rules and breaks shape lines: HR places a rule box on a line of
// its own, BR ends the line (below floats when asked), NOBR keeps its
// content on one line.
#include <algorithm>
#include <string>

#include "elements/BlockElements.h"
#include "elements/BlockLayoutHelpers.h"
#include "text/LengthValues.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

using namespace blocklayout;

namespace {

// The rule's defaults when its attributes are not given.
constexpr char kRuleAlign[] = "CENTER";
constexpr char kRuleSize[] = "2";
constexpr char kRuleWidth[] = "100%";

} // namespace

// All the work happens in the open phase. The SIZE, WIDTH and NOSHADE texts become numbers first,
// then a line already holding content is closed, and only then is the rule placed and its own line
// ended.
CSize CHorizontalRuleElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || phase != LAYOUT_OPEN)
        return {};
    m_nHeight = 0;
    ParseLength(m_strSize.empty() ? kRuleSize : m_strSize, m_nHeight);
    int width = 0;
    // A percentage is kept as a negative number and a plain length as a positive one, so the
    // default of 100% becomes -100 and a WIDTH of 300 stays 300. PlaceRule receives the sign along
    // with the number.
    if (ParseLength(m_strWidth.empty() ? kRuleWidth : m_strWidth, width) == LENGTH_PERCENT)
        width = -width;
    m_nWidth = width;
    m_nNoShade = 0;
    if (!m_strNoShade.empty())
        ParseLength(m_strNoShade, m_nNoShade);
    m_strEffectiveAlign = GetAlignText().empty() ? std::string(kRuleAlign) : GetAlignText();

    // The rule stands on a line of its own.
    const int pass = doc && doc->m_bLayoutPass ? 1 : 0;
    const int keep = CLayoutContext::ENDLINE_KEEP_LEFT | CLayoutContext::ENDLINE_KEEP_RIGHT;
    // Taken before the line box is touched, because both the extra unit and the choice between
    // ending the line and moving it down depend on the state the rule found.
    const bool held = LineHoldsSomething(*view);
    if (held)
        view->m_lineTable.m_lineBox.bottom += 1;
    // The cast cuts towards zero: a height of 10 with a line spacing of 4 gives 8, a height of 2
    // with a spacing of 3 gives 0. The result can be negative for a thin rule, and an empty line
    // is then not moved.
    const int gap = static_cast<int>(m_nHeight - view->m_lineTable.m_lineSpacing * 0.5);
    if (held) {
        // The gap is one less here because the held line's bottom has just grown by one.
        view->EndLine(nullptr, 0, pass, 0, gap - 1, nullptr, keep);
    } else if (gap > 0) {
        view->m_lineTable.m_lineBox.top += gap;
        view->m_lineTable.m_lineBox.bottom = view->m_lineTable.m_lineBox.top;
    }
    if (doc)
        doc->GetCharFormat(Format());
    // Read only after the held line has been ended, so that the rule is recorded on its own line
    // and not on that of the text before it.
    SetStartLine(view->m_lineTable.m_currentLine);

    const CRect box = view->PlaceRule(m_strEffectiveAlign, m_nHeight, m_nWidth);
    SetLineRect(view, 0, box, false);
    // The line box takes the rule's size before EndLine, which closes the line from that box.
    view->m_lineTable.m_lineBox.bottom = view->m_lineTable.m_lineBox.top + box.Height();
    view->m_lineTable.m_lineBox.right = view->m_lineTable.m_lineBox.left + box.Width();
    view->EndLine(nullptr, 0, pass, 0, gap, nullptr, keep);
    return {};
}

CSize CLineBreakElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    (void)tagCode;
    (void)dc;
    (void)depth;
    (void)removeRequest;
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || phase != LAYOUT_OPEN)
        return {};
    doc->GetCharFormat(Format());
    SetLayoutAlignment(doc->GetAlignment());
    // Must come before the rectangle below, which copies the line's bottom: an empty line at 100
    // then gives the break a box from 100 to 120, one unit wide.
    MakeEmptyLineTall(*view);
    const int x = view->m_lineTable.m_lineBox.right;
    SetStartLine(view->m_lineTable.m_currentLine);
    SetLineRect(view, 0, CRect(x, view->m_lineTable.m_lineBox.top, x + 1, view->m_lineTable.m_lineBox.bottom),
                false);

    // A break with nothing after it in its paragraph leaves the line to the
    // paragraph's own end, so that it adds no empty line.
    const std::string clear = UpperText(StripQuotes(m_strClear));
    if (clear.empty()) {
        bool follows = false;
        // Climbs from the break towards the root. In a paragraph that ends with a bold run whose
        // last child is the break, neither node has a next sibling, so P is reached and nothing
        // follows. P is tested before siblings, so what stands after the paragraph does not count.
        for (CTreeNode* n = GetTreeNode(); n && n->GetElement(); n = n->GetParent()) {
            if (n->GetElement()->GetTagCode() == TAG_P)
                break;
            // A cell counts as something following even when the break is its last content, so the
            // line is ended there.
            if (n->GetElement()->GetTagCode() == TAG_TD || n->GetElement()->GetTagCode() == TAG_TH ||
                n->GetNextSibling()) {
                follows = true;
                break;
            }
            if (!n->GetParent()) {
                follows = true;
                break;
            }
        }
        if (!follows)
            return {};
    }
    int flags = 0;
    if (clear.empty())
        flags |= CLayoutContext::ENDLINE_KEEP_LEFT | CLayoutContext::ENDLINE_KEEP_RIGHT;
    else if (clear == "LEFT" || clear == "RIGHT" || clear == "ALL") {
        // Stays 0 without floats on the cleared sides, and std::max then leaves a line further
        // down where it is. Left floats ending at 80 and 120 give 121.
        int below = 0;
        const bool left = clear != "RIGHT";
        const bool right = clear != "LEFT";
        if (left)
            for (const FloatRecord& f : view->m_lineTable.m_leftFloats)
                below = std::max(below, f.box.bottom + 1);
        if (right)
            for (const FloatRecord& f : view->m_lineTable.m_rightFloats)
                below = std::max(below, f.box.bottom + 1);
        view->m_lineTable.m_lineBox.top = std::max(view->m_lineTable.m_lineBox.top, below);
        view->m_lineTable.m_lineBox.bottom = std::max(view->m_lineTable.m_lineBox.bottom, below);
        // A side that was not cleared keeps its floats: LEFT sets only the keep-right flag, ALL
        // sets neither.
        if (!left)
            flags |= CLayoutContext::ENDLINE_KEEP_LEFT;
        if (!right)
            flags |= CLayoutContext::ENDLINE_KEEP_RIGHT;
    } else {
        return {};
    }
    view->CloseBlockLine(nullptr, 3 - view->m_lineTable.m_lineSpacing, flags);
    return {};
}

CSize CNoBreakElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    if (!view)
        return {};
    // The content up to the end tag stays on one line.
    if (phase == LAYOUT_OPEN) {
        SetStartLine(view->m_lineTable.m_currentLine);
        // Saved even when there is no end tag, since the closing phase restores it
        // unconditionally. Restoring the old value rather than false keeps an outer NOBR in force
        // after an inner one ends.
        m_bSavedNoWrap = view->m_pass.m_noWrap;
        if (!m_nNoEndTag)
            view->m_pass.m_noWrap = true;
    } else {
        view->m_pass.m_noWrap = m_bSavedNoWrap;
    }
    return {};
}
