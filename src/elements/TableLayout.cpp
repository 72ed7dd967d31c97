// How a TABLE flows into the view's lines. A top-level table measures its
// subtree first (each cell's minimum and natural widths, without placing
// lines), distributes its columns over the width it may take, then places
// its rows and cells in those columns; at its close the row heights are
// settled, the cells placed from top down, the caption aligned, and the
// table aligned in its paragraph or registered as a float.
#include <algorithm>

#include "elements/PageElements.h"
#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/AsciiText.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

constexpr int kCellTags[] = {TAG_TD, TAG_TH};
constexpr int kUnbounded = 100000;

CRect CurrentLine(const CLayoutContext& view)
{
    return {view.LineStartX(), view.LineTop(), view.PenX(), view.LineBottom()};
}

void SetCurrentLine(CLayoutContext& view, const CRect& line)
{
    view.m_lineTable.m_lineBox = line;
}

} // namespace

CSize CTableElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                            int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || Marks()->skipLayout)
        return {};
    const bool measuring = view->m_pass.MeasuringPass();
    ViewLayoutPass& pass = view->m_pass;
    if (phase == LAYOUT_OPEN) {
        // A table outside any cell measures its content before placing it,
        // so that typing in a cell widens its column at once.
        if (!measuring && !FindEnclosing(kCellTags, false))
            if (CPageTree* tree = doc->GetPageTree())
                tree->MeasureTableSubtree(view, dc, GetTreeNode());
        m_rcSavedLine = CurrentLine(*view);
        if (!measuring)
            m_rcSavedLayout = view->m_lineTable.m_layoutRect;
        view->BreakForBlock(this, phase);
        // The content of every table starts from the default format.
        doc->GetCharFormat(*m_savedFormat);
        if (measuring)
            ResetGrid(view);
        TextFormat fresh = *m_savedFormat;
        view->ResetTextFormat(&fresh);
        fresh.alignment = m_savedFormat->alignment;
        // The page's TEXT colour still holds inside tables.
        static constexpr int kBodyTags[] = {TAG_BODY};
        if (const auto* body = dynamic_cast<const CBodyElement*>(FindEnclosing(kBodyTags, false));
            body && !body->m_strText.empty())
            fresh.textColor = ParseHtmlColor(body->m_strText);
        doc->SetCharFormat(fresh);
        m_bSavedBold = doc->GetBold();
        m_bSavedStrong = doc->GetStrong();
        m_bSavedItalic = doc->GetItalic();
        doc->SetBold(false);
        doc->SetStrong(false);
        doc->SetItalic(false);
        view->BreakForBlock(this, phase);
        m_pEnclosingCell = dynamic_cast<CTableCellElement*>(FindEnclosing(kCellTags, false));
        if (measuring) {
            m_nSavedIndentation = pass.m_nIndentation;
            if (!m_pEnclosingCell)
                m_rcFreeLine = view->GetFreeLineRect();
        }
        SetStartLine(view->m_lineTable.m_currentLine);
        // The rows start below the border and the spacing.
        CRect line = CurrentLine(*view);
        SetLineRect(view, 0, line, false);
        line.top += m_nBorderWidth + m_nCellSpacing;
        line.bottom = line.top;
        SetCurrentLine(*view, line);
        m_nRowCursor = 0;
        m_nColumnCursor = 0;
        m_nSavedRowCursor = pass.m_nTableRowCursor;
        m_nSavedCellSpacing = pass.m_nTableCellSpacing;
        pass.m_nTableRowCursor = 0;
        pass.m_nTableCellSpacing = m_nCellSpacing;
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }

    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetBold(m_bSavedBold);
    doc->SetStrong(m_bSavedStrong);
    doc->SetItalic(m_bSavedItalic);
    if (!measuring)
        view->SetLayoutRect(m_rcSavedLayout);
    doc->SetCharFormat(*m_savedFormat);
    pass.m_nTableRowCursor = m_nSavedRowCursor;
    pass.m_nTableCellSpacing = m_nSavedCellSpacing;
    view->BreakForBlock(this, phase);
    if (measuring)
        CloseMeasuring(view);
    else
        ClosePlacing(view);
    SetEndLine(view->m_lineTable.m_currentLine);
    if (!GetAlignText().empty())
        RegisterFloat(view);
    if (!measuring && m_nFloatAlign != kFloatLeft && m_nFloatAlign != kFloatRight) {
        // The line goes on below the table's bottom-right corner, below a
        // caption laid out under it.
        const CRect box = TableBox(view);
        // Never above what the table's content reached (a stray cell
        // laid out as a plain block).
        const int bottom = std::max(static_cast<int>(box.bottom), view->LineTop());
        CRect line(box.right, bottom, box.right, bottom);
        if (m_pCaption && m_pCaption->GetTreeNode() && doc->GetPageTree())
            if (CTreeNode* last = doc->GetPageTree()->LastDescendantWithFlags(m_pCaption->GetTreeNode(), 2))
                if (CElement* e = last->GetElement(); e && e->GetLineCount() > 0) {
                    const CRect bottom = e->GetLineRect(view, e->GetLineCount() - 1, false);
                    if (bottom.bottom > line.bottom)
                        line.top = line.bottom = bottom.bottom;
                }
        // The next line starts at the left edge below (the last row's
        // break closed the table's last line).
        const int left = std::max(view->m_lineTable.m_layoutRect.left, view->m_lineTable.m_flowLeft);
        SetCurrentLine(*view, CRect(left, line.top, left, line.bottom));
    }
    return {};
}

