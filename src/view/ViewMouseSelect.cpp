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

void CViewMouse::SelectBetweenPoints(CPoint from, CPoint to)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    m_view.m_caret.m_selectionAnchor = from;
    m_view.m_caret.m_bFirstSelectedValid = false;
    // The caret goes to the second point; the selection runs from the
    // anchor to it, as a Shift move's does.
    m_view.PlaceCaretAtDropPoint(to);
    if (!m_view.GetCurrentElement()) {
        tree->RestoreSavedSelection(m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot());
        return;
    }
    CElement* start = StableEnd(m_view.ElementAtAnchor().first);
    m_view.Keys().ExtendSelectionToCaret();
    // Across cells the selection is a block of whole cells.
    if (SelectCellBlock(start, StableEnd(m_view.GetCurrentElement()))) {
        m_view.RefreshSelectionRuns();
        tree->PaintSelectionChanges(nullptr, &m_view,
                                    m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot());
        m_view.UpdateCaret(CInputView::CARET_HIDE, 0);
    }
}

bool CViewMouse::SelectCellBlock(CElement* first, CElement* last)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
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

void CViewMouse::ExtendSelectionTo(CPoint point)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    if (m_view.m_caret.m_selectionAnchor.x == ViewMouseState::kUnset)
        m_view.m_caret.m_selectionAnchor = m_state.m_pressPoint;
    tree->SaveSelection(m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot());
    SelectBetweenPoints(m_view.m_caret.m_selectionAnchor, point);
}

void CViewMouse::SelectParagraphAt(int, CPoint point)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    tree->ClearSelectionFlags(root, false);
    CElement* hit = m_view.GetDocument()->HitTestElement(&m_view, point, CInputView::kCaretHitMode, false);
    if (!hit)
        hit = m_view.FindFloatAtPoint(point.x, point.y);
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
    m_view.m_caret.m_bFirstSelectedValid = false;
    m_view.RefreshSelectionRuns();
    tree->PaintSelectionChanges(nullptr, &m_view, root);
    m_view.UpdateCaret(CInputView::CARET_HIDE, 0);
}

bool CViewMouse::SelectLineAt(int y)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return false;
    // The element of the line at that height, and the visual line its
    // piece there lies on.
    CElement* element = m_view.GetDocument()->HitTestElement(
        &m_view, CPoint(m_view.m_lineTable.m_flowLeft, y), LAYOUT_LAID_OUT, true);
    if (!element)
        return false;
    CRect box = element->GetLineRect(&m_view, 0, false);
    for (int i = 1; i < element->GetLineCount(); ++i)
        if (const CRect piece = element->GetLineRect(&m_view, i, false); piece.top <= y && y < piece.bottom)
            box = piece;
    const int middle = (box.top + box.bottom) / 2;
    CRect line = box;
    for (const LineRecord& record : m_view.m_lineTable.m_lines)
        if (record.top <= middle && middle < record.bottom) {
            line = CRect(std::min(record.left, box.left), record.top, std::max(record.right, box.right),
                         record.bottom);
            break;
        }
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    tree->ClearSelectionFlags(root, false);
    m_view.m_caret.m_bFirstSelectedValid = false;
    // From the line's end back to its start, so that the caret stands at
    // the start.
    SelectBetweenPoints(CPoint(line.right + 1, line.top), CPoint(line.left, line.top + 1));
    return tree->GetFirstSelected(&m_view, false) != nullptr;
}

CElement* CViewMouse::TableAtPoint(CPoint point, CElement* under)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return nullptr;
    if (CElement* table = EnclosingTable(under))
        return table;
    // A table is hit on the outside of its border only, which lies in the
    // page's margin for a table at the margin: a point just inside its left
    // or top edge counts too.
    static constexpr int kTable[] = {TAG_TABLE};
    CTreeNode* found = nullptr;
    tree->FindCellEdgeAtPoint(&found, &m_view, point, tree->ViewRootNode(&m_view), kTable, 1);
    return found ? found->GetElement() : nullptr;
}

