// TEMPORARY: stand-ins for page-tree and document services built elsewhere;
// deleted when they arrive.
#include <algorithm>

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "view/InputView.h"

// Finds the element under a point in a view and places the caret inside an element. Caret
// positions come from line rectangles plus the width MeasureText gives for the text before the
// caret, so drawing and measuring must use the same format. ComputeCaretPointInView does more than
// compute: it also sets the element's caret, the view's caret height and the view's current
// element.
CElement* CRazoruDoc::HitTestElement(CInputView* view, CPoint point, int flags, bool nearest, int selectAll,
                                     bool wholeRows)
{
    // A view that displays the page tree's own root gets null; the search runs only for a view
    // displaying another root.
    if (!view || !view->GetDisplayedRoot() || !m_pPageTree || view->GetDisplayedRoot() == m_pPageTree->GetRoot())
        return nullptr;
    CTreeNode* n = m_pPageTree->ElementAtViewPoint(view, point, flags, nearest, selectAll, wholeRows);
    return n ? n->GetElement() : nullptr;
}

CSize CRazoruDoc::MeasureText(const std::string& text, CElement* element, int count, CInputView* view)
{
    CDeviceContext* dc = view ? view->GetMeasuringDC() : nullptr;
    if (!dc)
        return CSize();
    // A non-null dc implies a non-null view, so the view's own format can stand in when there is
    // no element.
    TextFormat format = element ? element->Format() : view->CharFormat();
    int slot = -1;
    int height = 0;
    view->SelectFormatFont(*dc, format, &slot, &height);
    // A negative count asks for the font height alone and gives a width of zero.
    if (count < 0)
        return CSize(0, height);
    // Counts are bytes; one past the end measures the whole text.
    const CSize size = dc->GetTextExtent(std::string_view(text).substr(0, std::min<size_t>(count, text.size())));
    return CSize(size.cx, height);
}

CPoint CRazoruDoc::CaretPointInFirstLine(CInputView* view, int count, CElement* element, bool flag)
{
    const CRect box = element->GetLineRect(view, 0, false);
    if ((element->GetTagCode() == TAG_TEXT || element->GetTagCode() == TAG_LISTING) && count >= 1 && !flag)
        return CPoint(box.left + MeasureText(element->GetText(), element, count, view).cx, box.top);
    return CPoint(count == 0 ? box.left : box.right, box.top);
}

CPoint CRazoruDoc::ComputeCaretPointInView(CInputView* view, CPoint point, CElement* element)
{
    if (!element)
        return CPoint();
    CPoint result;
    if (element->GetTagCode() == TAG_TEXT) {
        int line = 0;
        for (int i = 0; i < element->GetLineCount(); ++i)
            if (element->GetLineRect(view, i, false).top <= point.y)
                line = i;
        const CRect box = element->GetLineRect(view, line, false);
        const std::string& text = element->GetText();
        int column = 0;
        int width = 0;
        for (size_t i = 1; i <= text.size(); ++i) {
            const int w = MeasureText(text, element, static_cast<int>(i), view).cx;
            if (box.left + w > point.x) {
                // The nearer edge of the character wins, and a tie goes right: with box.left 10
                // and prefix widths 8 and 16, x = 21 gives column 1, x = 22 gives column 2.
                if (point.x - (box.left + width) >= (box.left + w) - point.x) {
                    column = static_cast<int>(i);
                    width = w;
                }
                break;
            }
            column = static_cast<int>(i);
            width = w;
        }
        element->SetCaret(column, column, line);
        result = CPoint(box.left + width, box.top);
        view->m_caret.m_caretHeight = box.Height();
    } else {
        const CRect box = element->GetLineRect(view, 0, false);
        // A BR takes the caret only in front; other elements take the nearer side, a tie going
        // left.
        const bool after = element->GetTagCode() != TAG_BR && (box.right - point.x) < (point.x - box.left);
        element->SetCaret(after ? 1 : 0, after ? 1 : 0, 0);
        result = CPoint(after ? box.right : box.left, box.top);
        view->m_caret.m_caretHeight = box.Height();
    }
    view->SetCurrentElement(element, true);
    return result;
}
