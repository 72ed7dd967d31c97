// Walks over the laid-out boxes of a subtree: marking it for layout again,
// clearing write states, and drawing a subtree in one phase (moving boxes
// is with the layout walks, PageTreeLayout.cpp).
// Each walk is a loop, so depth never costs stack.
#include <algorithm>
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"

void CPageTree::InvalidateSubtree(CTreeNode* node, bool resetFont)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        if (resetFont)
            e->Format().fontSlot = -1;
        e->Marks()->pendingChange = 0;
    }
}

void CPageTree::InvalidateParagraph(CElement* element, bool resetFont)
{
    if (!element)
        return;
    static constexpr int kP[] = {TAG_P};
    CElement* p = element->FindEnclosing(kP, true);
    if (!p)
        InvalidateSubtree(element->GetTreeNode(), resetFont);
    else if (p->Marks()->pendingChange == 0)
        InvalidateSubtree(p->GetTreeNode(), resetFont);
}

void CPageTree::ResetWriteFlags(CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        if (CElement* e = n->GetElement()) {
            e->SetWriteState(0);
            e->SetOpenWritten(false);
            e->SetCloseWritten(false);
        }
    }
}

void CPageTree::DrawSubtree(CTreeNode* node, CDeviceContext* dc, CLayoutContext* view, int phase)
{
    if (!node || !dc || !view)
        return;
    if (phase == LAYOUT_OPEN) {
        for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node))
            if (CElement* e = n->GetElement())
                e->Draw(view, *dc, phase);
        return;
    }
    // Children before their parent: from the deepest first child down the
    // left edge, then each next sibling's subtree, then the parent.
    auto deepestFirst = [](CTreeNode* n) {
        while (n->GetFirstChild())
            n = n->GetFirstChild();
        return n;
    };
    CTreeNode* n = node->GetFirstChild() ? deepestFirst(node->GetFirstChild()) : nullptr;
    while (n && n != node) {
        if (CElement* e = n->GetElement())
            e->Draw(view, *dc, phase);
        n = n->GetNextSibling() ? deepestFirst(n->GetNextSibling()) : n->GetParent();
    }
}
