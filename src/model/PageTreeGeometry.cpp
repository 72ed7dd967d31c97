// Walks over the laid-out boxes of a subtree: marking it for layout again,
// clearing write states, moving boxes, and drawing a subtree in one phase.
// Each walk is a loop, so depth never costs stack.
#include <algorithm>
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "view/InputView.h"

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

namespace {

// Moves element's line boxes by (dx, dy): each line of a text run (one per
// entry of its line lengths), the first box of any other element.
void OffsetLineBoxes(CElement* e, int dx, int dy, CInputView* view)
{
    const int count = e->IsTextRun() && !e->GetLineLengths().empty()
                          ? std::min(e->GetLineCount(), static_cast<int>(e->GetLineLengths().size()))
                          : 1;
    for (int i = 0; i < count; ++i) {
        CRect box = e->GetLineRect(view, i, false);
        box.OffsetRect(dx, dy);
        e->SetLineRect(view, i, box, false);
    }
}

} // namespace

void CPageTree::OffsetSubtreeRects(CTreeNode* node, int dx, int dy, CInputView* view)
{
    if (!node || (dx == 0 && dy == 0))
        return;
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node))
        if (CElement* e = n->GetElement())
            OffsetLineBoxes(e, dx, dy, view);
}

void CPageTree::OffsetElementRects(CInputView* view, CElement* element, int dx, int dy)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    if (!node || (dx == 0 && dy == 0))
        return;
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e || e->GetTagCode() == TAG_COMMENT)
            continue;
        // A P whose content flows on lines is placed by that content.
        if (e->GetTagCode() != TAG_P || !FirstDescendantWithFlags(n, LAYOUT_LAID_OUT))
            OffsetLineBoxes(e, dx, dy, view);
        if (FloatRecord* placed = view ? view->FindFloat(e) : nullptr)
            placed->box.OffsetRect(dx, dy);
    }
}

void CPageTree::DrawSubtree(CTreeNode* node, CDeviceContext* dc, CInputView* view, int phase)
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
