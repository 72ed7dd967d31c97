// Scrolling the page by lines of its plain text, as the mouse wheel does:
// the desktop says how many lines a notch is, the page how high a line.
#pragma once

class CInputView;

// The height of a line of the page's plain text, in page pixels.
int PlainTextLineHeight(CInputView& view);

// Scrolls the view by lines of the page's plain text, down (right) for
// positive lines, within the scroll range; false when nothing moved.
bool ScrollByTextLines(CInputView& view, int lines, bool horizontal);
