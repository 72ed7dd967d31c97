// Selection services the keys and the mouse share: the element under the
// selection anchor, and the runs and layout after the selection marks
// changed.
#include <algorithm>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "view/InputView.h"

std::pair<CElement*, int> CInputView::ElementAtAnchor()
{
    const CPoint anchor = m_caret.m_selectionAnchor;
    CElement* under = m_pDocument->HitTestElement(this, CPoint(anchor.x, anchor.y + 1), kCaretHitMode, true);
    if (!under)
        return {nullptr, 0};
    // Finding the caret position under a point moves the caret there: keep
    // the caret as it is.
    CElement* const current = GetCurrentElement();
    const ElementRange kept{current ? current->GetCaretColumn() : 0, current ? current->GetCaretOffset() : 0,
                            current ? current->GetCaretLine() : 0, under->GetCaretColumn(),
                            under->GetCaretOffset(), under->GetCaretLine()};
    const ViewCaretState caret = m_caret;
    m_pDocument->ComputeCaretPointInView(this, CPoint(anchor.x, anchor.y + 1), under);
    CElement* found = GetCurrentElement();
    const int offset = found ? found->GetCaretOffset() : 0;
    under->SetCaret(kept.endColumn, kept.endOffset, kept.endLine);
    if (current)
        current->SetCaret(kept.startColumn, kept.startOffset, kept.startLine);
    m_caret = caret;
    return {found, offset};
}

void CInputView::RefreshSelectionRuns()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    // The caret's run may keep only its selected part: its caret moves
    // with the text it stood in.
    CElement* current = GetCurrentElement();
    const bool split = current && IsTextRunTag(current->GetTagCode()) && current->IsSelected();
    const int selectedFrom =
        split ? std::min(current->Selection().startOffset, current->Selection().endOffset) : 0;
    const size_t lengthBefore = split ? current->GetText().size() : 0;
    tree->InvalidateSelectionCache(this);
    // The view's cached answer "nothing selected" is stale too.
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
    if (split && current->GetText().size() != lengthBefore) {
        const int offset =
            std::clamp(current->GetCaretOffset() - selectedFrom, 0, static_cast<int>(current->GetText().size()));
        current->SetCaret(current->GetCaretColumn(), offset, current->GetCaretLine());
    }
    m_pass.m_needsLayout = true;
}
