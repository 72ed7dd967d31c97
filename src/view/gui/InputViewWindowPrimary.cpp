// The X primary selection of the view's window: text selected in the page
// is offered there, and a middle click pastes it at the pointer.
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "platform/gui/WxClipboard.h"
#include "view/gui/InputViewWindow.h"

void CInputViewWindow::OfferSelectionIfChanged()
{
    if (!m_bSelectionMayChange || m_nMouseEvents > 0 || m_view.InSourceMode())
        return;
    m_bSelectionMayChange = false;
    CPageTree* tree = m_view.CommandTarget().Tree();
    // An empty selection leaves the primary selection as it was, as in any
    // other program.
    if (!tree || !tree->GetFirstSelected(&m_view, true))
        return;
    CClipboardScope primary(PrimarySelection());
    m_view.Clipboard().CopySelectionToClipboard();
}

void CInputViewWindow::OnMiddleDown(wxMouseEvent& event)
{
    if (m_view.InSourceMode() || m_pDragWait) {
        event.Skip();
        return;
    }
    // The caret goes to the pointer as a click would put it, then the
    // primary selection is pasted there.
    FinishLayout();
    SetFocus();
    const CPoint point = PagePointAt(event.GetX(), event.GetY());
    ++m_nMouseEvents;
    m_view.Mouse().OnLButtonDown(0, point);
    m_view.Mouse().OnLButtonUp(0, point);
    --m_nMouseEvents;
    m_bSelectionMayChange = false;
    // Paste reads what the primary selection holds when it opens it.
    CClipboardScope primary(PrimarySelection());
    OnEditPaste(m_view.CommandTarget());
    // Shown now, not with whatever event comes next.
    ShowCaretAfterEdit();
}
