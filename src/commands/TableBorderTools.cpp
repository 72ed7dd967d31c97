/*
 * Drags a table's cell borders with the mouse, in one tool for vertical and one for horizontal
 * borders. The press finds the cell, its row and table, and collects the cells the border touches
 * along with the limits of the drag. Moves only draw feedback lines; no attribute changes until
 * the release. The release pulls the point back inside the limits, drops mere clicks, looks the
 * table up again, records undo, and then writes WIDTH or HEIGHT texts and has the table laid out
 * anew. The handlers rely on the state left by a successful press.
 */
#include "commands/TableBorderTools.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>

#include "elements/TableElements.h"
#include "elements/ElementClass.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "text/LengthValues.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

constexpr std::array<int, 2> kCellTags = {TAG_TD, TAG_TH};
constexpr int kRowTags[] = {TAG_TR};
constexpr int kTableTags[] = {TAG_TABLE};
// A release nearer the press than this (in x and in y) changes nothing.
constexpr int kClickReach = 1;
// A release past a limit lands this far inside it.
constexpr int kLimitInset = 5;

bool IsCell(int tag)
{
    return tag == TAG_TD || tag == TAG_TH;
}

// Both directions must be within reach: from (100, 50) a release at (101, 51) is a click, one at
// (102, 50) is a drag.
bool IsClick(CPoint press, CPoint release)
{
    return std::abs(release.x - press.x) <= kClickReach && std::abs(release.y - press.y) <= kClickReach;
}

bool LeftHeld(int flags)
{
    return (flags & CInputView::MOUSE_LEFT) != 0;
}

CPageTree* TreeOf(CInputView& view)
{
    return view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
}

void SetAttribute(CElement* element, int code, const char* name, const std::string& value)
{
    const ParsedAttribute row{code, name, value};
    element->NoteChange();
    element->SetAttributes(std::span<const ParsedAttribute>(&row, 1));
}

// The percentages of a row's cells from their widths: a row that covers
// the table's full width shares out exactly 100 (rounding as it goes, so
// the row sums to 100), a row partly covered by cells spanning into it from
// above takes each cell's share of full; every cell gets at least 1.
std::vector<int> RowPercentages(const std::vector<int>& widths, int full)
{
    std::vector<int> out(widths.size(), 1);
    long sum = 0;
    for (int w : widths)
        sum += std::max(0, w);
    // Keeps the divisions below from a zero divisor; a row without any width gets 1 for each cell.
    if (widths.empty() || full <= 0 || sum <= 0)
        return out;
    // Rows whose own cells fill the table's width (within 2 percent).
    const bool fills = sum * 100 >= static_cast<long>(full) * 98;
    // With a full width of 300, a row summing to 294 still fills the table and one of 293 does
    // not.
    if (!fills) {
        // Adding half the divisor rounds to the nearest percent: 50 of 300 is (10000 + 300) / 600
        // = 17.
        for (size_t i = 0; i < widths.size(); ++i)
            out[i] = std::max(1, static_cast<int>((std::max(0, widths[i]) * 200L + full) / (2L * full)));
        return out;
    }
    long running = 0;
    int given = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        running += std::max(0, widths[i]);
        // Rounds the running total and hands out the difference to what was already given, so
        // rounding errors cannot add up. Three cells of 100 reach 33, 67 and 100, which gives 33,
        // 34 and 33.
        const int upTo = static_cast<int>((running * 200 + sum) / (2 * sum));
        out[i] = upTo - given;
        given = upTo;
    }
    // A cell rounded to nothing takes 1 from the widest share.
    for (size_t i = 0; i < out.size(); ++i)
        while (out[i] < 1) {
            // Widths 1 and 999 round to 0 and 100 and end as 1 and 99, the sum unchanged. When no
            // share is above 1, as with 150 equal cells, nothing is left to take and the remaining
            // zeros stay.
            const auto widest = std::max_element(out.begin(), out.end());
            if (*widest <= 1)
                return out;
            --*widest;
            ++out[i];
        }
    return out;
}

} // namespace

bool PressedCell::Find(CInputView& view, CPoint point, int kind)
{
    CPageTree* tree = TreeOf(view);
    if (!tree)
        return false;
    CTreeNode* node = nullptr;
    tree->FindCellEdgeAtPoint(&node, &view, point, tree->ViewRootNode(&view), kCellTags, kind);
    cell = node ? node->GetElement() : nullptr;
    if (!cell || !IsCell(cell->GetTagCode()))
        return false;
    press = point;
    cellBox = cell->GetLineRect(&view, 0, false);
    // This sets row and table, so it has to come before the row's box is measured.
    if (!FindAgain(view))
        return false;
    rowBox = row->GetLineRect(&view, 0, false);
    return true;
}

