// Edit > Undo and Edit > Redo of the page view: the undo switch, the
// redo-allowed flag, the menu states, the modified mark, the cache-lookup
// flag and the discarding of the newest step.
#include <gtest/gtest.h>

#include <string>

#include "commands/PageCommands.h"
#include "EditingSession.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"
#include "util/FixedMetricsDC.h"

namespace {

using editing::EditingSession;
using State = CInputView::CommandState;

// Each test starts from a newly opened page with empty undo and redo lists, and compares the
// written page with the text saved at the start.
class UndoCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The caret starts between "ab" and "cd". The literal is split there because a hex escape
        // takes in all hex digits that follow, and "cd" would be read as part of it.
        ASSERT_TRUE(s.Open("<HTML><BODY><P>ab\xE2\x80\xB8" "cd</P><P>two</P></BODY></HTML>", 800)) << s.error;
        // Taken from the writer and not from the literal above, so later comparisons are between
        // two written pages.
        original = s.Written();
    }
    // Runs the handler directly, whatever its menu state, which lets tests check that a greyed
    // command changes nothing.
    void Command(void (*command)(CCommandTarget&))
    {
        command(s.view.CommandTarget());
        s.Settle();
    }
    EditingSession s;
    std::string original;
};

TEST_F(UndoCommands, UndoAndRedoFollowTheListsAndTheRedoAllowedFlag)
{
    EXPECT_EQ(OnUpdateEditUndo(s.view.CommandTarget()), State::Disable) << "nothing to undo";
    EXPECT_EQ(OnUpdateEditRedo(s.view.CommandTarget()), State::Disable);
    ASSERT_TRUE(s.Press("\"xy\""));
    const std::string typed = s.Written();
    EXPECT_EQ(OnUpdateEditUndo(s.view.CommandTarget()), State::Enable);
    EXPECT_EQ(OnUpdateEditRedo(s.view.CommandTarget()), State::Disable);

    // Typing has already marked the document, so the mark is cleared to show that undo sets it by
    // itself.
    s.doc->SetModified(false);
    Command(OnEditUndo);
    EXPECT_EQ(s.Written(), original);
    EXPECT_TRUE(s.doc->IsModified()) << "an undone edit is a change of the page";
    EXPECT_TRUE(s.view.m_commandMemory.m_bRedoAllowed);
    // Both letters form one step, so a single undo empties the list.
    EXPECT_EQ(OnUpdateEditUndo(s.view.CommandTarget()), State::Disable);
    EXPECT_EQ(OnUpdateEditRedo(s.view.CommandTarget()), State::Enable);

    Command(OnEditRedo);
    EXPECT_EQ(s.Written(), typed);
    // Puts the step back on the redo list, which the deletion below needs to find filled.
    Command(OnEditUndo);
    EXPECT_EQ(s.Written(), original);

    // Deleting a selection takes Redo away, though the step is still there.
    s.doc->GetPageTree()->SelectWholeSubtree(s.Run("two")->GetTreeNode());
    s.view.Deletion().DeleteSelection(false);
    s.Settle();
    const std::string deleted = s.Written();
    EXPECT_FALSE(s.view.GetRedoList()->empty());
    // The menu state follows the redo-allowed flag as well as the list, and the handler called
    // next refuses for the same reason.
    EXPECT_EQ(OnUpdateEditRedo(s.view.CommandTarget()), State::Disable);
    Command(OnEditRedo);
    EXPECT_EQ(s.Written(), deleted);
}

TEST_F(UndoCommands, WithTheUndoSwitchOffTheCommandsAreGreyAndDoNothing)
{
    ASSERT_TRUE(s.Press("\"xy\""));
    const std::string typed = s.Written();
    // Undone while the switch is still on, so that a redo step is waiting when it goes off.
    Command(OnEditUndo);
    s.app.m_bUndoEnabled = false;
    EXPECT_EQ(OnUpdateEditUndo(s.view.CommandTarget()), State::Disable);
    EXPECT_EQ(OnUpdateEditRedo(s.view.CommandTarget()), State::Disable);
    Command(OnEditRedo);
    EXPECT_EQ(s.Written(), original);
    // The refused redo must not use up its step, as the same step is replayed once the switch is
    // on again.
    EXPECT_EQ(s.view.GetRedoList()->size(), 1u);
    s.app.m_bUndoEnabled = true;
    Command(OnEditRedo);
    EXPECT_EQ(s.Written(), typed);
}

TEST_F(UndoCommands, UndoLetsTheNextPaintTakeRemoteFilesFromTheCache)
{
    ASSERT_TRUE(s.Press("\"xy\""));
    EXPECT_EQ(s.app.m_bUndoRedoRepaint, 0);
    // Called without Command, whose Settle would run before the flag is read.
    OnEditUndo(s.view.CommandTarget());
    EXPECT_EQ(s.app.m_bUndoRedoRepaint, 1);
    CFixedMetricsDC dc;
    s.view.PaintPage(dc, CRect(0, 0, 800, 600));
    EXPECT_EQ(s.app.m_bUndoRedoRepaint, 0) << "cleared by the paint";
}

TEST_F(UndoCommands, DiscardNewestUndoDropsOnlyTheNewestStep)
{
    // Discarding from an empty list is allowed and leaves it empty.
    s.view.DiscardNewestUndo();
    EXPECT_TRUE(s.view.GetUndoList()->empty());
    // The arrow key ends the first typing run, so the two letters give two steps.
    ASSERT_TRUE(s.Press("\"x\" Left \"y\""));
    ASSERT_EQ(s.view.GetUndoList()->size(), 2u);
    s.view.DiscardNewestUndo();
    ASSERT_EQ(s.view.GetUndoList()->size(), 1u);
    // The step left is the first typing's: undoing it brings the block
    // back as it was before either letter.
    Command(OnEditUndo);
    EXPECT_EQ(s.Written(), original);
}

} // namespace
