// Delete at the end of an element: the element is joined with the next
// caret stop, or the boundary between them goes.
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

namespace {

// Joins an element with what follows it when Delete is pressed at its end. JoinWithNextStop picks
// the partner, either a text run touching the element on its line or the next caret stop, keeps
// the join within one table cell and tries MergeBlocks. What that does not join goes to
// JoinUnmergedBlocks, which tests its cases in order and ends with the first that fits, so moving
// a case changes what the later ones receive. BlockOf walks this list of tags, which ends with 0.
constexpr int kBlockTags[] = {TAG_P,  TAG_LI, TAG_TD, TAG_TH, TAG_BODY, TAG_H1,      TAG_H2,
                              TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_PRE,  TAG_ADDRESS, 0};

CElement* BlockOf(CElement* element)
{
    return element->FindEnclosing(kBlockTags, false);
}

bool IsWholeObject(const CElement* element)
{
    // Tables and forms are kept out of MergeBlocks, so a join stops in front of them and does not
    // break them open.
    const int tag = element->GetTagCode();
    return tag == TAG_TABLE || tag == TAG_FORM;
}

// The outermost TABLE around element that does not hold other.
CElement* TableAroundWithout(CElement* element, CElement* other)
{
    // The climb goes on after a hit, so the last table that fits wins. If next is in T2, which is
    // in T1, and element is in T1 but not T2, the result is T2; with element outside both it is
    // T1. Null means no table separates the two.
    CElement* found = nullptr;
    for (CElement* t = CPageTree::FindAncestorWithTags(element, TAG_TABLE); t;
         t = CPageTree::FindAncestorWithTags(t, TAG_TABLE))
        if (!CPageTree::IsAncestorOf(t->GetTreeNode(), other->GetTreeNode()))
            found = t;
    return found;
}

} // namespace

void CViewDeletion::JoinWithNextStop(CElement* element)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CElement* next = element;
    if (CElement* touching = NextPassingWrappers(element);
        touching && IsTextRunTag(touching->GetTagCode()) && TouchOnLine(touching, element)) {
        // A run that touches it on the line, however deep in inline
        // wrappers either stands.
        next = touching;
    } else {
        bool found =
            m_view.NextCaretElement(&next, CPageTree::CARET_STOP_LEAVING_BLOCK) == CPageTree::STEP_FOUND;
        // Empty wrappers give the user nothing to join with, so the search steps over them. If it
        // runs out of stops, the method returns with the page unchanged.
        while (found && IsEmptyWrapper(next))
            found =
                m_view.NextCaretElement(&next, CPageTree::CARET_STOP_LEAVING_BLOCK) == CPageTree::STEP_FOUND;
        if (!found)
            return;
        next = HandOverToFirstStop(*tree, next);
    }
    if (!CPageTree::ShareTableCell(next, element)) {
        // The next stop is in another cell. A table that OuterTableInCellOf finds stands in for
        // it; without one, Delete at the end of a cell does nothing.
        CElement* table = OuterTableInCellOf(next, element);
        if (!table)
            return;
        next = table;
    }
    // After a merge the caret goes to the start of next, which is the seam between the old and the
    // new content.
    if (!IsWholeObject(next) && tree->MergeBlocks(element, next, false)) {
        m_view.SetCurrentElement(next, true);
        PutCaretAtStart(next);
        m_view.InvalidateElement(next, false, false, true);
        return;
    }
    JoinUnmergedBlocks(element, next);
}

