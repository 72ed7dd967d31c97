// Recording undo steps into a view's lists, driven the way the key
// handlers drive it: the view's current key is set while a key is handled,
// RecordUndo is called before each change, movement keys end the run.
#include <gtest/gtest.h>

#include <string>

#include "../document/ReadPageFixture.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"

namespace {

// These tests look into the steps that copy what they save (the kind a
// frameset page's panes record); the logged steps have tests of their own.
class UndoRecording : public ReadPageTest {
protected:
    // Hides the fixture's Tree() and sets the copying flag on every call, because a test may put
    // another document in place. Reaching the tree by another way would skip the flag, and the
    // steps might then hold no snapshot for SnapshotHtml to read.
    CPageTree* Tree()
    {
        CPageTree* tree = ReadPageTest::Tree();
        if (tree)
            tree->m_bCopyingSteps = true;
        return tree;
    }
    UndoList& Undo() { return *view.GetUndoList(); }
    UndoList& Redo() { return *view.GetRedoList(); }
    // One typed character as the character handler makes it: the key is
    // current, the block is recorded, then the character goes in.
    void TypeInto(CElement* run, char32_t ch)
    {
        // The order matters: the key must be current when RecordUndo runs, since that is how
        // typing is told from a command, and the recording must come before the insertion so that
        // the snapshot holds the old text. Setting the key back to -1 afterwards keeps a later
        // plain RecordUndo from counting as typing.
        view.m_caret.m_currentKey = static_cast<int>(ch);
        Tree()->RecordUndo(&view, UNDO_ACTION_BLOCK, Body()->GetElement(), 1);
        // The insertion returns the column for the caret, which is where the next letter goes in.
        // That is how a, b and c typed after "one" end as "oneabc".
        const int at = run->InsertTypedChar(ch, run->GetCaretColumn(), true);
        run->SetCaret(at, at, 0);
        view.m_caret.m_currentKey = -1;
    }
    // A key with an undo step of its own (Backspace, Delete): action 11.
    void PressEditingKey(int key)
    {
        // Only the recording half of the key is played; the text is not changed.
        view.m_caret.m_currentKey = key;
        Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
        view.m_caret.m_currentKey = -1;
    }
    // A key-down that may end the run.
    void PressKey(int key) { Tree()->EndTypingRun(key); }
    // The element the snapshot saved (the root's only child), written.
    std::string SnapshotHtml(const UndoStep& step)
    {
        EXPECT_TRUE(step.snapshot);
        // An ASSERT cannot be used in a function that returns a value, so the failed expectation
        // above is followed by an explicit way out before the null snapshot is used.
        if (!step.snapshot)
            return {};
        CTreeNode* saved = step.snapshot->GetRoot()->GetFirstChild();
        EXPECT_TRUE(saved && !saved->GetNextSibling());
        return WriteNode(doc.get(), *step.snapshot, saved);
    }
};

TEST_F(UndoRecording, ThreeLettersAreOneBlockStepHoldingTheBlockBeforeTyping)
{
    Read("<p>one</p><table><tr><td>cell</td></tr></table>");
    CElement* run = Run("one");
    run->SetCaret(3, 3, 0);
    view.SetCurrentElement(run, true);
    // Three different numbers, so that a step storing one caret field in place of another is
    // noticed.
    view.m_caret.m_caretX = 34;
    view.m_caret.m_caretY = 10;
    view.m_caret.m_caretHeight = 18;
    const std::string bodyBefore = WriteNode(doc.get(), *Tree(), Body());

    // Only the letter a records a step. It starts a run, and b and c find the run open and add
    // nothing, which is why the list holds one step whose snapshot still reads "one".
    for (char32_t ch : {U'a', U'b', U'c'})
        TypeInto(run, ch);
    EXPECT_EQ(run->GetText(), "oneabc");
    ASSERT_EQ(Undo().size(), 1u);
    const UndoStep& step = Undo().back();
    EXPECT_EQ(step.kindWord, UNDO_KIND_BLOCK);
    EXPECT_EQ(step.savedSerial, Body()->GetElement()->GetSerial());
    EXPECT_EQ(SnapshotHtml(step), bodyBefore);
    EXPECT_EQ(step.snapshot->GetRoot()->GetTagCode(), TAG_HTML) << "under a copy of the page's root";
    EXPECT_EQ(step.caretX, 34);
    EXPECT_EQ(step.caretY, 10);
    EXPECT_EQ(step.caretHeight, 18);
    EXPECT_EQ(step.currentSerial, run->GetSerial());
    // The copy of the current element keeps the caret it had when the step
    // was taken.
    CTreeNode* clone = step.snapshot->FindNodeBySerial(run->GetSerial(), step.snapshot->GetRoot());
    // A copied node keeps the serial of its original, so the live run's serial finds its
    // counterpart inside the snapshot. The live run reads "oneabc" by now, while the copy must
    // still read "one" with the caret at 3.
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetElement()->GetText(), "one");
    EXPECT_EQ(clone->GetElement()->GetCaretOffset(), 3);

