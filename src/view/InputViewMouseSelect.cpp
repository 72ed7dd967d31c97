// What the mouse selects and where its clicks put the caret: a click, the
// end of a drag, Shift and drag selections (a block of whole cells across
// table cells), the double click's word, the third click's paragraph, the
// line beside the left margin, a table's row or column from its edge, and
// whether a press lands in the selection.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

namespace {

// Table parts a click selects the whole table for.
bool IsTablePart(int tag)
{
    return tag == TAG_TABLE || tag == TAG_TR || tag == TAG_TD || tag == TAG_TH;
}

// A release this near a table's left (top) edge selects a row (column).
constexpr int kTableEdgeSelectReach = 5;

CElement* EnclosingTable(CElement* element)
{
    static constexpr int kTable[] = {TAG_TABLE};
    return element ? element->FindEnclosing(kTable, true) : nullptr;
}

// The TABLE strictly above element, or null.
CElement* TableAbove(CElement* element)
{
    return element ? CPageTree::FindAncestorWithTags(element, TAG_TABLE) : nullptr;
}

// Whether inner is outer or lies inside it.
bool Holds(const CElement* outer, const CElement* inner)
{
    return outer && inner &&
           (outer == inner || CPageTree::IsAncestorOf(outer->GetTreeNode(), inner->GetTreeNode()));
}

// The outermost TABLE at or above element, or null.
CElement* OutermostTable(CElement* element)
{
    CElement* outer = EnclosingTable(element);
    for (CElement* t = outer; t; t = TableAbove(t))
        outer = t;
    return outer;
}

// The cell of table (a TD or TH whose nearest TABLE it is) that holds
// element, or null.
CElement* CellOfTableHolding(CElement* table, CElement* element)
{
    for (CElement* e = element; e && e != table; e = e->GetParentElement())
        if ((e->GetTagCode() == TAG_TD || e->GetTagCode() == TAG_TH) && TableAbove(e) == table)
            return e;
    return nullptr;
}

// A text run's end of a selection stands for the element holding it: a
// run may be split or joined when the selection marks change.
CElement* StableEnd(CElement* element)
{
    return element && element->IsTextRun() && element->GetParentElement() ? element->GetParentElement()
                                                                          : element;
}

} // namespace

void CInputView::SelectBetweenPoints(CPoint from, CPoint to)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    m_caret.m_selectionAnchor = from;
    m_caret.m_bFirstSelectedValid = false;
    // The caret goes to the second point; the selection runs from the
    // anchor to it, as a Shift move's does.
    PlaceCaretAtDropPoint(to);
    if (!GetCurrentElement()) {
        tree->RestoreSavedSelection(GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot());
        return;
    }
    CElement* start = StableEnd(ElementAtAnchor().first);
    ExtendSelectionToCaret();
    // Across cells the selection is a block of whole cells.
    if (SelectCellBlock(start, StableEnd(GetCurrentElement()))) {
        RefreshSelectionRuns();
        tree->PaintSelectionChanges(nullptr, this, GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot());
        UpdateCaret(CARET_HIDE, 0);
    }
}

