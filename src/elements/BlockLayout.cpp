// How paragraphs, headings, DIV and PRE flow into the view's lines:
// the current format and alignment they set for their content, and the
// line breaks before and after them.
#include <string>

#include "elements/BlockElements.h"
#include "elements/BlockLayoutHelpers.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "model/LayoutContext.h"

using namespace blocklayout;

namespace {

// The caret box of a block at the pen: one pixel wide on the line top.
void StoreCaretBox(CElement& element, CLayoutContext& view)
{
    const int x = view.m_lineTable.m_lineBox.right;
    element.SetStartLine(view.m_lineTable.m_currentLine);
    element.SetLineRect(
        &view, 0, CRect(x, view.m_lineTable.m_lineBox.top, x + 1, view.m_lineTable.m_lineBox.top), false);
}

int HeadingSize(int tagCode)
{
    switch (tagCode) {
    case TAG_H1: return 6;
    case TAG_H2: return 5;
    case TAG_H3: return 4;
    case TAG_H4: return 3;
    case TAG_H5: return 2;
    default: return 1;
    }
}

} // namespace

CSize CParagraphElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        OpenAlignment(*doc, m_nSavedAlignment, GetAlignText());
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        view->BreakForBlock(this, phase);
        StoreCaretBox(*this, *view);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (!LineHoldsSomething(*view)) {
        // An empty paragraph takes one line of its own.
        MakeEmptyLineTall(*view);
        CRect box = GetLineRect(view, 0, false);
        box.bottom = box.top + kEmptyLineHeight;
        SetLineRect(view, 0, box, false);
    }
    // A paragraph whose style gives its bottom margin (0 included) is
    // followed by that margin, not by the paragraph spacing.
    const ElementStyle* style = IsStyleBuilt() ? GetElementStyle() : nullptr;
    const int spacing = view->m_pass.m_nParagraphSpacing;
    if (style && style->marginGiven.bottom)
        view->m_pass.m_nParagraphSpacing = 0;
    view->BreakForBlock(this, phase);
    view->m_pass.m_nParagraphSpacing = spacing;
    doc->SetAlignment(m_nSavedAlignment);
    return {};
}

CSize CHeadingElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                              int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        StoreCaretBox(*this, *view);
        m_nSavedHeading = doc->GetHeading() ? 1 : 0;
        m_nSavedFontSize = doc->GetFontSize();
        OpenAlignment(*doc, m_nSavedAlignment, GetAlignText());
        doc->SetHeading(true);
        doc->SetFontSize(HeadingSize(GetTagCode()));
        view->BreakForBlock(this, phase);
        // The heading's style is read over its parent's font, so that a size
        // in em or % counts from the parent's size, as in browsers; the
        // heading's own size holds when the style gives none.
        doc->SetFontSize(m_nSavedFontSize);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        const ElementStyle* style = IsStyleBuilt() ? GetElementStyle() : nullptr;
        if (!style || style->fontSize == 0)
            doc->SetFontSize(HeadingSize(GetTagCode()));
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetAlignment(m_nSavedAlignment);
    view->BreakForBlock(this, phase);
    doc->SetHeading(m_nSavedHeading != 0);
    doc->SetFontSize(m_nSavedFontSize);
    if (removeRequest)
        *removeRequest = 1;
    return {};
}

CSize CDivElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                          int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    // Text before or after the DIV ends its line there; the line closes in
    // the alignment it was laid out in.
    if (phase == LAYOUT_OPEN) {
        view->BreakForBlock(this, phase);
        // A value layout does not know (JUSTIFY) keeps the alignment in
        // force, and stays in the page as read.
        SetLayoutAlignment(OpenAlignment(*doc, m_nSavedAlignment, GetAlignText()));
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    view->BreakForBlock(this, phase);
    doc->SetAlignment(m_nSavedAlignment);
    return {};
}

CSize CPreformattedElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                   int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        OpenBlockFormat(*doc, *m_savedFormat, false, 2);
        doc->SetPreformatted(true);
        view->BreakForBlock(this, phase);
        StoreCaretBox(*this, *view);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetPreformatted(false);
    doc->SetCharFormat(*m_savedFormat);
    MakeEmptyLineTall(*view);
    view->BreakForBlock(this, phase);
    if (removeRequest)
        *removeRequest = 1;
    return {};
}
