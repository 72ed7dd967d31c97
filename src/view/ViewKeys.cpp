// The view's key-down and key-up handlers: what runs before and after every
// key, and the table that sends each key to its move or edit.
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

// Set while a key-down is handled, in whichever view: a key that arrives
// meanwhile goes on to the window unhandled.
bool g_bHandlingKeyDown = false;

bool IsMovementKey(int key)
{
    return key >= CInputView::KEY_PAGE_UP && key <= CInputView::KEY_DOWN;
}

// Clears the re-entry flag whichever way the handler ends.
struct KeyDownScope {
    KeyDownScope() { g_bHandlingKeyDown = true; }
    ~KeyDownScope() { g_bHandlingKeyDown = false; }
    KeyDownScope(const KeyDownScope&) = delete;
    KeyDownScope& operator=(const KeyDownScope&) = delete;
};

} // namespace

bool CViewKeys::OnKeyDown(int key, int, int)
{
    if (g_bHandlingKeyDown || m_view.m_screen.m_viewMode == CInputView::VIEWMODE_SOURCE)
        return false;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return false;
    if (key == CInputView::KEY_CONTROL)
        EnterLinkMode();
    const KeyDownScope scope;
    const bool ctrl = m_view.m_caret.m_ctrlDown;

    // Backspace and Delete with a selection delete it as one step.
    if ((key == CInputView::KEY_DELETE || key == CInputView::KEY_BACK) &&
        tree->GetFirstSelected(&m_view, false)) {
        tree->EndTypingRun(-1);
        m_view.m_caret.m_sizeStep = false;
        m_view.Deletion().EraseSelection();
        return true;
    }
    tree->EndTypingRun(key);
    m_view.m_caret.m_currentKey = key;
    const bool shift = m_view.m_caret.m_shiftDown;

    if (IsMovementKey(key)) {
        m_view.m_caret.m_sizeStep = false;
        m_view.m_caret.m_caretMoved = true;
    }
    bool handled = true;
    switch (key) {
    case CInputView::KEY_BACK:
    case CInputView::KEY_DELETE: {
        m_view.m_caret.m_sizeStep = false;
        m_view.m_caret.m_inventoryRefreshPending = false;
        tree->RecordUndo(&m_view, UNDO_ACTION_PAGE, nullptr, 1);
        int removedBreak = 0;
        int other = 0;
        if (key == CInputView::KEY_BACK)
            m_view.Deletion().DeleteBackward(&removedBreak);
        else
            m_view.Deletion().DeleteForward(&removedBreak, &other);
        if (m_view.m_caret.m_inventoryRefreshPending) {
            // The Inventory panel is refilled once, at the next paint.
            m_view.m_caret.m_inventoryRefreshPending = false;
            m_view.m_screen.m_nRefreshFlags |= 1;
        }
        break;
    }
    case CInputView::KEY_RETURN:
        m_view.ScrollCaretIntoView(CInputView::KEY_RETURN);
        // The paragraph break comes with the character that follows.
        handled = false;
        break;
    case CInputView::KEY_ESCAPE:
        m_view.ClearSelection();
        // A running tool or mode ends without committing.
        m_view.Mouse().CancelTracking();
        m_view.m_caret.m_sizeStep = false;
        break;
    case CInputView::KEY_PAGE_UP:
    case CInputView::KEY_PAGE_DOWN:
        MoveCaretByPage(key == CInputView::KEY_PAGE_DOWN, ctrl);
        break;
    case CInputView::KEY_END:
    case CInputView::KEY_HOME:
        MoveCaretToLineEnd(key == CInputView::KEY_END, shift);
        break;
    case CInputView::KEY_LEFT:
    case CInputView::KEY_RIGHT:
        MoveCaretHorizontally(key == CInputView::KEY_RIGHT, ctrl, shift);
        break;
    case CInputView::KEY_UP:
    case CInputView::KEY_DOWN:
        MoveCaretVertically(key == CInputView::KEY_DOWN, shift);
        break;
    case CInputView::KEY_INSERT:
        CViewTyping::ToggleInsertMode();
        break;
    default:
        handled = false;
        break;
    }
    FinishKey(key, shift);
    return handled;
}

void CViewKeys::EnterLinkMode()
{
    CElement* status = m_view.m_caret.m_pStatusElement;
    if (!status)
        return;
    CElement* link = status->GetTagCode() == TAG_A ? status : CPageTree::FindAncestorWithTags(status, TAG_A);
    if (!link)
        return;
    // The window shows the link cursor while the mode is on.
    m_view.m_caret.m_linkMode = true;
    m_view.m_caret.m_pLinkElement = link;
}

void CViewKeys::BeginSelectionMove(bool shift)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    if (!shift) {
        m_view.ClearSelection();
        return;
    }
    // The selection as painted goes into the saved marks; the move builds
    // the new one from the anchor.
    tree->SaveSelection(m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot());
    tree->InvalidateSelectionCache(&m_view);
    if (m_view.m_caret.m_selectionAnchor.x == -100000)
        m_view.m_caret.m_selectionAnchor = CPoint(m_view.m_caret.m_caretX, m_view.m_caret.m_caretY);
}

void CViewKeys::FinishKey(int key, bool shift)
{
    CPageTree* tree = m_view.GetDocument()->GetPageTree();
    if (!shift && key != CInputView::KEY_CONTROL) {
        m_view.m_caret.m_selectionAnchor = CPoint(-100000, -100000);
        // The status bar describes the caret's element (the main window
        // rewrites its text from it when it next updates).
        if (m_view.m_caret.m_pStatusElement)
            m_view.m_caret.m_pStatusElement->SetCurrentObject(false);
        m_view.m_caret.m_pStatusElement = m_view.GetCurrentElement();
        if (m_view.m_caret.m_pStatusElement)
            m_view.m_caret.m_pStatusElement->SetCurrentObject(true);
    }
    if (!m_view.GetCurrentElement()) {
        if (CElement* body = m_view.GetPaneBodyElement()) {
            CElement* stop = body;
            const bool found =
                m_view.NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND &&
                CPageTree::IsAncestorOf(body->GetTreeNode(), stop->GetTreeNode());
            m_view.SetCurrentElement(found ? stop : body, true);
        }
    }
    if (CElement* current = m_view.GetCurrentElement(); current && current->GetTagCode() == TAG_P) {
        if (CTreeNode* inside = tree->FirstDescendantWithFlags(current->GetTreeNode(), LAYOUT_LAID_OUT)) {
            m_view.SetCurrentElement(inside->GetElement(), true);
            CPageTree::SetCaretAtEdge(inside->GetElement(), 1);
            m_view.PlaceCaretAtStoredPosition();
        }
    }
    m_view.m_caret.m_currentKey = -1;
}

bool CViewKeys::OnKeyUp(int key, int, int)
{
    if (key == CInputView::KEY_CONTROL && m_view.m_caret.m_linkMode) {
        m_view.m_caret.m_linkMode = false;
        m_view.m_caret.m_pLinkElement = nullptr;
    }
    return false;
}
