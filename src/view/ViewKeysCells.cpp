// Tab and Shift+Tab from the character handler: a tab character in
// preformatted text, the next or previous table cell (Tab in the last cell
// adds a row), blanks that indent a paragraph's text. Also the row a table
// command or Tab adds.
#include <algorithm>
#include <memory>
#include <string>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "elements/TableElements.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

// True when the caret stands in preformatted text: a PRE or inside one.
bool IsInPre(CElement* e)
{
    return e->GetTagCode() == TAG_PRE || CPageTree::FindAncestorWithTags(e, TAG_PRE);
}

// Puts text into a run at its caret, as it stands, and moves the caret past
// it on the same line.
void InsertAtCaret(CElement& run, const std::string& text)
{
    std::string content = run.GetText();
    const size_t offset = std::min(static_cast<size_t>(std::max(0, run.GetCaretOffset())), content.size());
    content.insert(offset, text);
    run.SetText(std::move(content));
    run.MarkEditedInside();
    // A column counts bytes, a tab the four columns it shows.
    int columns = 0;
    for (char c : text)
        columns += c == '\t' && run.Format().preformatted ? 4 : 1;
    run.SetCaret(run.GetCaretColumn() + columns, static_cast<int>(offset + text.size()), run.GetCaretLine());
}

// Tab in preformatted text: a tab character at the caret.
bool InsertPreformattedTab(CInputView& view, CElement* current)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc->GetPageTree();
    if (IsTextRunTag(current->GetTagCode())) {
        tree->RecordUndo(&view, UNDO_ACTION_BLOCK, current->GetParentElement(), 0);
        if (current->IsPlaceholder()) {
            current->SetText("\t");
            current->SetPlaceholder(false);
            current->SetCaret(4, 1, 0);
        } else {
            InsertAtCaret(*current, "\t");
        }
    } else if (current->GetTagCode() == TAG_P) {
        tree->RecordUndo(&view, UNDO_ACTION_BLOCK, current, 0);
        CElement* run = view.InsertNewElement(current, TAG_TEXT, PLACE_LAST_CHILD, false);
        if (!run)
            return false;
        TextFormat format;
        doc->GetCharFormat(format);
        format.preformatted = true;
        run->Format() = format;
        run->SetText("\t");
        run->SetCaret(4, 1, 0);
        view.SetCurrentElement(run, false);
        current = run;
    } else {
        return false;
    }
    view.m_caret.m_caretResolvePending = true;
    view.InvalidateElement(current, false, true, false);
    return true;
}

bool IsCellTag(int tag)
{
    return tag == TAG_TD || tag == TAG_TH;
}

// The TR at or above element, or null.
CElement* RowOf(CElement* element)
{
    return element && element->GetTagCode() == TAG_TR ? element : CPageTree::FindAncestorWithTags(element, TAG_TR);
}

// The first (last) TD or TH child of a row, or null.
CElement* EdgeCellOfRow(CElement* row, bool last)
{
    CTreeNode* node = row && row->GetTreeNode() ? row->GetTreeNode() : nullptr;
    for (CTreeNode* n = node ? (last ? node->GetLastChild() : node->GetFirstChild()) : nullptr; n;
         n = last ? n->GetPrevSibling() : n->GetNextSibling())
        if (IsCellTag(n->GetTagCode()))
            return n->GetElement();
    return nullptr;
}

} // namespace

CElement* CViewKeys::FindTargetCell()
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return nullptr;
    CElement* element = tree->GetFirstSelected(&m_view, false);
    if (element && element->GetTagCode() == TAG_TABLE) {
        CElement* table = element;
        while (element && (element->GetTagCode() == TAG_TABLE || element->GetTagCode() == TAG_TR))
            element = tree->GetNextSelected(&m_view, false);
        if (!element)
            element = CPageTree::EnclosingCell(table->GetParentElement());
    }
    if (!element)
        element = m_view.GetCurrentElement();
    return CPageTree::EnclosingCell(element);
}

bool CViewKeys::InsertTableRow(bool before)
{
    CElement* cell = FindTargetCell();
    CElement* row = RowOf(cell);
    CElement* table = row ? CPageTree::FindAncestorWithTags(row, TAG_TABLE) : nullptr;
    if (!cell || !row || !EdgeCellOfRow(row, false))
        return false;
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    if (table)
        tree->RecordUndo(&m_view, UNDO_ACTION_BLOCK, table, 1);
    CElement* remembered = m_view.GetCurrentElement();
    m_view.SetCurrentElement(row, false);
    CElement* newRow = m_view.InsertNewElement(row, TAG_TR, before ? PLACE_BEFORE : PLACE_AFTER, false);
    if (newRow) {
        newRow->CopyFrom(*row);
        static constexpr int kCells[] = {TAG_TH, TAG_TD};
        row->CloneChildrenExcept(newRow, kCells, tree, 1);
        for (CTreeNode* n = newRow->GetTreeNode()->GetFirstChild(); n; n = n->GetNextSibling())
            if (IsCellTag(n->GetTagCode()))
                n->GetElement()->MarkEditedInside();
        if (table)
            tree->RebuildTableIndex(table->GetTreeNode());
    }
    m_view.SetCurrentElement(remembered, false);
    m_view.m_pass.m_needsLayout = true;
    m_view.SetModified(true);
    m_view.InvalidateElement(nullptr, true, true, true);
    return newRow != nullptr;
}