void CViewMouse::SelectTableRowOrColumn(CPoint point)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    CElement* table =
        tree ? TableAtPoint(point, m_view.GetDocument()->ElementAtPoint(&m_view, point, LAYOUT_LAID_OUT))
             : nullptr;
    if (!table)
        return;
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    tree->ClearSelectionFlags(root, false);
    m_view.m_caret.m_bFirstSelectedValid = false;
    const CRect box = table->GetLineRect(&m_view, 0, false);
    // Near the left edge a row, near the top a column; elsewhere as the
    // pointer showed, a column unless it showed a row.
    if (point.x - box.left < kTableEdgeSelectReach)
        m_state.m_cursorKind = CURSOR_TABLE_ROW;
    else if (point.y - box.top < kTableEdgeSelectReach)
        m_state.m_cursorKind = CURSOR_TABLE_COLUMN;
    const bool row = m_state.m_cursorKind == CURSOR_TABLE_ROW;
    if (!row)
        m_state.m_cursorKind = CURSOR_TABLE_COLUMN;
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
            const CRect piece = n->GetElement()->GetLineRect(&m_view, 0, false);
            if (row ? piece.top < point.y && point.y < piece.bottom
                    : piece.left < point.x && point.x < piece.right)
                matched.push_back(n);
        }
        n = CPageTree::NextInOrder(n, top);
    }
    if (matched.empty())
        matched.push_back(top);
    for (CTreeNode* node : matched)
        tree->SelectWholeSubtree(node);
    m_view.RefreshSelectionRuns();
    tree->PaintSelectionChanges(nullptr, &m_view, root);
    m_view.InvalidateClientArea();
}

bool CViewMouse::PressStartsDrag(CPoint point)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree || (m_state.m_cursorKind >= 2 && m_state.m_cursorKind <= 9))
        return false;
    if (CElement* object = m_view.FindFloatAtPoint(point.x, point.y);
        object && object->GetTagCode() != TAG_TABLE) {
        CElement* first = tree->GetFirstSelected(&m_view, false);
        if (first == object && !tree->GetNextSelected(&m_view, false))
            return true;
        m_view.ClearSelection();
        SelectObject(object);
        return true;
    }
    return HitTestSelectionForDrag(point);
}