bool CInputView::SelectCellBlock(CElement* first, CElement* last)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !first || !last)
        return false;
    // Within one cell (tables nested in it included) the range stands.
    CElement* firstCell = CPageTree::EnclosingCell(first);
    CElement* lastCell = CPageTree::EnclosingCell(last);
    if (Holds(firstCell, last) || Holds(lastCell, first))
        return false;
    // The ends' tables, walked outwards until one holds the other.
    CElement* a = EnclosingTable(first);
    CElement* b = EnclosingTable(last);
    while (a && b && !Holds(a, b) && !Holds(b, a)) {
        a = TableAbove(a);
        b = TableAbove(b);
    }
    if (a && b && a != b) {
        tree->SelectWholeSubtree((Holds(a, b) ? a : b)->GetTreeNode());
        return true;
    }
    if (!a || !b) {
        // No table holds both ends: each end's table goes whole.
        CElement* outer[] = {OutermostTable(first), OutermostTable(last)};
        for (CElement* t : outer)
            if (t)
                tree->SelectWholeSubtree(t->GetTreeNode());
        return outer[0] || outer[1];
    }
    // One table: the rows from one end's to the other's, the columns that
    // the two cells span between them.
    const std::vector<CPageTree::CellColumns> grid = tree->GetTableCellColumns(a);
    const CElement* ends[] = {CellOfTableHolding(a, first), CellOfTableHolding(a, last)};
    std::vector<const CPageTree::CellColumns*> corners;
    for (const CElement* end : ends)
        for (const CPageTree::CellColumns& place : grid)
            if (place.cell == end)
                corners.push_back(&place);
    if (corners.size() != 2)
        return false;
    const int top = std::min(corners[0]->row, corners[1]->row);
    const int bottom = std::max(corners[0]->row, corners[1]->row);
    const int left = std::min(corners[0]->first, corners[1]->first);
    const int right = std::max(corners[0]->last, corners[1]->last);
    tree->UnselectWholeSubtree(a->GetTreeNode());
    for (const CPageTree::CellColumns& place : grid) {
        if (place.row < top || place.row > bottom)
            continue;
        place.cell->GetParentElement()->SelectWhole(1);
        if (place.first >= left && place.last <= right)
            tree->SelectWholeSubtree(place.cell->GetTreeNode());
    }
    a->SelectWhole(1);
    return true;
}

void CInputView::ExtendSelectionTo(CPoint point)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    if (m_caret.m_selectionAnchor.x == ViewMouseState::kUnset)
        m_caret.m_selectionAnchor = m_mouse.m_pressPoint;
    tree->SaveSelection(GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot());
    SelectBetweenPoints(m_caret.m_selectionAnchor, point);
}

void CInputView::SelectParagraphAt(int, CPoint point)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    tree->ClearSelectionFlags(root, false);
    CElement* hit = m_pDocument->HitTestElement(this, point, kCaretHitMode, false);
    if (!hit)
        hit = FindFloatAtPoint(point.x, point.y);
    if (!hit)
        return;
    static constexpr int kParagraphs[] = {TAG_P, TAG_TH, TAG_TD};
    if (CElement* paragraph = hit->FindEnclosing(kParagraphs, true)) {
        tree->SelectWholeSubtree(paragraph->GetTreeNode());
        if (paragraph != hit)
            paragraph->SelectWhole(0);
    } else {
        hit->SelectWhole(1);
    }
    m_caret.m_bFirstSelectedValid = false;
    RefreshSelectionRuns();
    tree->PaintSelectionChanges(nullptr, this, root);
    UpdateCaret(CARET_HIDE, 0);
}

bool CInputView::SelectLineAt(int y)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return false;
    // The element of the line at that height, and the visual line its
    // piece there lies on.
    CElement* element = m_pDocument->HitTestElement(this, CPoint(m_lineTable.m_flowLeft, y), LAYOUT_LAID_OUT, true);
    if (!element)
        return false;
    CRect box = element->GetLineRect(this, 0, false);
    for (int i = 1; i < element->GetLineCount(); ++i)
        if (const CRect piece = element->GetLineRect(this, i, false); piece.top <= y && y < piece.bottom)
            box = piece;
    const int middle = (box.top + box.bottom) / 2;
    CRect line = box;
    for (const LineRecord& record : m_lineTable.m_lines)
        if (record.top <= middle && middle < record.bottom) {
            line = CRect(std::min(record.left, box.left), record.top, std::max(record.right, box.right),
                         record.bottom);
            break;
        }
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    tree->ClearSelectionFlags(root, false);
    m_caret.m_bFirstSelectedValid = false;
    // From the line's end back to its start, so that the caret stands at
    // the start.
    SelectBetweenPoints(CPoint(line.right + 1, line.top), CPoint(line.left, line.top + 1));
    return tree->GetFirstSelected(this, false) != nullptr;
}

