// The table's grid during layout: the grid counted and reset before a
// measuring walk, the cells handed to the grid arithmetic, and the rows
// and cells placed from top down with their content aligned vertically.
#include <algorithm>
#include <set>

#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

// What a style box adds to a table's width: its left and right margins.
int StyleBoxWidth(const CTableElement& table)
{
    const CContainerElement& styled = table;
    if (!styled.IsStyleBuilt() || !styled.GetElementStyle())
        return 0;
    const BoxSides& margin = styled.GetElementStyle()->margin;
    return margin.left + margin.right;
}

// The six horizontal measures of a nested table's style.
int StyleHorizontalMeasures(const CTableElement& table)
{
    const CContainerElement& styled = table;
    if (!styled.IsStyleBuilt() || !styled.GetElementStyle())
        return 0;
    const auto* style = styled.GetElementStyle();
    return style->margin.left + style->margin.right + style->borderWidth.left + style->borderWidth.right +
           style->padding.left + style->padding.right;
}

// The nested table k of the cell at (row, cell) of table.
CTableElement* NestedAt(const CTableElement& table, std::size_t row, std::size_t cell, std::size_t k)
{
    if (row >= table.m_rows.size())
        return nullptr;
    const auto& cells = table.m_rows[row]->m_cells;
    if (cell >= cells.size() || k >= cells[cell]->m_nestedTables.size())
        return nullptr;
    return cells[cell]->m_nestedTables[k];
}

} // namespace

const TableDefaults& CTableElement::Defaults()
{
    // A bare BORDER draws one pixel; cells stand two apart with one pixel
    // of padding.
    static const TableDefaults kDefaults{1, 2, 1};
    return kDefaults;
}

void CTableElement::CountGrid(CPageTree& tree)
{
    tree.CountTableGrid(*this);
}

void CTableElement::ResetGrid(CLayoutContext* view)
{
    m_pCaption = nullptr;
    m_nBottomCaptionHeight = 0;
    if (CRazoruDoc* doc = GetDocument())
        if (CPageTree* tree = doc->GetPageTree())
            CountGrid(*tree);
    std::optional<int> percentBase;
    // A percentage HEIGHT is taken of the window's height less the margins.
    if (view) {
        const int clientHeight = view->WindowClientHeight();
        if (clientHeight > 0)
            percentBase = clientHeight - 2 * view->m_lineTable.m_flowTop;
    }
    ParseAttributeValues(Defaults(), percentBase);
    m_grid.columnCount = m_nColumnCount;
    m_grid.rowCount = static_cast<int>(m_rows.size());
    m_grid.spacing = m_nCellSpacing;
    m_grid.padding = m_nCellPadding;
    m_grid.border = m_nBorderWidth;
    m_grid.Reset();
    m_nRowsLaidOut = 0;
}

TableGrid::Cell CTableCellElement::GridCell() const
{
    TableGrid::Cell cell;
    cell.colSpan = std::max(m_nColSpan, 1);
    cell.rowSpan = std::max(m_nRowSpan, 1);
    cell.minWidth = m_nMinWidth;
    cell.contentWidth = std::max(0, static_cast<int>(m_rcContent.Width()));
    cell.contentHeight = std::max(0, static_cast<int>(m_rcContent.Height()));
    cell.widthPx = m_nWidthPx;
    cell.nestedTables = static_cast<int>(m_nestedTables.size());
    return cell;
}

std::vector<TableGrid::Row> CTableElement::GridRows() const
{
    std::vector<TableGrid::Row> rows;
    rows.reserve(m_rows.size());
    for (const CTableRowElement* row : m_rows) {
        TableGrid::Row out;
        out.cells.reserve(row->m_cells.size());
        for (const CTableCellElement* cell : row->m_cells)
            out.cells.push_back(cell->GridCell());
        out.occupied = row->m_columnSlots;
        rows.push_back(std::move(out));
    }
    return rows;
}

TableGrid::NestedTableHooks CTableElement::NestedHooks(CLayoutContext* view)
{
    TableGrid::NestedTableHooks hooks;
    hooks.minimumWidth = [this, view](std::size_t r, std::size_t c, std::size_t k) {
        CTableElement* nested = NestedAt(*this, r, c, k);
        return nested ? nested->MeasureColumns(view) + StyleHorizontalMeasures(*nested) : 0;
    };
    hooks.distribute = [this, view](std::size_t r, std::size_t c, std::size_t k, int available, int minimum) {
        CTableElement* nested = NestedAt(*this, r, c, k);
        if (!nested)
            return 0;
        const int columns = nested->DistributeColumnWidths(view, available, minimum);
        nested->m_nTotalWidth = columns + nested->m_grid.FrameWidth();
        return nested->m_nTotalWidth;
    };
    hooks.rowHeights = [this, view](std::size_t r, std::size_t c, std::size_t k) {
        CTableElement* nested = NestedAt(*this, r, c, k);
        return nested ? nested->ComputeRowHeights(view) : CRect();
    };
    return hooks;
}

