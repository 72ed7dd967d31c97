// Keeping the saved block start states of the view up to date: which
// blocks changed, which left the page, and the index after each layout.
#include "model/ViewPartialLayout.h"

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "model/LayoutContext.h"

namespace {

// A new block further than this after the last saved one is not bounded.
constexpr int kMaxNewBlocks = 64;

} // namespace

void ViewPartialLayout::MarkElementChanged(const CElement* element)
{
    if (!valid || wholePage)
        return;
    const CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    // The block of the BODY that holds element.
    while (node && node->GetParent() != body)
        node = node->GetParent();
    if (!node) {
        wholePage = true;
        return;
    }
    // A block put in since the last layout is laid out from the saved
    // block before it.
    for (int steps = 0; node && steps <= kMaxNewBlocks; ++steps, node = node->GetPrevSibling()) {
        const auto it = index.find(node->GetElement());
        if (it != index.end()) {
            MarkChanged(it->second);
            return;
        }
    }
    wholePage = true;
}

void ViewPartialLayout::ForgetElement(const CElement* element)
{
    if (inLayout && collecting && !collecting->empty() && collecting->back().block == element)
        collecting->back().block = nullptr;
    if (index.empty())
        return;
    if (const auto it = index.find(element); it != index.end()) {
        starts[it->second].block = nullptr;
        if (!inLayout)
            MarkChanged(it->second);
        index.erase(it);
        return;
    }
    if (inLayout || !valid)
        return;
    // An element inside a block: that block changed. (An element already
    // cut from the page is left alone; the block's mark catches the change
    // when the layout would stop there.)
    const CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    while (node && node->GetParent() && node->GetParent() != body)
        node = node->GetParent();
    if (node && node->GetParent() == body)
        if (const auto it = index.find(node->GetElement()); it != index.end())
            MarkChanged(it->second);
}

void ViewPartialLayout::FinishLayout(const CLayoutContext& view, const CTreeNode* bodyNode)
{
    body = bodyNode;
    layoutWidth = view.m_lineTable.m_layoutWidth;
    valid = body && !view.IsZoomed() && view.m_lineTable.m_leftFloats.empty() &&
            view.m_lineTable.m_rightFloats.empty();
    for (LayoutStateAtBlock& s : starts)
        if (s.block && s.block->GetTreeNode())
            s.signature = CPageTree::BlockSignature(s.block->GetTreeNode());
    index.clear();
    FinishPartialLayout(view, 0, starts.size());
    changedArea = CRect();
}

void ViewPartialLayout::FinishPartialLayout(const CLayoutContext& view, std::size_t position, std::size_t end)
{
    endPending = view.m_lineTable.m_pendingLine;
    endLineBox = view.m_lineTable.m_lineBox;
    endCurrentLine = view.m_lineTable.m_currentLine;
    // The blocks that left the page are out of the index already; the
    // others from position to end moved or are new.
    for (std::size_t i = position; i < end && i < starts.size(); ++i)
        if (starts[i].block)
            index[starts[i].block] = i;
    if (!view.m_lineTable.m_leftFloats.empty() || !view.m_lineTable.m_rightFloats.empty())
        valid = false;
    ClearChanges();
}
