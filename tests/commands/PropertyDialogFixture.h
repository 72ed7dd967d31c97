// A page open in a view with a scripted dialog runner: a property dialog
// runs on it, and the test compares the page after OK and after one Undo.
#pragma once

#include <functional>
#include <string>

#include "commands/PageCommands.h"
#include "PageSessionTest.h"
#include "model/RazoruDoc.h"
#include "platform/ScriptedDialogs.h"

using Step = CScriptedDialogs::Step;

class PropertyDialogTest : public PageSessionTest {
protected:
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }

    size_t UndoSteps() { return View().GetUndoList()->size(); }

    // Runs run (which opens the dialog) and answers the page as written
    // after it; expects one undo step that gives the page back whole.
    std::string RunAndUndo(const std::function<int()>& run, int expected = IDOK)
    {
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        EXPECT_EQ(run(), expected);
        s->Settle();
        const std::string after = s->Written();
        EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
        OnEditUndo(View().CommandTarget());
        s->Settle();
        EXPECT_EQ(s->Written(), before) << "Undo gives the page back";
        return after;
    }

    // The first element with tag below the page's root.
    CElement* Find(int tag)
    {
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetTagCode() == tag)
                return n->GetElement();
        return nullptr;
    }

    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};