TableGrid::WidthRequest CTableElement::WidthRequestFor() const
{
    TableGrid::WidthRequest request;
    request.width = m_nWidthValue;
    request.hasWidthText = !m_strWidth.empty();
    request.floated = !GetAlignText().empty() && (m_nFloatAlign == kFloatLeft || m_nFloatAlign == kFloatRight);
    request.nested = CPageTree::FindAncestorWithTags(const_cast<CTableElement*>(this), TAG_TR) != nullptr;
    request.indentation = m_nSavedIndentation;
    request.styleBox = StyleBoxWidth(*this);
    return request;
}

int CTableElement::MeasureColumns(CLayoutContext* view)
{
    return TableGrid::MeasureColumns(m_grid, GridRows(), NestedHooks(view));
}

int CTableElement::DistributeColumnWidths(CLayoutContext* view, int available, int minimum)
{
    (void)minimum;
    return TableGrid::DistributeColumnWidths(m_grid, GridRows(), available, WidthRequestFor(), NestedHooks(view));
}

CRect CTableElement::ComputeRowHeights(CLayoutContext* view)
{
    const CRect box = TableGrid::ComputeRowHeights(m_grid, GridRows(), TableBox(view), NestedHooks(view));
    SetLineRect(view, 0, box, false);
    return box;
}

void CTableElement::ApplyHeight(CLayoutContext* view)
{
    const TableGrid::HeightStretch stretch = TableGrid::ApplyHeight(m_grid, TableBox(view), m_nHeightValue);
    if (!stretch.applied)
        return;
    SetLineRect(view, 0, stretch.box, false);
    // The tables nested in the cells stretch by their own HEIGHT.
    for (CTableRowElement* row : m_rows)
        for (CTableCellElement* cell : row->m_cells)
            for (CTableElement* nested : cell->m_nestedTables)
                nested->ApplyHeight(view);
}

CElement* CTableElement::FindFirstTextRun(CElement* element)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            return n->GetElement();
    return nullptr;
}

namespace {

// Moves everything laid out in a cell down by dy: the boxes of its
// elements and the view's records of its lines. A nested table moves as a
// whole and places its own rows again from its new top.
void ShiftCellContent(CLayoutContext* view, CTableCellElement& cell, int dy)
{
    if (dy == 0)
        return;
    CTreeNode* node = cell.GetTreeNode();
    CPageTree* tree = cell.GetDocument() ? cell.GetDocument()->GetPageTree() : nullptr;
    if (!node || !tree)
        return;
    for (CTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        CElement* e = child->GetElement();
        if (!e)
            continue;
        if (auto* nested = dynamic_cast<CTableElement*>(e)) {
            CRect box = nested->TableBox(view);
            box.OffsetRect(0, dy);
            nested->SetLineRect(view, 0, box, false);
            nested->PlaceCellsVertically(view, box.top);
            continue;
        }
        // Tables deeper down (in a DIV of the cell) move with the rest.
        tree->OffsetElementRects(view, e, 0, dy);
    }
    cell.m_rcContent.OffsetRect(0, dy);
    // The lines the cell's content stored, each once.
    std::vector<LineRecord>& lines = view->m_lineTable.m_lines;
    const int first = std::max(cell.GetStartLine(), 0);
    const int last = std::min(cell.GetEndLine(), static_cast<int>(lines.size()) - 1);
    for (int i = first; i <= last; ++i) {
        lines[static_cast<std::size_t>(i)].top += dy;
        lines[static_cast<std::size_t>(i)].bottom += dy;
    }
}

} // namespace

void CTableElement::PlaceCellsVertically(CLayoutContext* view, int top)
{
    CRazoruDoc* doc = GetDocument();
    const int spacing = m_grid.spacing;
    int y = top + spacing + m_grid.border;
    const CRect box = TableBox(view);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        CTableRowElement* row = m_rows[r];
        CRect rowBox(box.left + m_grid.border, y, box.right - m_grid.border, y + m_grid.RowHeight(static_cast<int>(r)));
        for (CTableCellElement* cell : row->m_cells) {
            const int span = std::max(cell->m_nRowSpan, 1);
            const int spanH =
                (span - 1) * spacing + m_grid.SumRowHeights(static_cast<int>(r), static_cast<int>(r) + span);
            CRect cellBox = cell->GetLineRect(view, 0, false);
            cellBox.top = y;
            cellBox.bottom = y + spanH;
            cell->SetLineRect(view, 0, cellBox, false);
            // Without VALIGN a cell takes its row's, and is centred when
            // the row has none either.
            const std::string& valign = cell->m_strVAlign.empty() ? row->m_strVAlign : cell->m_strVAlign;
            const int code = valign.empty() ? 3 : TableAlignCode(doc, valign, true);
            const int ct = cell->m_rcContent.top;
            const int cb = cell->m_rcContent.bottom;
            int shift = 0;
            if (code == 5)
                shift = y + spanH - cb;
            else if (code == 6)
                shift = y - ct;
            else
                shift = static_cast<int>((2.0 * y + spanH - ct - cb) * 0.5);
            // The content box includes the padding above the content.
            if (code == 6)
                shift += m_grid.padding;
            else if (code == 5)
                shift -= m_grid.padding;
            ShiftCellContent(view, *cell, shift);
        }
        row->SetLineRect(view, 0, rowBox, false);
        y += m_grid.RowHeight(static_cast<int>(r)) + spacing;
    }
    CRect out = TableBox(view);
    out.bottom = y + m_grid.border;
    SetLineRect(view, 0, out, false);
}
