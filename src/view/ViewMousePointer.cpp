// What the pointer is over: the cursor kind the window shows, the hovered
// element the status text and the link tip describe, and the scroll of a
// drag that nears a client edge.
#include <array>

#include "elements/ImageElements.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/StringTable.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// Set while a link tip is being updated in any view.
bool g_bUpdatingLinkTip = false;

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

int CViewMouse::ComputeCursorKind(int flags, CPoint point)
{
    CElement* object = nullptr;
    int kind = m_view.GetDocument()->HitTestSelectedObject(&m_view, point, &object);
    if (kind < 2 || kind > 9)
        kind = CURSOR_ARROW;
    if (flags & CInputView::MOUSE_CTRL) {
        CElement* link = kind == CURSOR_ARROW ? LinkAt(m_view, point) : nullptr;
        if (link)
            kind = CURSOR_LINK;
        m_view.m_caret.m_pLinkElement = kind == CURSOR_LINK ? link : nullptr;
        m_view.m_caret.m_linkMode = kind == CURSOR_LINK;
    } else if (point.x < m_view.m_lineTable.m_flowLeft) {
        kind = CURSOR_MARGIN;
    }
    if (kind != CURSOR_ARROW)
        return kind;
    // In a table its left and top edges select rows and columns, and a
    // cell's right and bottom edges drag the border, as a press there does,
    // before the text that the cell's lines reach over.
    CElement* under = m_view.GetDocument()->ElementAtPoint(&m_view, point, LAYOUT_LAID_OUT);
    if (CElement* table = TableAtPoint(point, under)) {
        const CRect box = table->GetLineRect(&m_view, 0, false);
        if (point.x - box.left < kTableEdgeReach)
            return CURSOR_TABLE_ROW;
        if (point.y - box.top < kTableEdgeReach)
            return CURSOR_TABLE_COLUMN;
        static constexpr std::array<int, 2> kCells = {TAG_TD, TAG_TH};
        CPageTree* tree = m_view.GetDocument()->GetPageTree();
        CTreeNode* cell = nullptr;
        if (tree->FindCellEdgeAtPoint(&cell, &m_view, point, table->GetTreeNode(), kCells, 2) == 0)
            return 9;
        if (tree->FindCellEdgeAtPoint(&cell, &m_view, point, table->GetTreeNode(), kCells, 3) == 0)
            return 8;
    }
    if (CurrentTextAt(m_view, point) || (under && IsTextRunTag(under->GetTagCode())))
        return CURSOR_TEXT;
    return CURSOR_ARROW;
}

void CViewMouse::HoverAt(CPoint point)
{
    m_state.m_hoverPoint = point;
    CElement* hovered = nullptr;
    if (m_view.m_caret.m_trackingCommand == 0) {
        hovered = CurrentTextAt(m_view, point);
        if (!hovered)
            hovered = m_view.GetDocument()->HitTestElement(&m_view, point, LAYOUT_LAID_OUT, false);
    }
    if (hovered != m_view.m_caret.m_pStatusElement) {
        if (m_view.m_caret.m_pStatusElement)
            m_view.m_caret.m_pStatusElement->SetCurrentObject(false);
        if (hovered)
            hovered->SetCurrentObject(true);
        m_view.m_caret.m_pStatusElement = hovered;
        if (m_view.m_screen.m_pWindowLink)
            m_view.m_screen.m_pWindowLink->PostCommand(kCmdUpdateStatus);
    }
    UpdateLinkTip(hovered);
}

void CViewMouse::AutoScrollNear(CPoint point)
{
    if (!m_view.m_screen.m_pWindowLink)
        return;
    const CSize client = m_view.m_screen.m_pWindowLink->GetScrollState().client;
    const CPoint origin = m_view.GetPageOrigin();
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
        m_view.OnScrollBy(delta, true);
}

void CViewMouse::UpdateLinkTip(CElement* element)
{
    if (g_bUpdatingLinkTip || !m_view.m_screen.m_pWindowLink)
        return;
    g_bUpdatingLinkTip = true;
    std::string text;
    static constexpr int kAnchor[] = {TAG_A};
    if (element && element->FindEnclosing(kAnchor, true)) {
        text = LoadString(kLinkTipText);
    } else if (const auto* image = dynamic_cast<const CImageElement*>(element);
               image && !StripQuotes(image->GetUseMap()).empty()) {
        // Over an image map: the tip shows over its areas only.
        CElement* area = nullptr;
        if (m_view.GetDocument() &&
            m_view.GetDocument()->HitTestMapArea(&m_view, m_state.m_hoverPoint, &area) && area)
            text = LoadString(kLinkTipText);
    }
    if (text != m_state.m_linkTip) {
        m_state.m_linkTip = text;
        m_view.m_screen.m_pWindowLink->ShowLinkTip(text);
    }
    g_bUpdatingLinkTip = false;
}
