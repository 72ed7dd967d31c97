// Searches over the element tree. Every walk steps through the links with
// NextInOrder (or its mirror), so depth never costs stack.
#include "model/PageTree.h"

namespace {

// The subtree's own root is tested first, then the nodes below it in document order, and the first
// match wins. A null subtree gives null.
template <typename Match> CTreeNode* FindInSubtree(CTreeNode* subtree, Match match)
{
    for (CTreeNode* n = subtree; n; n = CPageTree::NextInOrder(n, subtree))
        if (match(n))
            return n;
    return nullptr;
}

// The flag search below node in one direction. A non-matching node is
// searched before its next sibling; with mask 2 a matching P is entered and
// answered only when it holds no match itself.
template <typename Step> CTreeNode* FindWithFlags(CTreeNode* node, int mask, CTreeNode* start, Step step)
{
    // The scope is where step stops climbing. It starts as node and narrows to a matching P, so
    // from then on only that P's inside is searched.
    const CTreeNode* scope = node;
    CTreeNode* paragraph = nullptr;
    CTreeNode* n = start;
    while (n) {
        const CElement* e = n->GetElement();
        if (e && (e->GetLayoutFlags() & mask)) {
            // The test is for exactly this mask, so a mask combining it with other flags returns a
            // matching P at once.
            if (mask != LAYOUT_LAID_OUT || e->GetTagCode() != TAG_P)
                return n;
            // A matching P nested in an earlier one replaces it, so the innermost P reached is the
            // fallback answer.
            paragraph = n;
            scope = n;
        }
        n = step(n, scope);
    }
    return paragraph;
}

} // namespace

CTreeNode* CPageTree::NextInMirrorOrder(const CTreeNode* node, const CTreeNode* scope)
{
    if (node->GetLastChild())
        return node->GetLastChild();
    // The scope test comes before the sibling test, so the walk can't leak into the scope's own
    // siblings. With a null scope it climbs to the root.
    for (const CTreeNode* n = node; n && n != scope; n = n->GetParent())
        if (n->GetPrevSibling())
            return n->GetPrevSibling();
    return nullptr;
}

CTreeNode* CPageTree::NextInOrder(const CTreeNode* node, const CTreeNode* scope)
{
    if (!node)
        return nullptr;
    if (node->GetFirstChild())
        return node->GetFirstChild();
    // If scope S holds A and B, the step from a childless B finds no sibling, climbs to S and ends
    // with null.
    for (const CTreeNode* n = node; n && n != scope; n = n->GetParent())
        if (n->GetNextSibling())
            return n->GetNextSibling();
    return nullptr;
}

// A node without an element still shows its children; only an element that doesn't lay out its
// content hides them.
CTreeNode* CPageTree::FirstShownChild(const CTreeNode* node)
{
    if (!node)
        return nullptr;
    const CElement* element = node->GetElement();
    return element && !element->LaysOutContent() ? nullptr : node->GetFirstChild();
}

CTreeNode* CPageTree::NextShownInOrder(const CTreeNode* node, const CTreeNode* scope)
{
    if (!node)
        return nullptr;
    if (CTreeNode* child = FirstShownChild(node))
        return child;
    return NextAfterSubtree(node, scope);
}

CTreeNode* CPageTree::NodeOfElement(const CElement* element) const
{
    if (!element)
        return nullptr;
    // The element's own link answers without a walk; the tree is searched from the root only when
    // that link is null.
    if (CTreeNode* node = element->GetTreeNode())
        return node;
    return FindNodeByElement(element, m_pRoot);
}

CTreeNode* CPageTree::FindNodeByElement(const CElement* element, CTreeNode* subtree) const
{
    // A null element would otherwise match the first node that has no element.
    if (!element)
        return nullptr;
    return FindInSubtree(subtree, [&](CTreeNode* n) { return n->GetElement() == element; });
}