CElement* CInputView::TableAtPoint(CPoint point, CElement* under)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return nullptr;
    if (CElement* table = EnclosingTable(under))
        return table;
    // A table is hit on the outside of its border only, which lies in the
    // page's margin for a table at the margin: a point just inside its left
    // or top edge counts too.
    static constexpr int kTable[] = {TAG_TABLE};
    CTreeNode* found = nullptr;
    tree->FindCellEdgeAtPoint(&found, this, point, tree->ViewRootNode(this), kTable, 1);
    return found ? found->GetElement() : nullptr;
}

void CInputView::SelectTableRowOrColumn(CPoint point)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CElement* table =
        tree ? TableAtPoint(point, m_pDocument->ElementAtPoint(this, point, LAYOUT_LAID_OUT)) : nullptr;
    if (!table)
        return;
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    tree->ClearSelectionFlags(root, false);
    m_caret.m_bFirstSelectedValid = false;
    const CRect box = table->GetLineRect(this, 0, false);
    // Near the left edge a row, near the top a column; elsewhere as the
    // pointer showed, a column unless it showed a row.
    if (point.x - box.left < kTableEdgeSelectReach)
        m_mouse.m_cursorKind = CURSOR_TABLE_ROW;
    else if (point.y - box.top < kTableEdgeSelectReach)
        m_mouse.m_cursorKind = CURSOR_TABLE_COLUMN;
    const bool row = m_mouse.m_cursorKind == CURSOR_TABLE_ROW;
    if (!row)
        m_mouse.m_cursorKind = CURSOR_TABLE_COLUMN;
    // The cells of this table, not of tables inside it.
    std::vector<CTreeNode*> matched;
    CTreeNode* top = table->GetTreeNode();
    for (CTreeNode* n = CPageTree::NextInOrder(top, top); n;) {
        const int tag = n->GetTagCode();
        if (tag == TAG_TABLE) {
            n = CPageTree::NextAfterSubtree(n, top);
            continue;
        }
        if ((tag == TAG_TD || tag == TAG_TH) && n->GetElement()) {
            const CRect piece = n->GetElement()->GetLineRect(this, 0, false);
            if (row ? piece.top < point.y && point.y < piece.bottom : piece.left < point.x && point.x < piece.right)
                matched.push_back(n);
        }
        n = CPageTree::NextInOrder(n, top);
    }
    if (matched.empty())
        matched.push_back(top);
    for (CTreeNode* node : matched)
        tree->SelectWholeSubtree(node);
    RefreshSelectionRuns();
    tree->PaintSelectionChanges(nullptr, this, root);
    InvalidateClientArea();
}

bool CInputView::PressStartsDrag(CPoint point)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || (m_mouse.m_cursorKind >= 2 && m_mouse.m_cursorKind <= 9))
        return false;
    if (CElement* object = FindFloatAtPoint(point.x, point.y); object && object->GetTagCode() != TAG_TABLE) {
        CElement* first = tree->GetFirstSelected(this, false);
        if (first == object && !tree->GetNextSelected(this, false))
            return true;
        ClearSelection();
        SelectObject(object);
        return true;
    }
    return HitTestSelectionForDrag(point);
}

bool CInputView::HitTestSelectionForDrag(CPoint point)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return false;
    // The walk first: finding a caret position restarts the page's walks.
    std::vector<CElement*> selected;
    for (CElement* e = tree->GetFirstSelected(this, false); e && e->GetTagCode() != TAG_AREA;
         e = tree->GetNextSelected(this, false))
        selected.push_back(e);
    for (CElement* e : selected) {
        bool inside = false;
        for (int i = 0; i < e->GetLineCount() && !inside; ++i)
            inside = e->GetLineRect(this, i, false).PtInRect(point);
        if (!inside)
            continue;
        if (!IsTextRunTag(e->GetTagCode()))
            return true;
        const auto [under, offset] = ElementAndOffsetAt(point);
        const auto [start, end] = e->Selection().OrderedOffsets();
        if (under == e && offset >= start && offset < end)
            return true;
    }
    return false;
}