    // An arrow ends the run: the next letter is a step of its own.
    PressKey(37);
    // Written after the arrow and before the letter d, so it is the page with "oneabc" that the
    // second step has to hold.
    const std::string bodyBeforeD = WriteNode(doc.get(), *Tree(), Body());
    TypeInto(run, U'd');
    ASSERT_EQ(Undo().size(), 2u);
    EXPECT_EQ(SnapshotHtml(Undo().back()), bodyBeforeD);
    EXPECT_NE(bodyBeforeD, bodyBefore);

    // Typing in a cell saves the cell.
    PressKey(-1);
    CElement* cell = Nth(TAG_TD);
    // The key is set by hand because only the recording is wanted here, with no letter inserted.
    // The step is asked for the cell itself, so the snapshot holds the cell and not the BODY
    // around it.
    view.m_caret.m_currentKey = 'x';
    Tree()->RecordUndo(&view, UNDO_ACTION_BLOCK, cell, 1);
    ASSERT_EQ(Undo().size(), 3u);
    EXPECT_EQ(Undo().back().savedSerial, cell->GetSerial());
    EXPECT_EQ(SnapshotHtml(Undo().back()), "<td>cell</td>");
}

TEST_F(UndoRecording, EditingKeysJoinTheTypingRun)
{
    Read("<p>one</p>");
    CElement* run = Run("one");
    run->SetCaret(3, 3, 0);
    view.SetCurrentElement(run, true);

    TypeInto(run, U'a');
    PressEditingKey(8); // Backspace after letters joins the run
    // Neither 8 nor 46 ends the run, and the b that follows joins it too. The step keeps the kind
    // of the recording that started the run, a block, although the two editing keys asked for a
    // page step.
    PressEditingKey(46);
    TypeInto(run, U'b');
    ASSERT_EQ(Undo().size(), 1u);
    EXPECT_EQ(Undo().back().Kind(), UNDO_KIND_BLOCK);

    // A Backspace that starts a run records the page; letters join it.
    PressKey(36);
    // Key 36 has ended the run, so this Backspace starts a new one and its own action decides the
    // kind. The letter c then joins a page step instead of making a block step.
    PressEditingKey(8);
    TypeInto(run, U'c');
    ASSERT_EQ(Undo().size(), 2u);
    EXPECT_EQ(Undo().back().Kind(), UNDO_KIND_PAGE);
}

TEST_F(UndoRecording, OnlyMovementKeysEscInsertAndForcingEndTheRun)
{
    Read("<p>one</p>");
    CElement* run = Run("one");
    view.SetCurrentElement(run, true);
    for (int key = -1; key <= 90; ++key) {
        SCOPED_TRACE(key);
        CPageTree::FreeViewUndoLists(&view);
        // Clearing the lists does not by itself end the run left over from the previous key.
        // Ending it here makes the first letter of each round record a step, so the count depends
        // only on the key under test.
        PressKey(-1);
        TypeInto(run, U'a');
        PressKey(key);
        TypeInto(run, U'b');
        // When the key ends the run, the b records a second step; otherwise it joins the first.
        // Key 45 therefore gives two steps, while its neighbour 46 gives one.
        const bool ends = key == -1 || key == 27 || (key >= 33 && key <= 40) || key == 45;
        EXPECT_EQ(Undo().size(), ends ? 2u : 1u);
    }
}

TEST_F(UndoRecording, CommandsRecordAStepEachAndStartNoRun)
{
    Read("<p>one</p>");
    view.SetCurrentElement(Run("one"), true);
    // The test sets no current key, so these recordings count as commands: three calls give three
    // steps, and the typing key stays at -1.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1)) << "it says it recorded one";
    EXPECT_EQ(Undo().size(), 3u);
    EXPECT_EQ(Tree()->m_nTypingKey, -1);
    EXPECT_TRUE(Tree()->IsUndoStepDue(&view));
}

