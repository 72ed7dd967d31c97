// The drawing walk: every element of the shown page draws itself from its
// stored layout, before its children and again after them, skipping the
// elements whose boxes lie outside the area being repainted. The walk is a
// loop over an explicit stack, so deep pages are safe.
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "model/LayoutContext.h"

namespace {

bool Meets(const CRect& box, const CRect& rect)
{
    return box.left < rect.right && rect.left < box.right && box.top < rect.bottom && rect.top < box.bottom;
}

// A container's style box grown by its margins meets rect.
bool StyleBoxMeets(CElement& element, const CRect& rect)
{
    const auto* container = dynamic_cast<const CContainerElement*>(&element);
    if (!container || !container->IsStyleBuilt() || !container->GetElementStyle())
        return false;
    CRect box = container->GetBox();
    const BoxSides& margin = container->GetElementStyle()->margin;
    box.left -= margin.left;
    box.top -= margin.top;
    box.right += margin.right;
    box.bottom += margin.bottom;
    return Meets(box, rect);
}

struct DrawFrame {
    CTreeNode* node = nullptr;
    CTreeNode* next = nullptr;
    bool drawn = false;
};

} // namespace

bool CPageTree::MeetsRepaintRect(CLayoutContext* view, CElement& element, const CRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return true;
    const int count = element.GetLineCount();
    if (count > 0 && element.GetTagCode() != TAG_HR) {
        for (int i = 0; i < count; ++i) {
            CRect line = element.GetLineRect(view, i, false);
            if (line.right < line.left) {
                line.left = -line.left;
                line.right = -line.right;
            }
            if (line.IsRectEmpty() || Meets(line, rect))
                return true;
        }
        return StyleBoxMeets(element, rect);
    }
    if (element.IsContainer())
        return StyleBoxMeets(element, rect);
    return true;
}

void CPageTree::DrawSubtreeClipped(CLayoutContext* view, CDeviceContext& dc, const CRect& rect, CTreeNode* node)
{
    if (!view || !node)
        return;
    std::vector<DrawFrame> stack;
    auto enter = [&](CTreeNode* n) {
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
        const DrawFrame done = frame;
        stack.pop_back();
        if (done.drawn)
            done.node->GetElement()->Draw(view, dc, LAYOUT_CLOSE);
        if (done.node->GetElement() && done.node->GetElement() == view->m_pass.m_pRelayoutStart)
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
