// The page commands run in a page's view only while their update handlers
// allow them, as a greyed menu item and its shortcut do nothing.
#include <string>

#include "../view/EditedPageFixture.h"
#include "commands/PageCommands.h"
#include "util/CommandIds.h"

namespace {

// Opens a small page, looks up a command by its id and either runs it on the view or asks for its
// state. The outcome is judged by the return value, the written body and the undo list.
class PageCommandsTest : public EditedPageTest {};

TEST_F(PageCommandsTest, ADisabledCommandDoesNotRun)
{
    struct Row {
        const char* body;
        bool runs;
        const char* written;
        const char* why;
    };
    // The literals are split after a marker because a hex escape takes every hex digit that
    // follows it: without the break, b, c and d would join the escape.
    const Row rows[] = {
        {"<p>a\xE2\x80\xB8" "bcd</p>", false, "<p>abcd</p>",
         "nothing selected: Delete is greyed, and run anyway it would record an undo step"},
        {"<p>a\xE2\x80\xB9" "bc\xE2\x80\xBA" "d</p>", true, "<p>ad</p>", "a selection is deleted"},
    };
    const PageCommand* command = FindPageCommand(ID_EDIT_DELETE);
    ASSERT_NE(command, nullptr);
    for (const Row& row : rows) {
        Open(row.body);
        const size_t steps = View().GetUndoList()->size();
        EXPECT_EQ(RunPageCommand(View().CommandTarget(), *command), row.runs) << row.why;
        Settle();
        EXPECT_EQ(Body(), row.written) << row.why;
        // The count may grow only when the command ran, so a refused Delete must leave the list as
        // it was.
        EXPECT_EQ(View().GetUndoList()->size(), steps + (row.runs ? 1 : 0)) << row.why;
    }
}

TEST_F(PageCommandsTest, CommandsWithoutAnUpdateHandlerAreAlwaysEnabled)
{
    Open("<p>a\xE2\x80\xB8" "bcd</p>");
    for (int id : {ID_EDIT_SELECT_ALL, ID_SELECT_TO_END, ID_SELECT_TO_START}) {
        const PageCommand* command = FindPageCommand(id);
        ASSERT_NE(command, nullptr) << id;
        EXPECT_EQ(PageCommandState(View().CommandTarget(), *command).state, CommandState::Enable) << id;
    }
    EXPECT_EQ(FindPageCommand(ID_FILE_SAVE), nullptr);
}

} // namespace
