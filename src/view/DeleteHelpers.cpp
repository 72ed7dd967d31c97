// Tree and caret helpers of the deleting keys and the selection deletion.
#include "view/DeleteHelpers.h"

#include <algorithm>
#include <string>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

CElement* PrevInDocument(CElement* element)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    if (!node)
        return nullptr;
    // Backwards from y in <b>x</b>y this gives x, not B, because B's content comes after B itself.
    // If DeepestLastChild gives null, the sibling is the answer.
    if (CTreeNode* prev = node->GetPrevSibling()) {
        CTreeNode* deepest = CPageTree::DeepestLastChild(prev);
        return (deepest ? deepest : prev)->GetElement();
    }
    return node->GetParent() ? node->GetParent()->GetElement() : nullptr;
}

namespace {

// Null counts as no wrapper, which is what ends the loops that walk off the end of the tree.
bool IsWrapper(const CElement* element)
{
    return element && (element->IsTagIn(kInlineWrapperTags) || element->GetTagCode() == TAG_SPAN);
}

} // namespace

CElement* PrevPassingWrappers(CElement* element)
{
    CElement* before = PrevInDocument(element);
    // Going back meets a wrapper both at its end, when it is empty, and at its start, when leaving
    // it: from c in a<b>c</b> the walk passes B and returns a.
    while (IsWrapper(before))
        before = PrevInDocument(before);
    return before;
}

CElement* NextPassingWrappers(CElement* element)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    if (!node)
        return nullptr;
    // Past element's own content, then into wrappers and out of them.
    CTreeNode* after = nullptr;
    // Starts at the node itself and climbs until a level has a next sibling, so element's own
    // children are not visited. From x in <b>x</b><i>y</i> it climbs to B and finds I, and the
    // loop below goes on to y.
    for (CTreeNode* up = node; up && !after; up = up->GetParent())
        after = up->GetNextSibling();
    while (after && IsWrapper(after->GetElement()))
        after = CPageTree::NextInOrder(after, nullptr);
    return after ? after->GetElement() : nullptr;
}

namespace {

// The node that stands for the block: in <p>a<b>c</b></p> both a and c give P, so TouchOnLine can
// compare two elements at different wrapper depths.
CTreeNode* LineParent(CElement* element)
{
    CTreeNode* up = element->GetTreeNode() ? element->GetTreeNode()->GetParent() : nullptr;
    while (up && IsWrapper(up->GetElement()))
        up = up->GetParent();
    return up;
}

} // namespace

bool TouchOnLine(CElement* neighbour, CElement* element)
{
    if (!neighbour || !element || !neighbour->GetTreeNode() || neighbour->GetTreeNode()->GetFirstChild())
        return false;
    return neighbour->GetTagCode() != TAG_BR && !CPageTree::IsLineBreakingElement(neighbour, false) &&
           LineParent(neighbour) == LineParent(element);
}

bool IsEmptyWrapper(const CElement* element)
{
    return IsWrapper(element) && element->GetTreeNode() && !element->GetTreeNode()->GetFirstChild();
}

CTreeNode* OutermostLoneWrapper(CTreeNode* node)
{
    // The parent must hold node as both first and last child. From x in <b><i>x</i></b> this
    // returns B; with a second child in B it stops at I.
    while (node && node->GetParent() && IsWrapper(node->GetParent()->GetElement()) &&
           node->GetParent()->GetFirstChild() == node && node->GetParent()->GetLastChild() == node)
        node = node->GetParent();
    return node;
}

CTreeNode* FirstStopNode(const CPageTree& tree, CElement* element)
{
    return element ? tree.FirstDescendantWithFlags(element->GetTreeNode(), 10) : nullptr;
}

CTreeNode* LastStopNode(const CPageTree& tree, CElement* element)
{
    return element ? tree.LastDescendantWithFlags(element->GetTreeNode(), 10) : nullptr;
}

namespace {

// A P, or an inline wrapper around content (B, FONT, A ...; a FORM is a
// caret stop of its own), gives the caret to a stop inside it.
bool HandsOverCaret(const CElement* element)
{
    if (!element || !element->GetTreeNode() || !element->GetTreeNode()->GetFirstChild())
        return false;
    const int tag = element->GetTagCode();
    return tag == TAG_P || (tag != TAG_FORM && element->IsTagIn(kInlineTags));
}

} // namespace

CElement* HandOverToFirstStop(const CPageTree& tree, CElement* element)
{
    // When there is no stop inside, element itself is returned, so only a null element gives null.
    if (HandsOverCaret(element))
        if (CTreeNode* first = FirstStopNode(tree, element))
            return first->GetElement();
    return element;
}

CElement* HandOverToLastStop(const CPageTree& tree, CElement* element)
{
    if (HandsOverCaret(element))
        if (CTreeNode* last = LastStopNode(tree, element))
            return last->GetElement();
    return element;
}

