// Small searches and node movers the caret walks, the view and the
// commands share: ancestors and descendants by tag list, the first object
// of a subtree, the caret-at-edge and alignment setters, and splitting or
// lifting a node out of its ancestors. All of them are loops.
#include <string>
#include <vector>

#include "model/Element.h"
#include "model/LayoutContext.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"

namespace {

// The tags a search looks for, as a list that a code 0 ends.
struct TagList {
    int codes[6];
    std::span<const int> Span() const { return codes; }
};

TagList MakeTagList(int t1, int t2, int t3, int t4, int t5)
{
    return TagList{{t1, t2, t3, t4, t5, 0}};
}

// Puts a copy of parent's element (newSerial as CElement::Clone takes it)
// after or before parent and moves the children first..last into it (none
// when first is null). False when the element cannot be copied.
bool MoveChildrenToCopy(CPageTree& tree, CTreeNode* parent, CTreeNode* first, CTreeNode* last, bool after,
                        int newSerial)
{
    std::unique_ptr<CElement> copy = parent->GetElement() ? parent->GetElement()->Clone(newSerial) : nullptr;
    if (!copy)
        return false;
    CTreeNode* made =
        after ? tree.InsertAfter(std::move(copy), parent) : tree.InsertBefore(std::move(copy), parent);
    if (first)
        tree.MoveNodes(made, first, last, nullptr, true);
    return true;
}

} // namespace

CElement* CPageTree::FindFirstObject(CTreeNode* node) const
{
    // A P found first is searched in turn; its own box does not count.
    for (CTreeNode* scope = node; scope;) {
        CTreeNode* hit = nullptr;
        for (CTreeNode* n = NextInOrder(scope, scope); n; n = NextInOrder(n, scope))
            if (n->GetElement() && (n->GetElement()->GetLayoutFlags() & LAYOUT_LAID_OUT)) {
                hit = n;
                break;
            }
        if (!hit)
            return nullptr;
        if (hit->GetTagCode() != TAG_P)
            return hit->GetElement();
        scope = hit;
    }
    return nullptr;
}

CElement* CPageTree::EnclosingCell(CElement* element)
{
    static constexpr int kCells[] = {TAG_TD, TAG_TH};
    return element ? element->FindEnclosing(kCells, true) : nullptr;
}

CElement* CPageTree::FindAncestorWithTags(CElement* element, int t1, int t2, int t3, int t4, int t5)
{
    if (!element)
        return nullptr;
    return element->FindEnclosing(MakeTagList(t1, t2, t3, t4, t5).Span(), false);
}

CTreeNode* CPageTree::FindDescendantWithTags(CTreeNode* node, int t1, int t2, int t3, int t4, int t5)
{
    if (!node)
        return nullptr;
    const TagList tags = MakeTagList(t1, t2, t3, t4, t5);
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node))
        if (IsTagInList(n->GetTagCode(), tags.Span()))
            return n;
    return nullptr;
}

CElement* CPageTree::SetCaretAtEdge(CElement* element, int edge)
{
    if (!element)
        return nullptr;
    int at = 0;
    if (edge != 1)
        at = element->IsTextRun() ? static_cast<int>(element->GetText().size()) : 1;
    element->SetCaret(at, at, 0);
    return element;
}

void CPageTree::SetElementAlignment(CElement* element, int code)
{
    if (!element)
        return;
    if (code == -1) {
        if (!m_pDocument)
            return;
        code = m_pDocument->GetAlignment();
    }
    element->SetLayoutAlignment(code);
    element->SetSecondAlignText("\"" + std::to_string(code) + "\"");
    element->SetAlignText(code == ALIGN_RIGHT ? "RIGHT" : code == ALIGN_CENTER ? "CENTER" : "LEFT");
}

void CPageTree::MoveNodeBeside(CTreeNode* node, CTreeNode* anchor, int where)
{
    if (!node || !anchor || !anchor->GetParent())
        return;
    MoveNodes(anchor->GetParent(), node, node, anchor, where != PLACE_BEFORE);
}

void CPageTree::SplitAncestorsAtCaret(CTreeNode* upper, CTreeNode* node)
{
    if (!IsAncestorOf(upper, node) || !node->GetElement())
        return;
    const bool after = node->GetElement()->GetCaretOffset() != 0;
    CTreeNode* child = node;
    for (CTreeNode* p = node->GetParent(); p && p != upper; child = p, p = p->GetParent()) {
        CTreeNode* before = child->GetPrevSibling();
        const bool copied =
            after ? MoveChildrenToCopy(*this, p, child->GetNextSibling(), p->GetLastChild(), true, 1)
                  : MoveChildrenToCopy(*this, p, before ? p->GetFirstChild() : nullptr, before, false, 1);
        if (!copied)
            return;
    }
}

