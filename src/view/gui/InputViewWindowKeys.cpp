// Keys and characters of the view's window, handed to the core view.
#include "view/gui/InputViewWindow.h"
#include "platform/DragDrop.h"
#include "view/gui/KeyCodes.h"

void CInputViewWindow::SetModifierState(const wxKeyEvent& event)
{
    m_view.m_caret.m_shiftDown = event.ShiftDown();
    m_view.m_caret.m_ctrlDown = event.ControlDown();
}

bool CInputViewWindow::IsMenuMnemonic(const wxKeyEvent& event)
{
    // Ctrl with Alt is AltGr, which types.
    return event.AltDown() && !event.ControlDown() && event.GetUnicodeKey() > 32 && event.GetUnicodeKey() != 127;
}

void CInputViewWindow::OnKey(wxKeyEvent& event)
{
    // While a drag waits for the pointer, keys go nowhere; Esc ends it.
    if (m_pDragWait) {
        if (event.GetEventType() == wxEVT_KEY_DOWN && event.GetKeyCode() == WXK_ESCAPE)
            EndDragWait(DROP_EFFECT_NONE);
        return;
    }
    // Alt with a character key opens the menu of that mnemonic: the key
    // goes on to the menu bar and never reaches the page.
    if (IsMenuMnemonic(event)) {
        event.Skip();
        return;
    }
    FinishLayout();
    const bool down = event.GetEventType() == wxEVT_KEY_DOWN;
    m_view.TrackKeyRepeat(down, event.IsAutoRepeat());
    SetModifierState(event);
    const int key = ViewKeyFromWx(event.GetKeyCode());
    const bool handled = down ? m_view.Keys().OnKeyDown(key, 1, 0) : m_view.Keys().OnKeyUp(key, 1, 0);
    // A key that changed the page (Delete, Backspace) shows its caret.
    if (down && handled && m_view.m_pass.m_needsLayout)
        ShowCaretAfterEdit();
    if (!down) {
        m_bSelectionMayChange = true;
        if (!handled)
            event.Skip();
        return;
    }
    // A key that types a character goes on even when the view acted on it
    // (Enter, Backspace): the toolkit makes the character event only from
    // a key-down passed on, and the view's character handler expects that
    // character after the key. A key the view knows and that types none
    // (the arrows, page and line keys) stops here, handled or not: the
    // view moves the caret and scrolls itself, and a key passed on would
    // scroll the window by the toolkit's own key bindings as well. Keys
    // the view does not know go on to the menus.
    if (ViewCharFromWx(static_cast<int>(event.GetUnicodeKey())) >= 0 || (!handled && key == 0))
        event.Skip();
}

void CInputViewWindow::OnChar(wxKeyEvent& event)
{
    if (m_pDragWait)
        return;
    const int character = ViewCharFromWx(static_cast<int>(event.GetUnicodeKey()));
    if (character < 0 || IsMenuMnemonic(event)) {
        event.Skip();
        return;
    }
    SetModifierState(event);
    FinishLayout();
    if (!m_view.Typing().OnChar(character, 1, 0)) {
        event.Skip();
        return;
    }
    ShowCaretAfterEdit();
}

void CInputViewWindow::ShowCaretAfterEdit()
{
    // Laid out now rather than at the next paint: a paint comes only for
    // what shows, and the line just changed may be out of sight (many
    // Enters at the window's bottom). Then the caret is brought into view.
    LayOutIfNeeded();
    m_view.ScrollCaretIntoView(CInputView::KEY_DOWN);
}

void CInputViewWindow::PostKey(int key)
{
    // After the event being handled, as a key pressed next would come.
    CallAfter([this, key] {
        m_view.TrackKeyRepeat(true, false);
        m_view.Keys().OnKeyDown(key, 1, 0);
    });
}
