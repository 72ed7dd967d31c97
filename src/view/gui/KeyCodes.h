// The key numbers and characters the editing view works with, from the
// toolkit's key events, and the key state its mouse handlers take.
#pragma once

class wxMouseState;

// The view's number for a key-down or key-up key code: Backspace 8, Tab 9,
// Enter 13, Shift 16, Ctrl 17, Esc 27, Space 32, Page Up 33, Page Down 34,
// End 35, Home 36, Left 37, Up 38, Right 39, Down 40, Insert 45, Delete 46
// (the keypad's keys as the main ones); letters and digits by their
// upper-case character; 0 for any other key.
int ViewKeyFromWx(int wxKeyCode);

// The character a key event types (its Unicode key), or -1 when it types
// none: a key without a character, and Delete, which deletes on its key-down.
int ViewCharFromWx(int unicodeKey);

// The key-state bits (CInputView::MouseKeyState) of the buttons held and of
// Shift and Ctrl, for the view's mouse handlers and drops.
int MouseKeyStateOf(const wxMouseState& state);
