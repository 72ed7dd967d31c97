// The Edit commands of a page's editing view: which member of the view
// each command runs and which update handler decides whether it may run.
// The main window's menu, its shortcuts and commands posted by the view
// all go through here.
#pragma once

#include <span>

#include "view/InputView.h"

struct EditCommand {
    int id;
    // A menu item of the Edit menu (else only a shortcut reaches it).
    bool inMenu;
    void (CInputView::*run)();
    // Null: the command is always enabled.
    CInputView::CommandState (CInputView::*update)();
};

// The commands, the menu's in menu order.
std::span<const EditCommand> EditCommands();
// The command of an id, or null.
const EditCommand* FindEditCommand(int id);

// What the command's update handler says now (Enable without one).
CInputView::CommandState EditCommandState(CInputView& view, const EditCommand& command);
// Runs the command in the view unless its update handler disables it, as
// a disabled menu item or its shortcut does nothing; true when it ran.
bool RunEditCommand(CInputView& view, const EditCommand& command);
