// The format, paragraph and property commands of a page's editing view:
// which member of the view each command runs and which update handler
// decides whether it may run and whether it shows a check mark. The main
// window's menus, the toolbars, the shortcuts and commands posted to the
// main window (the text bar's format list, the Format Setting dialog) all
// go through here. Each family keeps its table beside its handlers.
#pragma once

#include <span>

#include "view/InputView.h"

struct ViewCommand {
    int id;
    void (CInputView::*run)();
    // Null: the command is always enabled and shows no check mark.
    CInputView::CommandUi (CInputView::*update)();
};

// The character format commands (CharacterFormatCommands.cpp).
std::span<const ViewCommand> CharacterFormatCommands();
// The paragraph format, alignment and indent commands
// (ParagraphFormatCommands.cpp).
std::span<const ViewCommand> ParagraphFormatCommands();
// The property, object, flip and colour commands (PropertyCommands.cpp).
std::span<const ViewCommand> PropertyCommands();

// The command of an id in any of the tables, or null.
const ViewCommand* FindViewCommand(int id);
// Calls f for every command of every table.
template <typename F>
void ForEachViewCommand(F&& f)
{
    for (auto table : {CharacterFormatCommands(), ParagraphFormatCommands(), PropertyCommands()})
        for (const ViewCommand& command : table)
            f(command);
}
// What the command's update handler says now (enabled, no mark, without one).
CInputView::CommandUi ViewCommandState(CInputView& view, const ViewCommand& command);
// Runs the command in the view unless its update handler disables it;
// true when it ran.
bool RunViewCommand(CInputView& view, const ViewCommand& command);
