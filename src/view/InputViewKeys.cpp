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

bool CInputView::OnKeyDown(int key, int, int)
{
    if (g_bHandlingKeyDown || m_screen.m_viewMode == VIEWMODE_SOURCE)
        return false;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return false;
    if (key == KEY_CONTROL)
        EnterLinkMode();
    const KeyDownScope scope;
    const bool ctrl = m_caret.m_ctrlDown;

    // Backspace and Delete with a selection delete it as one step.
    if ((key == KEY_DELETE || key == KEY_BACK) && tree->GetFirstSelected(this, false)) {
        tree->EndTypingRun(-1);
        m_caret.m_sizeStep = false;
        Deletion().EraseSelection();
        return true;
    }
    tree->EndTypingRun(key);
    m_caret.m_currentKey = key;
    const bool shift = m_caret.m_shiftDown;

    if (IsMovementKey(key)) {
        m_caret.m_sizeStep = false;
        m_caret.m_caretMoved = true;
    }
    bool handled = true;
    switch (key) {
    case KEY_BACK:
    case KEY_DELETE: {
        m_caret.m_sizeStep = false;
        m_caret.m_inventoryRefreshPending = false;
        tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
        int removedBreak = 0;
        int other = 0;
        if (key == KEY_BACK)
            Deletion().DeleteBackward(&removedBreak);
        else
            Deletion().DeleteForward(&removedBreak, &other);
        if (m_caret.m_inventoryRefreshPending) {
            // The Inventory panel is refilled once, at the next paint.
            m_caret.m_inventoryRefreshPending = false;
            m_screen.m_nRefreshFlags |= 1;
        }
        break;
    }
    case KEY_RETURN:
        ScrollCaretIntoView(KEY_RETURN);
        // The paragraph break comes with the character that follows.
        handled = false;
        break;
    case KEY_ESCAPE:
        ClearSelection();
        if (m_caret.m_trackingCommand != 0) {
            m_caret.m_trackingCommand = 0;
            InvalidateClientArea();
        }
        m_caret.m_sizeStep = false;
        break;
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
        MoveCaretByPage(key == KEY_PAGE_DOWN, ctrl);
        break;
    case KEY_END:
    case KEY_HOME:
        MoveCaretToLineEnd(key == KEY_END, shift);
        break;
    case KEY_LEFT:
    case KEY_RIGHT:
        MoveCaretHorizontally(key == KEY_RIGHT, ctrl, shift);
        break;
    case KEY_UP:
    case KEY_DOWN:
        MoveCaretVertically(key == KEY_DOWN, shift);
        break;
    case KEY_INSERT:
        ToggleInsertMode();
        break;
    default:
        handled = false;
        break;
    }
    FinishKey(key, shift);
    return handled;
}

void CInputView::EnterLinkMode()
{
    CElement* status = m_caret.m_pStatusElement;
    if (!status)
        return;
    CElement* link =
        status->GetTagCode() == TAG_A ? status : CPageTree::FindAncestorWithTags(status, TAG_A);
    if (!link)
        return;
    // The window shows the link cursor while the mode is on.
    m_caret.m_linkMode = true;
    m_caret.m_pLinkElement = link;
}

void CInputView::BeginSelectionMove(bool shift)
{
    CPageTree* tree = m_pDocument->GetPageTree();
    if (!shift) {
        ClearSelection();
        return;
    }
    // The selection as painted goes into the saved marks; the move builds
    // the new one from the anchor.
    tree->SaveSelection(GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot());
    tree->InvalidateSelectionCache(this);
    if (m_caret.m_selectionAnchor.x == -100000)
        m_caret.m_selectionAnchor = CPoint(m_caret.m_caretX, m_caret.m_caretY);
}

void CInputView::FinishKey(int key, bool shift)
{
    CPageTree* tree = m_pDocument->GetPageTree();
    if (!shift && key != KEY_CONTROL) {
        m_caret.m_selectionAnchor = CPoint(-100000, -100000);
        // The status bar describes the caret's element (the main window
        // rewrites its text from it when it next updates).
        if (m_caret.m_pStatusElement)
            m_caret.m_pStatusElement->SetCurrentObject(false);
        m_caret.m_pStatusElement = GetCurrentElement();
        if (m_caret.m_pStatusElement)
            m_caret.m_pStatusElement->SetCurrentObject(true);
    }
    if (!GetCurrentElement()) {
        if (CElement* body = GetPaneBodyElement()) {
            CElement* stop = body;
            const bool found = NextCaretElement(&stop, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND &&
                               CPageTree::IsAncestorOf(body->GetTreeNode(), stop->GetTreeNode());
            SetCurrentElement(found ? stop : body, true);
        }
    }
    if (CElement* current = GetCurrentElement(); current && current->GetTagCode() == TAG_P) {
        if (CTreeNode* inside = tree->FirstDescendantWithFlags(current->GetTreeNode(), LAYOUT_LAID_OUT)) {
            SetCurrentElement(inside->GetElement(), true);
            CPageTree::SetCaretAtEdge(inside->GetElement(), 1);
            PlaceCaretAtStoredPosition();
        }
    }
    m_caret.m_currentKey = -1;
}

bool CInputView::OnKeyUp(int key, int, int)
{
    if (key == KEY_CONTROL && m_caret.m_linkMode) {
        m_caret.m_linkMode = false;
        m_caret.m_pLinkElement = nullptr;
    }
    return false;
}