std::pair<CElement*, int> CInputView::ElementAndOffsetAt(CPoint point)
{
    // The anchor's search, run for this point: it leaves the caret as it
    // was.
    const CPoint anchor = m_caret.m_selectionAnchor;
    m_caret.m_selectionAnchor = CPoint(point.x, point.y - 1);
    const std::pair<CElement*, int> found = ElementAtAnchor();
    m_caret.m_selectionAnchor = anchor;
    return found;
}

void CInputView::OnLButtonDblClk(int flags, CPoint point)
{
    m_mouse.m_keyFlags = flags;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    tree->EndTypingRun(-1);
    // The release that follows ends no click or drag of its own (a
    // toolkit that sent a press for this second click set one).
    m_mouse.m_pressPoint = CPoint(ViewMouseState::kUnset, ViewMouseState::kUnset);
    if (m_caret.m_trackingCommand == ID_MAP_POLYGON && m_mouse.m_trackPoints.size() > 2) {
        EndTracking();
        return;
    }
    CElement* hit = m_pDocument->HitTestElement(this, point, kCaretHitMode, false);
    const bool onFloat = FindFloatAtPoint(point.x, point.y) != nullptr;
    if (!hit && !onFloat) {
        // A frame pane's page chooser and a table's properties come with
        // the frame and property commands.
        return;
    }
    // A third press soon after this one selects the paragraph.
    m_mouse.m_doubleClickMs = m_screen.m_pWindowLink ? m_screen.m_pWindowLink->NowMs() : 0;
    if (!hit || !IsTextRunTag(hit->GetTagCode())) {
        // The element's properties open with the property commands.
        return;
    }
    if (tree->GetFirstSelected(this, false)) {
        tree->RecordUndo(this, UNDO_ACTION_SELECTION, nullptr, 0);
        ClearSelection();
    }
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    const CPoint caret = m_pDocument->ComputeCaretPointInView(this, point, hit);
    m_caret.m_caretX = caret.x;
    m_caret.m_caretY = caret.y;
    CElement* word = GetCurrentElement() && IsTextRunTag(GetCurrentElement()->GetTagCode()) ? GetCurrentElement() : hit;
    tree->SelectWordInText(word, this);
    m_caret.m_bFirstSelectedValid = false;
    RefreshSelectionRuns();
    tree->PaintSelectionChanges(nullptr, this, root);
    UpdateCaret(CARET_HIDE, 0);
}

bool CInputView::IsThirdClick() const
{
    const CViewWindowLink* link = m_screen.m_pWindowLink;
    return link && m_mouse.m_doubleClickMs >= 0 &&
           link->NowMs() - m_mouse.m_doubleClickMs < link->DoubleClickMs() / 2;
}

void CInputView::SelectObject(CElement* object)
{
    CPageTree* tree = m_pDocument->GetPageTree();
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    object->SelectWhole(1);
    tree->ExtendSelectionToObject(object);
    m_caret.m_bFirstSelectedValid = false;
    tree->PaintSelectionChanges(nullptr, this, root);
}

