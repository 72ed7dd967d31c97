// Key presses delivered to a window as the toolkit delivers them: a
// key-down, the character event only when the key-down was passed on, then
// the key-up. Shared by the window tests and the window benchmarks.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <string>

inline wxKeyEvent MakeKeyEvent(wxWindow* window, wxEventType type, int keyCode, int unicode, int modifiers)
{
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.m_uniChar = static_cast<wxChar>(unicode);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetEventObject(window);
    return event;
}

// One press of a key; answers whether the key-down was passed on (and so
// made its character event).
inline bool PressKey(wxWindow* window, int keyCode, int unicode = WXK_NONE, int modifiers = 0)
{
    wxKeyEvent down = MakeKeyEvent(window, wxEVT_KEY_DOWN, keyCode, unicode, modifiers);
    const bool passedOn = !window->GetEventHandler()->ProcessEvent(down);
    if (passedOn) {
        wxKeyEvent character = MakeKeyEvent(window, wxEVT_CHAR, keyCode, unicode, modifiers);
        window->GetEventHandler()->ProcessEvent(character);
    }
    wxKeyEvent up = MakeKeyEvent(window, wxEVT_KEY_UP, keyCode, unicode, modifiers);
    window->GetEventHandler()->ProcessEvent(up);
    return passedOn;
}

// One press of a key in a window that takes keys before the menus'
// shortcuts do (the source pane): the char hook first; when it is passed
// on, the key-down, character and key-up as PressKey delivers them.
// Answers whether the char hook passed the key on.
inline bool PressKeyWithHook(wxWindow* window, int keyCode, int unicode = WXK_NONE, int modifiers = 0)
{
    wxKeyEvent hook = MakeKeyEvent(window, wxEVT_CHAR_HOOK, keyCode, unicode, modifiers);
    if (window->GetEventHandler()->ProcessEvent(hook))
        return false;
    PressKey(window, keyCode, unicode, modifiers);
    return true;
}

// Types one character: an ASCII letter, digit or blank by its key (Shift
// for a capital), anything else as a key the toolkit has no code for.
inline void TypeCharacter(wxWindow* window, char32_t c)
{
    int key = WXK_NONE;
    if (c >= 'a' && c <= 'z')
        key = static_cast<int>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
        key = static_cast<int>(c);
    PressKey(window, key, static_cast<int>(c), c >= 'A' && c <= 'Z' ? wxMOD_SHIFT : 0);
}

inline void TypeText(wxWindow* window, const std::u32string& text)
{
    for (char32_t c : text)
        TypeCharacter(window, c);
}
