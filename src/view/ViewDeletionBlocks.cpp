// The block cases of Delete: the placeholder after a BR, the empty
// paragraph of a list item, a BR and an empty paragraph.
#include "model/Element.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

// Covers the cases of Delete and Backspace where a break or a block goes instead of a character.
// The methods share one pattern: look up the element that will hold the caret, change the tree,
// make that element current, then ask for a repaint. The lookup mostly comes before the removal,
// because NextCaretElement and PrevCaretElement step from an element that still stands in the
// tree. Joins across table cells are refused by way of ShareTableCell.
void CViewDeletion::DeleteAfterPlaceholder(CElement* placeholder)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* node = placeholder->GetTreeNode();
    CTreeNode* br = node->GetPrevSibling();
    // The search takes next as its starting element and writes the stop it finds back into it, so
    // next may be used as a neighbour only when found is true.
    CElement* next = placeholder;
    const bool found = m_view.NextCaretElement(&next, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND;
    CElement* ownP = placeholder->FindEnclosing(kParagraphTag, false);
    CElement* nextP = found ? next->FindEnclosing(kParagraphTag, true) : nullptr;
    // The paragraphs must be two, neither inside the other. If nextP held ownP, moving its
    // children into ownP would put ownP beneath itself.
    const bool apart = ownP && nextP && ownP != nextP &&
                       !CPageTree::IsAncestorOf(ownP->GetTreeNode(), nextP->GetTreeNode()) &&
                       !CPageTree::IsAncestorOf(nextP->GetTreeNode(), ownP->GetTreeNode());
    if (found && apart && CPageTree::ShareTableCell(next, placeholder)) {
        // The stop is the following paragraph itself, not something inside it, so removing that
        // paragraph is the whole join and the placeholder keeps its line.
        if (next->GetTagCode() == TAG_P) {
            tree->DeleteNode(next->GetTreeNode(), &m_view);
        } else {
            CTreeNode* from = nextP->GetTreeNode();
            // The content of the later paragraph moves first, and only then do the placeholder and
            // the emptied paragraph go. Deleting the paragraph earlier would take next with it,
            // which is about to receive the caret.
            tree->MoveNodes(ownP->GetTreeNode(), from->GetFirstChild(), from->GetLastChild(), nullptr, true);
            tree->DeleteNode(node, &m_view);
            tree->SyncFormatElementsInSubtree(ownP->GetTreeNode());
            tree->DeleteNode(from, &m_view);
            m_view.SetCurrentElement(next, true);
            PutCaretAtStart(next);
        }
    } else {
        // No paragraph to join, so the BR before the placeholder goes. The placeholder follows it
        // only when another stop can take the caret; otherwise it stays as the caret's place.
        tree->DeleteNode(br, &m_view);
        if (found) {
            tree->DeleteNode(node, &m_view);
            m_view.SetCurrentElement(next, true);
            PutCaretAtStart(next);
        }
    }
    m_view.InvalidateElement(m_view.GetCurrentElement(), true, false, true);
}

void CViewDeletion::DeleteListParagraph(CElement* paragraph, int adjust)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* node = paragraph->GetTreeNode();
    CTreeNode* li = tree->FindAncestorByTag(node, TAG_LI);
    const bool backspace = adjust < 0;
    // Backspace in the first item of a list changes nothing. Past this test, a Backspace is
    // certain to have an item before it.
    if (backspace && !li->GetPrevSibling())
        return;
    // For Delete this decides how much goes: the whole item when the paragraph is all it holds,
    // otherwise the paragraph alone.
    const bool onlyChild = li->GetFirstChild() == node && li->GetLastChild() == node;
    if (backspace || onlyChild) {
        CTreeNode* list = li->GetParent();
        // When the item is the only one, the list is removed with it, so that no empty list
        // remains. This arises only for Delete, as Backspace has already returned without a
        // previous item.
        CTreeNode* target = !li->GetPrevSibling() && !li->GetNextSibling() && list ? list : li;
        CTreeNode* before = target->GetPrevSibling();
        CTreeNode* after = target->GetNextSibling();
        // A paragraph found as the stop (an item's text may sit in one)
        // gives the caret to the stop inside it.
        auto lastStop = [&](CTreeNode* n) {
            CTreeNode* s = LastStopNode(*tree, n->GetElement());
            return HandOverToLastStop(*tree, s ? s->GetElement() : n->GetElement());
        };
        auto firstStop = [&](CTreeNode* n) {
            CTreeNode* s = FirstStopNode(*tree, n->GetElement());
            return HandOverToFirstStop(*tree, s ? s->GetElement() : n->GetElement());
        };
        CElement* caret = nullptr;
        bool atEnd = false;
        // Backspace goes to the end of the item before. Delete prefers the start of what follows
        // and turns back only when nothing does. With items A, an empty one and C, Backspace lands
        // after A and Delete lands before C.
        if (backspace ? before != nullptr : after == nullptr && before != nullptr) {
            caret = lastStop(before);
            atEnd = true;
        } else if (after) {
            caret = firstStop(after);
        } else {
            caret = m_view.GetPaneBodyElement();
        }
        m_view.SetCurrentElement(caret, true);
        if (atEnd)
            PutCaretAtEnd(caret);
        else
            PutCaretAtStart(caret);
        // The caret has already left the target, so the current element is not part of what is
        // deleted here.
        tree->DeleteNode(target, &m_view);
    } else {
        tree->DeleteNode(node, &m_view);
        CTreeNode* first = FirstStopNode(*tree, li->GetElement());
        CElement* caret = first ? first->GetElement() : nullptr;
        if (!caret) {
            // The item has no caret stop left, so it gets a new paragraph. The raw pointer is read
            // before ownership passes to AppendChild; if that fails, the item itself takes the
            // caret, so the caret is not left on an element outside the tree.
            std::unique_ptr<CElement> p = CreateElementOfTag(m_view.GetDocument(), TAG_P);
            caret = p.get();
            if (!tree->AppendChild(li, std::move(p)))
                caret = li->GetElement();
        }
        m_view.SetCurrentElement(caret, true);
        PutCaretAtStart(caret);
    }
    m_view.m_pass.m_needsLayout = true;
    m_view.InvalidateElement(m_view.GetCurrentElement(), true, false, true);
}

