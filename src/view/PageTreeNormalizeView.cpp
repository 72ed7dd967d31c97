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
    // The first pass walks the whole BODY. A node a walk found nothing to
    // repair in keeps needing nothing until a repair moves it or what
    // holds it, so each later pass walks only the subtrees the pass before
    // made or moved; the paragraph split walks the BODY only when a walk
    // met a P it would split.
    std::vector<CTreeNode*> roots;
    std::vector<CTreeNode*> repaired;
    bool whole = true;
    bool flattenNext = false;
    bool changed = true;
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
        repaired.clear();
        m_pRepairedRoots = &repaired;
        m_bFlattenPending = flattenNext;
        int result = 0;
        if (whole)
            result = RepairWalk(body, view, true);
        else
            for (CTreeNode* r : roots)
                result |= RepairWalk(r, view, true);
        whole = false;
        changed = result != 0;
        flattenNext = false;
        if (m_bFlattenPending && FlattenNestedParagraphs(body, view)) {
            // The split moved nodes anywhere: the whole BODY is walked
            // again, and the next pass starts from what that walk did.
            repaired.clear();
            m_bFlattenPending = false;
            RepairWalk(body, view, true);
            flattenNext = m_bFlattenPending;
            changed = true;
        }
        roots.swap(repaired);
    }
    m_pRepairedRoots = nullptr;
    m_bFlattenPending = false;
}
