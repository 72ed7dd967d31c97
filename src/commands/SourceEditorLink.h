// What the source editor's files share: the commands it posts to its
// view's window, the one way a text replaces the selection, and the
// clipboard's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CSourceEditor;
class ISourceTextControl;

// The start of the control's selection (the caret when nothing is
// selected).
size_t SelectionStart(const ISourceTextControl& control);

// Posts command to the editor's view window (nothing without a view or a
// window).
void PostSourceViewCommand(const CSourceEditor& source, int command);
// Replaces the selection by text (the caret after it); the start of the
// replaced range, or 0 without a control.
size_t ReplaceSourceSelection(CSourceEditor& source, std::string_view text);
// The clipboard's plain text; false when it has none or cannot be opened.
bool ReadClipboardText(std::string& text);
