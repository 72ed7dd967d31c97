// Floats and extents: the edge queries that keep text and objects clear of
// floating objects, the float lists, the free room of the current line,
// the page and content extents, and the resize handles of a float.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

namespace {

// On the left an empty list and a list without a match give different values, while on the right
// both cases give kNoneRight. Each lies far outside real coordinates, so a std::max or a range
// check against the layout rectangle drops it.
constexpr int kNoFloatsLeft = -10000000;
constexpr int kNoneLeft = -1000000;
constexpr int kNoneRight = 1000000;
constexpr int kUnbounded = 100000;

// The nearest TD or TH at or above the element's parent (null outside
// cells).
const CTreeNode* EnclosingCell(const CElement* element)
{
    // The walk starts at the parent, so a TD of a nested table yields the outer cell around that
    // table, not itself.
    const CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    for (node = node ? node->GetParent() : nullptr; node; node = node->GetParent()) {
        const int tag = node->GetTagCode();
        if (tag == TAG_TD || tag == TAG_TH)
            return node;
    }
    return nullptr;
}

// Whether a float record's box meets the query span at y with height.
bool MeetsSpan(const CRect& box, int y, int height)
{
    // A zero height asks about the single position y, with both box edges included.
    if (height == 0)
        return box.top <= y && y <= box.bottom;
    // The first two tests look for an end of the span inside the box, the third for a box that
    // starts within the span. With a box from 10 to 20 and a span from 5 to 35, both ends miss and
    // only the third test matches.
    return (y >= box.top && y <= box.bottom) || (y + height >= box.top && y + height <= box.bottom) ||
           (box.top >= y && box.top <= y + height);
}

// Whether a float counts for the element: same cell, and not later in
// the page.
bool Counts(const FloatRecord& record, const CElement* element)
{
    // A null element switches the cell and order filter off; GetFreeLineRect asks this way.
    if (!element)
        return true;
    // Outside cells both sides are null and compare equal, so floats of the page body count for
    // elements of the page body.
    if (EnclosingCell(record.element) != EnclosingCell(element))
        return false;
    if (record.element == element)
        return true;
    const CTreeNode* a = record.element ? record.element->GetTreeNode() : nullptr;
    const CTreeNode* b = element->GetTreeNode();
    return a && b && CPageTree::IsBeforeInDocument(a, b);
}

} // namespace

// Returns the innermost edge among the floats that meet the span and count for the element. Left
// floats ending at 80 and 120 give 120; right floats starting at 500 and 450 give 450.
int CInputView::FloatEdge(bool left, int y, const CElement* element, int height, const CElement* skip) const
{
    const std::vector<FloatRecord>& list = left ? m_lineTable.m_leftFloats : m_lineTable.m_rightFloats;
    if (list.empty())
        return left ? kNoFloatsLeft : kNoneRight;
    int edge = left ? kNoneLeft : kNoneRight;
    for (const FloatRecord& record : list) {
        // The second test keeps a null skip from dropping records that have no element.
        if (record.element == skip && skip)
            continue;
        if (!MeetsSpan(record.box, y, height) || !Counts(record, element))
            continue;
        edge = left ? std::max(edge, static_cast<int>(record.box.right))
                    : std::min(edge, static_cast<int>(record.box.left));
    }
    return edge;
}

int CInputView::LeftFloatEdge(int, int y, CElement* element, int height) const
{
    return FloatEdge(true, y, element, height, nullptr);
}

int CInputView::RightFloatEdge(int, int y, CElement* element, int height) const
{
    return FloatEdge(false, y, element, height, nullptr);
}

CRect CInputView::GetFreeLineRect() const
{
    CRect rect = m_lineTable.m_layoutRect;
    const int height = m_lineTable.m_layoutRect.Height();
    rect.left = std::max(m_lineTable.m_layoutRect.left, LeftFloatEdge(0, LineTop(), nullptr, height));
    const int right = RightFloatEdge(0, LineTop(), nullptr, height);
    // The right edge is taken only while it leaves room. In a layout from 0 to 600, a left float
    // ending at 400 and a right float starting at 380 give 400 to 600, not a rectangle turned
    // inside out.
    if (right > rect.left && right < m_lineTable.m_layoutRect.right)
        rect.right = right;
    return rect;
}

