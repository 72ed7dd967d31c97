// The Frame menu's commands over a frameset page's tree: split a pane,
// remove a frame, choose or empty a frame's page, put a nested frameset
// back into one pane, and the empty-frame pane's "Create empty file".
#pragma once

#include <string>
#include <string_view>

#include "view/CommandTarget.h"

// Enabled in a frame pane (a view showing a FRAME's page) outside source
// mode; the shared update of the Frame menu's pane commands.
CommandUi OnUpdateFrameCommand(CCommandTarget& target);
// Enabled when the view's FRAME has a FRAMESET above it inside the page's
// top frameset.
CommandUi OnUpdateSetParentSource(CCommandTarget& target);

void OnSplitFrameVertically(CCommandTarget& target);
void OnSplitFrameHorizontally(CCommandTarget& target);
// Asks for the page of the frame pane (a file or a web address) and
// loads it (Frame Source, and the empty pane's "Select source").
void OnSetFrameSource(CCommandTarget& target);
// The same, answering whether a page was loaded (false: no frame pane,
// cancelled, or nothing loaded); the empty pane's double click.
bool ChooseFramePage(CCommandTarget& target);
// Loads path as the frame pane's page; false when nothing was loaded.
bool SetFramePage(CCommandTarget& target, const std::string& path);
void OnRemoveFrame(CCommandTarget& target);
void OnEmptyFrame(CCommandTarget& target);
void OnSetParentSource(CCommandTarget& target);
void OnCreateEmptyFrameFile(CCommandTarget& target);

// A ROWS or COLS list without its index-th entry, quoted as it came.
std::string RemoveFrameSizeEntry(std::string_view list, int index);
