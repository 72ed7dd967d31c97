// The whole-page layout walk: every element of the displayed page flows
// itself into the view's lines, once before its children and once after
// them, with the view's line state and content bounds kept up to date.
// The walk is a loop over an explicit stack, so deep pages are safe.
#include <algorithm>
#include <vector>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "view/InputView.h"

namespace {

// Content bounds before anything was placed.
const CRect kEmptyBounds{100000, 100000, -100000, -100000};

void WidenBounds(CInputView* view, const CRect& box)
{
    if (box.right < box.left)
        return;
    CRect& b = view->m_drawnBounds;
    b.left = std::min(b.left, box.left);
    b.top = std::min(b.top, box.top);
    b.right = std::max(b.right, box.right);
    b.bottom = std::max(b.bottom, box.bottom);
}

void WidenBoundsWithLastLine(CInputView* view, CElement* element)
{
    const int count = element->GetLineCount();
    if (count > 0)
        WidenBounds(view, element->GetLineRect(view, count - 1, false));
}

// One level of the walk: the node, its depth and the child to visit next.
struct WalkFrame {
    CTreeNode* node = nullptr;
    int depth = 0;
    CTreeNode* next = nullptr;
};

} // namespace

int CPageTree::SkipLayoutHook(CInputView* view, CTreeNode* node) const
{
    (void)view;
    (void)node;
    return 0;
}

void CPageTree::LayOutElement(CInputView* view, CDeviceContext* dc, CElement* element, int phase, int depth)
{
    const CSize size = element->Layout(view, element->GetTagCode(), phase, dc, depth, nullptr);
    CRect& line = view->m_lineBox;
    if (line.bottom - line.top < size.cy)
        line.bottom = line.top + size.cy;
    if (size.cx != 0)
        line.right += size.cx + 1;
    WidenBoundsWithLastLine(view, element);
}

CElement* CPageTree::CaretElementBefore(CTreeNode* node, CInputView* view) const
{
    // The last text run before node in document order, outside its subtree.
    CElement* found = nullptr;
    for (CTreeNode* n = m_pRoot; n && n != node; n = NextInOrder(n, nullptr))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            found = n->GetElement();
    if (found)
        return found;
    CElement* body = view->GetDocument() ? view->GetDocument()->GetBodyElement() : nullptr;
    if (!body && m_pDocument)
        body = m_pDocument->GetBodyElement();
    return body && body != node->GetElement() ? body : nullptr;
}

int CPageTree::MergeFollowingTextRuns(CInputView* view, CTreeNode* node)
{
    if (!node || !node->GetElement() || !node->GetElement()->IsTextRun())
        return 0;
    CTreeNode* nextNode = node->GetNextSibling();
    if (!nextNode || !nextNode->GetElement() || !nextNode->GetElement()->IsTextRun())
        return 0;
    CElement* run = node->GetElement();
    while ((nextNode = node->GetNextSibling()) && nextNode->GetElement() && nextNode->GetElement()->IsTextRun()) {
        CElement* next = nextNode->GetElement();
        const int length = static_cast<int>(run->GetText().size());
        if (view && view->m_pCurrentElement == next) {
            view->m_pCurrentElement = run;
            run->SetCaret(length + next->GetCaretColumn(), length + next->GetCaretOffset(), run->GetCaretLine());
        }
        if (next->IsSelected()) {
            ElementRange& range = run->Selection();
            if (!run->IsSelected())
                range.startOffset = length + std::max(0, next->Selection().startOffset);
            range.endOffset = length + std::max(0, next->Selection().endOffset);
            run->SetSelected(true);
        }
        run->SetText(run->GetText() + next->GetText());
        DeleteNode(nextNode, nullptr);
    }
    return 1;
}

void CPageTree::LayoutWholeView(CInputView* view, CDeviceContext* dc)
{
    if (!view || !dc)
        return;
    if (!view->GetDisplayedRoot())
        view->SetDisplayedRoot(m_pRoot);
    CTreeNode* root = view->GetDisplayedRoot();
    if (!root || !root->GetFirstChild())
        return;
    CRazoruDoc* doc = m_pDocument ? m_pDocument : view->GetDocument();
    if (doc)
        doc->m_bLayoutPass = true;
    view->ResetLineTable();
    view->m_paintingWalk = true;
    view->m_storedLayoutWalk = false;
    view->m_fullRelayout = true;
    view->m_drawnBounds = kEmptyBounds;
    view->m_contentRight = 0;

    std::vector<WalkFrame> stack;
    stack.push_back({root, 0, nullptr});
    bool opening = true;
    while (!stack.empty()) {
        WalkFrame& frame = stack.back();
        CElement* element = frame.node->GetElement();
        if (opening) {
            opening = false;
            if (element) {
                if (SkipLayoutHook(view, frame.node)) {
                    stack.pop_back();
                    continue;
                }
                element->ClearLines();
                element->SetRelayout(false);
                LayOutElement(view, dc, element, LAYOUT_OPEN, frame.depth);
                element->PropagateDirtyToAncestors();
            }
            frame.next = frame.node->GetFirstChild();
        }
        if (CTreeNode* child = frame.next) {
            // Sibling runs are laid out as one run.
            if (child->GetElement() && child->GetElement()->IsTextRun())
                MergeFollowingTextRuns(view, child);
            frame.next = child->GetNextSibling();
            const int depth = frame.depth + 1;
            stack.push_back({child, depth, nullptr});
            opening = true;
            continue;
        }
        CTreeNode* node = frame.node;
        const int depth = frame.depth;
        stack.pop_back();
        if (!element)
            continue;
        int removeRequest = 0;
        element->Layout(view, element->GetTagCode(), LAYOUT_CLOSE, dc, depth, &removeRequest);
        // Empty elements the editing left behind go; an element read from
        // the page stays, empty or not, so that laying a page out never
        // changes what is saved.
        if (removeRequest && node != root && !element->IsFromPage() &&
            (!node->GetFirstChild() || element->GetTagCode() == TAG_MAP)) {
            if (view->m_pCurrentElement == element)
                view->m_pCurrentElement = CaretElementBefore(node, view);
            DeleteNode(node, view);
            continue;
        }
        WidenBoundsWithLastLine(view, element);
    }

    // The last line is closed when something is on it.
    view->CloseBlockLine(nullptr, 0, CInputView::ENDLINE_KEEP_LEFT | CInputView::ENDLINE_KEEP_RIGHT);
    if (doc)
        doc->m_bLayoutPass = false;
}
