// How TR, TD and TH flow into their table. While the table measures, each
// cell lays its content out unbroken and records its minimum and natural
// widths and its WIDTH and HEIGHT requests; while it places, each cell
// lays its content out in the box its columns give and records the height
// it needs. A row or cell found outside its table lays its content out as
// a plain block and the page tells the user once that it is damaged.
#include <algorithm>

#include "elements/ComponentElements.h"
#include "elements/TableElements.h"
#include "text/LengthValues.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/AsciiText.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

constexpr int kTableTags[] = {TAG_TABLE};
constexpr int kRowTags[] = {TAG_TR};
// A NOWRAP cell's content runs to this edge.
constexpr int kNoWrapRight = 99999;

// The page's damage notice, queued once per page and shown when the
// window is idle.
void QueueCorruptNotice(CRazoruDoc* doc)
{
    if (!doc || doc->m_bCorruptNoticeQueued)
        return;
    doc->m_pageNotices.emplace_back("File format corrupted!!!");
    doc->m_bCorruptNoticeQueued = true;
}

// Stores a box of the element itself, outside the content's extent.
void SetOwnBox(CElement& element, CLayoutContext* view, const CRect& box)
{
    bool& collecting = view->m_pass.m_bCellMeasuring2;
    // The old value is put back rather than true, because a cell inside another cell's table finds
    // the flag already set.
    const bool was = collecting;
    collecting = false;
    element.SetLineRect(view, 0, box, false);
    collecting = was;
}

// The line starts afresh at (x, y).
void StartLineAt(CLayoutContext& view, int x, int y)
{
    view.m_lineTable.m_lineBox = CRect(x, y, x, y);
}

} // namespace

int TableAlignCode(CRazoruDoc* doc, const std::string& text, bool vertical)
{
    std::string value = StripQuotes(text);
    return ParseAlignmentCode(doc, value, vertical);
}

// --- TR -------------------------------------------------------------------