bool CViewMouse::HitTestSelectionForDrag(CPoint point)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return false;
    // The walk first: finding a caret position restarts the page's walks.
    std::vector<CElement*> selected;
    for (CElement* e = tree->GetFirstSelected(&m_view, false); e && e->GetTagCode() != TAG_AREA;
         e = tree->GetNextSelected(&m_view, false))
        selected.push_back(e);
    for (CElement* e : selected) {
        bool inside = false;
        for (int i = 0; i < e->GetLineCount() && !inside; ++i)
            inside = e->GetLineRect(&m_view, i, false).PtInRect(point);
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

std::pair<CElement*, int> CViewMouse::ElementAndOffsetAt(CPoint point)
{
    // The anchor's search, run for this point: it leaves the caret as it
    // was.
    const CPoint anchor = m_view.m_caret.m_selectionAnchor;
    m_view.m_caret.m_selectionAnchor = CPoint(point.x, point.y - 1);
    const std::pair<CElement*, int> found = m_view.ElementAtAnchor();
    m_view.m_caret.m_selectionAnchor = anchor;
    return found;
}

void CViewMouse::OnLButtonDblClk(int flags, CPoint point)
{
    m_state.m_keyFlags = flags;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    tree->EndTypingRun(-1);
    // The release that follows ends no click or drag of its own (a
    // toolkit that sent a press for this second click set one).
    m_state.m_pressPoint = CPoint(ViewMouseState::kUnset, ViewMouseState::kUnset);
    if (m_view.m_caret.m_trackingCommand == ID_MAP_POLYGON && m_state.m_trackPoints.size() > 2) {
        EndTracking();
        return;
    }
    CElement* hit = m_view.GetDocument()->HitTestElement(&m_view, point, CInputView::kCaretHitMode, false);
    CElement* floating = m_view.FindFloatAtPoint(point.x, point.y);
    // A floating table's content is hit like any other.
    if (floating && floating->GetTagCode() == TAG_TABLE)
        floating = nullptr;
    CViewWindowLink* link = m_view.m_screen.m_pWindowLink;
    if (!hit && !floating) {
        // In an empty frame pane whose page has nothing in its BODY a miss
        // asks for the frame's page.
        const CElement* body = m_view.GetPaneBodyElement();
        const CTreeNode* bodyNode = body ? body->GetTreeNode() : nullptr;
        if (m_view.Pane().State().m_bEmptyFramePane && (!bodyNode || !bodyNode->HasChildren())) {
            if (link)
                link->PostCommand(ID_VIEW_FRAME_SET_SOURCE);
            return;
        }
        // A miss beside a table's content opens the table's properties,
        // any other miss the Options sheet.
        CElement* near =
            m_view.GetDocument()->HitTestElement(&m_view, point, CInputView::kCaretHitMode, true);
        if (near && EnclosingTable(near)) {
            m_view.SetCurrentElement(near, true);
            if (link)
                link->PostCommand(ID_TABLE_PROPERTIES);
        } else if (link) {
            link->PostCommand(ID_OPTIONS);
        }
        return;
    }
    // A third press soon after this one selects the paragraph.
    m_state.m_doubleClickMs = link ? link->NowMs() : 0;
    if (floating || !IsTextRunTag(hit->GetTagCode())) {
        // A float or any other element that is no text: its properties,
        // run after this click as the properties command; a hot spot of
        // an image's map: its link.
        CElement* object = floating ? floating : hit;
        m_view.SetCurrentElement(object, true);
        const bool hotSpot = PointHotSpotAt(object, point) != nullptr;
        if (link)
            link->PostCommand(hotSpot ? ID_HYPERLINK : ID_IMAGE_PROPERTIES);
        return;
    }
    if (tree->GetFirstSelected(&m_view, false)) {
        tree->RecordUndo(&m_view, UNDO_ACTION_SELECTION, nullptr, 0);
        m_view.ClearSelection();
    }
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    const CPoint caret = m_view.GetDocument()->ComputeCaretPointInView(&m_view, point, hit);
    m_view.m_caret.m_caretX = caret.x;
    m_view.m_caret.m_caretY = caret.y;
    CElement* word = m_view.GetCurrentElement() && IsTextRunTag(m_view.GetCurrentElement()->GetTagCode())
                         ? m_view.GetCurrentElement()
                         : hit;
    tree->SelectWordInText(word, &m_view);
    m_view.m_caret.m_bFirstSelectedValid = false;
    m_view.RefreshSelectionRuns();
    tree->PaintSelectionChanges(nullptr, &m_view, root);
    m_view.UpdateCaret(CInputView::CARET_HIDE, 0);
}

bool CViewMouse::IsThirdClick() const
{
    const CViewWindowLink* link = m_view.m_screen.m_pWindowLink;
    return link && m_state.m_doubleClickMs >= 0 &&
           link->NowMs() - m_state.m_doubleClickMs < link->DoubleClickMs() / 2;
}

void CViewMouse::SelectObject(CElement* object)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    tree->SaveSelection(root);
    object->SelectWhole(1);
    tree->ExtendSelectionToObject(object);
    m_view.m_caret.m_bFirstSelectedValid = false;
    tree->PaintSelectionChanges(nullptr, &m_view, root);
}

