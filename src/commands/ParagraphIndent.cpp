// Format > Increase Indent and Decrease Indent (also Tab and Shift+Tab):
// a list item moves one list level in or out; anything else goes into or
// out of a BLOCKQUOTE. Each is one undo step of the whole page; a Decrease
// Indent that changes nothing leaves no step behind.
#include "commands/ParagraphFormatsShared.h"
#include "model/ElementFactory.h"
#include "model/UndoStep.h"

using namespace paragraph_formats;

namespace {

constexpr int kListTags[] = {TAG_UL, TAG_OL};
constexpr int kListOrCellTags[] = {TAG_UL, TAG_OL, TAG_TD, TAG_TH};
constexpr int kItemTag[] = {TAG_LI};
constexpr int kParagraphTag[] = {TAG_P};
constexpr int kOutdentHosts[] = {TAG_LI, TAG_BLOCKQUOTE, TAG_TD, TAG_TH};

bool IsList(const CElement* element)
{
    return element && element->IsTagIn(kListTags);
}

// With a selection, an element whose parent was selected or treated goes
// with its parent (a list's items are treated one by one).
bool GoesWithParent(const CElement* element, bool selection)
{
    const CElement* parent = element->GetParentElement();
    return selection && parent && (parent->IsSelected() || parent->IsVisited()) && !IsList(parent);
}

// A new BLOCKQUOTE takes node's place with node inside it; null when the
// quote cannot be made.
CTreeNode* WrapInQuote(CInputView& view, CPageTree& tree, CTreeNode* node)
{
    NoteLeavingBlock(view, node->GetElement());
    CTreeNode* quote = tree.InsertAfter(CreateElementOfTag(view.GetDocument(), TAG_BLOCKQUOTE), node);
    if (quote)
        tree.MoveNodes(quote, node, node, nullptr, true);
    return quote;
}

// The item nests in a new list of its list's kind and attributes, joined
// with a neighbouring list of that kind.
void NestListItem(CInputView& view, CPageTree& tree, CElement* item)
{
    CTreeNode* itemNode = item->GetTreeNode();
    CElement* list = item->GetParentElement();
    if (!IsList(list))
        return;
    CTreeNode* nested = tree.InsertAfter(CopyWithoutChildren(*list), itemNode);
    if (!nested)
        return;
    tree.MoveNodes(nested, itemNode, itemNode, nullptr, true);
    CPageTree::MarkSubtreeVisited(nested);
    CElement* made = nested->GetElement();
    tree.MergeAdjacentLists(made);
    item->SetVisited(true);
    NoteChangedBlock(view, item);
}

void IndentElement(CInputView& view, CPageTree& tree, CElement* element, bool selection)
{
    if (element->IsVisited() || GoesWithParent(element, selection))
        return;
    CElement* parent = element->GetParentElement();
    const int tag = element->GetTagCode();
    if (tag == TAG_P && !(parent && parent->GetTagCode() == TAG_LI)) {
        if (CTreeNode* quote = WrapInQuote(view, tree, element->GetTreeNode())) {
            CPageTree::MarkSubtreeVisited(quote);
            NoteChangedBlock(view, quote->GetElement());
        }
        return;
    }
    if (IsList(element) || tag == TAG_TD || tag == TAG_TH)
        return;
    CElement* item = element->FindEnclosing(kItemTag, true);
    int code = 0;
    CElement* holder = element->FindEnclosing(kListOrCellTags, false, &code);
    if (item && holder && (code == TAG_UL || code == TAG_OL)) {
        // Each item once, whichever of its elements is selected.
        if (item != element && item->IsVisited())
            return;
        NestListItem(view, tree, item);
        return;
    }
    CElement* paragraph = element->FindEnclosing(kParagraphTag, true);
    if (!paragraph) {
        if (CTreeNode* node = element->GetTreeNode())
            tree.NormalizeSubtree(node, &view);
        paragraph = element->GetTreeNode() ? element->FindEnclosing(kParagraphTag, true) : nullptr;
    }
    CElement* wrapped = paragraph ? paragraph : element;
    if (!wrapped->GetTreeNode() || !wrapped->GetTreeNode()->GetParent())
        return;
    if (CTreeNode* quote = WrapInQuote(view, tree, wrapped->GetTreeNode())) {
        CPageTree::MarkSubtreeVisited(quote);
        CElement* made = quote->GetElement();
        tree.MergeAdjacentLists(made);
        NoteChangedBlock(view, wrapped);
    }
}

// The item leaves its nested list for the list around it: the items after
// it go on in a copy of its list. False when its list is not nested.
bool OutdentListItem(CInputView& view, CPageTree& tree, CElement* item)
{
    CElement* list = item->GetParentElement();
    CElement* outer = list ? list->GetParentElement() : nullptr;
    if (!IsList(list) || !outer)
        return false;
    // The list stands in the outer list, or in one of the outer list's items.
    CElement* anchor = nullptr;
    if (IsList(outer))
        anchor = list;
    else if (outer->GetTagCode() == TAG_LI && IsList(outer->GetParentElement()))
        anchor = outer;
    if (!anchor)
        return false;
    CTreeNode* itemNode = item->GetTreeNode();
    CTreeNode* listNode = list->GetTreeNode();
    CPageTree::MarkSubtreeVisited(itemNode);
    NoteLeavingBlock(view, anchor);
    if (CTreeNode* following = itemNode->GetNextSibling())
        if (CTreeNode* copy = tree.InsertAfter(CopyWithoutChildren(*list), anchor->GetTreeNode()))
            tree.MoveNodes(copy, following, listNode->GetLastChild(), nullptr, true);
    tree.MoveNodes(anchor->GetTreeNode()->GetParent(), itemNode, itemNode, anchor->GetTreeNode(), true);
    if (!listNode->HasChildren())
        tree.DeleteNode(listNode, &view);
    NoteChangedBlock(view, item);
    return true;
}

// The quote gives up the child that holds subject: the children after it
// go on in a copy of the quote. True when it changed the page.
bool OutdentFromQuote(CInputView& view, CPageTree& tree, CElement* quote, CElement* subject)
{
    CTreeNode* quoteNode = quote->GetTreeNode();
    CTreeNode* child = ChildHolding(quoteNode, subject->GetTreeNode());
    if (!child || child == quoteNode || !quoteNode->GetParent())
        return false;
    NoteLeavingBlock(view, quote);
    if (child != quoteNode->GetLastChild())
        if (CTreeNode* copy = tree.InsertAfter(CopyWithoutChildren(*quote), quoteNode))
            tree.MoveNodes(copy, child->GetNextSibling(), quoteNode->GetLastChild(), nullptr, true);
    tree.MoveNodes(quoteNode->GetParent(), child, child, quoteNode, true);
    CPageTree::MarkSubtreeVisited(child);
    if (!quoteNode->HasChildren())
        tree.DeleteNode(quoteNode, &view);
    // The join may take the moved child's own node away: its block is
    // noted first.
    CElement* moved = child->GetElement();
    NoteChangedBlock(view, moved);
    tree.MergeAdjacentLists(moved);
    return true;
}

bool OutdentElement(CInputView& view, CPageTree& tree, CElement* subject, bool selection)
{
    if (subject->IsVisited() || GoesWithParent(subject, selection))
        return false;
    int code = 0;
    CElement* host = subject->FindEnclosing(kOutdentHosts, true, &code);
    if (!host || code == TAG_TD || code == TAG_TH)
        return false;
    if (host == subject) {
        CTreeNode* below = tree.FirstDescendantWithFlags(subject->GetTreeNode(), LAYOUT_LAID_OUT);
        if (below && below->GetElement())
            subject = below->GetElement();
    }
    if (code == TAG_LI) {
        if (host->IsVisited())
            return false;
        const bool moved = OutdentListItem(view, tree, host);
        host->SetVisited(true);
        return moved;
    }
    return subject != host && OutdentFromQuote(view, tree, host, subject);
}

} // namespace