bool PressedCell::FindAgain(CInputView& view)
{
    CPageTree* tree = TreeOf(view);
    // The row and table are searched for anew because the tree may have changed since the press; a
    // cell without a tree node ends the search with false.
    row = cell && cell->GetTreeNode() ? cell->FindEnclosing(kRowTags, false) : nullptr;
    table = row ? dynamic_cast<CTableElement*>(row->FindEnclosing(kTableTags, false)) : nullptr;
    if (!tree || !table)
        return false;
    // The callers walk the table's m_rows next, so the index is brought up to date first.
    tree->RebuildTableIndex(table->GetTreeNode());
    return true;
}

void RelayoutChangedTable(CInputView& view, CElement* table)
{
    view.SetModified(true);
    view.InvalidateElement(table, false, false, false);
}

// --- Column border ---------------------------------------------------------

bool CColumnBorderTool::OnLButtonDown(CInputView& view, int, CPoint point)
{
    if (!m_pressed.Find(view, point, 2))
        return false;
    const CRect& pressed = m_pressed.cellBox;
    const CRect tableBox = m_pressed.table->GetLineRect(&view, 0, false);
    m_lastX = pressed.right;
    // This start value stays in force at the table's right edge, where the loop sets no right
    // limit.
    m_rightLimit = 100000;
    m_leftLimit = 0;
    // The cell may end a little short of the table: a cell ending at 492 in a table ending at 500
    // is at the edge, one ending at 490 is not.
    m_tableEdge = std::abs(tableBox.right - pressed.right) < 10;
    m_borderCells.clear();
    const std::vector<CTableRowElement*>& rows = m_pressed.table->m_rows;
    for (size_t r = 0; r < rows.size(); ++r)
        for (CTableCellElement* cell : rows[r]->m_cells) {
            // Right edges up to one pixel apart count as the same border. The left limit becomes
            // the largest left edge among these cells, so that no cell is dragged past its own
            // start: cells starting at 40 and 120 give 120.
            const CRect box = cell->GetLineRect(&view, 0, false);
            if (std::abs(box.right - pressed.right) >= 2)
                continue;
            m_borderCells.push_back(cell);
            m_leftLimit = std::max(m_leftLimit, box.left);
            if (!m_tableEdge && r + 1 < rows.size())
                m_rightLimit = std::min(m_rightLimit, rows[r + 1]->GetLineRect(&view, 0, false).right);
        }
    return true;
}

bool CColumnBorderTool::OnMouseMove(CInputView& view, int flags, CPoint point)
{
    if (!LeftHeld(flags))
        return false;
    // Beyond a limit the last line stays.
    if (point.x < m_leftLimit || point.x > m_rightLimit)
        return true;
    std::vector<std::vector<CPoint>> lines;
    lines.reserve(m_borderCells.size());
    // One vertical line per border cell, each as tall as its cell, so rows whose cells do not end
    // at this border show no line.
    for (CElement* cell : m_borderCells) {
        const CRect box = cell->GetLineRect(&view, 0, false);
        lines.push_back({CPoint(point.x, box.top), CPoint(point.x, box.bottom)});
    }
    view.Mouse().ShowFeedback(std::move(lines));
    m_lastX = point.x;
    return true;
}

bool CColumnBorderTool::OnLButtonUp(CInputView& view, int, CPoint point)
{
    // With limits 120 and 400, a release at 100 lands at 125 and one at 420 at 395.
    int x = point.x;
    if (x < m_leftLimit)
        x = m_leftLimit + kLimitInset;
    if (x > m_rightLimit)
        x = m_rightLimit - kLimitInset;
    // Cleared before the first return, so that a click or a lost table leaves no lines behind.
    view.Mouse().ClearFeedback();
    if (IsClick(m_pressed.press, CPoint(x, point.y)) || !m_pressed.FindAgain(view))
        return false;
    // A table edge without a WIDTH of its own or a pixel cell keeps its
    // size: no undo step then.
    const std::vector<std::pair<CElement*, std::string>> edge =
        m_tableEdge ? TableEdgeWidths(view, x) : std::vector<std::pair<CElement*, std::string>>();
    if (m_tableEdge && edge.empty())
        return false;
    CPageTree* tree = TreeOf(view);
    CElement* parent = m_pressed.table->GetParentElement();
    // Recorded before the first SetAttribute, so that the step holds the old texts. The table's
    // parent is the block recorded, or the table itself when it has none.
    tree->RecordUndo(&view, UNDO_ACTION_BLOCK, parent ? parent : m_pressed.table, 1);
    // The list is empty for an inner border, so a release writes either these widths or those of
    // CommitInnerBorder.
    for (const auto& [element, width] : edge)
        SetAttribute(element, ATTR_WIDTH, "WIDTH", width);
    if (!m_tableEdge)
        CommitInnerBorder(view, x);
    RelayoutChangedTable(view, m_pressed.table);
    return false;
}

