// The tree repairs' reach into the view: the BODY the view shows and its
// current element.
#include "model/PageTree.h"
#include "view/InputView.h"

namespace {

// Passes of NormalizeViewBody at most: a rule that kept reporting a change
// cannot hold the view forever.
constexpr int kMaxNormalizePasses = 10;

} // namespace

void CPageTree::NormalizeViewBody(const void* p, CLayoutContext* context)
{
    CInputView* view = ViewOfContext(context);
    m_nNormalizePasses = 0;
    if (!p || !view)
        return;
    bool changed = true;
    while (changed && m_nNormalizePasses < kMaxNormalizePasses) {
        CTreeNode* root = view->GetDisplayedRoot();
        if (!root || !view->GetDocument() || root == m_pRoot)
            return;
        CTreeNode* body = root->GetFirstChild();
        while (body && body->GetTagCode() != TAG_BODY)
            body = body->GetNextSibling();
        if (!body)
            return;
        ++m_nNormalizePasses;
        changed = NormalizeSubtree(body, view) != 0;
        if (FlattenNestedParagraphs(body, view)) {
            NormalizeSubtree(body, view);
            changed = true;
        }
    }
}
