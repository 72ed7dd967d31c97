// What the pointer is over: the cursor kind the window shows, the hovered
// element the status text and the link tip describe, and the scroll of a
// drag that nears a client edge.
#include <array>

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

// The current element, when it is text and one of its pieces holds point.
CElement* CurrentTextAt(CInputView& view, CPoint point)
{
    CElement* current = view.GetCurrentElement();
    if (!current || !IsTextRunTag(current->GetTagCode()))
        return nullptr;
    for (int i = 0; i < current->GetLineCount(); ++i)
        if (current->GetLineRect(&view, i, false).PtInRect(point))
            return current;
    return nullptr;
}

// The link under a point: the A around the element there, or an image
// map's area.
CElement* LinkAt(CInputView& view, CPoint point)
{
    CRazoruDoc* doc = view.GetDocument();
    static constexpr int kAnchor[] = {TAG_A};
    if (CElement* under = doc->HitTestElement(&view, point, CInputView::kCaretHitMode, false))
        if (CElement* link = under->FindEnclosing(kAnchor, true))
            return link;
    CElement* area = nullptr;
    return doc->HitTestMapArea(&view, point, &area) ? area : nullptr;
}

// A table's edge the pointer selects rows or columns from is this near.
constexpr int kTableEdgeReach = 2;

} // namespace

int CInputView::ComputeCursorKind(int flags, CPoint point)
{
    CElement* object = nullptr;
    int kind = m_pDocument->HitTestSelectedObject(this, point, &object);
    if (kind < 2 || kind > 9)
        kind = CURSOR_ARROW;
    if (flags & MOUSE_CTRL) {
        CElement* link = kind == CURSOR_ARROW ? LinkAt(*this, point) : nullptr;
        if (link)
            kind = CURSOR_LINK;
        m_caret.m_pLinkElement = kind == CURSOR_LINK ? link : nullptr;
        m_caret.m_linkMode = kind == CURSOR_LINK;
    } else if (point.x < m_lineTable.m_flowLeft) {
        kind = CURSOR_MARGIN;
    }
    if (kind != CURSOR_ARROW)
        return kind;
    if (CurrentTextAt(*this, point))
        return CURSOR_TEXT;
    CElement* under = m_pDocument->ElementAtPoint(this, point, LAYOUT_LAID_OUT);
    if (under && IsTextRunTag(under->GetTagCode()))
        return CURSOR_TEXT;
    if (CElement* table = TableAtPoint(point, under)) {
        const CRect box = table->GetLineRect(this, 0, false);
        if (point.x - box.left < kTableEdgeReach)
            return CURSOR_TABLE_ROW;
        if (point.y - box.top < kTableEdgeReach)
            return CURSOR_TABLE_COLUMN;
        return CURSOR_ARROW;
    }
    // A cell's right and bottom edges.
    static constexpr std::array<int, 2> kCells = {TAG_TD, TAG_TH};
    CPageTree* tree = m_pDocument->GetPageTree();
    CTreeNode* root = tree->ViewRootNode(this);
    CTreeNode* cell = nullptr;
    if (tree->FindCellEdgeAtPoint(&cell, this, point, root, kCells, 2) == 0)
        return 9;
    if (tree->FindCellEdgeAtPoint(&cell, this, point, root, kCells, 3) == 0)
        return 8;
    return CURSOR_ARROW;
}

void CInputView::HoverAt(CPoint point)
{
    m_mouse.m_hoverPoint = point;
    CElement* hovered = nullptr;
    if (m_caret.m_trackingCommand == 0) {
        hovered = CurrentTextAt(*this, point);
        if (!hovered)
            hovered = m_pDocument->HitTestElement(this, point, LAYOUT_LAID_OUT, false);
    }
    if (hovered != m_caret.m_pStatusElement) {
        if (m_caret.m_pStatusElement)
            m_caret.m_pStatusElement->SetCurrentObject(false);
        if (hovered)
            hovered->SetCurrentObject(true);
        m_caret.m_pStatusElement = hovered;
        if (m_screen.m_pWindowLink)
            m_screen.m_pWindowLink->PostCommand(kCmdUpdateStatus);
    }
    UpdateLinkTip(hovered);
}

void CInputView::AutoScrollNear(CPoint point)
{
    if (!m_screen.m_pWindowLink)
        return;
    const CSize client = m_screen.m_pWindowLink->GetScrollState().client;
    const CPoint origin = GetPageOrigin();
    const CPoint at(point.x - origin.x, point.y - origin.y);
    CSize delta(0, 0);
    if (at.y < kAutoScrollMargin)
        delta.cy = -kAutoScrollStep;
    else if (at.y >= client.cy - kAutoScrollMargin)
        delta.cy = kAutoScrollStep;
    if (at.x < kAutoScrollMargin)
        delta.cx = -kAutoScrollStep;
    else if (at.x >= client.cx - kAutoScrollMargin)
        delta.cx = kAutoScrollStep;
    if (delta.cx != 0 || delta.cy != 0)
        OnScrollBy(delta, true);
}
