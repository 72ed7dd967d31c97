// The drawing walk: every element of the shown page draws itself from its
// stored layout, before its children and again after them, skipping the
// elements whose boxes lie outside the area being repainted. The walk is a
// loop over an explicit stack, so deep pages are safe.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <typeinfo>
#include <utility>
#include <vector>

#include "elements/BlockElements.h"
#include "elements/ListElements.h"
#include "elements/PhraseElements.h"
#include "model/ContainerElement.h"
#include "model/ElementStyle.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "model/LayoutContext.h"
#include "model/ViewPartialLayout.h"

namespace {

bool Meets(const CRect& box, const CRect& rect)
{
    return box.left < rect.right && rect.left < box.right && box.top < rect.bottom && rect.top < box.bottom;
}

// A container's style box grown by its margins, when it has one.
bool MarginBox(CElement& element, CRect& out)
{
    const auto* container = dynamic_cast<const CContainerElement*>(&element);
    if (!container || !container->IsStyleBuilt() || !container->GetElementStyle())
        return false;
    out = container->GetBox();
    const BoxSides& margin = container->GetElementStyle()->margin;
    out.left -= margin.left;
    out.top -= margin.top;
    out.right += margin.right;
    out.bottom += margin.bottom;
    return true;
}

// Hands each rectangle the repaint test reads for element to visit, which
// answers true to stop. False when the element is drawn whatever the area
// (then visit may not have seen every rectangle).
template <typename Visit> bool VisitRepaintRects(CLayoutContext* view, CElement& element, Visit visit)
{
    const int count = element.GetLineCount();
    const bool lines = count > 0 && element.GetTagCode() != TAG_HR;
    if (!lines && !element.IsContainer())
        return false;
    for (int i = 0; lines && i < count; ++i) {
        CRect line = element.GetLineRect(view, i, false);
        if (line.right < line.left) {
            line.left = -line.left;
            line.right = -line.right;
        }
        if (line.IsRectEmpty())
            return false;
        if (visit(line))
            return true;
    }
    if (CRect box; MarginBox(element, box))
        visit(box);
    return true;
}

// The least range that holds every rectangle added, taken coordinate by
// coordinate, so that a rectangle that meets an area leaves the range
// meeting it too (even an inverted one). Holds nothing at first.
struct BoundsUnion {
    static constexpr int kFar = 1 << 29;
    CRect range{kFar, kFar, -kFar, -kFar};
    void Add(const CRect& r)
    {
        range.left = std::min(range.left, r.left);
        range.top = std::min(range.top, r.top);
        range.right = std::max(range.right, r.right);
        range.bottom = std::max(range.bottom, r.bottom);
    }
    // Adds what the repaint test reads for element, or, for a block
    // container that the test draws whatever the area, what its drawing
    // can reach; false when nothing bounds what it draws. A style box that
    // partial layouts would not move with the element (it keeps no layout
    // marks) bounds nothing.
    bool AddElement(CLayoutContext* view, CElement& element)
    {
        if (CRect box; !std::as_const(element).Marks().IsMade() && MarginBox(element, box))
            return false;
        return VisitRepaintRects(view, element,
                                 [this](const CRect& r) {
                                     Add(r);
                                     return false;
                                 }) ||
               AddContainerInk(view, element);
    }
    // A block container drawn by CContainerElement::Draw alone fills and
    // borders its style box, grown by its padding and border widths, and
    // applies its style to the current format until its close takes it off
    // again. Its box is the one its last drawing left (the bounds are taken
    // after drawing). One with a background picture loads it when drawn,
    // so it is left unbounded. A list item adds its marker: a bullet inside
    // its first line's box (a number's width is not known here). A FONT
    // draws nothing.
    bool AddContainerInk(CLayoutContext* view, CElement& element)
    {
        static const std::type_info* const kPlain[] = {
            &typeid(CParagraphElement),      &typeid(CHeadingElement),        &typeid(CAddressElement),
            &typeid(CBlockquoteElement),     &typeid(CCenterElement),         &typeid(CDivElement),
            &typeid(CPreformattedElement),   &typeid(CListingElement),        &typeid(CUnorderedListElement),
            &typeid(COrderedListElement),    &typeid(CDirectoryListElement),  &typeid(CMenuListElement),
            &typeid(CDefinitionListElement), &typeid(CDefinitionTermElement), &typeid(CDefinitionDescElement),
        };
        const std::type_info& type = typeid(element);
        // A FONT sets the current font for its content and puts the old one
        // back at its close; it draws nothing.
        if (type == typeid(CFontElement))
            return true;
        if (type == typeid(CListItemElement)) {
            const auto& item = static_cast<const CListItemElement&>(element);
            if (item.m_pList && !item.NumberMarker().empty())
                return false;
            if (item.m_pList)
                AddBullet(item.GetLineRect(view, 0, false));
        } else if (std::none_of(std::begin(kPlain), std::end(kPlain),
                                [&](const std::type_info* t) { return *t == type; })) {
            return false;
        }
        const auto& container = static_cast<const CContainerElement&>(element);
        const ElementStyle* style = container.IsStyleBuilt() ? container.GetElementStyle() : nullptr;
        if (!style)
            return true; // draws nothing
        if (!style->backgroundImage.empty())
            return false;
        CRect box = container.GetBox();
        if (box.IsRectEmpty())
            return true; // fills and borders nothing
        box.left -= std::abs(style->padding.left) + std::abs(style->borderWidth.left);
        box.top -= std::abs(style->padding.top) + std::abs(style->borderWidth.top);
        box.right += std::abs(style->padding.right) + std::abs(style->borderWidth.right);
        box.bottom += std::abs(style->padding.bottom) + std::abs(style->borderWidth.bottom);
        Add(box);
        return true;
    }
    // Where a bullet drawn for a marker box lands (CListItemElement::Draw),
    // with a pixel to spare for its outline.
    void AddBullet(const CRect& box)
    {
        const int height = box.Height();
        const int radius = std::max(1, std::abs(height) / 6) + 1;
        const int cx = (box.left + box.right) / 2;
        const int cy = box.bottom - height / 3;
        Add(CRect(cx - radius, cy - radius, cx + radius + 1, cy + radius + 1));
    }
};

struct DrawFrame {
    CTreeNode* node = nullptr;
    CTreeNode* next = nullptr;
    bool drawn = false;
};

// The saved state of a BODY block, when the view's partial layout data
// holds the page's current boxes.
LayoutStateAtBlock* BlockState(CLayoutContext& view, const CTreeNode* node)
{
    ViewPartialLayout& p = view.m_partial;
    const auto it = p.index.find(node->GetElement());
    return it == p.index.end() || it->second >= p.starts.size() ? nullptr : &p.starts[it->second];
}

} // namespace