CSize CTableRowElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                               int* removeRequest)
{
    // The open call places the row and resets its column cursor, the cells then lay out, and the
    // close call restores the alignment and moves the table on to the next row. Both calls rely on
    // the m_pTable found at open.
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || Marks()->skipLayout)
        return {};
    // Looked up afresh: a copy or an undone edit may hold another tree's.
    if (phase == LAYOUT_OPEN)
        m_pTable = dynamic_cast<CTableElement*>(FindEnclosing(kTableTags, false));
    if (!m_pTable) {
        QueueCorruptNotice(doc);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, phase == LAYOUT_OPEN ? removeRequest : nullptr);
        view->CloseBlockLine(this, 0, CLayoutContext::ENDLINE_KEEP_LEFT | CLayoutContext::ENDLINE_KEEP_RIGHT);
        return {};
    }
    CTableElement& table = *m_pTable;
    TableGrid::Grid& grid = table.m_grid;
    const bool measuring = view->m_pass.MeasuringPass();
    const int S = grid.spacing;
    const int B = grid.border;

    if (phase == LAYOUT_OPEN) {
        // The table's row cursor moves only when a row closes, so it is this row's index for the
        // whole time its cells lay out.
        m_nRowIndex = table.m_nRowCursor;
        SetStartLine(view->m_lineTable.m_currentLine);
        if (measuring) {
            // Worked out while measuring and kept in the member, from which the placing pass takes
            // it again. Without an ALIGN the code is 1.
            m_nAlignCode = GetAlignText().empty() ? 1 : TableAlignCode(doc, GetAlignText(), false);
            if (!m_strBgColor.empty())
                m_crBgColor = ParseHtmlColor(m_strBgColor);
            if (m_cells.empty())
                AddMissingCells();
        }
        // The row's alignment is handed to its cells through the document, so the former one is
        // kept here until the row closes.
        m_nSavedAlignment = doc->GetAlignment();
        doc->SetAlignment(m_nAlignCode);
        view->m_pass.m_nTableRowCursor = table.m_nRowCursor;
        view->BreakForBlock(this, phase);
        if (measuring) {
            SetLineRect(view, 0, CRect(view->LineStartX(), view->LineTop(), view->PenX(), view->LineBottom()), false);
        } else {
            int leading = 0;
            // Columns already taken when the row starts are passed over: with columns 0 and 1
            // occupied the table's cursor starts at 2. This cursor is the table's, separate from
            // the row's own m_nColumnCursor.
            while (IsOccupied(leading))
                ++leading;
            table.m_nColumnCursor = leading;
            const CRect tableBox = table.TableBox(view);
            int x = view->PenX();
            int y = view->LineTop();
            // Later rows are placed from the table's box instead of the current line. With spacing
            // 2, border 1 and earlier rows 20 and 30 high, row 2 starts 3 + 22 + 32 = 57 below the
            // table's top.
            if (table.m_nRowCursor > 0) {
                x = tableBox.left + S + B;
                y = tableBox.top + S + B;
                for (int k = 0; k < table.m_nRowCursor; ++k)
                    y += S + grid.RowHeight(k);
                x -= S + B;
            }
            const CRect layout = view->m_lineTable.m_layoutRect;
            // The room runs from the container's left to its right, which
            // is the page's right margin unless a box narrows it.
            const int roomRight = std::min(view->m_lineTable.m_layoutWidth - view->m_lineTable.m_flowLeft,
                                           static_cast<int>(layout.right));
            const int available = roomRight - static_cast<int>(layout.left);
            const int tableWidth = table.m_nTotalWidth;
            // Only the first row settles where the table stands; later rows read the box stored
            // here.
            if (table.m_nRowCursor == 0) {
                // A table without a float ALIGN sits in its paragraph's
                // alignment; ALIGN=CENTER centres it.
                const std::string align = StripQuotes(table.GetAlignText());
                // Code 2 puts the table at the right of the room, 3 centres it and 1 leaves it
                // where the line starts. An ALIGN other than CENTER gives 1, whatever the
                // paragraph's alignment.
                const int alignment = ascii::EqualsNoCase(align, "CENTER") ? 3
                                      : align.empty()                      ? m_nSavedAlignment
                                                                           : 1;
                // In a room of 500 a table 300 wide moves 200 from the left when aligned right and
                // 100 when centred. A table wider than the room is not moved.
                if (alignment == 2 && available > tableWidth)
                    x = layout.left + available - tableWidth;
                else if (alignment == 3 && available > tableWidth)
                    x = layout.left + static_cast<int>((available - tableWidth) * 0.5);
                // Never beyond its container: a table as wide as the room
                // starts at the room's left.
                x = std::min(x, static_cast<int>(layout.left) + std::max(available - tableWidth, 0));
                // Applied last, so the flow's left edge wins over the limit just above.
                x = std::max(x, view->m_lineTable.m_flowLeft);
                CRect box = tableBox;
                box.left = x;
                // Puts the first row at box.top + B + S again, the offset from which later rows
                // and the cells reckon.
                box.top = y - B - S;
                box.right = x + tableWidth;
                table.SetLineRect(view, 0, box, false);
            }
            // Read again because the first row may just have moved the table's box.
            const int left = table.TableBox(view).left;
            // The row is cut to the room available and never gets a negative width; its height is
            // what the grid holds for it so far.
            const CRect rowBox(left, y, left + std::min(tableWidth, std::max(available, 0)),
                               y + grid.RowHeight(m_nRowIndex));
            SetLineRect(view, 0, rowBox, false);
            // The table's box grows downward with each row, ending a border and a spacing below
            // the newest one.
            CRect box = table.TableBox(view);
            box.bottom = rowBox.bottom + B + S;
            table.SetLineRect(view, 0, box, false);
        }
        // Each cell takes its column from this cursor and moves it on at its close, so it has to
        // be zero before the first cell opens.
        m_nColumnCursor = 0;
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }

    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetAlignment(m_nSavedAlignment);
    // Done in both passes, and only after the cells have closed, since they index the grid by this
    // cursor.
    ++table.m_nRowCursor;
    view->BreakForBlock(this, phase);
    SetEndLine(view->m_lineTable.m_currentLine);
    // Once the cells are placed, the row's box becomes their common bounds. If these are empty,
    // the box set at open stays.
    if (!measuring)
        if (const CRect cells = SubtreeBounds(view, *this); cells.right > cells.left && cells.bottom > cells.top)
            SetLineRect(view, 0, cells, false);
    return {};
}