std::vector<std::pair<CElement*, std::string>> CColumnBorderTool::TableEdgeWidths(CInputView& view,
                                                                                  int x) const
{
    std::vector<std::pair<CElement*, std::string>> out;
    CTableElement* table = m_pressed.table;
    const CRect box = table->GetLineRect(&view, 0, false);
    const bool nearLeft = std::abs(m_pressed.press.x - box.left) < std::abs(m_pressed.press.x - box.right);
    const std::string width = table->m_strWidth.str();
    int value = 0;
    // A table without a WIDTH counts as absolute with value 0, which both branches below pass
    // over; only the pressed cell can then yield an entry.
    const int kind = width.empty() ? LENGTH_ABSOLUTE : ParseLength(width, value, true);
    if (!width.empty() && kind == LENGTH_PERCENT && box.Width() > 0) {
        // The larger of the table's percentage scaled by the drag and the
        // pointer's place in the table's container (its cell, else the
        // window).
        CRect container;
        if (CElement* cell = table->GetParentElement()
                                 ? table->GetParentElement()->FindEnclosing(kCellTags, true)
                                 : nullptr)
            container = cell->GetLineRect(&view, 0, false);
        else
            container =
                CRect(view.GetPageOrigin(), view.WindowLink() ? view.WindowLink()->GetScrollState().client
                                                              : view.GetLayoutRect().Size());
        // For a table at 100, 500 wide with WIDTH 50%, dragged to 700: scaled is 600 * 50 / 500 =
        // 60, and in a container from 0 to 1000 placed is 70, so 70% is written.
        const int scaled = (x - box.left) * value / box.Width();
        const int placed = container.Width() > 0 ? (x - container.left) * 100 / container.Width() : scaled;
        out.emplace_back(table, QuotedPercent(std::max(scaled, placed)));
    } else if (!width.empty() && value > 0) {
        out.emplace_back(table, QuotedNumber(x - box.left));
    }
    // A cell given in pixels follows the edge.
    auto* cell = dynamic_cast<CTableCellElement*>(m_pressed.cell);
    // The cell changes by as much as the edge moved: 120 pixels with the table's right edge
    // dragged from 500 to 530 become 150. After a press nearer the left edge the change is
    // measured from there with the opposite sign: left edge 100 and x at 80 give 140.
    int cellWidth = 0;
    if (cell && !cell->m_strWidth.str().empty() &&
        ParseLength(cell->m_strWidth.str(), cellWidth, true) == LENGTH_ABSOLUTE && cellWidth > 0)
        out.emplace_back(cell, QuotedNumber(nearLeft ? cellWidth - x + box.left : cellWidth - box.right + x));
    return out;
}

void CColumnBorderTool::CommitInnerBorder(CInputView& view, int x)
{
    // The boxes the cells take: the border's cells end at x, the cell after
    // each starts there.
    std::map<CElement*, CRect> moved;
    for (CElement* cell : m_borderCells) {
        CRect box = cell->GetLineRect(&view, 0, false);
        box.right = x;
        moved[cell] = box;
        if (CTreeNode* next = cell->GetTreeNode()->GetNextSibling())
            if (CElement* after = next->GetElement(); after && IsCell(after->GetTagCode())) {
                // A box already changed in this loop is taken from the map, since measuring it
                // again would lose the earlier change.
                CRect afterBox = moved.count(after) ? moved[after] : after->GetLineRect(&view, 0, false);
                afterBox.left = x;
                moved[after] = afterBox;
            }
    }
    const std::vector<CTableRowElement*>& rows = m_pressed.table->m_rows;
    std::vector<std::vector<int>> widths(rows.size());
    int full = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        int sum = 0;
        for (CTableCellElement* cell : rows[r]->m_cells) {
            const auto it = moved.find(cell);
            const CRect box = it != moved.end() ? it->second : cell->GetLineRect(&view, 0, false);
            widths[r].push_back(box.Width());
            sum += std::max(0, box.Width());
        }
        // The largest row sum stands for the table's width; a row that cells from above reach into
        // has a smaller sum and is measured against this one.
        full = std::max(full, sum);
    }
    // A second pass, because full is known only after every row is measured. All cells of the
    // table get a WIDTH, not just those at the border: cells 0 to 100 and 100 to 300 with the
    // border moved to 150 both get 50%.
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<int> percentages = RowPercentages(widths[r], full);
        for (size_t i = 0; i < rows[r]->m_cells.size(); ++i)
            SetAttribute(rows[r]->m_cells[i], ATTR_WIDTH, "WIDTH", QuotedPercent(percentages[i]));
    }
}

