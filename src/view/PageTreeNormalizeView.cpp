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
    // The first pass walks the whole BODY; each later pass walks only what
    // the pass before listed (see RepairWalk), which finds what a walk of
    // the whole BODY would. While a page just read is tidied, a paragraph
    // split that found nothing to split finds nothing in later passes
    // either (the repairs only put implied paragraphs around content), so
    // it runs again only after it split something.
    std::vector<CTreeNode*> places;
    bool whole = true;
    bool changed = true;
    m_bFlattenPending = true;
    while (changed && m_nNormalizePasses < kMaxNormalizePasses) {
        CTreeNode* root = view->GetDisplayedRoot();
        if (!root || !view->GetDocument() || root == m_pRoot)
            break;
        CTreeNode* body = root->GetFirstChild();
        while (body && body->GetTagCode() != TAG_BODY)
            body = body->GetNextSibling();
        if (!body)
            break;
        ++m_nNormalizePasses;
        if (whole)
            places.assign({body, nullptr});
        whole = false;
        m_pRepairedRoots = &places;
        changed = RepairWalk(body, view, true) != 0;
        if (m_bFlattenPending) {
            if (FlattenNestedParagraphs(body, view)) {
                // The split moved nodes anywhere: the whole BODY is walked
                // again.
                places.assign({body, nullptr});
                RepairWalk(body, view, true);
                changed = true;
            } else if (m_bImpliedRepairs) {
                m_bFlattenPending = false;
            }
        }
    }
    m_pRepairedRoots = nullptr;
    m_bFlattenPending = false;
}