void CViewDeletion::DeleteBreakOrEmptyParagraph(CElement* element, int adjust)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* node = element->GetTreeNode();
    if (element->GetTagCode() == TAG_BR) {
        CElement* next = element;
        m_view.NextCaretElement(&next, CPageTree::STEP_FLOW_ITEM);
        tree->UnwrapNode(node, -1, &m_view);
        m_view.SetCurrentElement(next, true);
        next->SetCaret(0, 0, 0);
        m_view.m_pass.m_needsLayout = true;
        m_view.InvalidateElement(next, true, false, true);
        return;
    }
    const bool backspace = adjust < 0;
    CElement* prev = element;
    CElement* next = element;
    // Both neighbours are looked up while the paragraph still stands, since they cannot be reached
    // from it once it is gone.
    const bool hasPrev = m_view.PrevCaretElement(&prev, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND;
    const bool hasNext = m_view.NextCaretElement(&next, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND;
    CElement* neighbour = nullptr;
    bool atEnd = backspace;
    if (backspace) {
        neighbour = hasPrev ? prev : hasNext ? next : nullptr;
    } else if (hasNext) {
        neighbour = next;
    } else if (hasPrev) {
        neighbour = prev;
        // Delete in the last paragraph has nothing after it, so the caret goes back to the end of
        // the stop before.
        atEnd = true;
    }
    if (!neighbour)
        neighbour = element->GetParentElement();
    // A neighbour in another table cell stops the deletion before anything has changed, so a cell
    // keeps its last paragraph.
    if (!neighbour || !CPageTree::ShareTableCell(neighbour, element))
        return;
    // A paragraph that still has children is only unwrapped, which leaves them in the page; one
    // without children is deleted.
    if (node->GetFirstChild())
        tree->UnwrapNode(node, -1, &m_view);
    else
        tree->DeleteNode(node, &m_view);
    if (neighbour->GetTagCode() == TAG_BODY) {
        if (CTreeNode* first = FirstStopNode(*tree, neighbour)) {
            neighbour = first->GetElement();
            atEnd = false;
        }
    } else {
        neighbour = HandOverToLastStop(*tree, neighbour);
    }
    const int tag = neighbour->GetTagCode();
    // An empty FORM or RAZADI holds the caret only as a last resort: the start of the next stop is
    // tried first, then the end of the previous one. The second search starts again from
    // neighbour, because the first may have changed stop.
    if ((tag == TAG_FORM || tag == TAG_RAZADI) && !neighbour->GetTreeNode()->GetFirstChild()) {
        CElement* stop = neighbour;
        if (m_view.NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND) {
            neighbour = stop;
            atEnd = false;
        } else if (stop = neighbour;
                   m_view.PrevCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND) {
            neighbour = stop;
            atEnd = true;
        }
    }
    m_view.SetCurrentElement(neighbour, true);
    if (atEnd)
        PutCaretAtEnd(neighbour);
    else
        PutCaretAtStart(neighbour);
    m_view.m_pass.m_needsLayout = true;
    m_view.InvalidateElement(neighbour, true, false, true);
}