void CInputView::ClickAt(CPoint point)
{
    CPageTree* tree = m_pDocument->GetPageTree();
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    if (m_caret.m_pClickedTable) {
        m_caret.m_pClickedTable = nullptr;
        InvalidateClientArea();
    }
    if (point.x < m_lineTable.m_flowLeft) {
        SelectLineAt(point.y);
        return;
    }
    if (CElement* object = FindFloatAtPoint(point.x, point.y); object && object->GetTagCode() != TAG_TABLE) {
        SelectObject(object);
        SetCurrentElement(object, true);
        UpdateCaret(CARET_HIDE, 0);
        return;
    }
    m_caret.m_bFirstSelectedValid = false;
    if (CElement* hit = m_pDocument->HitTestElement(this, point, kCaretHitMode, false)) {
        if (IsTablePart(hit->GetTagCode())) {
            InvalidateClientArea();
            if (CElement* table = EnclosingTable(hit)) {
                tree->SaveSelection(root);
                tree->SelectWholeSubtree(table->GetTreeNode());
                tree->PaintSelectionChanges(nullptr, this, root);
                hit = table;
            }
        }
        if (CRazoruDoc::IsMarkableTag(hit->GetTagCode(), 2)) {
            // An object: selected whole, with its handles.
            SelectObject(hit);
        }
        SetCurrentElement(hit, true);
        const CPoint caret = m_pDocument->ComputeCaretPointInView(this, point, hit);
        m_caret.m_caretX = caret.x;
        m_caret.m_caretY = caret.y;
        m_caret.m_selectionAnchor = caret;
        CElement* current = GetCurrentElement();
        if (current && current->GetTagCode() == TAG_BR) {
            MoveCaretPastBreak(true);
            PlaceCaretAtStoredPosition();
            current = GetCurrentElement();
        }
        UpdateCaret(CARET_RECREATE, current ? current->GetLineRect(this, 0, false).Height() : 0);
        return;
    }
    if (CElement* near = m_pDocument->HitTestElement(this, point, kCaretHitMode, true)) {
        SetCurrentElement(near, true);
        if (CElement* table = EnclosingTable(near)) {
            // A click beside a table's content: the table is being edited,
            // its outline shows.
            m_caret.m_pClickedTable = table;
            InvalidateClientArea();
        }
    }
    CElement* current = GetCurrentElement();
    if (!current) {
        ResolveCaretElement();
        return;
    }
    const CPoint caret = m_pDocument->ComputeCaretPointInView(this, point, current);
    m_caret.m_caretX = caret.x;
    m_caret.m_caretY = caret.y;
    current = GetCurrentElement();
    if (current && current->GetTagCode() == TAG_OPTION) {
        CTreeNode* parent = current->GetTreeNode() ? current->GetTreeNode()->GetParent() : nullptr;
        if (parent && parent->GetElement() && parent->GetTagCode() == TAG_SELECT) {
            current = parent->GetElement();
            SetCurrentElement(current, true);
            current->SetCaret(1, 1, 0);
        }
    }
    UpdateCaret(CARET_RECREATE, current ? current->GetLineRect(this, 0, false).Height() : 0);
    ScrollCaretIntoView(0);
}

void CInputView::FinishDragAt(CPoint point)
{
    CPageTree* tree = m_pDocument->GetPageTree();
    CElement* first = tree->GetFirstSelected(this, false);
    const bool several = first && tree->GetNextSelected(this, false);
    if (!first || IsTextRunTag(first->GetTagCode()) || several) {
        // The caret stays at the pointer's end of the selection.
        CElement* current = GetCurrentElement();
        if (current && m_pDocument->HitTestElement(this, point, kCaretHitMode, false) == current) {
            const CPoint caret = m_pDocument->ComputeCaretPointInView(this, point, current);
            m_caret.m_caretX = caret.x;
            m_caret.m_caretY = caret.y;
        }
        UpdateCaret(CARET_RECREATE, m_caret.m_caretHeight);
    } else {
        // One object: its frame and handles show instead of the caret.
        InvalidatePageRect(CRazoruDoc::SelectionMarkArea(this, first));
        UpdateCaret(CARET_HIDE, 0);
    }
}

void CInputView::SyncCurrentFormat()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CElement* current = GetCurrentElement();
    if (!tree || !ShowsPage() || !current)
        return;
    CElement* first = tree->GetFirstSelected(this, false);
    if (!first || tree->GetNextSelected(this, false))
        return;
    if (IsTextRunTag(current->GetTagCode()))
        m_pDocument->SetCharFormat(current->Format());
}
