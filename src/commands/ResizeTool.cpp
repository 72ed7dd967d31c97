#include "commands/ResizeTool.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "elements/ElementClass.h"
#include "elements/ImageElements.h"
#include "model/ContainerElement.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// A handle is pressed when the press lies nearer than this in x and in y.
constexpr int kHandleReach = 5;

// A length scaled by a ratio, rounded by adding one half.
int ScaledRounded(int length, int numerator, int denominator)
{
    return static_cast<int>(static_cast<double>(length) * numerator / denominator + 0.5);
}

} // namespace

void CResizeTool::SetBox(const CRect& r)
{
    const int mx = r.left + (r.right - r.left) / 2;
    const int my = r.top + (r.bottom - r.top) / 2;
    m_handles = {CPoint(r.left, r.top),    CPoint(mx, r.top),         CPoint(r.right, r.top),
                 CPoint(r.right, my),      CPoint(r.right, r.bottom), CPoint(mx, r.bottom),
                 CPoint(r.left, r.bottom), CPoint(r.left, my),        CPoint(r.left, r.top)};
}

bool CResizeTool::Init(CInputView& view)
{
    const FloatRecord* record = m_pTarget ? view.FindFloat(m_pTarget) : nullptr;
    if (!record)
        return false;
    SetBox(record->box);
    return true;
}

bool CResizeTool::OnLButtonDown(CInputView& view, int, CPoint point)
{
    m_press = point;
    if (!Init(view))
        return false;
    m_nHandle = -1;
    for (int i = 0; i < 8; ++i)
        if (std::abs(m_handles[i].x - point.x) < kHandleReach &&
            std::abs(m_handles[i].y - point.y) < kHandleReach)
            m_nHandle = i;
    return m_nHandle >= 0;
}

bool CResizeTool::OnMouseMove(CInputView& view, int flags, CPoint point)
{
    if (m_nHandle < 0 || m_nHandle > 7 || !(flags & CInputView::MOUSE_LEFT))
        return false;
    const int l = m_handles[0].x;
    const int t = m_handles[0].y;
    const int r = m_handles[4].x;
    const int b = m_handles[4].y;
    // The tool's handles run clockwise from the top-left corner; the box
    // moves as the selected object's hit test numbers them.
    static constexpr int kHitTestHandle[8] = {2, 6, 3, 7, 4, 8, 5, 9};
    CRect box = MoveBoxSide(CRect(l, t, r, b), kHitTestHandle[m_nHandle], point);
    // Ctrl with a side handle keeps the proportions, the left and top
    // edges staying; the corners ignore it.
    if (flags & CInputView::MOUSE_CTRL) {
        if ((m_nHandle == 1 || m_nHandle == 5) && b != t)
            box.right = box.left + ScaledRounded(r - l, box.bottom - box.top, b - t);
        else if ((m_nHandle == 3 || m_nHandle == 7) && r != l)
            box.bottom = box.top + ScaledRounded(b - t, box.right - box.left, r - l);
    }
    SetBox(box);
    view.Mouse().ShowFeedback({std::vector<CPoint>(m_handles.begin(), m_handles.end())});
    return true;
}

bool CResizeTool::OnLButtonUp(CInputView& view, int, CPoint point)
{
    view.Mouse().ClearFeedback();
    if (std::abs(point.x - m_press.x) <= 1 && std::abs(point.y - m_press.y) <= 1)
        return false;
    CPageTree* tree = view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
    const int tag = m_pTarget ? m_pTarget->GetTagCode() : 0;
    if (!tree || !view.FindFloat(m_pTarget) || (tag != TAG_IMG && tag != TAG_APPLET))
        return false;
    CElement* parent = m_pTarget->GetParentElement();
    tree->RecordUndo(&view, UNDO_ACTION_BLOCK, parent ? parent : m_pTarget, 1);
    int w = std::abs(m_handles[4].x - m_handles[0].x);
    int h = std::abs(m_handles[4].y - m_handles[0].y);
    if (auto* image = tag == TAG_IMG ? dynamic_cast<CImageElement*>(m_pTarget) : nullptr) {
        // The picture's own size: without its spaces and its box's insets,
        // never below 1.
        const BoxSides& insets = image->GetBoxWidths();
        w -= 2 * image->m_nHSpace + insets.left + insets.right;
        h -= 2 * image->m_nVSpace + insets.top + insets.bottom;
        if (w < 0)
            w = 1;
        if (h < 0)
            h = 1;
    }
    const std::vector<ParsedAttribute> rows = {{ATTR_WIDTH, "WIDTH", QuotedNumber(w)},
                                               {ATTR_HEIGHT, "HEIGHT", QuotedNumber(h)}};
    m_pTarget->NoteChange();
    m_pTarget->SetAttributes(rows);
    view.SetModified(true);
    view.InvalidateElement(m_pTarget, false, false, false);
    return false;
}
