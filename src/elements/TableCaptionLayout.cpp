// How a CAPTION and the row groups THEAD, TBODY and TFOOT flow into their
// table: the caption is a centred block over the table's width, which the
// table's layout then aligns; a row group only holds rows.
#include <algorithm>

#include "elements/ComponentElements.h"
#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "model/LayoutContext.h"

namespace {

constexpr int kTableTags[] = {TAG_TABLE};
// A caption whose content leaves its line without height gets this much.
constexpr int kEmptyCaptionHeight = 20;

} // namespace

CSize CCaptionElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                              int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || Marks()->skipLayout)
        return {};
    ViewLayoutPass& pass = view->m_pass;
    const bool measuring = pass.MeasuringPass();
    if (phase == LAYOUT_OPEN) {
        if (measuring) {
            // The caret in an empty caption goes to a blank the editor keeps.
            CPageTree* tree = doc->GetPageTree();
            if (tree && view->m_caret.m_pCurrentElement == this) {
                CTreeNode* first = tree->FirstDescendantWithFlags(GetTreeNode(), LAYOUT_LAID_OUT);
                CElement* run = first ? first->GetElement() : nullptr;
                if (!run) {
                    TextFormat format;
                    doc->GetCharFormat(format);
                    run = view->AppendCaretBlank(this, format);
                }
                if (run)
                    view->SetCurrentElement(run, true);
            }
            m_nAlignIndex = GetAlignText().empty() ? 0 : GetAlignIndex();
        }
        SetStartLine(view->m_lineTable.m_currentLine);
        m_rcSavedLine = view->m_lineTable.m_lineBox;
        m_bSavedNoWrap = pass.m_noWrap;
        pass.m_noWrap = true;
        m_nSavedAlignment = doc->GetAlignment();
        doc->SetAlignment(3);
        m_rcSavedLayout = view->m_lineTable.m_layoutRect;
        if (auto* table = dynamic_cast<CTableElement*>(FindEnclosing(kTableTags, false))) {
            if (measuring)
                table->m_pCaption = this;
            else
                view->SetLayoutRect(table->TableBox(view));
        }
        if (CTreeNode* node = GetTreeNode(); node && node->GetPrevSibling() && node->GetPrevSibling()->GetElement()) {
            const CRect before = node->GetPrevSibling()->GetElement()->GetLineRect(view, 0, false);
            view->m_lineTable.m_lineBox.top = before.bottom;
            view->m_lineTable.m_lineBox.bottom = before.bottom + 10;
        }
        view->BreakForBlock(this, phase);
        m_bSavedMeasureMode = pass.m_bCellMeasureMode;
        pass.m_bCellMeasureMode = true;
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (IsStyleBuilt() && GetElementStyle() && !GetBox().IsRectEmpty())
        SetLineRect(view, 0, GetBox(), false);
    if (view->IsLineEmpty())
        view->m_lineTable.m_lineBox.bottom = view->LineTop() + kEmptyCaptionHeight;
    view->BreakForBlock(this, phase);
    // A caption shown under its table leaves the rows the room it took;
    // the table moves it below them.
    if (m_nAlignIndex == 1 && FindEnclosing(kTableTags, false)) {
        CRect& line = view->m_lineTable.m_lineBox;
        line.top = line.bottom = m_rcSavedLine.top;
    }
    pass.m_noWrap = m_bSavedNoWrap;
    doc->SetAlignment(m_nSavedAlignment);
    view->SetLayoutRect(m_rcSavedLayout);
    pass.m_bCellMeasureMode = m_bSavedMeasureMode;
    SetEndLine(view->m_lineTable.m_currentLine);
    return {};
}

namespace {

// The row groups: they hold rows and place nothing of their own; once
// placed, a group's box takes in its rows.
CSize LayOutRowGroup(CContainerElement& group, CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc,
                     int depth, int* removeRequest)
{
    if (!view)
        return {};
    if (phase == LAYOUT_OPEN) {
        group.CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    if (!view->m_pass.MeasuringPass())
        if (const CRect rows = SubtreeBounds(view, group); rows.right > rows.left && rows.bottom > rows.top)
            group.SetLineRect(view, 0, rows, false);
    group.CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    return {};
}

} // namespace

CSize CTableHeadElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    return LayOutRowGroup(*this, view, tagCode, phase, dc, depth, removeRequest);
}

CSize CTableBodyElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    return LayOutRowGroup(*this, view, tagCode, phase, dc, depth, removeRequest);
}

CSize CTableFootElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    return LayOutRowGroup(*this, view, tagCode, phase, dc, depth, removeRequest);
}
