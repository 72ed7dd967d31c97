/*
 * Maps command identifiers to member functions of the editing view through one constant table. A
 * caller looks up an entry by identifier, or walks the table to build a menu, and passes the entry
 * with a view to the state or run function. No state is kept here: whether a command is enabled is
 * asked of the view each time.
 */
#include "shell/EditCommands.h"

#include <algorithm>
#include <iterator>

#include "util/CommandIds.h"

namespace {

using V = CInputView;

// Row order matters, because the menu rows are offered in this order. The table lives as long as
// the program, so spans and pointers into it stay valid.
const EditCommand kEditCommands[] = {
    {ID_EDIT_UNDO, true, &V::OnEditUndo, &V::OnUpdateEditUndo},
    {ID_EDIT_REDO, true, &V::OnEditRedo, &V::OnUpdateEditRedo},
    {ID_EDIT_CUT, true, &V::OnEditCut, &V::OnUpdateEditCut},
    {ID_EDIT_COPY, true, &V::OnEditCopy, &V::OnUpdateEditCopy},
    {ID_EDIT_PASTE, true, &V::OnEditPaste, &V::OnUpdateEditPaste},
    {ID_EDIT_DELETE, true, &V::OnEditDelete, &V::OnUpdateEditDelete},
    {ID_EDIT_SELECT_ALL, true, &V::OnEditSelectAll, nullptr},
    {ID_SELECT_TO_END, false, &V::OnSelectToEnd, nullptr},
    {ID_SELECT_TO_START, false, &V::OnSelectToStart, nullptr},
    {ID_EDIT_FIND, false, &V::OnFind, &V::OnUpdateFind},
    {ID_EDIT_FIND_NEXT, false, &V::OnFindNext, &V::OnUpdateFind},
    {ID_EDIT_REPLACE, false, &V::OnReplace, &V::OnUpdateFind},
    // The same three as the view posts them to itself.
    {ID_VIEW_FIND, false, &V::OnFind, &V::OnUpdateFind},
    {ID_VIEW_FIND_NEXT, false, &V::OnFindNext, &V::OnUpdateFind},
    {ID_VIEW_REPLACE, false, &V::OnReplace, &V::OnUpdateFind},
    {ID_VIEW_SOURCE, false, &V::OnViewSource, &V::OnUpdateViewSource},
    {ID_DOCUMENT_START, false, &V::OnDocumentStart, nullptr},
    {ID_DOCUMENT_END, false, &V::OnDocumentEnd, nullptr},
};

} // namespace

std::span<const EditCommand> EditCommands()
{
    return kEditCommands;
}

const EditCommand* FindEditCommand(int id)
{
    // The first row with the id wins, so ids should stay unique. Callers must test for null before
    // passing the entry on by reference.
    const auto it = std::find_if(std::begin(kEditCommands), std::end(kEditCommands),
                                 [id](const EditCommand& command) { return command.id == id; });
    return it == std::end(kEditCommands) ? nullptr : &*it;
}

CInputView::CommandState EditCommandState(CInputView& view, const EditCommand& command)
{
    return command.update ? (view.*command.update)() : CInputView::CommandState::Enable;
}

bool RunEditCommand(CInputView& view, const EditCommand& command)
{
    // The state is asked again right before running, so a menu drawn earlier cannot start a
    // command that has since become disabled. Only Disable stops it; any other state lets it run.
    if (EditCommandState(view, command) == CInputView::CommandState::Disable)
        return false;
    (view.*command.run)();
    return true;
}