bool CPageTree::MeetsRepaintRect(CLayoutContext* view, CElement& element, const CRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return true;
    bool meets = false;
    const bool bounded = VisitRepaintRects(view, element, [&](const CRect& r) { return meets = Meets(r, rect); });
    return meets || !bounded;
}

void CPageTree::DrawSubtreeClipped(CLayoutContext* view, CDeviceContext& dc, const CRect& rect, CTreeNode* node)
{
    if (!view || !node)
        return;
    // The blocks of the BODY whose bounds a paint found (see
    // LayoutStateAtBlock) are passed by whole when the area misses them:
    // the walk would draw nothing of them inside the area. While the
    // partial layout data is out of date, every element is tested as it
    // comes.
    // Drawing may set boxes (CContainerElement::Draw): a walk that does not
    // take a block's bounds afresh makes them unknown.
    ViewPartialLayout& partial = view->m_partial;
    const CTreeNode* body = partial.valid && !partial.inLayout && !view->IsZoomed() && !rect.IsRectEmpty()
                                ? partial.body
                                : nullptr;
    if (!body) {
        for (LayoutStateAtBlock& state : partial.starts)
            state.drawBoundsKnown = false;
    } else if (node != body && node->GetParent() != body) {
        const CTreeNode* block = node;
        while (block && block->GetParent() != body)
            block = block->GetParent();
        if (LayoutStateAtBlock* state = block ? BlockState(*view, block) : nullptr)
            state->drawBoundsKnown = false;
    }
    // The block that holds the element a paint after a partial layout ends
    // with.
    const CTreeNode* stopBlock = nullptr;
    if (const CElement* start = view->m_pass.m_pRelayoutStart; body && start)
        for (stopBlock = start->GetTreeNode(); stopBlock && stopBlock->GetParent() != body;)
            stopBlock = stopBlock->GetParent();
    // The bounds of the block being walked whole, and the block.
    BoundsUnion bounds;
    bool bounded = false;
    const CTreeNode* measured = nullptr;

    std::vector<DrawFrame> stack;
    auto enter = [&](CTreeNode* n) {
        if (body && n->GetParent() == body) {
            LayoutStateAtBlock* state = BlockState(*view, n);
            if (state && state->drawBoundsKnown && !Meets(state->drawBounds, rect)) {
                if (n == stopBlock)
                    view->m_pass.m_bDrawStop = true;
                return;
            }
            if (state)
                state->drawBoundsKnown = false;
            measured = state ? n : nullptr;
            bounds = {};
            bounded = true;
        }
        DrawFrame frame{n, FirstShownChild(n), false};
        if (CElement* element = n->GetElement(); element && MeetsRepaintRect(view, *element, rect)) {
            frame.drawn = true;
            element->Draw(view, dc, LAYOUT_OPEN);
        }
        stack.push_back(frame);
    };
    enter(node);
    while (!stack.empty()) {
        DrawFrame& frame = stack.back();
        // After a partial relayout the walk ends with its start element.
        if (CTreeNode* child = frame.next; child && !view->m_pass.m_bDrawStop) {
            frame.next = child->GetNextSibling();
            enter(child);
            continue;
        }
        // A walk cut short leaves the block's bounds unknown.
        if (frame.next)
            measured = nullptr;
        const DrawFrame done = frame;
        stack.pop_back();
        CElement* element = done.node->GetElement();
        if (done.drawn)
            element->Draw(view, dc, LAYOUT_CLOSE);
        // The bounds are taken after drawing, which may set boxes.
        if (measured && element)
            bounded = bounded && bounds.AddElement(view, *element);
        if (measured && done.node == measured) {
            if (LayoutStateAtBlock* state = BlockState(*view, measured); state && bounded) {
                state->drawBounds = bounds.range;
                state->drawBoundsKnown = true;
            }
            measured = nullptr;
        }
        if (element && element == view->m_pass.m_pRelayoutStart)
            view->m_pass.m_bDrawStop = true;
    }
}

void CPageTree::LayoutPage(CLayoutContext* view, CDeviceContext* dc, const CRect& rect, CTreeNode* node)
{
    if (!view || !dc)
        return;
    if (!view->m_pass.PaintPass()) {
        LayoutWholeView(view, dc);
        return;
    }
    CTreeNode* start = node ? node : view->GetDisplayedRoot();
    if (!start)
        start = m_pRoot;
    DrawSubtreeClipped(view, *dc, rect, start);
}
