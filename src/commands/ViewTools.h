// The view's mouse tools by their codes (the command ids an element's tool
// hit test answers), and the factory's maker that picks one for a press.
// Format > Same As starts its tool from the menu (PageCommands.h).
#pragma once

#include <memory>

#include "util/Geometry.h"

class CInputView;
class CViewTool;

// A new tool of code (ID_TOOL_RESIZE on the first selected element, the
// column and row border tools, Same As, text on the current image); null
// for any other code.
std::unique_ptr<CViewTool> CreateTool(CInputView& view, int code);
// The tool a press at point starts: the one the single selected element
// asks for there, else a column border tool on a cell's right edge, else a
// row border tool on its bottom edge; null when none.
std::unique_ptr<CViewTool> CreateToolAt(CInputView& view, int flags, CPoint point);
// Hands CreateToolAt to the view's tool factory; called once at start-up.
void InstallViewTools();