CElement* CViewKeys::CellCaretStop(CElement* cell)
{
    // A cell that holds nothing gets a no-break space the editor keeps for
    // the caret: written only once something is typed into it.
    if (!cell->GetTreeNode()->GetFirstChild())
        m_view.AppendCaretBlank(cell, cell->Format());
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* stop = tree->FirstDescendantWithFlags(cell->GetTreeNode(), LAYOUT_LAID_OUT);
    if (stop && stop->GetElement())
        return stop->GetElement();
    // Not laid out yet (a new row): its first text run.
    m_view.m_pass.m_needsLayout = true;
    for (CTreeNode* n = cell->GetTreeNode(); n; n = CPageTree::NextInOrder(n, cell->GetTreeNode()))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            return n->GetElement();
    return cell;
}

void CViewKeys::EnterCell(CElement* cell, bool scroll)
{
    CElement* target = CellCaretStop(cell);
    m_view.SetCurrentElement(CPageTree::SetCaretAtEdge(target, 1), true);
    const CRect piece = target->GetLineRect(&m_view, 0, false);
    m_view.m_caret.m_caretX = piece.left;
    m_view.m_caret.m_caretY = piece.top;
    if (scroll)
        m_view.ScrollCaretIntoView(0);
    m_view.UpdateCaret(CInputView::CARET_RECREATE, piece.Height());
}

void CViewKeys::MoveToNextCell()
{
    CElement* current = m_view.GetCurrentElement();
    if (!current || !m_view.GetDocument())
        return;
    if (IsInPre(current)) {
        InsertPreformattedTab(m_view, current);
        return;
    }
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    if (CElement* cell = CPageTree::EnclosingCell(current)) {
        m_view.ClearSelection();
        CElement* target = tree->FindNeighbourCell(cell, 1, &m_view);
        CElement* row = RowOf(cell);
        CElement* table = row ? CPageTree::FindAncestorWithTags(row, TAG_TABLE) : nullptr;
        if (!target && row && table) {
            // The first cell of the table's next row; after the last row, a
            // new row's.
            tree->RebuildTableIndex(table->GetTreeNode());
            const auto& rows = static_cast<CTableElement*>(table)->m_rows;
            const auto at = std::find(rows.begin(), rows.end(), row);
            if (at != rows.end() && at + 1 != rows.end()) {
                target = EdgeCellOfRow(*(at + 1), false);
            } else if (InsertTableRow(false)) {
                CTreeNode* next = row->GetTreeNode()->GetNextSibling();
                target = next ? EdgeCellOfRow(next->GetElement(), false) : nullptr;
            }
        }
        if (target)
            EnterCell(target, true);
        return;
    }
    CElement* paragraph = CPageTree::FindAncestorWithTags(current, TAG_P);
    if (!IsTextRunTag(current->GetTagCode()) || current->IsSelected() || !paragraph)
        return; // the indent commands take the rest
    CTreeNode* first = tree->FirstDescendantWithFlags(paragraph->GetTreeNode(), LAYOUT_LAID_OUT);
    if (first && first->GetElement() == current && current->GetCaretOffset() == 0)
        return;
    // Three no-break spaces and a space (a no-break space too before a
    // space, which would otherwise join it).
    tree->RecordUndo(&m_view, UNDO_ACTION_BLOCK, paragraph, 0);
    const std::string& text = current->GetText();
    const size_t offset = static_cast<size_t>(current->GetCaretOffset());
    const bool spaceFollows = offset < text.size() && text[offset] == ' ';
    const std::string noBreak = "\xC2\xA0";
    InsertAtCaret(*current, noBreak + noBreak + noBreak + (spaceFollows ? noBreak : " "));
    m_view.m_caret.m_caretResolvePending = true;
    m_view.SetModified(true);
    m_view.InvalidateElement(current, false, true, false);
}

void CViewKeys::MoveToPreviousCell()
{
    CElement* current = m_view.GetCurrentElement();
    if (!current || !m_view.GetDocument())
        return;
    if (IsInPre(current)) {
        InsertPreformattedTab(m_view, current);
        return;
    }
    static constexpr int kDataCell[] = {TAG_TD, 0};
    CElement* cell = current->FindEnclosing(kDataCell, true);
    if (!cell)
        return; // the indent commands take the rest
    m_view.ClearSelection();
    // The previous cell of the row, else the last of the previous row, else
    // the last of the table's last row (from the first cell to the last).
    CElement* target = m_view.GetDocument()->GetPageTree()->FindNeighbourCell(cell, 0, &m_view);
    CElement* row = RowOf(cell);
    if (!target && row) {
        CTreeNode* previous = row->GetTreeNode()->GetPrevSibling();
        CTreeNode* last = previous ? previous->GetLastChild() : nullptr;
        if (last && last->GetTagCode() == TAG_TD) {
            target = last->GetElement();
        } else if (CElement* table = CPageTree::FindAncestorWithTags(row, TAG_TABLE)) {
            m_view.GetDocument()->GetPageTree()->RebuildTableIndex(table->GetTreeNode());
            const auto& rows = static_cast<CTableElement*>(table)->m_rows;
            if (!rows.empty())
                for (CTreeNode* n = rows.back()->GetTreeNode()->GetLastChild(); n && !target; n = n->GetPrevSibling())
                    if (n->GetTagCode() == TAG_TD)
                        target = n->GetElement();
        }
    }
    if (target)
        EnterCell(target, false);
}
