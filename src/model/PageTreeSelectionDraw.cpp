// Painting the selection from state. The saved-selection fields of each
// element record what was painted last; a change of the selection asks the
// window to repaint exactly the characters and frames that differ, and the
// paint draws the highlight and the handles of a single selected object.
// Also the few places where the tree reads a view's fields.
#include <algorithm>
#include <utility>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "elements/FormElements.h"
#include "util/DeviceContext.h"
#include "model/LayoutContext.h"

namespace {

// The element's selection as painted (saved fields) or as it is now.
bool IsFlagged(const CElement& e, bool painted)
{
    return painted ? e.IsSavedSelected() : e.IsSelected();
}

const ElementRange& RangeOf(const CElement& e, bool painted)
{
    return painted ? e.SavedSelection() : e.Selection();
}

// A selected element that counts: not a text run with an empty selection.
bool CountsAsSelected(const CElement& e, bool painted)
{
    if (!IsFlagged(e, painted))
        return false;
    const ElementRange& r = RangeOf(e, painted);
    return !e.IsTextRun() || r.startOffset != r.endOffset;
}

// Whether a single selected object of this kind shows resize handles:
// not text, links, tables and their parts; of the fields only text and
// password fields and image inputs.
bool HasResizeHandles(const CElement& e)
{
    static constexpr int kNoHandles[] = {TAG_TEXT, TAG_LISTING, TAG_A, TAG_TABLE, TAG_TR, TAG_TH, TAG_TD, 0};
    if (e.GetTagCode() == TAG_INPUT) {
        const auto* input = dynamic_cast<const CInputElement*>(&e);
        const int type = input ? input->GetTypeIndex() : -1;
        constexpr int kText = 0, kPassword = 1, kImage = 8; // positions in the input-type list
        return type == kText || type == kPassword || type == kImage;
    }
    return !e.IsTagIn(kNoHandles);
}

// Asks for a repaint of the bands of the run's characters [first, end).
void DamageCharacters(CLayoutContext& view, CDeviceContext* dc, CElement& run, int first, int end)
{
    if (first >= end)
        return;
    if (!dc) {
        view.RepaintLinesNow(run, 0, run.GetLineCount() - 1);
        return;
    }
    // The bands come from the same pieces the painter highlights.
    ElementRange& range = run.Selection();
    const ElementRange kept = range;
    range.startOffset = first;
    range.endOffset = end;
    const std::vector<CRect> bands = view.SelectionBands(*dc, run);
    range = kept;
    for (const CRect& band : bands)
        view.InvalidatePageRect(band);
}

// The characters whose highlight differs between the painted and the
// current selection of a run.
void DamageTextChange(CLayoutContext& view, CDeviceContext* dc, CElement& run)
{
    const bool now = run.IsSelected();
    const bool painted = run.IsSavedSelected();
    if (!now && !painted)
        return;
    const auto [s2, e2] = run.Selection().OrderedOffsets();
    const auto [s1, e1] = run.SavedSelection().OrderedOffsets();
    if (now != painted) {
        if (now)
            DamageCharacters(view, dc, run, s2, e2);
        else
            DamageCharacters(view, dc, run, s1, e1);
        return;
    }
    if (s1 == s2 && e1 == e2)
        return;
    if (e1 <= s2 || e2 <= s1) {
        DamageCharacters(view, dc, run, s1, e1);
        DamageCharacters(view, dc, run, s2, e2);
        return;
    }
    // Overlapping: only the pieces between the two starts and the two ends.
    DamageCharacters(view, dc, run, std::min(s1, s2), std::max(s1, s2));
    DamageCharacters(view, dc, run, std::min(e1, e2), std::max(e1, e2));
}

// The first counting element of the subtree in document order.
CElement* FirstSelected(CTreeNode* root, bool painted)
{
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (CElement* e = n->GetElement(); e && CountsAsSelected(*e, painted))
            return e;
    return nullptr;
}

} // namespace

