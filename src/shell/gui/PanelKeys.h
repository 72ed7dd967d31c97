// What the docking panels share of a page view's window: finding it,
// posting a command as a menu would, and passing a panel's Ctrl keys on.
#pragma once

class CInputView;
class wxWindow;

// The window of a page view, or null.
wxWindow* WindowOfView(CInputView& view);
// Posts command to window as its menu would; nothing without a window.
void PostMenuCommand(wxWindow* window, int command);
// A key pressed in a panel: a Ctrl shortcut is posted as its command to
// the main window (Edit Mode to the view's window). False when the key is
// no shortcut, so the panel handles it.
bool ForwardPanelKey(int keyCode, bool ctrlHeld, CInputView* view);
