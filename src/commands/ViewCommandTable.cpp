/*
 * Looks up a view command by id and runs it through its member pointers, asking its update handler
 * first so that a disabled command is not run.
 */
#include "commands/ViewCommandTable.h"

const ViewCommand* FindViewCommand(int id)
{
    const ViewCommand* found = nullptr;
    ForEachViewCommand([&](const ViewCommand& command) {
        // The first match wins when tables share an id.
        if (!found && command.id == id)
            found = &command;
    });
    return found;
}

CInputView::CommandUi ViewCommandState(CInputView& view, const ViewCommand& command)
{
    return command.update ? (view.*command.update)() : CInputView::CommandUi{};
}

bool RunViewCommand(CInputView& view, const ViewCommand& command)
{
    if (ViewCommandState(view, command).state == CInputView::CommandState::Disable)
        return false;
    (view.*command.run)();
    return true;
}