// --- Row border ------------------------------------------------------------

bool CRowBorderTool::OnLButtonDown(CInputView& view, int, CPoint point)
{
    if (!m_pressed.Find(view, point, 3))
        return false;
    const CRect& pressed = m_pressed.cellBox;
    m_topLimit = pressed.top;
    m_lastY = pressed.bottom;
    m_movedCells.clear();
    for (CTableRowElement* row : m_pressed.table->m_rows)
        for (CTableCellElement* cell : row->m_cells) {
            // Cells ending at the border or below it move along, with 2 pixels of slack. The top
            // limit is the lowest cell top above the border: a pressed cell from 0 to 60 beside
            // one starting at 30 gives 30, so the drag cannot pass that neighbour's start.
            const CRect box = cell->GetLineRect(&view, 0, false);
            if (box.bottom >= pressed.bottom - 2)
                m_movedCells.push_back(cell);
            if (box.top > m_topLimit && box.top < pressed.bottom)
                m_topLimit = box.top;
        }
    return true;
}

bool CRowBorderTool::OnMouseMove(CInputView& view, int flags, CPoint point)
{
    if (!LeftHeld(flags))
        return false;
    // Only upward is there a limit; downward the rows may grow freely.
    if (point.y < m_topLimit)
        return true;
    // Measured from the press, not from the border, so a press slightly beside the border does not
    // make it jump.
    const int dy = point.y - m_pressed.press.y;
    std::vector<std::vector<CPoint>> lines;
    lines.reserve(m_movedCells.size());
    for (CElement* cell : m_movedCells) {
        const CRect box = cell->GetLineRect(&view, 0, false);
        lines.push_back({CPoint(box.left, box.bottom + dy), CPoint(box.right, box.bottom + dy)});
    }
    view.Mouse().ShowFeedback(std::move(lines));
    m_lastY = point.y;
    return true;
}

bool CRowBorderTool::OnLButtonUp(CInputView& view, int, CPoint point)
{
    int y = point.y;
    if (y < m_topLimit)
        y = m_topLimit + kLimitInset;
    view.Mouse().ClearFeedback();
    if (IsClick(m_pressed.press, CPoint(point.x, y)) || !m_pressed.FindAgain(view))
        return false;
    CPageTree* tree = TreeOf(view);
    CTableElement* table = m_pressed.table;
    CElement* parent = table->GetParentElement();
    tree->RecordUndo(&view, UNDO_ACTION_BLOCK, parent ? parent : table, 1);
    const int dy = y - m_pressed.press.y;
    const CRect tableBox = table->GetLineRect(&view, 0, false);
    // The table grows or shrinks by the same distance: from 20 to 220 and dragged 15 down, its
    // HEIGHT becomes 215.
    SetAttribute(table, ATTR_HEIGHT, "HEIGHT", QuotedNumber(tableBox.bottom + dy - tableBox.top));
    for (CElement* cell : m_movedCells) {
        // A cell starting below the pressed cell's top shifts as a whole and keeps its height: 40
        // to 80 moved by 10 is 50 to 90, still 40. The others keep their top and take up the
        // change: 0 to 40 becomes 50 high.
        CRect box = cell->GetLineRect(&view, 0, false);
        if (box.top > m_pressed.cellBox.top)
            box.top += dy;
        box.bottom += dy;
        // A drag far enough up could turn the box over; the height written is then 1.
        if (box.top >= box.bottom)
            box.bottom = box.top + 1;
        SetAttribute(cell, ATTR_HEIGHT, "HEIGHT", QuotedNumber(box.Height()));
    }
    // Once, after the table and all moved cells have their new texts.
    RelayoutChangedTable(view, table);
    return false;
}