void CViewMouse::ClickAt(CPoint point)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    if (m_view.m_caret.m_pClickedTable) {
        m_view.m_caret.m_pClickedTable = nullptr;
        m_view.InvalidateClientArea();
    }
    if (point.x < m_view.m_lineTable.m_flowLeft) {
        SelectLineAt(point.y);
        return;
    }
    if (CElement* object = m_view.FindFloatAtPoint(point.x, point.y);
        object && object->GetTagCode() != TAG_TABLE) {
        SelectObject(object);
        m_view.SetCurrentElement(object, true);
        m_view.UpdateCaret(CInputView::CARET_HIDE, 0);
        return;
    }
    m_view.m_caret.m_bFirstSelectedValid = false;
    if (CElement* hit =
            m_view.GetDocument()->HitTestElement(&m_view, point, CInputView::kCaretHitMode, false)) {
        if (IsTablePart(hit->GetTagCode())) {
            m_view.InvalidateClientArea();
            if (CElement* table = EnclosingTable(hit)) {
                tree->SaveSelection(root);
                tree->SelectWholeSubtree(table->GetTreeNode());
                tree->PaintSelectionChanges(nullptr, &m_view, root);
                hit = table;
            }
        }
        if (CRazoruDoc::IsMarkableTag(hit->GetTagCode(), 2)) {
            // An object: selected whole, with its handles.
            SelectObject(hit);
        }
        m_view.SetCurrentElement(hit, true);
        const CPoint caret = m_view.GetDocument()->ComputeCaretPointInView(&m_view, point, hit);
        m_view.m_caret.m_caretX = caret.x;
        m_view.m_caret.m_caretY = caret.y;
        m_view.m_caret.m_selectionAnchor = caret;
        CElement* current = m_view.GetCurrentElement();
        if (current && current->GetTagCode() == TAG_BR) {
            m_view.MoveCaretPastBreak(true);
            m_view.PlaceCaretAtStoredPosition();
            current = m_view.GetCurrentElement();
        }
        m_view.UpdateCaret(CInputView::CARET_RECREATE,
                           current ? current->GetLineRect(&m_view, 0, false).Height() : 0);
        return;
    }
    if (CElement* near =
            m_view.GetDocument()->HitTestElement(&m_view, point, CInputView::kCaretHitMode, true)) {
        m_view.SetCurrentElement(near, true);
        if (CElement* table = EnclosingTable(near)) {
            // A click beside a table's content: the table is being edited,
            // its outline shows.
            m_view.m_caret.m_pClickedTable = table;
            m_view.InvalidateClientArea();
        }
    }
    CElement* current = m_view.GetCurrentElement();
    if (!current) {
        m_view.ResolveCaretElement();
        return;
    }
    const CPoint caret = m_view.GetDocument()->ComputeCaretPointInView(&m_view, point, current);
    m_view.m_caret.m_caretX = caret.x;
    m_view.m_caret.m_caretY = caret.y;
    current = m_view.GetCurrentElement();
    if (current && current->GetTagCode() == TAG_OPTION) {
        CTreeNode* parent = current->GetTreeNode() ? current->GetTreeNode()->GetParent() : nullptr;
        if (parent && parent->GetElement() && parent->GetTagCode() == TAG_SELECT) {
            current = parent->GetElement();
            m_view.SetCurrentElement(current, true);
            current->SetCaret(1, 1, 0);
        }
    }
    m_view.UpdateCaret(CInputView::CARET_RECREATE,
                       current ? current->GetLineRect(&m_view, 0, false).Height() : 0);
    m_view.ScrollCaretIntoView(0);
}

void CViewMouse::FinishDragAt(CPoint point)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CElement* first = tree->GetFirstSelected(&m_view, false);
    const bool several = first && tree->GetNextSelected(&m_view, false);
    if (!first || IsTextRunTag(first->GetTagCode()) || several) {
        // The caret stays at the pointer's end of the selection.
        CElement* current = m_view.GetCurrentElement();
        if (current && m_view.GetDocument()->HitTestElement(&m_view, point, CInputView::kCaretHitMode,
                                                            false) == current) {
            const CPoint caret = m_view.GetDocument()->ComputeCaretPointInView(&m_view, point, current);
            m_view.m_caret.m_caretX = caret.x;
            m_view.m_caret.m_caretY = caret.y;
        }
        m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
    } else {
        // One object: its frame and handles show instead of the caret.
        m_view.InvalidatePageRect(CRazoruDoc::SelectionMarkArea(&m_view, first));
        m_view.UpdateCaret(CInputView::CARET_HIDE, 0);
    }
}

void CViewMouse::SyncCurrentFormat()
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    CElement* current = m_view.GetCurrentElement();
    if (!tree || !ShowsPage() || !current)
        return;
    CElement* first = tree->GetFirstSelected(&m_view, false);
    if (!first || tree->GetNextSelected(&m_view, false))
        return;
    if (IsTextRunTag(current->GetTagCode()))
        m_view.GetDocument()->SetCharFormat(current->Format());
}