void CTableElement::CloseMeasuring(CLayoutContext* view)
{
    CRect box = TableBox(view);
    if (m_pEnclosingCell) {
        // Nested: the width its cells asked for; the enclosing table's
        // distribution gives the final one.
        const int sum = m_grid.SumWidths(0, m_grid.columnCount);
        // Its cell's natural width takes in the nested table's unbroken
        // width, so that a wide page does not wrap a nested table.
        MeasureColumns(view);
        int natural = 0;
        for (int c = 0; c < m_grid.columnCount; ++c)
            natural += std::max(m_grid.Column(c).natural, m_grid.Column(c).minimum);
        m_nTotalWidth = m_grid.FrameWidth() + std::max(sum, natural);
        m_pEnclosingCell->AddNestedTable(this);
        box.right = box.left + m_nTotalWidth;
        SetLineRect(view, 0, box, false);
        view->m_lineTable.m_lineBox.right = std::max(view->PenX(), static_cast<int>(box.right));
        m_nRowsLaidOut = m_nRowCursor;
        return;
    }
    // The width the table may take: the free part of its line.
    const int W = view->m_lineTable.m_layoutWidth > 0 ? view->m_lineTable.m_layoutWidth : kUnbounded;
    const int M = view->m_lineTable.m_flowLeft;
    CRect free = m_rcFreeLine;
    int available = W;
    if (!free.IsRectEmpty()) {
        free.right = std::min(static_cast<int>(free.right), W);
        if (W > free.right - free.left)
            available = free.right - free.left;
    }
    if (free.right < M)
        available -= M;
    if (free.left + available > W - M)
        available -= M;
    const int minimum = MeasureColumns(view);
    const int columns = DistributeColumnWidths(view, available, minimum);
    m_nTotalWidth = columns + m_grid.FrameWidth();
    box.right = box.left + m_nTotalWidth;
    if (box.top == box.bottom) {
        int sum = 0;
        for (int r = 0; r < m_grid.rowCount; ++r)
            sum += std::max(m_grid.RowHeight(r), 0);
        box.bottom += sum + (m_grid.rowCount + 1) * m_grid.spacing + 2 * m_grid.border;
    }
    SetLineRect(view, 0, box, false);
    m_nRowsLaidOut = m_nRowCursor;
}

