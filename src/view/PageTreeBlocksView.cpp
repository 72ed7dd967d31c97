// Block operations that move the view's caret.
#include "model/PageTree.h"
#include "view/InputView.h"

namespace {

// The inline format elements; a cell ends the climb through them.
constexpr int kInlineFormatTags[] = {TAG_FONT, TAG_TT,     TAG_I,    TAG_B,    TAG_U,    TAG_STRIKE, TAG_BIG,
                                     TAG_SMALL, TAG_SUB,   TAG_SUP,  TAG_EM,   TAG_STRONG, TAG_DFN,  TAG_CODE,
                                     TAG_SAMP, TAG_KBD,    TAG_VAR,  TAG_CITE, TAG_A,    TAG_TD,     TAG_TH,
                                     0};

bool IsCellTag(int code)
{
    return code == TAG_TD || code == TAG_TH;
}

} // namespace

void CPageTree::IsolateInlineAncestors(CInputView* view)
{
    CElement* current = view ? view->GetCurrentElement() : nullptr;
    if (!current || !current->GetTreeNode())
        return;
    // The unbroken chain of inline format elements above the element, up
    // to a cell: a block between them is never split.
    CElement* outer = nullptr;
    for (CElement* up = current->GetParentElement();
         up && up->IsTagIn(kInlineFormatTags) && !IsCellTag(up->GetTagCode()); up = up->GetParentElement())
        outer = up;
    if (!outer)
        return;
    // The outer element is split too: the lift stops below its parent.
    LiftNode(outer->GetTreeNode()->GetParent(), current->GetTreeNode());
    view->SetCurrentElement(current, true);
}

void CPageTree::UnwrapNodeMovingCaret(CTreeNode* node, CInputView* view)
{
    if (!node)
        return;
    if (view && node->GetElement() && node->GetElement() == view->GetCurrentElement()) {
        CTreeNode* next = node->GetNextSibling() ? node->GetNextSibling() : node->GetPrevSibling();
        if (!next)
            return;
        view->SetCurrentElement(next->GetElement(), true);
    }
    UnwrapNode(node, 0, nullptr);
}
