// TEMPORARY: stand-ins for page-tree and document services built elsewhere;
// deleted when they arrive.
#include <algorithm>

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "view/InputView.h"

CElement* CRazoruDoc::HitTestElement(CInputView* view, CPoint point, int flags, bool nearest, int selectAll,
                                     bool wholeRows)
{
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
    TextFormat format = element ? element->Format() : view->CharFormat();
    int slot = -1;
    int height = 0;
    view->SelectFormatFont(*dc, format, &slot, &height);
    if (count < 0)
        return CSize(0, height);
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
        const bool after = element->GetTagCode() != TAG_BR && (box.right - point.x) < (point.x - box.left);
        element->SetCaret(after ? 1 : 0, after ? 1 : 0, 0);
        result = CPoint(after ? box.right : box.left, box.top);
        view->m_caret.m_caretHeight = box.Height();
    }
    view->SetCurrentElement(element, true);
    return result;
}

CElement* CPageTree::GetFirstSelected(CInputView* view, bool)
{
    CTreeNode* root = view && view->GetDisplayedRoot() ? view->GetDisplayedRoot() : m_pRoot;
    for (CTreeNode* n = root; n; n = NextInOrder(n, root))
        if (n->GetElement() && n->GetElement()->IsSelected()) {
            view->m_caret.m_pFirstSelected = n->GetElement();
            return n->GetElement();
        }
    return nullptr;
}

CElement* CPageTree::GetNextSelected(CInputView* view, bool)
{
    CTreeNode* root = view && view->GetDisplayedRoot() ? view->GetDisplayedRoot() : m_pRoot;
    CElement* last = view->m_caret.m_pFirstSelected;
    if (!last)
        return nullptr;
    for (CTreeNode* n = NextInOrder(last->GetTreeNode(), root); n; n = NextInOrder(n, root))
        if (n->GetElement() && n->GetElement()->IsSelected()) {
            view->m_caret.m_pFirstSelected = n->GetElement();
            return n->GetElement();
        }
    view->m_caret.m_pFirstSelected = nullptr;
    return nullptr;
}

void CPageTree::ClearSelectionFlags(CTreeNode* node, bool, int)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        if (n->GetElement())
            n->GetElement()->SetSelected(false);
}

int CPageTree::SplitTextAtSelection(CTreeNode* node, bool)
{
    CElement* run = node->GetElement();
    const int offset = run->GetCaretOffset();
    const std::string text = run->GetText();
    if (offset <= 0 || offset >= static_cast<int>(text.size()))
        return 1;
    std::unique_ptr<CElement> rest = run->Clone(1);
    rest->SetText(text.substr(offset));
    run->SetText(text.substr(0, offset));
    InsertAfter(std::move(rest), node);
    return 1;
}

int CPageTree::StepForward(CInputView*, bool, CElement**, int, int*, CPoint, bool, bool, int)
{
    return STEP_STOP;
}

CElement* CPageTree::FindFirstObject(CTreeNode* node) const
{
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node))
        if (n->GetElement() && n->GetTagCode() == TAG_IMG)
            return n->GetElement();
    return nullptr;
}

void CPageTree::CollectElementNames(std::vector<std::string>& names, CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        if (n->GetElement() && !n->GetElement()->GetName().empty())
            names.push_back(n->GetElement()->GetName());
}

void CPageTree::CollectElementIds(std::vector<std::string>& ids, CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        if (n->GetElement() && !n->GetElement()->GetId().empty())
            ids.push_back(n->GetElement()->GetId());
}

int CInputView::NextCaretElement(CElement** element, int)
{
    CTreeNode* root = GetDisplayedRoot();
    for (CTreeNode* n = CPageTree::NextInOrder((*element)->GetTreeNode(), root); n; n = CPageTree::NextInOrder(n, root))
        if (n->GetTagCode() == TAG_TEXT || n->GetTagCode() == TAG_IMG || n->GetTagCode() == TAG_BR) {
            *element = n->GetElement();
            return 0;
        }
    return 1;
}
