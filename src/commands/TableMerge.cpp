// Table > Merge Cells: the block of cells between two corner cells becomes
// one cell spanning it. The block grows until it cuts no cell at its sides
// or below it; a cell from above reaching into it ends above it. The merged
// cell is a copy of the first corner and holds its content, then the other
// cells' non-empty contents in grid order. Corners in two row groups are
// not merged.
#include <algorithm>
#include <memory>
#include <vector>

#include "commands/TableCommands.h"
#include "commands/TableCommandsShared.h"
#include "commands/TableGrid.h"
#include "elements/TableElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewKeys.h"
#include "view/ViewMouse.h"

using namespace table_commands;

namespace {

constexpr int kTableTags[] = {TAG_TABLE, 0};
// Elements written as blocks of their own: no line break is needed
// between content ending or starting with one.
constexpr int kBlockTags[] = {TAG_P,     TAG_DIV, TAG_H1,      TAG_H2,         TAG_H3,     TAG_H4,
                              TAG_H5,    TAG_H6,  TAG_UL,      TAG_OL,         TAG_DL,     TAG_PRE,
                              TAG_TABLE, TAG_HR,  TAG_ADDRESS, TAG_BLOCKQUOTE, TAG_CENTER, 0};

// The hit-test search of the drag's end points.
constexpr int kCellSearchFlags = 10;

bool IsWrittenBlock(const CTreeNode* node)
{
    const CElement* e = node ? node->GetElement() : nullptr;
    return e && !e->IsImplied() && IsTagInList(e->GetTagCode(), kBlockTags);
}

bool IsBlankText(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Whether a cell holds anything a reader sees: text that is not blank, or
// an object (a picture, a field, a rule, a table).
bool HoldsContent(const CTreeNode* cell)
{
    for (const CTreeNode* n = CPageTree::NextInOrder(cell, cell); n; n = CPageTree::NextInOrder(n, cell)) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        if (e->IsTextRun()) {
            if (!e->IsPlaceholder() && !IsBlankText(e->GetText()))
                return true;
        } else if (!n->HasChildren() && e->GetTagCode() != TAG_BR) {
            return true;
        } else if (e->GetTagCode() == TAG_TABLE) {
            return true;
        }
    }
    return false;
}

bool IsImpliedParagraph(const CTreeNode* node)
{
    const CElement* e = node ? node->GetElement() : nullptr;
    return e && e->IsImplied() && e->GetTagCode() == TAG_P;
}

// Moves the content of the cells into merged, first's first; a BR goes
// between two pieces that would otherwise run on one line. Two pieces in
// paragraphs the editor implied join in one, as the written cell reads
// back: the BR alone breaks the line.
void GatherContent(CPageTree& tree, CRazoruDoc* doc, CTreeNode* merged, CTableCellElement* first,
                   const std::vector<CTableCellElement*>& cells)
{
    std::vector<CTableCellElement*> order{first};
    for (CTableCellElement* cell : cells)
        if (cell != first)
            order.push_back(cell);
    for (CTableCellElement* cell : order) {
        CTreeNode* node = cell->GetTreeNode();
        if (!HoldsContent(node))
            continue;
        CTreeNode* last = merged->GetLastChild();
        CTreeNode* next = node->GetFirstChild();
        if (IsImpliedParagraph(last) && IsImpliedParagraph(next) && next->GetFirstChild()) {
            tree.AppendChild(last, CreateElementOfTag(doc, TAG_BR));
            tree.MoveNodes(last, next->GetFirstChild(), next->GetLastChild(), nullptr, true);
            tree.DeleteNode(next, nullptr);
        } else if (last && !IsWrittenBlock(last) && !IsWrittenBlock(next)) {
            tree.AppendChild(merged, CreateElementOfTag(doc, TAG_BR));
        }
        if (node->GetFirstChild())
            tree.MoveNodes(merged, node->GetFirstChild(), node->GetLastChild(), nullptr, true);
    }
}

// The merged cell: a copy of the first corner (its tag, colour and other
// attributes), spanning the block; a WIDTH given for fewer columns than the
// block's goes.
std::unique_ptr<CElement> MakeMergedCell(CRazoruDoc* doc, const CTableCellElement& first, int colSpan,
                                         int rowSpan)
{
    std::unique_ptr<CElement> made = CreateElementOfTag(doc, first.GetTagCode());
    auto* merged = dynamic_cast<CTableCellElement*>(made.get());
    if (!merged)
        return nullptr;
    merged->AssignCellFields(first);
    merged->SetCaret(0, 0, 0);
    merged->Selection() = ElementRange{};
    if (colSpan > std::max(first.m_nColSpan, 1))
        merged->m_strWidth.clear();
    SetColSpan(*merged, colSpan, true);
    SetRowSpan(*merged, rowSpan, true);
    return made;
}

// Merges the block whose corners are cells a and b of one table.
void MergeBlock(CCommandTarget& target, CPageTree& tree, CTableElement& table, CTableCellElement* a,
                CTableCellElement* b, bool clearSelection)
{
    const CTableGrid grid(tree, table);
    const CTableGrid::Place* pa = grid.Find(a);
    const CTableGrid::Place* pb = grid.Find(b);
    if (!pa || !pb) {
        ShowTableMessage(IDS_CELLS_NOT_FOUND, "Failed to locate cells");
        return;
    }
    // A ROWSPAN ends at its row group: a cell over rows of two groups
    // cannot be written.
    if (!grid.SameRowGroup(pa->row, pb->row)) {
        ShowTableMessage(IDS_CELLS_IN_TWO_GROUPS,
                         "Cells of the table's header, body and footer cannot be merged with each other.");
        return;
    }
    const int r1 = std::min(pa->row, pb->row);
    int r2 = std::max(pa->row, pb->row);
    int c1 = std::min(pa->column, pb->column);
    int c2 = std::max(pa->column, pb->column);
    // Grow until no cell meeting the block reaches out of it below or at
    // the sides. A cell from above then ends inside it: it is cut to end
    // above the merged cell, which covers the rest of it.
    for (bool grew = true; grew;) {
        grew = false;
        for (const CTableGrid::Place& p : grid.Cells()) {
            if (p.row > r2 || p.LastRow() < r1 || p.column > c2 || p.LastColumn() < c1)
                continue;
            if (p.LastRow() > r2 || p.LastColumn() > c2 || p.column < c1) {
                r2 = std::max(r2, p.LastRow());
                c2 = std::max(c2, p.LastColumn());
                c1 = std::min(c1, p.column);
                grew = true;
            }
        }
    }
    std::vector<CTableCellElement*> inside;
    std::vector<CTableCellElement*> above; // from earlier rows, reaching in
    for (const CTableGrid::Place& p : grid.Cells()) {
        if (p.column > c2 || p.LastColumn() < c1)
            continue;
        if (p.row >= r1 && p.row <= r2)
            inside.push_back(p.cell);
        else if (p.row < r1 && p.LastRow() >= r1)
            above.push_back(p.cell);
    }
    if (inside.size() < 2 && above.empty())
        return; // one cell: nothing to merge
    // Rows of the block left without cells go.
    std::vector<int> emptied;
    for (int r = r1 + 1; r <= r2; ++r) {
        const auto& cells = grid.Row(r)->m_cells;
        if (std::all_of(cells.begin(), cells.end(), [&inside](CTableCellElement* c) {
                return std::find(inside.begin(), inside.end(), c) != inside.end();
            }))
            emptied.push_back(r);
    }

    CInputView& view = target.View();
    target.RecordUndo(UNDO_ACTION_BLOCK, UndoElementFor(table));
    if (clearSelection)
        view.ClearSelection();
    view.SetCurrentElement(nullptr, false);

    std::unique_ptr<CElement> made =
        MakeMergedCell(target.Document(), *a, c2 - c1 + 1, r2 - r1 + 1 - static_cast<int>(emptied.size()));
    CElement* merged = made.get();
    if (!merged)
        return;
    CTreeNode* mergedNode = tree.InsertBefore(std::move(made), inside.front()->GetTreeNode());
    GatherContent(tree, target.Document(), mergedNode, a, inside);

    for (const CTableGrid::Place& p : grid.Cells()) {
        if (std::find(above.begin(), above.end(), p.cell) != above.end()) {
            SetRowSpan(*p.cell, r1 - p.row, true);
            continue;
        }
        if (std::find(inside.begin(), inside.end(), p.cell) != inside.end())
            continue;
        const auto covered = std::count_if(emptied.begin(), emptied.end(),
                                           [&p](int r) { return p.row < r && p.LastRow() >= r; });
        if (covered > 0)
            SetRowSpan(*p.cell, p.rowSpan - static_cast<int>(covered), true);
    }
    for (CTableCellElement* cell : inside)
        tree.DeleteNode(cell->GetTreeNode(), &view);
    for (int r : emptied)
        tree.DeleteNode(grid.Row(r)->GetTreeNode(), &view);
    PutCaretInCell(target, merged);
    FinishTableChange(target, &table);
}

// The element under a drag's end point: the innermost cell whose box
// holds the point (a point in a cell's blank part, above or below its
// text, is in that cell), or what the hit test finds there when it lies in
// that cell or no cell holds the point.
CElement* CornerAt(CRazoruDoc& doc, CPageTree& tree, CInputView& view, CPoint point)
{
    CElement* hit = doc.HitTestElement(&view, point, kCellSearchFlags, false);
    CTreeNode* boxed = tree.CellAtViewPoint(&view, point);
    if (!boxed || CPageTree::EnclosingCell(hit) == boxed->GetElement())
        return hit;
    return boxed->GetElement();
}

// Merges between two corner elements (either may be null): the cells at
// or above them, as the command's corners.
void MergeCorners(CCommandTarget& target, CElement* first, CElement* second, bool fromSelection)
{
    CPageTree* tree = EditableTree(target);
    if (!tree || (first && first == second))
        return;
    if (!first && !second) {
        ShowTableMessage(IDS_CELLS_NOT_FOUND, "Failed to locate cells");
        return;
    }
    auto* a = dynamic_cast<CTableCellElement*>(CPageTree::EnclosingCell(first));
    auto* b = dynamic_cast<CTableCellElement*>(CPageTree::EnclosingCell(second));
    const bool onlyOne = !a || !b;
    if (onlyOne) {
        const int answer = GetPromptService().MessageBox(
            LoadStringOr(IDS_ONE_CELL_SELECTED, "Only one cell is selected, continue?"),
            PromptButtons::OKCancel, PromptIcon::Question);
        if (answer != IDOK)
            return;
        a = b = a ? a : b;
        if (!a)
            return;
    }
    CTableElement* table = TableOfCell(a);
    if (!table || table != TableOfCell(b)) {
        ShowTableMessage(IDS_CELLS_NOT_FOUND, "Failed to locate cells");
        return;
    }
    if (a == b && !onlyOne)
        return; // corners in one cell merge nothing
    MergeBlock(target, *tree, *table, a, b, fromSelection);
}

} // namespace