void CTableRowElement::AddMissingCells()
{
    // A row without cells gets one per column; the editor keeps them for
    // itself until the user types into one.
    CRazoruDoc* doc = GetDocument();
    if (!doc || !m_pTable)
        return;
    // A table whose column count is still zero gets one cell, so that the row is not left empty.
    const int count = std::max(m_pTable->m_nColumnCount, 1);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_TD);
        auto* cell = dynamic_cast<CTableCellElement*>(made.get());
        if (!cell)
            return;
        cell->SetImplied(true);
        cell->m_pRow = this;
        cell->m_pTable = m_pTable;
        cell->m_nColumn = i;
        // The document takes ownership here; m_cells keeps only the plain pointer, which was taken
        // from the unique_ptr before the move.
        doc->AppendChild(this, std::move(made));
        m_cells.push_back(cell);
    }
}

// --- TD and TH ------------------------------------------------------------

void CTableCellElement::AddNestedTable(CTableElement* table)
{
    // Null empties the list. Layout does this at the start of each measuring pass, so that tables
    // noted in an earlier one do not linger.
    if (!table) {
        m_nestedTables.clear();
        return;
    }
    if (std::find(m_nestedTables.begin(), m_nestedTables.end(), table) == m_nestedTables.end())
        m_nestedTables.push_back(table);
}

// The bounds only ever move inward from m_rcInitialBounds, and the difference is added to the
// cell's minimum size at close. If they start at left 10 and a block inside lays out from 50, the
// minimum width gains 40.
void CTableCellElement::NarrowContentBounds(const CRect& rect)
{
    // Only the indent counts: the right edge a measuring cell lays out to
    // is the page's, which the block narrows by far more than it takes.
    m_rcContentBounds.left = std::max(m_rcContentBounds.left, rect.left);
    m_rcContentBounds.top = std::max(m_rcContentBounds.top, rect.top);
}

void CTableCellElement::NarrowMeasuringCell(CElement& block, const CLayoutContext& view)
{
    // m_bCellMeasuring1 is set between a cell's open and close calls in the measuring pass; at
    // other times there is no minimum to widen. The nearest enclosing cell takes the indent, not
    // one further out.
    if (!view.m_pass.m_bCellMeasuring1 || !view.m_pass.MeasuringPass())
        return;
    static constexpr int kCellTags[] = {TAG_TD, TAG_TH};
    if (auto* cell = dynamic_cast<CTableCellElement*>(block.FindEnclosing(kCellTags, false)))
        cell->NarrowContentBounds(view.m_lineTable.m_layoutRect);
}

