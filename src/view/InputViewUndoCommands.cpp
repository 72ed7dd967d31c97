// Edit > Undo and Edit > Redo of the page view, their menu states, and the
// discarding of the newest undo step. The page tree replays the steps.
#include "elements/FrameElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"
#include "view/SourcePane.h"

namespace {

bool UndoSwitchOn()
{
    const CAppHoldings* app = AppHoldings();
    return app && app->m_bUndoEnabled;
}

// The menu state of Undo (Redo) over its list: nothing changes while a key
// repeats or before the view shows a page; in source mode the source
// pane's own stack decides; greyed with the undo switch off, when the
// command is not allowed, or when the list is there and empty.
CInputView::CommandState UndoCommandState(const CInputView& view, const UndoList* list, bool allowed,
                                          ISourcePane::Stack stack)
{
    using State = CInputView::CommandState;
    if (view.IsKeyRepeatPending())
        return State::Leave;
    if (view.m_screen.m_viewMode == CInputView::VIEWMODE_SOURCE) {
        const ISourcePane* pane = view.GetSourcePane();
        const size_t steps = !pane ? 0 : stack == ISourcePane::Stack::Undo ? pane->GetUndoCount() : pane->GetRedoCount();
        return steps > 0 ? State::Enable : State::Disable;
    }
    if (!UndoSwitchOn())
        return State::Disable;
    if (!view.GetDisplayedRoot())
        return State::Leave;
    if (!allowed)
        return State::Disable;
    return list && list->empty() ? State::Disable : State::Enable;
}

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

bool CInputView::PrepareUndoCommand()
{
    if (!UndoSwitchOn())
        return false;
    CancelTracking();
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return false;
    if (CElement* body = GetPaneBodyElement())
        tree->InvalidateSubtree(body->GetTreeNode(), true);
    // Source mode keeps snapshots of the source pane's own.
    return m_screen.m_viewMode != VIEWMODE_SOURCE;
}

void CInputView::FinishUndoCommand(bool replayed)
{
    if (replayed) {
        SetModified(true);
        m_screen.m_nRefreshFlags |= 1;
    }
    // Remote pictures of the repaint may come from the download cache.
    AppHoldings()->m_bUndoRedoRepaint = 1;
}

void CInputView::OnEditUndo()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            m_pSourcePane->Undo();
        return;
    }
    if (!PrepareUndoCommand())
        return;
    const bool replayed = m_pDocument->GetPageTree()->Undo(this, 1) != 0;
    if (replayed)
        m_bRedoAllowed = true;
    FinishUndoCommand(replayed);
}

void CInputView::OnEditRedo()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            m_pSourcePane->Redo();
        return;
    }
    if (!PrepareUndoCommand() || !m_bRedoAllowed)
        return;
    FinishUndoCommand(m_pDocument->GetPageTree()->Redo(this, 1) != 0);
}

CInputView::CommandState CInputView::OnUpdateEditUndo()
{
    return UndoCommandState(*this, GetUndoList(), true, ISourcePane::Stack::Undo);
}

CInputView::CommandState CInputView::OnUpdateEditRedo()
{
    return UndoCommandState(*this, GetRedoList(), m_bRedoAllowed, ISourcePane::Stack::Redo);
}

void CInputView::DiscardNewestUndo()
{
    UndoList* list = GetUndoList();
    if (!list || list->empty())
        return;
    CPageTree::FreeUndoStep(list->back());
    list->pop_back();
}