int CInputView::GetAvailableWidth() const
{
    // While a cell is measured the width is bounded by the layout rectangle alone, so the content
    // extent cannot widen it.
    if (m_pass.m_bCellMeasuring1 || m_pass.m_bCellMeasuring2)
        return m_lineTable.m_layoutRect.right;
    return std::max(m_lineTable.m_contentRight, m_lineTable.m_layoutWidth);
}

void CInputView::GrowPageExtent(const CRect& rect)
{
    m_lineTable.m_rcPageExtent.GrowExtent(rect);
}

void CInputView::GrowContentExtent(const CRect& box, int tagCode)
{
    if (tagCode == TAG_TEXT || tagCode == TAG_LISTING || tagCode == TAG_TD || tagCode == TAG_TH)
        return;
    // Both measures only grow. With top and bottom insets of 2 and a box from 10 to 40, the height
    // needed is 2 + 2 + 30 + 1 = 35.
    m_pass.m_nMeasuredHeight =
        std::max(m_pass.m_nMeasuredHeight,
                 m_pass.m_boxInsets.top + m_pass.m_boxInsets.bottom + (box.bottom - box.top) + 1);
    m_pass.m_nMeasuredWidth =
        std::max(m_pass.m_nMeasuredWidth, m_pass.m_boxInsets.right + m_pass.m_nIndentation +
                                              m_pass.m_boxInsets.left + (box.right - box.left) + 1);
}

void CInputView::StoreFloat(std::vector<FloatRecord>& list, CElement* element, const CRect& box)
{
    // An element already in the list gets its new box in place, so laying it out again adds no
    // second record.
    if (FloatRecord* record = FindFloatIn(list, element)) {
        record->box = box;
        return;
    }
    list.push_back(FloatRecord{box, element});
}

CElement* CInputView::FindFloatAtPoint(int x, int y) const
{
    CElement* candidate = nullptr;
    for (const auto* list : {&m_lineTable.m_leftFloats, &m_lineTable.m_rightFloats}) {
        for (const FloatRecord& record : *list) {
            const CRect& b = record.box;
            if (!record.element || x < b.left || x >= b.right || y < b.top || y >= b.bottom)
                continue;
            const CTreeNode* node = record.element->GetTreeNode();
            if (!node || !node->HasChildren())
                return record.element;
            // A float with children is only a candidate, since another float may lie inside it. A
            // later hit replaces it when it is a descendant, which leaves the inner one of two
            // nested floats.
            if (!candidate || CPageTree::IsAncestorOf(candidate->GetTreeNode(), node))
                candidate = record.element;
        }
    }
    return candidate;
}

void CInputView::ClearFloats()
{
    m_lineTable.m_leftFloats.clear();
    m_lineTable.m_rightFloats.clear();
}

void CInputView::DrawFloatSelections(CDeviceContext& dc)
{
    for (FloatRecord& record : m_lineTable.m_leftFloats)
        record.DrawSelectionFrame(this, dc);
    for (FloatRecord& record : m_lineTable.m_rightFloats)
        record.DrawSelectionFrame(this, dc);
}

// Grows the line to hold the piece before reading its bottom, since the result depends on it. If
// offset equals the piece height, y is the piece's lower edge: for a line from 100 to 140 and a
// height of 20, top gives 120, middle 130 and any other kind 140.
int CInputView::AlignPieceVertically(int kind, int pieceHeight, int offset)
{
    if (m_lineTable.m_lineBox.bottom < m_lineTable.m_lineBox.top + pieceHeight)
        m_lineTable.m_lineBox.bottom = m_lineTable.m_lineBox.top + pieceHeight;
    int y = m_lineTable.m_lineBox.bottom;
    if (kind == OBJALIGN_MIDDLE)
        y = static_cast<int>((m_lineTable.m_lineBox.bottom + m_lineTable.m_lineBox.top + offset) * 0.5);
    else if (kind == OBJALIGN_TOP)
        y = m_lineTable.m_lineBox.top + offset;
    m_pass.m_ptObjectPos.y = y;
    return y;
}