TEST_F(UndoRecording, TheHundredAndFirstStepDropsTheOldest)
{
    Read("<p>one</p>");
    for (int i = 1; i <= 101; ++i) {
        // The caret position serves as a label that tells the steps apart. After 101 recordings
        // the step labelled 1 is gone, and the list runs from 2 to 101.
        view.m_caret.m_caretX = i;
        Tree()->RecordUndo(&view, UNDO_ACTION_BLOCK, Run("one"), 1);
        EXPECT_LE(Undo().size(), 100u);
    }
    ASSERT_EQ(Undo().size(), 100u);
    EXPECT_EQ(Undo().front().caretX, 2);
    EXPECT_EQ(Undo().back().caretX, 101);

    // The limit is read when a step is recorded, so lowering it drops nothing until the next call.
    // That call goes from 100 steps to 5 at once, and the new step is among those kept.
    app.m_nUndoLimit = 5;
    EXPECT_TRUE(Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1)) << "even when older steps are dropped";
    EXPECT_EQ(Undo().size(), 5u) << "a smaller limit trims to it at the next step";
    EXPECT_EQ(Undo().back().Kind(), UNDO_KIND_PAGE);
}

TEST_F(UndoRecording, TheUndoSwitchOffRecordsNothing)
{
    Read("<p>one</p>");
    CElement* run = Run("one");
    view.SetCurrentElement(run, true);
    app.m_bUndoEnabled = false;
    // The letter still goes into the text; only its step is left out.
    TypeInto(run, U'a');
    EXPECT_FALSE(Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1)) << "it says it recorded none";
    EXPECT_TRUE(Undo().empty());
    EXPECT_EQ(Tree()->m_nTypingKey, -1) << "no run starts either";
    app.m_bUndoEnabled = true;
    // Had the letter typed while the switch was off started a run, b would join it and the list
    // would stay empty.
    TypeInto(run, U'b');
    EXPECT_EQ(Undo().size(), 1u) << "switched on again";
}

TEST_F(UndoRecording, PageStepOfAnEmptyPageBuildsItsSkeletonFirst)
{
    // This page does not come from Read, so ShowPage has to connect the view to the new document
    // before anything is recorded.
    doc = MakeEmptyPage();
    ShowPage();
    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
    ASSERT_EQ(Undo().size(), 1u);
    ASSERT_TRUE(view.GetDisplayedRoot());
    EXPECT_EQ(view.GetDisplayedRoot()->GetTagCode(), TAG_HTML);
    // The skeleton is built before the copy is taken, so the snapshot matches the page as it
    // stands after the call, not the empty one.
    EXPECT_EQ(SnapshotHtml(Undo().back()), WriteNode(doc.get(), *Tree(), view.GetDisplayedRoot()));
    EXPECT_EQ(Undo().back().currentSerial, 0) << "no current element";
}

TEST_F(UndoRecording, PageStepHoldsThePage)
{
    Read("<p>one</p><ul><li>two</li></ul>");
    CElement* run = Run("two");
    run->SetCaret(1, 1, 0);
    view.SetCurrentElement(run, true);
    CTreeNode* html = doc->GetHtmlNode();
    const std::string page = WriteNode(doc.get(), *Tree(), html);
    // The merge bit is passed in on purpose. The whole kind word is compared below, so a bit left
    // in it would show, and m_nUndoMerge must be back at 0 so that the request does not carry over
    // to the next step.
    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE | kUndoMergeBit, nullptr, 1);
    ASSERT_EQ(Undo().size(), 1u);
    const UndoStep& step = Undo().back();
    EXPECT_EQ(step.kindWord, UNDO_KIND_PAGE) << "a page step never merges";
    EXPECT_EQ(SnapshotHtml(step), page);
    EXPECT_EQ(step.currentSerial, run->GetSerial());
    CTreeNode* clone = step.snapshot->FindNodeBySerial(run->GetSerial(), step.snapshot->GetRoot());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetElement()->GetCaretOffset(), 1);
    EXPECT_EQ(Tree()->m_nUndoMerge, 0);
}

TEST_F(UndoRecording, TheRedoListIsEmptiedByBlockStepsAndOnRequestByPageSteps)
{
    Read("<p>one</p>");
    // A default step with a kind is enough, since these tests only look at whether it is still in
    // the list.
    auto stepInRedo = [&] {
        Redo().emplace_back();
        Redo().back().kindWord = UNDO_KIND_PAGE;
    };
    stepInRedo();
    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 0);
    EXPECT_EQ(Redo().size(), 1u) << "page step without the clear flag";
    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
    EXPECT_TRUE(Redo().empty());
    stepInRedo();
    Tree()->RecordUndo(&view, UNDO_ACTION_BLOCK, Run("one"), 0);
    EXPECT_TRUE(Redo().empty()) << "a block step always empties it";
    stepInRedo();
    Tree()->RecordUndo(&view, UNDO_ACTION_NONE, Run("one"), 1);
    EXPECT_EQ(Redo().size(), 1u);
    // The three are the two page steps and the block step from above.
    EXPECT_EQ(Undo().size(), 3u) << "action 9 records nothing";
}

