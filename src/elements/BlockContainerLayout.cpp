// How ADDRESS, BLOCKQUOTE, CENTER, SPAN and LISTING flow into the view's
// lines: the indent, alignment and format they give their content and the
// breaks around them.
#include <algorithm>

#include "elements/BlockElements.h"
#include "elements/BlockLayoutHelpers.h"
#include "elements/TableElements.h"
#include "model/RazoruDoc.h"
#include "model/LayoutContext.h"

using namespace blocklayout;

// Runs once per phase, the open phase before the content is laid out and the close phase after it.
// What the open phase stores in the element is what the close phase puts back, so the two must
// come in pairs. Without a view or a document nothing is touched and an empty size is returned.
CSize CAddressElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                              int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        OpenBlockFormat(*doc, *m_savedFormat, true, 3);
        view->BreakForBlock(this, phase);
        // Taken after the break, so the start line is the one the content begins on and not the
        // line the break has ended.
        SetStartLine(view->m_lineTable.m_currentLine);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetCharFormat(*m_savedFormat);
    view->BreakForBlock(this, phase);
    return {};
}

// Narrows the view's layout rectangle for the content and widens it again at the close. Each quote
// keeps the rectangle it found in its own field, so nested quotes indent step by step and unwind
// in reverse order.
CSize CBlockquoteElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                 int* removeRequest)
{
    if (!view)
        return {};
    if (phase == LAYOUT_OPEN) {
        view->BreakForBlock(this, phase);
        SetStartLine(view->m_lineTable.m_currentLine);
        m_rcSavedLayout = view->m_lineTable.m_layoutRect;
        const CRect& saved = m_rcSavedLayout;
        const int pageWidth =
            view->m_lineTable.m_layoutWidth > 0 ? view->m_lineTable.m_layoutWidth : kUnbounded;
        CRect inner = saved;
        inner.left = saved.left + kBlockIndent;
        // With a saved right edge of 600 and a page width of 500, the content ends at 500 less the
        // indent. When both are unbounded the edge stays kUnbounded, since subtracting from that
        // marker would turn it into an ordinary limit.
        if (saved.right != kUnbounded || pageWidth != kUnbounded)
            inner.right = std::min(saved.right, pageWidth) - kBlockIndent;
        // Deep nesting in a narrow space can push the edges past each other: a left of 100 and a
        // right of 90 become 100 and 105, so the rectangle is never inverted.
        if (inner.right < inner.left)
            inner.right = inner.left + 5;
        view->SetLayoutRect(inner);
        CTableCellElement::NarrowMeasuringCell(*this, *view);
        // The line the content starts on begins at the indent.
        const int left = view->m_lineTable.m_layoutRect.left;
        if (!LineHoldsSomething(*view))
            view->m_lineTable.m_lineBox.left = std::max(view->m_lineTable.m_lineBox.left, left);
        // The right edge of the line box is the pen. It moves up to the indent if it lies short of
        // it, but is never pulled back over what the line already holds.
        view->m_lineTable.m_lineBox.right = std::max(view->m_lineTable.m_lineBox.right, left);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    // The outer rectangle returns before the line box is reset and before the closing break, so
    // both work with the edges around the quote.
    view->m_lineTable.m_layoutRect = m_rcSavedLayout;
    // A line not yet begun starts at the restored edge.
    if (!LineHoldsSomething(*view)) {
        // The further right of the two edges wins: a flow edge of 120 and a saved left of 10 start
        // the line at 120. Left and right are then equal, which leaves the pen at the line's
        // start.
        view->m_lineTable.m_lineBox.left = std::max(view->m_lineTable.m_flowLeft, m_rcSavedLayout.left);
        view->m_lineTable.m_lineBox.right = view->m_lineTable.m_lineBox.left;
    }
    view->BreakForBlock(this, phase);
    return {};
}

CSize CCenterElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                             int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        SetStartLine(view->m_lineTable.m_currentLine);
        view->BreakForBlock(this, phase);
        m_nSavedAlignment = doc->GetAlignment();
        doc->SetAlignment(ALIGN_CENTER);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    // The value -1 means nothing is saved, so a close phase without its open phase leaves the
    // document's alignment alone. Resetting the field keeps a second close from restoring it
    // again.
    if (m_nSavedAlignment != -1) {
        doc->SetAlignment(m_nSavedAlignment);
        m_nSavedAlignment = -1;
    }
    view->BreakForBlock(this, phase);
    return {};
}

// Asks for no breaks, so the content stays in the line around it.
CSize CSpanElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                           int* removeRequest)
{
    CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
    // An empty SPAN that carries nothing of its own is dropped; one with a
    // name, ID, class, style, handler or other attribute is kept, since a
    // script or style sheet may refer to it.
    const bool bare = GetName().empty() && GetId().empty() && GetClass().empty() && GetStyle().empty() &&
                      m_strOnMouseOver.empty() && m_strOnMouseOut.empty() && GetKeptAttributes().empty();
    // Only the attributes are tested here, not the content. The request is made at the close phase
    // alone, and a value already set through the pointer is not cleared.
    if (removeRequest && phase == LAYOUT_CLOSE && bare)
        *removeRequest = 1;
    return {};
}

CSize CListingElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                              int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_CLOSE) {
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        doc->SetCharFormat(*m_savedFormat);
        return {};
    }
    SetLayoutFlags(LAYOUT_LAID_OUT);
    // The text is one preformatted run in a fixed-pitch italic face.
    doc->GetCharFormat(*m_savedFormat);
    // These setters change the document's current format, so it had to be saved first; the close
    // phase undoes them together by putting that format back.
    doc->SetBold(false);
    doc->SetItalic(true);
    doc->SetUnderline(false);
    doc->SetFaceName("Courier New");
    doc->SetPreformatted(true);
    // The element takes its own copy of the finished format, after the last setter has run.
    doc->GetCharFormat(Format());
    Format().fontSlot = -1;
    SetWidthsValid(false);
    SetStartLine(view->m_lineTable.m_currentLine);
    // Brings a pen that is still left of the layout rectangle to its edge before the text run is
    // laid out.
    if (view->m_lineTable.m_lineBox.right < view->m_lineTable.m_layoutRect.left)
        view->m_lineTable.m_lineBox.right = view->m_lineTable.m_layoutRect.left;
    CSize size;
    if (!GetText().empty())
        size = view->LayoutTextRun(GetText(), true, dc, this, 1, nullptr);
    CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
    return {0, size.cy};
}
