// Walks over the laid-out boxes of a subtree: marking it for layout again,
// clearing write states, measuring bounds (plain and by first and last
// line), moving boxes, and drawing a subtree in one phase. Each walk is a
// loop, so depth never costs stack.
#include <algorithm>
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "view/InputView.h"

namespace {

constexpr int kStartLow = 10000;
constexpr int kStartHigh = -10000;

bool IsLineBoxed(const CElement* e)
{
    return e->GetTagCode() == TAG_TEXT || e->GetTagCode() == TAG_LISTING;
}

bool IsEmptyBox(const CRect& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// The boxes an element contributes to a bounds walk. firstCall: the walk's
// own node, whose style box is not used.
std::vector<CRect> BoxesOf(CInputView* view, const CElement* e, bool firstCall)
{
    std::vector<CRect> boxes;
    const bool container = e->IsContainer() != 0;
    if (!(e->GetLayoutFlags() & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)) && !container)
        return boxes;
    if (IsLineBoxed(e)) {
        for (int i = 0; i < e->GetLineCount(); ++i)
            boxes.push_back(e->GetLineRect(view, i, false));
        return boxes;
    }
    const auto* c = container ? dynamic_cast<const CContainerElement*>(e) : nullptr;
    const bool styled = c && c->IsStyleBuilt() && c->GetElementStyle();
    const bool isP = e->GetTagCode() == TAG_P;
    const CTreeNode* node = e->GetTreeNode();
    if (isP && node && node->HasChildren() && (firstCall || !styled))
        return boxes;
    CRect box = e->GetLineRect(view, 0, false);
    if (styled && !firstCall) {
        const BoxSides& m = c->GetElementStyle()->margin;
        const CRect& s = c->GetBox();
        const CRect styleBox(s.left - m.left, s.top - m.top, s.right + m.right, s.bottom + m.bottom);
        if (IsEmptyBox(box) || isP) {
            box = styleBox;
        } else {
            box.left = std::min(box.left, styleBox.left);
            box.right = std::max(box.right, styleBox.right);
            box.top = std::min(box.top, styleBox.top);
            box.bottom = std::max(box.bottom, styleBox.bottom);
        }
    }
    boxes.push_back(box);
    return boxes;
}

// The first call's fixing of bounds that found nothing, and the clip at
// the view's page origin.
void FixBounds(CInputView* view, int* top, int* bottom, int* left, int* right)
{
    const CPoint origin = view->GetScrollOrigin();
    if (*top == kStartLow)
        *top = origin.y;
    if (*bottom == kStartHigh)
        *bottom = *top;
    if (*left == kStartLow)
        *left = origin.x;
    if (*right == kStartHigh)
        *right = *left;
    *top = std::max(*top, origin.y);
    *left = std::max(*left, origin.x);
}

} // namespace

void CPageTree::InvalidateSubtree(CTreeNode* node, bool resetFont)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        if (resetFont)
            e->Format().fontSlot = -1;
        e->m_marks->pendingChange = 0;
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
    else if (p->m_marks->pendingChange == 0)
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

void CPageTree::GetSubtreeBounds(CInputView* view, CTreeNode* node, int* top, int* bottom, int* left, int* right,
                                 bool first, bool initialise)
{
    if (!view || !node)
        return;
    if (first && initialise) {
        *top = *left = kStartLow;
        *bottom = *right = kStartHigh;
    }
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        const bool firstCall = n == node && first && initialise;
        for (const CRect& b : BoxesOf(view, e, firstCall)) {
            if (IsEmptyBox(b))
                continue;
            *top = std::min(*top, static_cast<int>(b.top));
            *left = std::min(*left, static_cast<int>(b.left));
            *bottom = std::max(*bottom, static_cast<int>(b.bottom));
            *right = std::max(*right, static_cast<int>(b.right));
        }
    }
    if (first)
        FixBounds(view, top, bottom, left, right);
}

void CPageTree::GetInlineBounds(CInputView* view, CTreeNode* node, int* top, int* bottom, int* left, int* right,
                                int* firstLeft, int* firstBottom, int* lastRight, int* lastTop, int* wrapCount,
                                int* previousRight, bool first)
{
    if (!view || !node)
        return;
    if (first) {
        *top = *left = *firstLeft = *lastTop = kStartLow;
        *bottom = *right = *firstBottom = *lastRight = *previousRight = kStartHigh;
    }
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        const bool lineBoxed = IsLineBoxed(e);
        for (const CRect& b : BoxesOf(view, e, n == node && first)) {
            const bool empty = IsEmptyBox(b);
            if (empty && !lineBoxed)
                continue;
            if (!empty) {
                *top = std::min(*top, static_cast<int>(b.top));
                *left = std::min(*left, static_cast<int>(b.left));
                *bottom = std::max(*bottom, static_cast<int>(b.bottom));
                *right = std::max(*right, static_cast<int>(b.right));
            }
            if (*previousRight > b.left) {
                // The box starts left of where the last one ended: a new line.
                ++*wrapCount;
                *lastRight = b.right;
                *lastTop = b.top;
            }
            *previousRight = b.right;
            *lastRight = std::max(*lastRight, static_cast<int>(b.right));
            *lastTop = std::min(*lastTop, static_cast<int>(b.top));
            if (*wrapCount == 0) {
                if (*firstLeft == kStartLow)
                    *firstLeft = b.left;
                *firstBottom = std::max(*firstBottom, static_cast<int>(b.bottom));
            }
        }
    }
    if (!first)
        return;
    FixBounds(view, top, bottom, left, right);
    if (*firstLeft == kStartLow)
        *firstLeft = *left;
    if (*firstBottom == kStartHigh)
        *firstBottom = *bottom;
    if (*lastRight == kStartHigh)
        *lastRight = *right;
    if (*lastTop == kStartLow)
        *lastTop = *top;
}

void CPageTree::OffsetSubtreeRects(CTreeNode* node, int dx, int dy, CInputView* view)
{
    if (!node || (dx == 0 && dy == 0))
        return;
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        const int count = e->IsTextRun() && !e->GetLineLengths().empty()
                              ? std::min(e->GetLineCount(), static_cast<int>(e->GetLineLengths().size()))
                              : 1;
        for (int i = 0; i < count; ++i) {
            CRect box = e->GetLineRect(view, i, false);
            box.OffsetRect(dx, dy);
            e->SetLineRect(view, i, box, false);
        }
    }
}

void CPageTree::OffsetSiblingsVertically(CInputView* view, CTreeNode* first, int dy)
{
    if (!first || dy == 0)
        return;
    const CTreeNode* scope = first->GetParent();
    for (CTreeNode* n = first; n && n != scope; n = NextInOrder(n, scope)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        e->m_marks->verticalLayout += dy;
        for (int i = 0; i < e->GetLineCount(); ++i) {
            CRect box = e->GetLineRect(view, i, false);
            box.OffsetRect(0, dy);
            e->SetLineRect(view, i, box, false);
            if (!view || e->GetTagCode() == TAG_HR || box.right < box.left)
                continue;
            CRect& bounds = view->m_drawnBounds;
            bounds.left = std::min(bounds.left, box.left);
            bounds.top = std::min(bounds.top, box.top);
            bounds.right = std::max(bounds.right, box.right);
            bounds.bottom = std::max(bounds.bottom, box.bottom);
            view->m_contentRight = std::max(view->m_contentRight, static_cast<int>(bounds.right - bounds.left));
            view->m_pageBottom = std::max(view->m_pageBottom, static_cast<int>(bounds.bottom - bounds.top));
        }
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