TEST_F(UndoRecording, TheBlockAStepSaves)
{
    Read("<p>x<b>one</b><i>a<u>b</u></i></p><table><tr><td><b>c</b></td></tr></table>");
    struct Expect {
        const char* why;
        CElement* element;
        CElement* saved;
    };
    CElement* html = doc->GetHtmlNode()->GetElement();
    const Expect expected[] = {
        {"a B holding one run: its block", Nth(TAG_B), Nth(TAG_P)},
        {"an I holding two runs stays", Nth(TAG_I), Nth(TAG_I)},
        {"a B alone in a cell: the cell", Nth(TAG_B, 1), Nth(TAG_TD)},
        {"an element outside the BODY: the BODY", Nth(TAG_HEAD), Body()->GetElement()},
        {"the page's root: the BODY", html, Body()->GetElement()},
        {"no element: the BODY", nullptr, Body()->GetElement()},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.why);
        Tree()->RecordUndo(&view, UNDO_ACTION_BLOCK, e.element, 1);
        ASSERT_FALSE(Undo().empty());
        EXPECT_EQ(Undo().back().savedSerial, e.saved->GetSerial());
        // Emptying the list each round makes sure that back() is the step of this round and that a
        // recording which added nothing is caught.
        Tree()->FreeUndoList(Undo());
    }
}

TEST_F(UndoRecording, AViewShowingTheTreesRootRecordsNoBlock)
{
    Read("<p>one</p>");
    const std::string page = WritePagePlain(*doc);
    view.SetDisplayedRoot(nullptr);
    Tree()->RecordUndo(&view, UNDO_ACTION_BLOCK, Run("one"), 1);
    EXPECT_TRUE(Undo().empty());
    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
    EXPECT_EQ(WritePagePlain(*doc), page) << "recording leaves the page alone";
    view.SetDisplayedRoot(doc->GetHtmlNode());
    Tree()->RecordUndo(&view, UNDO_ACTION_BLOCK, Run("one"), 1);
    // The count covers all three requests of this test, so just one of them has left a step.
    EXPECT_EQ(Undo().size(), 1u) << "shown from its HTML node";
}

TEST_F(UndoRecording, SelectionSnapshotListsTheSelectedElementsInOrder)
{
    Read("<p>one</p><p>two</p><p>three</p>");
    EXPECT_TRUE(Tree()->SnapshotSelection(&view).empty());
    CElement* one = Run("one");
    CElement* three = Run("three");
    // The flag, range and caret are set directly. The paragraph "two" stays unselected and must be
    // passed over, and the caret at 2 lies between the range's 1 and 3, so an offset taken from
    // the range would be noticed.
    one->SetSelected(true);
    one->Selection() = {1, 1, 0, 3, 3, 0};
    one->SetCaret(2, 2, 0);
    three->SetSelected(true);
    three->Selection() = {0, 0, 0, 2, 2, 0};
    const std::vector<UndoSelectionRecord> records = Tree()->SnapshotSelection(&view);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].serial, one->GetSerial());
    EXPECT_EQ(records[0].caretOffset, 2);
    EXPECT_EQ(records[0].range, one->Selection());
    EXPECT_EQ(records[1].serial, three->GetSerial());
    EXPECT_EQ(records[1].range, three->Selection());
}

TEST_F(UndoRecording, StepsGoWithThePageTheyCopied)
{
    Read("<p>one</p>");
    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
    Redo().emplace_back();
    // The same document object reads another page. The undo step and the placeholder in the redo
    // list must both go, because their serials belong to elements of the page that was replaced.
    ASSERT_TRUE(doc->LoadPage("/tmp/other.html", "<html><body><p>other</p></body></html>"));
    EXPECT_TRUE(Undo().empty()) << "a page read into the document replaces the old one";
    EXPECT_TRUE(Redo().empty());

    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
    ASSERT_EQ(Undo().size(), 1u);
    doc->AttachView(nullptr);
    EXPECT_TRUE(Undo().empty()) << "the window closing the page lets it go";

    // Steps the view still holds when its document is gone free their
    // copies without reaching the document.
    doc->AttachView(&view);
    Tree()->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
    // The view lets go of the document before it is destroyed, so the view is left with no pointer
    // to it. The step recorded just before stays in the view's list.
    view.SetDocument(nullptr);
    doc.reset();
    ASSERT_EQ(Undo().size(), 1u);
    // The call is static and takes only the view; Tree() can no longer be used here, as the
    // document that owned the tree is gone.
    CPageTree::FreeViewUndoLists(&view);
    EXPECT_TRUE(Undo().empty());
}

} // namespace
