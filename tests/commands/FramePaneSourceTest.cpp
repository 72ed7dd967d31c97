// A frame pane in source mode across a rebuild of the panes: its text,
// selection and modified flag go into its FRAME, and the pane's window
// made again shows them (ID_VIEW_FRAME_RESTORE_SOURCE); the edit then
// reaches the pane's page on the way back to page mode. The frameset
// page's own bytes never hold the kept text.
#include <gtest/gtest.h>

#include "../view/RecordingWindowLink.h"
#include "FramesetFixture.h"
#include "commands/FramePaneCommands.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "util/CommandIds.h"

namespace {

class FramePaneSource : public FramesetTest {
protected:
    void SetUp() override
    {
        Open("<html><frameset cols=\"40%,*\"><frame name=\"a\" src=\"a.htm\"><frame name=\"b\" src=\"b.htm\">"
             "</frameset></html>",
             {{"a.htm", PageOf("left page")}, {"b.htm", PageOf("right caf\xC3\xA9")}});
        ASSERT_TRUE(built);
        frame = Frames()[1];
        pane = panes->PaneOfFrame(frame);
        ASSERT_NE(pane, nullptr);
        pane->m_screen.m_pWindowLink = &first;
        written = Written();
    }
    void Run(int id)
    {
        const PageCommand* command = FindPageCommand(id);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(RunPageCommand(pane->CommandTarget(), *command));
    }
    // Puts text in place of the pane's first occurrence of what.
    void Edit(CMemorySourceControl& control, const std::string& what, const std::string& text)
    {
        const size_t at = control.Text().find(what);
        ASSERT_NE(at, std::string::npos) << control.Text();
        control.Replace(at, at + what.size(), text);
        control.SetModified(true);
    }

    // The pane's window is made again (its control starts empty) and
    // ID_VIEW_FRAME_RESTORE_SOURCE shows the kept text, modified, with its
    // selection.
    void ExpectRestoredInNewWindow(const std::string& text, size_t start, size_t end)
    {
        pane->m_screen.m_pWindowLink = &second;
        Run(ID_VIEW_FRAME_RESTORE_SOURCE);
        EXPECT_EQ(second.sourceControl.Text(), text);
        EXPECT_TRUE(second.sourceControl.IsModified());
        size_t shownStart = 0, shownEnd = 0;
        second.sourceControl.GetSelection(shownStart, shownEnd);
        EXPECT_EQ(shownStart, start);
        EXPECT_EQ(shownEnd, end);
        EXPECT_TRUE(second.sourceShown);
    }

    CFrameElement* frame = nullptr;
    CInputView* pane = nullptr;
    CRecordingWindowLink first, second;
    std::string written;
};

TEST_F(FramePaneSource, AnEditedSourceSurvivesTheRebuildWithItsSelectionAndFlag)
{
    Run(ID_VIEW_SOURCE);
    ASSERT_TRUE(pane->InSourceMode());
    EXPECT_EQ(frame->m_nSourceMode, 1) << "the FRAME records the mode";
    Edit(first.sourceControl, "right caf", "edited \xE6\x97\xA5\xE6\x9C\xAC ");
    const std::string text(first.sourceControl.Text());
    const size_t at = text.find("edited");
    first.sourceControl.SetSelection(at, at + 6);

    doc->GetPageTree()->StoreFrameSourceText(doc->GetPageTree()->GetRoot());
    EXPECT_EQ(frame->GetText(), text);
    EXPECT_EQ(Written(), written) << "the kept text is no part of the frameset page";

    ExpectRestoredInNewWindow(text, at, at + 6);
    EXPECT_TRUE(frame->GetText().empty()) << "the FRAME gives its text up";

    // Back to page mode: the edit is the pane's page now.
    Run(ID_VIEW_SOURCE);
    EXPECT_FALSE(pane->InSourceMode());
    EXPECT_EQ(frame->m_nSourceMode, 0);
    EXPECT_EQ(TextOf(pane), "edited \xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9") << "the rest as the page spelt it";
}

TEST_F(FramePaneSource, AnUneditedSourceComesBackUnmodifiedAndAPaneWithoutKeptTextSwitches)
{
    Run(ID_VIEW_SOURCE);
    doc->GetPageTree()->StoreFrameSourceText(doc->GetPageTree()->GetRoot());
    EXPECT_EQ(frame->m_nSourceModified, 0);
    pane->m_screen.m_pWindowLink = &second;
    Run(ID_VIEW_FRAME_RESTORE_SOURCE);
    EXPECT_FALSE(second.sourceControl.IsModified());
    EXPECT_NE(std::string(second.sourceControl.Text()).find("right caf"), std::string::npos);
    Run(ID_VIEW_SOURCE);
    EXPECT_EQ(TextOf(pane), "right caf\xC3\xA9");

    // Nothing kept: the pane just switches to its source.
    CInputView* other = panes->PaneOfFrame(Frames()[0]);
    CRecordingWindowLink window;
    other->m_screen.m_pWindowLink = &window;
    EXPECT_TRUE(RunPageCommand(other->CommandTarget(), *FindPageCommand(ID_VIEW_FRAME_RESTORE_SOURCE)));
    EXPECT_TRUE(other->InSourceMode());
    EXPECT_NE(std::string(window.sourceControl.Text()).find("left page"), std::string::npos);
    other->m_screen.m_pWindowLink = nullptr;
}

TEST_F(FramePaneSource, APaneThatShowedItsSourceComesBackWithItAfterRemoveAndUndo)
{
    // The pane shows its source, edited; Remove Frame takes its FRAME away
    // (the pane's window goes), Undo brings it back: the FRAME the step
    // kept carries the text, and the pane's new window shows it.
    Run(ID_VIEW_SOURCE);
    Edit(first.sourceControl, "right caf", "kept \xE6\x97\xA5\xE6\x9C\xAC ");
    const std::string text(first.sourceControl.Text());
    first.sourceControl.SetSelection(2, 4);
    Run(ID_VIEW_FRAME_DELETE);
    ASSERT_EQ(panes->Panes().size(), 1u);
    EXPECT_EQ(Written().find("b.htm"), std::string::npos) << Written();

    CPageTree& tree = *doc->GetPageTree();
    ASSERT_TRUE(tree.Undo(&main, 1));
    panes->Rebuild();
    ASSERT_EQ(panes->Panes().size(), 2u);
    CFrameElement* back = Frames()[1];
    EXPECT_EQ(panes->PaneOfFrame(back), pane) << "the same pane, with its page";
    EXPECT_EQ(back->m_nSourceMode, 1);
    EXPECT_EQ(back->GetText(), text);
    EXPECT_EQ(Written(), written) << "the kept text is no part of the frameset page";

    ExpectRestoredInNewWindow(text, 2, 4);
    Run(ID_VIEW_SOURCE);
    EXPECT_EQ(TextOf(pane), "kept \xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9");
}

TEST_F(FramePaneSource, APaneMadeAgainWithNothingKeptShowsItsPagesSourceAfresh)
{
    Run(ID_VIEW_SOURCE);
    ASSERT_TRUE(pane->InSourceMode());
    // A new window: its control is empty, the FRAME kept nothing.
    pane->m_screen.m_pWindowLink = &second;
    Run(ID_VIEW_FRAME_RESTORE_SOURCE);
    EXPECT_TRUE(pane->InSourceMode());
    EXPECT_TRUE(second.sourceShown);
    EXPECT_NE(std::string(second.sourceControl.Text()).find("right caf"), std::string::npos);
    EXPECT_FALSE(second.sourceControl.IsModified());
}

} // namespace