void CPageTree::LiftNode(CTreeNode* upper, CTreeNode* node)
{
    if (!IsAncestorOf(upper, node))
        return;
    // Each level below upper is cut in three: a copy of the parent (same
    // serial) with the siblings before, the parent with node alone, and a
    // copy with the siblings after.
    for (CTreeNode* p = node->GetParent(); p && p != upper; node = p, p = p->GetParent()) {
        if (node->GetNextSibling() &&
            !MoveChildrenToCopy(*this, p, node->GetNextSibling(), p->GetLastChild(), true, 0))
            return;
        if (node->GetPrevSibling() &&
            !MoveChildrenToCopy(*this, p, p->GetFirstChild(), node->GetPrevSibling(), false, 0))
            return;
    }
}

namespace {

// Makes node a sibling right after outer (an ancestor of it): at each level
// from node's parent up to outer, what follows node's branch moves into a
// copy of that level (a new serial; a paragraph the editor implied stays
// implied) after it; the levels left empty go.
void LiftOutOf(CPageTree& tree, CTreeNode* outer, CTreeNode* node, CLayoutContext* view)
{
    CTreeNode* const parent = node->GetParent();
    for (CTreeNode *child = node, *p = parent; p; child = p, p = p->GetParent()) {
        if (child->GetNextSibling() &&
            MoveChildrenToCopy(tree, p, child->GetNextSibling(), p->GetLastChild(), true, 1)) {
            CElement* copy = p->GetNextSibling()->GetElement();
            if (copy && p->GetElement())
                copy->SetImplied(p->GetElement()->IsImplied());
        }
        if (p == outer)
            break;
    }
    tree.MoveNodeBeside(node, outer, PLACE_AFTER);
    for (CTreeNode* p = parent; p && !p->GetFirstChild();) {
        CTreeNode* up = p->GetParent();
        const bool last = p == outer;
        tree.DeleteNode(p, view);
        if (last)
            break;
        p = up;
    }
    // The next layout starts again at the block before node.
    if (view)
        view->m_partial.MarkElementChanged(node->GetElement());
}

} // namespace

void CPageTree::KeepBlockOutOfParagraph(CElement* block, CLayoutContext* view)
{
    static constexpr int kParagraphHosts[] = {TAG_P, TAG_TD, TAG_TH, 0};
    static constexpr int kLinkOrBlock[] = {TAG_A, TAG_TD, TAG_TH, TAG_BODY, TAG_FORM, 0};
    if (!block || !block->GetTreeNode())
        return;
    if (CElement* host = block->FindEnclosing(kParagraphHosts, false); host && host->GetTagCode() == TAG_P)
        LiftOutOf(*this, host->GetTreeNode(), block->GetTreeNode(), view);
    if (CElement* link = block->FindEnclosing(kLinkOrBlock, false); link && link->GetTagCode() == TAG_A)
        LiftOutOf(*this, link->GetTreeNode(), block->GetTreeNode(), view);
}

bool CPageTree::IsChildOf(const CTreeNode* parent, const CTreeNode* node)
{
    return parent && node && node->GetParent() == parent;
}

bool CPageTree::IsNestedInSameTag(CElement* outer, CElement* inner)
{
    if (!outer || !inner || !outer->GetTreeNode() || !outer->GetTreeNode()->HasChildren())
        return false;
    const int tags[] = {outer->GetTagCode(), 0};
    for (CElement* e = inner; e; e = e->FindEnclosing(tags, false))
        if (e == outer)
            return true;
    return false;
}

void CPageTree::CollectCellNodes(CTreeNode* node, std::vector<CTreeNode*>& list)
{
    if (!node)
        return;
    // Below a TABLE, TD or TH the search does not go on.
    CTreeNode* n = node->GetFirstChild();
    while (n) {
        const int tag = n->GetTagCode();
        if (tag == TAG_TD || tag == TAG_TH)
            list.push_back(n);
        const bool enter = tag != TAG_TABLE && tag != TAG_TD && tag != TAG_TH && n->HasChildren();
        if (enter) {
            n = n->GetFirstChild();
            continue;
        }
        while (n && n != node && !n->GetNextSibling())
            n = n->GetParent();
        n = (n && n != node) ? n->GetNextSibling() : nullptr;
    }
}