CElement* OuterTableInCellOf(CElement* element, CElement* other)
{
    // Climbs from the inside out and returns the first table that shares a cell with other. If
    // element is in a table nested in another and other is outside both, the inner one is refused,
    // as it lies in a cell, and the outer one is returned.
    for (CElement* table = CPageTree::FindAncestorWithTags(element, TAG_TABLE); table;
         table = CPageTree::FindAncestorWithTags(table, TAG_TABLE))
        if (CPageTree::ShareTableCell(table, other))
            return table;
    return nullptr;
}

void PutRunCaretAtEnd(CElement* run)
{
    const int length = static_cast<int>(run->GetText().size());
    run->SetCaret(length, length, 0);
    if (run->GetLineCount() > 0 || !run->GetLineLengths().empty())
        run->PrevCharOffset(length, true);
}

void PutCaretAtStart(CElement* element)
{
    if (element)
        element->SetCaret(0, 0, 0);
}

void PutCaretAtEnd(CElement* element)
{
    if (!element)
        return;
    if (IsTextRunTag(element->GetTagCode()))
        PutRunCaretAtEnd(element);
    else
        CPageTree::SetCaretAtEdge(element, 2);
}

bool IsZeroWidth(CInputView& view, CElement* element)
{
    const int tag = element->GetTagCode();
    if (tag == TAG_BR || (IsTextRunTag(tag) && element->GetText().empty()))
        return true;
    // A run with text is not zero width, whatever its layout says, and an element with no lines
    // has no box to judge yet. Elements other than a BR or a text run must be in the tree here.
    if (IsTextRunTag(tag) || element->GetTreeNode()->GetFirstChild() || element->GetLineCount() == 0)
        return false;
    return element->GetLineRect(&view, 0, false).Width() <= 0;
}

// Edits a copy of the text and sets it back once, then moves the caret and asks for layout. The
// caret offset must be above 0: at 0 the previous boundary is 0 too, and the character after the
// caret would go.
void DeleteAtWrappedLineStart(CInputView& view, CElement* run)
{
    std::string text = run->GetText();
    const bool pre = run->Format().preformatted;
    size_t at = Utf8PrevBoundary(text, static_cast<size_t>(std::max(0, run->GetCaretOffset())));
    // end is fixed before at moves back, so the erase covers the whole range. In "ab\r\ncd" with
    // the caret at 4, at is 3 and end 4; the CR moves at to 2 and both bytes go.
    size_t end = at + Utf8CharLengthAt(text, at);
    const bool isBreak = text[at] == '\r' || text[at] == '\n';
    if (isBreak) {
        // The whole line break (a CR LF pair is one), and in preformatted
        // text the blank that held the empty line before it.
        if (text[at] == '\n' && at > 0 && text[at - 1] == '\r')
            --at;
        // In "x\n \ny" with the caret at 4, at moves from 3 to 2, and erasing the blank with its
        // break leaves "x\ny".
        if (pre && at >= 2 && text[at - 1] == ' ' && (text[at - 2] == '\n' || text[at - 2] == '\r'))
            --at;
    }
    const bool removedSpace = !pre && text[at] == ' ' && end == at + 1;
    text.erase(at, end - at);
    if (removedSpace) {
        // A no-break space that kept the blank alive is not needed now.
        if (at >= kNoBreakSpace.size() &&
            text.compare(at - kNoBreakSpace.size(), kNoBreakSpace.size(), kNoBreakSpace) == 0) {
            text.replace(at - kNoBreakSpace.size(), kNoBreakSpace.size(), " ");
            // The no-break space shrinks from two bytes to one in front of the caret, so at moves
            // back by one. In the other branch it lies behind the caret and at stays.
            at -= kNoBreakSpace.size() - 1;
        } else if (text.compare(at, kNoBreakSpace.size(), kNoBreakSpace) == 0) {
            text.replace(at, kNoBreakSpace.size(), " ");
        }
    }
    run->SetText(std::move(text));
    run->MarkEditedInside();
    // A negative index is refused by CFontCache::IsUsableSlot, so selecting with it has the font
    // described again.
    run->Format().fontSlot = -1;
    const int line = std::max(0, run->GetCaretLine() - 1);
    run->SetCaret(0, static_cast<int>(at), line);
    run->PrevCharOffset(static_cast<int>(at), true);
    run->SetRelayout(true);
    view.InvalidateElement(run, false, false, true);
}

CTreeNode* DeleteEmptiedWrappers(CPageTree& tree, CTreeNode* node, CInputView* view,
                                 std::unordered_set<const CElement*>* gone)
{
    while (node && !node->GetFirstChild() && node->GetElement() && node->GetElement()->IsTagIn(kInlineTags)) {
        // The parent is read and the element noted before DeleteNode, because node must not be
        // used afterwards. The pointers in gone are for comparing only.
        CTreeNode* up = node->GetParent();
        if (gone)
            gone->insert(node->GetElement());
        tree.DeleteNode(node, view);
        node = up;
    }
    return node;
}