CTreeNode* CPageTree::FindNodeBySerial(int serial, CTreeNode* subtree) const
{
    return FindInSubtree(
        subtree, [&](CTreeNode* n) { return n->GetElement() && n->GetElement()->GetSerial() == serial; });
}

CTreeNode* CPageTree::FindDescendantByTag(int tag, CTreeNode* node) const
{
    return FindInSubtree(node, [&](CTreeNode* n) { return n->GetElement() && n->GetTagCode() == tag; });
}

CTreeNode* CPageTree::FindNodeByCloneSource(CTreeNode* subtree, const CTreeNode* source) const
{
    // Without this test, a null wanted would match any element whose clone source is null.
    if (!source || !source->GetElement())
        return nullptr;
    const CElement* wanted = source->GetElement();
    return FindInSubtree(subtree, [&](CTreeNode* n) {
        return n->GetElement() && n->GetElement()->GetCloneSource() == wanted;
    });
}

CTreeNode* CPageTree::FindAncestorByTag(CTreeNode* node, int tag) const
{
    for (CTreeNode* a = node ? node->GetParent() : nullptr; a; a = a->GetParent()) {
        const int code = a->GetTagCode();
        // Testing for the wanted tag first lets a search for HTML or TABLE find that element
        // before it acts as a barrier.
        if (code == tag)
            return a;
        if (code == TAG_HTML)
            return nullptr;
        // A table ends the search except for BODY and FORM: from inside a cell, a P around the
        // table is not found, but a FORM around it is.
        if (code == TAG_TABLE && tag != TAG_BODY && tag != TAG_FORM)
            return nullptr;
    }
    return nullptr;
}

// The node itself is not tested, and content that isn't laid out is skipped.
CTreeNode* CPageTree::FirstDescendantWithFlags(CTreeNode* node, int mask) const
{
    if (!node)
        return nullptr;
    return FindWithFlags(node, mask, FirstShownChild(node), &CPageTree::NextShownInOrder);
}

// Later siblings come first, but a parent is still tested before its children.
CTreeNode* CPageTree::LastDescendantWithFlags(CTreeNode* node, int mask) const
{
    if (!node)
        return nullptr;
    return FindWithFlags(node, mask, node->GetLastChild(), &CPageTree::NextInMirrorOrder);
}

bool CPageTree::IsAncestorOf(const CTreeNode* a, const CTreeNode* b)
{
    if (!a || !b)
        return false;
    for (const CTreeNode* p = b->GetParent(); p; p = p->GetParent())
        if (p == a)
            return true;
    return false;
}

bool CPageTree::SubtreeContains(const CTreeNode* subtree, const CTreeNode* node)
{
    return subtree && node && (subtree == node || IsAncestorOf(subtree, node));
}

// An ancestor counts as before its descendants. Otherwise both nodes are raised to children of one
// parent, whose sibling order decides.
bool CPageTree::IsBeforeInDocument(const CTreeNode* a, const CTreeNode* b)
{
    if (!a || !b || a == b)
        return false;
    auto depth = [](const CTreeNode* n) {
        int d = 0;
        for (; n->GetParent(); n = n->GetParent())
            ++d;
        return d;
    };
    int da = depth(a);
    int db = depth(b);
    const CTreeNode* x = a;
    const CTreeNode* y = b;
    // With a at depth 4 and b at depth 2, x climbs two levels and y stays.
    while (da > db) {
        x = x->GetParent();
        --da;
    }
    while (db > da) {
        y = y->GetParent();
        --db;
    }
    // If x is still a, then a did not climb and is the ancestor; if it moved, b is.
    if (x == y) // one is an ancestor of the other
        return x == a;
    // Equal depths make both climbs reach their roots together, so this ends even for separate
    // trees, where both parents are null.
    while (x->GetParent() != y->GetParent()) {
        x = x->GetParent();
        y = y->GetParent();
    }
    if (!x->GetParent())
        return false; // different trees
    for (const CTreeNode* n = x->GetNextSibling(); n; n = n->GetNextSibling())
        if (n == y)
            return true;
    return false;
}