void OnMergeCells(CCommandTarget& target)
{
    CPageTree* tree = EditableTree(target);
    if (!tree)
        return;
    CInputView& view = target.View();
    if (!HasSelection(target)) {
        view.Mouse().BeginTracking(ID_TABLE_MERGE_CELLS, 2);
        return;
    }
    CElement* first = view.Keys().FindTargetCell();
    CElement* last = nullptr;
    for (CElement* e = tree->GetFirstSelected(&view, false); e; e = tree->GetNextSelected(&view, false))
        last = e;
    MergeCorners(target, first, last, true);
}

void MergeCellsBetweenPoints(CCommandTarget& target, CPoint first, CPoint second)
{
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = EditableTree(target);
    if (!doc || !tree)
        return;
    CInputView& view = target.View();
    MergeCorners(target, CornerAt(*doc, *tree, view, first), CornerAt(*doc, *tree, view, second), false);
}

CommandUi OnUpdateMergeCells(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    CPageTree* tree = EditableTree(target);
    bool enabled = false;
    if (tree) {
        CInputView& view = target.View();
        CElement* first = tree->GetFirstSelected(&view, false);
        if (!first) {
            enabled = TableOfCell(CPageTree::EnclosingCell(target.CurrentElement())) != nullptr;
        } else if (CElement* table = first->FindEnclosing(kTableTags, true)) {
            enabled = true;
            for (CElement* e = first; e && enabled; e = tree->GetNextSelected(&view, false))
                enabled = e == table || CPageTree::IsAncestorOf(table->GetTreeNode(), e->GetTreeNode());
        }
    }
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}