void CTableElement::ClosePlacing(CLayoutContext* view)
{
    CRect box = TableBox(view);
    if (!m_pEnclosingCell) {
        const CRect rows = ComputeRowHeights(view);
        box.bottom = box.top + rows.Height();
        SetLineRect(view, 0, box, false);
        ApplyHeight(view);
        PlaceCellsVertically(view, box.top);
        box = TableBox(view);
    } else {
        box.right = box.left + m_grid.SumWidths(0, m_grid.columnCount) + m_grid.FrameWidth();
        box.bottom = box.top + m_grid.SumRowHeights(0, m_grid.rowCount) + (m_grid.rowCount + 1) * m_grid.spacing +
                     2 * m_grid.border;
        SetLineRect(view, 0, box, false);
    }
    view->m_lineTable.m_lineBox.bottom = std::max(view->LineBottom(), static_cast<int>(box.bottom));
    AlignCaption(view);
    box = TableBox(view);
    const int below = static_cast<int>(view->m_lineTable.m_lineSpacing * 0.5 + m_nBottomCaptionHeight + box.bottom);
    if (view->m_lineTable.m_lineBox.top < below)
        view->m_lineTable.m_lineBox.top = below;
    view->m_lineTable.m_lineBox.bottom = view->m_lineTable.m_lineBox.top;
}

void CTableElement::AlignCaption(CLayoutContext* view)
{
    m_nBottomCaptionHeight = 0;
    if (!m_pCaption)
        return;
    CElement* run = FindFirstTextRun(m_pCaption);
    if (!run)
        return;
    const CRect box = TableBox(view);
    const std::string align = StripQuotes(m_pCaption->GetAlignText());
    const bool bottom = m_pCaption->m_nAlignIndex == 1;
    for (int i = 0; i < run->GetLineCount(); ++i) {
        CRect line = run->GetLineRect(view, i, false);
        int dx = 0;
        if (ascii::EqualsNoCase(align, "left"))
            dx = box.left - line.left;
        else if (ascii::EqualsNoCase(align, "right"))
            dx = box.right - line.right;
        else
            dx = static_cast<int>((static_cast<float>(box.right) - line.right - line.left + box.left) * 0.5f);
        line.OffsetRect(dx, 0);
        run->SetLineRect(view, i, line, false);
        if (bottom)
            m_nBottomCaptionHeight += line.Height();
    }
    // A caption ALIGN=BOTTOM shows under the table, the rows taking the
    // room it was laid out in.
    if (bottom && run->GetLineCount() > 0) {
        const CRect first = run->GetLineRect(view, 0, false);
        if (first.top < box.bottom)
            if (CPageTree* tree = GetDocument() ? GetDocument()->GetPageTree() : nullptr)
                tree->OffsetElementRects(view, m_pCaption, 0, box.bottom - first.top);
    }
}

void CTableElement::RegisterFloat(CLayoutContext* view)
{
    if (m_nFloatAlign != kFloatLeft && m_nFloatAlign != kFloatRight)
        return;
    CRect box = TableBox(view);
    std::vector<FloatRecord>* list = &view->m_lineTable.m_leftFloats;
    if (m_nFloatAlign == kFloatRight) {
        // The page's right margin mirrors its left one.
        const int edge = std::min(view->RightFloatEdge(box.left, box.top, this, box.Height()),
                                  view->GetAvailableWidth() - view->m_lineTable.m_flowLeft);
        const int dx = edge - box.right;
        if (dx != 0 && !view->m_pass.MeasuringPass())
            if (CPageTree* tree = GetDocument() ? GetDocument()->GetPageTree() : nullptr)
                tree->OffsetElementRects(view, this, dx, 0);
        box = TableBox(view);
        list = &view->m_lineTable.m_rightFloats;
    }
    if (FloatRecord* record = CLayoutContext::FindFloatIn(*list, this))
        record->box = box;
    else
        list->push_back({box, this});
    // The text after the table flows beside it from where it began.
    SetCurrentLine(*view, m_rcSavedLine);
}