CElement* CPageTree::FindHandleOwner(CTreeNode* root, bool painted)
{
    CElement* first = FirstSelected(root, painted);
    if (!first || !HasResizeHandles(*first))
        return nullptr;
    // Anything else selected makes it no single object, except what lies
    // inside a SELECT that comes first (its options) and what lies inside
    // APPLET and OBJECT elements (their parameters).
    const CTreeNode* firstNode = first->GetTreeNode();
    const bool isSelect = first->GetTagCode() == TAG_SELECT;
    for (CTreeNode* n = root; n;) {
        CElement* e = n->GetElement();
        if (e && e != first && CountsAsSelected(*e, painted) && !(isSelect && IsAncestorOf(firstNode, n)))
            return nullptr;
        const bool object = e && (e->GetTagCode() == TAG_APPLET || e->GetTagCode() == TAG_OBJECT);
        n = object ? NextAfterSubtree(n, root) : NextInOrder(n, root);
    }
    return first;
}

void CPageTree::PaintSelectionChanges(CDeviceContext* dc, CLayoutContext* view, CTreeNode* node)
{
    if (!view || !node)
        return;
    CDeviceContext* measure = dc ? dc : view->GetMeasuringDC();
    // The handles belong to whichever single object is selected: when that
    // changes, both the old and the new one are repainted.
    CTreeNode* root = ViewRootNode(view);
    CElement* handlesBefore = FindHandleOwner(root, true);
    CElement* handlesAfter = FindHandleOwner(root, false);
    if (handlesBefore != handlesAfter)
        for (CElement* e : {handlesBefore, handlesAfter})
            if (e)
                view->InvalidatePageRect(CRazoruDoc::SelectionMarkArea(view, e));

    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        const int tag = e->GetTagCode();
        if (!(e->GetLayoutFlags() & LAYOUT_LAID_OUT) && tag != TAG_TD && tag != TAG_TH)
            continue;
        if (IsTextRunTag(tag))
            DamageTextChange(*view, measure, *e);
        else if (e->IsSelected() != e->IsSavedSelected())
            view->InvalidatePageRect(CRazoruDoc::SelectionMarkArea(view, e));
        // Now painted as it is.
        e->SetSavedSelected(e->IsSelected());
        if (e->IsSelected())
            e->SavedSelection() = e->Selection();
    }
}

void CPageTree::DrawSingleObjectHandles(CDeviceContext& dc, CLayoutContext* view, CTreeNode*, int)
{
    // Read-only: a paint may come between the steps of a selection walk.
    CTreeNode* root = view ? ViewRootNode(view) : nullptr;
    if (!root || !FirstDescendantWithFlags(root, LAYOUT_LAID_OUT) || !FirstSelectedForPaint(view, root))
        return;
    // A selection shows without the caret.
    view->UpdateCaret(CLayoutContext::CARET_HIDE, 0);
    view->DrawSelection(dc);
    if (view->SelectionHandlesSuppressed() || !m_pDocument)
        return;
    if (CElement* single = FindHandleOwner(root, false))
        m_pDocument->DrawSelectionMark(dc, view, single);
}

CElement* CPageTree::FirstSelectedForPaint(CLayoutContext* view, CTreeNode* root)
{
    // The walk's answer is the same element (it only also clears the empty
    // text selections it passes); the search below leaves every mark as it is.
    CElement* found = nullptr;
    if (CachedFirstSelected(view, root, &found))
        return found;
    PaintFirstSelected& kept = m_paintFirstSelected;
    if (kept.root != root || kept.changes != CElement::SelectionChanges()) {
        kept.element = FirstSelected(root, false);
        kept.root = root;
        kept.changes = CElement::SelectionChanges();
    }
    return kept.element;
}

// --- The view's fields the tree keeps up to date -----------------------------------

CPageTree::SelectionCacheRef CPageTree::ViewSelectionCache(CLayoutContext* view)
{
    ViewCaretState& caret = view->m_caret;
    return {&caret.m_pFirstSelected, &caret.m_bFirstSelectedValid, &caret.m_pFirstSelectedRoot,
            &caret.m_nFirstSelectedChanges};
}

void CPageTree::ForgetElementInView(CLayoutContext* view, const CElement* element)
{
    view->m_caret.ForgetElement(element);
    view->m_partial.ForgetElement(element);
    if (view->m_pass.m_pRelayoutStart == element)
        view->m_pass.m_pRelayoutStart = nullptr;
    if (view->m_pass.m_pStopElement == element)
        view->m_pass.m_pStopElement = nullptr;
}
