/*
 * Translates the toolkit's key codes, characters and mouse state into the numbers the core view's
 * handlers take. The window's key handler uses both key functions: one names the key, the other
 * tells whether a character event must follow. Nothing here keeps state between calls.
 */
#include "view/gui/KeyCodes.h"

#include <wx/defs.h>
#include <wx/mousestate.h>

#include <iterator>

#include "view/InputView.h"

namespace {

struct KeyMapping {
    int wxKey;
    int viewKey;
};

// Numpad keys share the view key of their main-block twins, so the view cannot tell them apart.
const KeyMapping kKeyMap[] = {
    {WXK_BACK, CInputView::KEY_BACK},
    {WXK_TAB, CInputView::KEY_TAB},
    {WXK_NUMPAD_TAB, CInputView::KEY_TAB},
    {WXK_RETURN, CInputView::KEY_RETURN},
    {WXK_NUMPAD_ENTER, CInputView::KEY_RETURN},
    {WXK_SHIFT, CInputView::KEY_SHIFT},
    {WXK_CONTROL, CInputView::KEY_CONTROL},
    {WXK_ESCAPE, CInputView::KEY_ESCAPE},
    {WXK_SPACE, ' '},
    {WXK_NUMPAD_SPACE, ' '},
    {WXK_PAGEUP, CInputView::KEY_PAGE_UP},
    {WXK_NUMPAD_PAGEUP, CInputView::KEY_PAGE_UP},
    {WXK_PAGEDOWN, CInputView::KEY_PAGE_DOWN},
    {WXK_NUMPAD_PAGEDOWN, CInputView::KEY_PAGE_DOWN},
    {WXK_END, CInputView::KEY_END},
    {WXK_NUMPAD_END, CInputView::KEY_END},
    {WXK_HOME, CInputView::KEY_HOME},
    {WXK_NUMPAD_HOME, CInputView::KEY_HOME},
    {WXK_LEFT, CInputView::KEY_LEFT},
    {WXK_NUMPAD_LEFT, CInputView::KEY_LEFT},
    {WXK_UP, CInputView::KEY_UP},
    {WXK_NUMPAD_UP, CInputView::KEY_UP},
    {WXK_RIGHT, CInputView::KEY_RIGHT},
    {WXK_NUMPAD_RIGHT, CInputView::KEY_RIGHT},
    {WXK_DOWN, CInputView::KEY_DOWN},
    {WXK_NUMPAD_DOWN, CInputView::KEY_DOWN},
    {WXK_INSERT, CInputView::KEY_INSERT},
    {WXK_NUMPAD_INSERT, CInputView::KEY_INSERT},
    {WXK_DELETE, CInputView::KEY_DELETE},
    {WXK_NUMPAD_DELETE, CInputView::KEY_DELETE},
};

} // namespace

int ViewKeyFromWx(int wxKeyCode)
{
    for (const KeyMapping& mapping : kKeyMap)
        if (mapping.wxKey == wxKeyCode)
            return mapping.viewKey;
    if ((wxKeyCode >= 'A' && wxKeyCode <= 'Z') || (wxKeyCode >= '0' && wxKeyCode <= '9'))
        return wxKeyCode;
    // Letters reach the view in upper case only: 'c' (99) gives 99 - 97 + 65 = 67, 'C'.
    if (wxKeyCode >= 'a' && wxKeyCode <= 'z')
        return wxKeyCode - 'a' + 'A';
    // 0 means unknown to the view; OnKey passes such a key on when unhandled.
    return 0;
}

int ViewCharFromWx(int unicodeKey)
{
    // Backspace (8) and Enter (13) pass as characters, which keeps their key-down going on to the
    // toolkit; Delete (127) does not.
    if (unicodeKey <= 0 || unicodeKey == WXK_DELETE || unicodeKey > 0x10FFFF)
        return -1;
    return unicodeKey;
}

int MouseKeyStateOf(const wxMouseState& state)
{
    // The bits combine, so a left drag with Ctrl held gives MOUSE_LEFT | MOUSE_CTRL.
    int flags = 0;
    if (state.LeftIsDown())
        flags |= CInputView::MOUSE_LEFT;
    if (state.RightIsDown())
        flags |= CInputView::MOUSE_RIGHT;
    if (state.ShiftDown())
        flags |= CInputView::MOUSE_SHIFT;
    if (state.ControlDown())
        flags |= CInputView::MOUSE_CTRL;
    return flags;
}