void OnFormatIncreaseIndent(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = TreeOf(view);
    if (!tree || InSourceMode(view))
        return;
    CElement* current = target.CurrentElement();
    if (!current || IsBody(current)) {
        CElement* body = BodyForInsert(view);
        // On the main page an empty page gets its skeleton and nothing more.
        if (!view.Pane().State().m_bFramePane || !body)
            return;
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        CTreeNode* quote = tree->AppendChild(body->GetTreeNode(), CreateElementOfTag(target.Document(), TAG_BLOCKQUOTE));
        CTreeNode* p = quote ? tree->AppendChild(quote, CreateElementOfTag(target.Document(), TAG_P)) : nullptr;
        if (!p)
            return;
        CPageTree::SetCaretAtEdge(p->GetElement(), 1);
        view.SetCurrentElement(p->GetElement(), false);
        NoteChangedBlock(view, p->GetElement());
        FinishParagraphChange(view);
        return;
    }
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CParagraphSubjects subjects(view);
    const bool selection = subjects.FromSelection();
    while (CElement* subject = subjects.Next())
        IndentElement(view, *tree, subject, selection);
    FinishParagraphChange(view);
}

void OnFormatDecreaseIndent(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = TreeOf(view);
    CElement* current = target.CurrentElement();
    if (!tree || InSourceMode(view) || !current || IsBody(current))
        return;
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CParagraphSubjects subjects(view);
    const bool selection = subjects.FromSelection();
    bool changed = false;
    while (CElement* subject = subjects.Next())
        changed = OutdentElement(view, *tree, subject, selection) || changed;
    if (changed) {
        FinishParagraphChange(view);
        return;
    }
    // Nothing moved: the step recorded above is not worth keeping (and only
    // that step: without one, e.g. with undo off, nothing is dropped).
    if (recorded)
        target.DiscardNewestUndo();
}
