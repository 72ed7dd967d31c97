// A page open in a view for the view's commands: run a command as the
// window would (the layout settled after it), and run it as one undo step
// that Undo takes back and Redo makes again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PageSessionTest.h"
#include "commands/PageCommands.h"
#include "model/RazoruDoc.h"

class ViewCommandTest : public PageSessionTest {
protected:
    using Command = void (*)(CCommandTarget&);

    size_t UndoSteps() { return View().GetUndoList()->size(); }
    void Run(Command command)
    {
        command(View().CommandTarget());
        s->Settle();
    }
    // Runs command on the open page as one undo step that Undo takes back
    // and Redo makes again, marking the page modified; answers the page as
    // written after the command.
    std::string RunAndUndo(Command command)
    {
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        s->doc->SetModified(false);
        Run(command);
        const std::string after = s->Written();
        EXPECT_EQ(UndoSteps(), steps + 1);
        EXPECT_TRUE(s->doc->IsModified());
        Run(OnEditUndo);
        EXPECT_EQ(s->Written(), before) << "Undo gives the page back";
        Run(OnEditRedo);
        EXPECT_EQ(s->Written(), after) << "Redo makes the change again";
        return after;
    }
};