void CViewDeletion::JoinUnmergedBlocks(CElement* element, CElement* next)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    CTreeNode* nextNode = next->GetTreeNode();
    // Read before the tree changes, because next may be gone by the time the repaint at the end
    // needs the answer.
    const bool lineBreaking = CPageTree::IsLineBreakingElement(next, false);
    // The caret moves to the start of next at once. The text run case below depends on it:
    // DeleteCharInRun with adjust 0 removes the character at the caret, which is then the first
    // one of next.
    m_view.SetCurrentElement(next, true);
    PutCaretAtStart(next);

    // A TABLE or FORM is not deleted at a join: the caret stops before it,
    // and the next Delete removes it as an object.
    CElement* table = TableAroundWithout(next, element);
    if (table || IsWholeObject(next)) {
        CElement* object = table ? table : next;
        m_view.SetCurrentElement(object, true);
        PutCaretAtStart(object);
        m_view.InvalidateElement(object, false, false, true);
        return;
    }

    // The end of a heading takes what follows into the heading.
    CElement* heading = element->FindEnclosing(kHeadingTags, false);
    if (heading && !next->FindEnclosing(kHeadingTags, true)) {
        CTreeNode* anchor = element->GetTreeNode();
        CTreeNode* parent = nextNode->GetParent();
        const int tag = next->GetTagCode();
        // The paragraph moves as a whole only when next is its first child and it does not hold
        // the anchor. Otherwise next alone is placed after the element, and the rest of its parent
        // stays where it is.
        if (parent && parent->GetTagCode() == TAG_P && parent->GetFirstChild() == nextNode &&
            !CPageTree::IsAncestorOf(parent, anchor)) {
            // The paragraph's whole content, then the emptied paragraph.
            tree->MoveNodes(anchor->GetParent(), parent->GetFirstChild(), parent->GetLastChild(), anchor,
                            true);
            tree->DeleteNode(parent, &m_view);
        } else {
            tree->MoveNodeBeside(nextNode, anchor, PLACE_AFTER);
        }
        // A P or BR offers no text at the seam, so the caret returns to the end of the element.
        // For other tags it stays at the start of next.
        if (tag == TAG_P || tag == TAG_BR) {
            m_view.SetCurrentElement(element, true);
            PutCaretAtEnd(element);
        }
        heading->SetRelayout(true);
        m_view.InvalidateElement(heading, true, false, true);
        return;
    }

    if (IsTextRunTag(next->GetTagCode())) {
        // False means the run has lost its last character, so the empty element is removed as
        // well.
        if (!DeleteCharInRun(next, 0))
            DeleteZeroWidthElement(next);
        FinishDeletion();
        return;
    }

    // An object touching the element on its line goes as an object.
    if (!lineBreaking && BlockOf(next) == BlockOf(element)) {
        DeleteObjectAtCaret(next);
        FinishDeletion();
        return;
    }

    // The boundary goes.
    const int tag = next->GetTagCode();
    CTreeNode* li = nextNode->GetParent();
    // The first paragraph of a list item takes the whole item along: its content moves into the
    // item before. For a first item it moves into the nearest sibling before the list that is not
    // itself a UL or OL, so with P, UL, OL the first item of the OL joins the P.
    if (tag == TAG_P && li && li->GetTagCode() == TAG_LI && li->GetFirstChild() == nextNode) {
        CTreeNode* list = li->GetParent();
        CTreeNode* into = li->GetPrevSibling();
        if (!into && list && (list->GetTagCode() == TAG_UL || list->GetTagCode() == TAG_OL)) {
            for (CTreeNode* n = list->GetPrevSibling(); n && !into; n = n->GetPrevSibling())
                if (n->GetTagCode() != TAG_UL && n->GetTagCode() != TAG_OL)
                    into = n;
        }
        if (into && li->GetFirstChild())
            tree->MoveNodes(into, li->GetFirstChild(), li->GetLastChild(), nullptr, true);
        // Without a place to move to, the content is still in the item, and unwrapping leaves it
        // in the page. The list is unwrapped only once it has no children left.
        tree->UnwrapNode(li, -1, &m_view);
        if (list && !list->GetFirstChild())
            tree->UnwrapNode(list, -1, &m_view);
    } else if (tag == TAG_RAZADI || tag == TAG_OBJECT) {
        tree->DeleteNode(nextNode, &m_view);
    } else if (lineBreaking) {
        tree->UnwrapNode(nextNode, 0, &m_view);
    } else if (CElement* block = BlockOf(next);
               block && block->GetTagCode() != TAG_BODY &&
               !CPageTree::IsAncestorOf(block->GetTreeNode(), element->GetTreeNode())) {
        tree->UnwrapNode(block->GetTreeNode(), 0, &m_view);
    }
    // The tree node is checked because the steps above may have removed the element. A placeholder
    // is dropped only after the caret has moved to a following stop; with none, it stays and keeps
    // the caret.
    if (element->GetTreeNode() && element->IsPlaceholder()) {
        CElement* after = element;
        if (m_view.NextCaretElement(&after, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND) {
            m_view.SetCurrentElement(after, true);
            PutCaretAtStart(after);
            tree->DeleteNode(element->GetTreeNode(), &m_view);
        } else {
            m_view.SetCurrentElement(element, true);
        }
    } else if (element->GetTreeNode()) {
        m_view.SetCurrentElement(element, true);
        PutCaretAtEnd(element);
    }
    m_view.InvalidateElement(m_view.GetCurrentElement(), lineBreaking, false, true);
}