CSize CTableCellElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    // The open call saves the pass's measuring state in members of the cell and starts its own,
    // and the close call puts it back. Cells nest through inner tables, so each needs its own
    // saved copy, and whatever open changes close must restore.
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || Marks()->skipLayout)
        return {};
    ViewLayoutPass& pass = view->m_pass;
    const bool measuring = pass.MeasuringPass();
    if (phase == LAYOUT_OPEN) {
        if (measuring) {
            m_rcContent = CRect();
            AddNestedTable(nullptr);
            if (!m_strBgColor.empty())
                m_crBgColor = ParseHtmlColor(m_strBgColor);
        }
        // Looked up afresh: a copy or an undone edit may hold another tree's.
        m_pRow = dynamic_cast<CTableRowElement*>(FindEnclosing(kRowTags, false));
        m_pTable = m_pRow ? dynamic_cast<CTableElement*>(m_pRow->FindEnclosing(kTableTags, false)) : nullptr;
        // Kept for the close call, so that both calls take the same path. The damaged path changes
        // none of the pass's state and has nothing to restore.
        m_bReported = !m_pRow || !m_pTable;
        SetStartLine(view->m_lineTable.m_currentLine);
        if (m_bReported) {
            QueueCorruptNotice(doc);
            CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
            return {};
        }
    } else if (m_bReported) {
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        view->CloseBlockLine(this, 0, CLayoutContext::ENDLINE_KEEP_LEFT | CLayoutContext::ENDLINE_KEEP_RIGHT);
        return {};
    }
    CTableRowElement& row = *m_pRow;
    CTableElement& table = *m_pTable;
    TableGrid::Grid& grid = table.m_grid;
    const int P = grid.padding;
    const int S = grid.spacing;
    const int B = grid.border;
    const int r = table.m_nRowCursor;
    const bool header = GetTagCode() == TAG_TH;

    if (phase == LAYOUT_OPEN) {
        // Finds the first free column from the cursor on. Close moves the cursor by one whatever
        // the COLSPAN, so passing further taken columns is left to this loop.
        while (row.IsOccupied(row.m_nColumnCursor))
            ++row.m_nColumnCursor;
        const int c = row.m_nColumnCursor;
        m_nColumn = c;
        m_nSavedAlignment = doc->GetAlignment();
        // Bold is saved and set for TH only, and close restores it under the same condition.
        if (header) {
            m_bSavedBold = doc->GetBold();
            doc->SetBold(true);
            // A header cell is centred unless it or its row says otherwise
            // (the row's alignment is the document's now).
            if (!GetAlignText().empty())
                doc->SetAlignment(TableAlignCode(doc, GetAlignText(), false));
            else if (row.GetAlignText().empty())
                doc->SetAlignment(3);
        } else if (!GetAlignText().empty()) {
            doc->SetAlignment(TableAlignCode(doc, GetAlignText(), false));
        }
        m_rcSavedExtent = pass.m_rcCellExtent;
        // A left of -1 marks an extent to which no content has been added yet; close tests for it.
        pass.m_rcCellExtent = CRect(-1, -1, -1, -1);
        m_bSavedMeasuring2 = pass.m_bCellMeasuring2;
        pass.m_bCellMeasuring2 = true;
        m_rcSavedLayout = view->m_lineTable.m_layoutRect;
        // The width and height maxima start at zero so that they hold this cell's content alone.
        // The enclosing cell's figures wait in the members and are merged at close.
        if (measuring) {
            m_bSavedMeasuring1 = pass.m_bCellMeasuring1;
            pass.m_bCellMeasuring1 = true;
            m_nSavedMeasuredWidth = pass.m_nMeasuredWidth;
            m_nSavedMeasuredHeight = pass.m_nMeasuredHeight;
            pass.m_nMeasuredWidth = 0;
            pass.m_nMeasuredHeight = 0;
        } else {
            m_rcContent = CRect();
        }
        m_bSavedMeasureMode = pass.m_bCellMeasureMode;
        pass.m_bCellMeasureMode = !m_bNoWrap;
        // A COLSPAN of zero or less counts as one column.
        const int span = std::max(m_nColSpan, 1);
        if (measuring) {
            m_nWidthPx = ParseSignedLength(m_strWidth);
            TableGrid::RequestColumnWidth(grid, c, m_nWidthPx, span);
            // The WIDTH of a cell in a single column goes straight into the grid, replacing that
            // of an earlier row. A spanning cell has no one column to set and only makes the
            // request above.
            if (!m_strWidth.empty() && span == 1)
                grid.Width(c) = m_nWidthPx;
            m_nHeightPx = ParseSignedLength(m_strHeight);
            // A cell spanning several rows sets no single row's height.
            if (!m_strHeight.empty() && m_nRowSpan <= 1)
                grid.RowHeight(r) = m_nHeightPx;
            int x = view->PenX();
            // With widths 50 and 70 and spacing 2, the cell in column 2 starts 124 to the right of
            // the pen.
            for (int k = 0; k < c; ++k)
                x += grid.Width(k) + S;
            const int top = view->LineTop();
            // A percentage WIDTH is negative and counts as zero for this first box.
            SetOwnBox(*this, view, CRect(x + P, top, x + P + std::max(m_nWidthPx, 0), view->LineBottom()));
            const CRect layout = view->m_lineTable.m_layoutRect;
            // Both start equal; blocks inside narrow only m_rcContentBounds. The right edge is the
            // layout's own, not the column's, so the column's width does not limit the content
            // while it is measured.
            m_rcContentBounds = m_rcInitialBounds = CRect(x + P, layout.top, layout.right, layout.bottom);
            view->SetLayoutRect(m_rcContentBounds);
            StartLineAt(*view, x + P, top);
        } else {
            const CRect tableBox = table.TableBox(view);
            // There is one spacing before each column and one after the left border: border 1,
            // spacing 2 and widths 50 and 70 put column 2 at 1 + 2 + 4 + 120 = 127 from the
            // table's left.
            const int x = tableBox.left + B + S + c * S + grid.SumWidths(0, c);
            // Agrees with the row's own reckoning: for row 2 with heights 20 and 30 it gives 1 + 6
            // + 50 = 57.
            const int y = tableBox.top + B + (r + 1) * S + grid.SumRowHeights(0, r);
            // A span also takes in the spacings between its columns, so 50 and 70 with spacing 2
            // make 122. Rows are joined the same way below.
            const int width = grid.SumWidths(c, c + span) + (span - 1) * S;
            const int rows = std::max(m_nRowSpan, 1);
            const int height = grid.SumRowHeights(r, r + rows) + (rows - 1) * S;
            const CRect box(x, y, x + width, y + height);
            SetOwnBox(*this, view, box);
            CRect inner = box;
            inner.DeflateRect(P, P);
            if (m_bNoWrap)
                inner.right = kNoWrapRight;
            // A cell narrower than its padding still has room for a caret.
            inner.right = std::max(inner.right, inner.left + 1);
            m_rcContentBounds = m_rcInitialBounds = inner;
            view->SetLayoutRect(inner);
            StartLineAt(*view, inner.left, inner.top);
        }
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }

    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (header)
        doc->SetBold(m_bSavedBold);
    // Must come while this cell's extent and measuring flags are still in force, so that the
    // blank's layout is reckoned to this cell and not to an enclosing one.
    if (measuring)
        AddCaretPlaceholder(view, dc);
    doc->SetAlignment(m_nSavedAlignment);

    // The content box: from the cell's first box and what the content
    // stored.
    const CRect own = GetLineRect(view, 0, false);
    const CRect extent = pass.m_rcCellExtent;
    CRect content(own.left + P, own.top + P, own.left + P, own.top + P);
    if (extent.left != -1) {
        // Only the extent's width is taken, not its position: centred content from 130 to 180 in a
        // cell whose content starts at 104 gives 104 to 154. The bottom is taken as it stands, but
        // never above the top.
        content.right = content.left + (extent.right - extent.left);
        content.bottom = std::max(extent.bottom, content.top);
    }
    m_rcContent = content;
    // The enclosing cell's extent has to be back before it is widened by this content, otherwise
    // the widening would go to this cell's finished extent.
    pass.m_rcCellExtent = m_rcSavedExtent;
    if (m_bSavedMeasuring2)
        pass.WidenCellExtent(m_rcContent);
    pass.m_bCellMeasuring2 = m_bSavedMeasuring2;

    if (measuring) {
        pass.m_bCellMeasuring1 = m_bSavedMeasuring1;
        // A measured width of 80 in bounds narrowed from 500 to 460 gives a minimum of 120, since
        // the indent needs room as well.
        m_nMinWidth = pass.m_nMeasuredWidth + (m_rcInitialBounds.Width() - m_rcContentBounds.Width());
        m_nMinHeight = pass.m_nMeasuredHeight + 2 + (m_rcInitialBounds.Height() - m_rcContentBounds.Height());
        // An enclosing cell that is measuring must hold what this one holds, so the larger figures
        // are merged into the saved ones before these go back to the pass.
        if (m_bSavedMeasuring1) {
            m_nSavedMeasuredWidth = std::max(m_nSavedMeasuredWidth, pass.m_nMeasuredWidth);
            m_nSavedMeasuredHeight = std::max(m_nSavedMeasuredHeight, pass.m_nMeasuredHeight);
        }
        pass.m_nMeasuredWidth = m_nSavedMeasuredWidth;
        pass.m_nMeasuredHeight = m_nSavedMeasuredHeight;
        if (m_nRowSpan <= 1)
            grid.RowHeight(r) = std::max(grid.RowHeight(r), m_nMinHeight + 2 * P);
        // The recorded content is never smaller than the minimum just found, even when the extent
        // was empty.
        if (m_rcContent.Width() < m_nMinWidth)
            m_rcContent.right = m_rcContent.left + m_nMinWidth;
        if (m_rcContent.Height() < m_nMinHeight)
            m_rcContent.bottom = m_rcContent.top + m_nMinHeight;
        // The list grows to reach this column, and columns skipped on the way hold 0: for column 2
        // an empty list becomes three entries long.
        if (row.m_measuredWidths.size() <= static_cast<std::size_t>(row.m_nColumnCursor))
            row.m_measuredWidths.resize(static_cast<std::size_t>(row.m_nColumnCursor) + 1, 0);
        // The larger of content and WIDTH; a percentage is negative here and gives way to the
        // content.
        row.m_measuredWidths[static_cast<std::size_t>(row.m_nColumnCursor)] =
            std::max(static_cast<int>(m_rcContent.Width()), m_nWidthPx);
        ++row.m_nColumnCursor;
        SetOwnBox(*this, view, m_rcContent);
    } else {
        const int h = m_rcContent.Height();
        // Content broken to the column's width can be taller than it was when measured, so the row
        // is raised here too. The grid keeps the height both with and without padding.
        if (m_nRowSpan <= 1) {
            grid.RowHeight(r) = std::max(grid.RowHeight(r), h + 2 * P);
            grid.RowContentHeight(r) = std::max(grid.RowContentHeight(r), h);
        }
        // Left, top and right stay as placed; the bottom follows the content and its padding, not
        // the row's height.
        CRect box = own;
        box.bottom = box.top + 2 * P + h;
        SetOwnBox(*this, view, box);
        ++row.m_nColumnCursor;
        // The table's cursor moves by the whole span, while the row's moves by one.
        table.m_nColumnCursor += std::max(m_nColSpan, 1);
    }
    // The enclosing room returns before the line is broken, but this cell's measure mode holds
    // until after the break.
    view->SetLayoutRect(m_rcSavedLayout);
    view->BreakForBlock(this, phase);
    pass.m_bCellMeasureMode = m_bSavedMeasureMode;
    SetEndLine(view->m_lineTable.m_currentLine);
    return {};
}

void CTableCellElement::AddCaretPlaceholder(CLayoutContext* view, CDeviceContext* dc)
{
    CRazoruDoc* doc = GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (!tree || tree->HasObjectContent(GetTreeNode()))
        return;
    // An empty cell gets a no-break space the editor keeps for the caret,
    // written only once something is typed into it.
    CElement* parent = this;
    // When the first laid-out descendant is a paragraph, the blank goes inside it and not beside
    // it, so that the caret stands in that paragraph.
    if (CTreeNode* first = tree->FirstDescendantWithFlags(GetTreeNode(), LAYOUT_LAID_OUT))
        if (first->GetTagCode() == TAG_P)
            parent = first->GetElement();
    TextFormat format;
    doc->GetCharFormat(format);
    CElement* run = view->AppendCaretBlank(parent, format);
    if (!run)
        return;
    // The blank is appended during the cell's close call, after its content was laid out, so both
    // phases are run for it here.
    run->Layout(view, run->GetTagCode(), LAYOUT_OPEN, dc, 0, nullptr);
    run->Layout(view, run->GetTagCode(), LAYOUT_CLOSE, dc, 0, nullptr);
}
