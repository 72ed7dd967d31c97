// The page view's undo and redo lists (a frame pane records in its
// FRAME's), and the discarding of the newest undo step.
#include "elements/FrameElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"
#include "view/SourcePane.h"

namespace {

// The FRAME whose pane view is, in a frameset page; null for any other
// view.
CFrameElement* FrameOfPane(CInputView* view)
{
    CRazoruDoc* doc = view->GetDocument();
    if (!doc || !doc->m_bFrameset)
        return nullptr;
    return dynamic_cast<CFrameElement*>(doc->FindFrameOfView(view));
}

} // namespace

UndoList* CInputView::GetUndoList()
{
    const CFrameElement* frame = FrameOfPane(this);
    UndoList* list = frame ? frame->GetUndoList() : nullptr;
    return list ? list : &m_undoList;
}

UndoList* CInputView::GetRedoList()
{
    const CFrameElement* frame = FrameOfPane(this);
    UndoList* list = frame ? frame->GetRedoList() : nullptr;
    return list ? list : &m_redoList;
}

void CInputView::DiscardNewestUndo()
{
    UndoList* list = GetUndoList();
    if (!list || list->empty())
        return;
    CPageTree* tree = GetDocument() ? GetDocument()->GetPageTree() : nullptr;
    if (tree) {
        tree->DiscardNewestStep(this);
        return;
    }
    CPageTree::FreeUndoStep(list->back());
    list->pop_back();
}
