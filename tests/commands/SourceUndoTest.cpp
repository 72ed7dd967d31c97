// The source editor's undo and redo history.
#include "SourceEditorFixture.h"

namespace {

// Letters typed one after another share the snapshot taken before the first, so one undo removes
// "abc" and leaves the caret after the "x".
TEST_F(SourceEditorTest, TypingARunIsOneUndoStep)
{
    Load("x|");
    Type("abc");
    EXPECT_EQ(Text(), "xabc");
    EXPECT_EQ(source.GetUndoCount(), 1u);
    source.OnKeyDown('Z', false, true);
    EXPECT_EQ(Text(), "x");
    EXPECT_EQ(Caret(), 1u);

    // Non-ASCII characters continue the run as well.
    Load("|");
    // Loading alone is not relied on to empty the history; clearing it makes the count below start
    // from zero.
    source.ClearUndoStack();
    Type("caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    EXPECT_EQ(source.GetUndoCount(), 1u);

    // Moving the caret ends the run.
    source.OnKeyDown(CInputView::KEY_LEFT, false, false);
    Type("d");
    EXPECT_EQ(source.GetUndoCount(), 2u);
    // Only the "d" typed after the caret moved goes; the earlier run stays.
    source.Undo();
    EXPECT_EQ(Text(), "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
}

TEST_F(SourceEditorTest, UndoThenRedoGivesBackEverything)
{
    std::string text;
    std::string colours;
    for (int i = 0; i < 60; ++i) {
        text += "<p>caf\xC3\xA9 \xE6\x97\xA5</p>\r\n";
        colours += std::string(3, '\1') + std::string(9, '\0') + std::string(4, '\1') + std::string(2, '\0');
    }
    control.SetText(text, std::string(colours.data(), colours.size()));
    control.SetFirstVisibleLine(20);
    control.SetSelection(3 + 18 * 40, 8 + 18 * 40);
    source.InsertText("\xE6\x9C\xAC");
    // Colours and scroll position change after the edit, so redo can give them back only if undo
    // stores the state it leaves.
    control.SetColours(0, "\4\4");
    control.SetFirstVisibleLine(7);
    const std::string afterText = Text();
    const std::string afterColours = control.Colours(0, afterText.size());
    size_t selStart = 0, selEnd = 0;
    control.GetSelection(selStart, selEnd);

    control.SetModified(false);
    source.OnKeyDown('Z', false, true);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(control.Colours(0, text.size()), std::string(colours.data(), colours.size()));
    EXPECT_EQ(control.GetFirstVisibleLine(), 20);
    size_t start = 0, end = 0;
    control.GetSelection(start, end);
    EXPECT_EQ(start, 3u + 18 * 40);
    EXPECT_EQ(end, 8u + 18 * 40);
    EXPECT_FALSE(control.IsModified()) << "undo leaves the modified flag alone";
    EXPECT_EQ(source.GetRedoCount(), 1u);

    source.OnKeyDown('Y', false, true);
    EXPECT_EQ(Text(), afterText);
    EXPECT_EQ(control.Colours(0, afterText.size()), afterColours);
    EXPECT_EQ(control.GetFirstVisibleLine(), 7);
    control.GetSelection(start, end);
    EXPECT_EQ(start, selStart);
    EXPECT_EQ(end, selEnd);
    EXPECT_EQ(source.GetUndoCount(), 1u);
    EXPECT_EQ(source.GetRedoCount(), 0u);
}

TEST_F(SourceEditorTest, UndoWithNothingToUndoChangesNothing)
{
    Load("caf\xC3\xA9|");
    // A redo snapshot is pushed by hand while the undo list is empty. Undo must then return
    // without adding another, so the redo count stays at 1.
    source.PushUndoSnapshot(CSourceEditor::Stack::Redo);
    source.Undo();
    EXPECT_EQ(Text(), "caf\xC3\xA9");
    EXPECT_EQ(source.GetRedoCount(), 1u);
    source.Redo();
    EXPECT_EQ(source.GetUndoCount(), 1u);
}

TEST_F(SourceEditorTest, ANewEditClearsTheRedoHistory)
{
    Load("|");
    Type("a");
    source.Undo();
    EXPECT_EQ(source.GetRedoCount(), 1u);
    Type("b");
    EXPECT_EQ(source.GetRedoCount(), 0u);
    EXPECT_EQ(Text(), "b");
}

TEST_F(SourceEditorTest, HistoryKeepsAtMostTheSnapshotLimit)
{
    Load("0");
    // The states run from "0" to the limit plus 4. The five oldest, "0" to "4", are dropped, so
    // "5" is the last one undo can reach.
    for (size_t i = 0; i < CSourceEditor::kSnapshotLimit + 5; ++i) {
        control.SetText(std::to_string(i), {});
        source.PushUndoSnapshot(CSourceEditor::Stack::Undo);
    }
    EXPECT_EQ(source.GetUndoCount(), CSourceEditor::kSnapshotLimit);
    // The oldest went: undoing everything ends at the sixth state.
    control.SetText("now", {});
    for (size_t i = 0; i < CSourceEditor::kSnapshotLimit; ++i)
        source.Undo();
    EXPECT_EQ(Text(), "5");
    EXPECT_EQ(source.GetRedoCount(), CSourceEditor::kSnapshotLimit);
}

TEST_F(SourceEditorTest, HistoryKeepsAtMostTheByteLimit)
{
    // Four-megabyte texts with their colours: eight would pass 64 MB.
    const size_t size = 4u << 20;
    for (char c = 'a'; c < 'a' + 12; ++c) {
        control.SetText(std::string(size, c), {});
        source.PushUndoSnapshot(CSourceEditor::Stack::Undo);
    }
    EXPECT_EQ(source.GetUndoCount(), 7u);
    // The count is read before the loop because each Undo lowers it.
    const size_t kept = source.GetUndoCount();
    control.SetText("now", {});
    for (size_t i = 0; i < kept; ++i)
        source.Undo();
    // Twelve texts, "a" to "l", were pushed and seven kept, so the oldest left is 'a' + 12 - 7,
    // the one of "f". Each takes 8 MB with its colours, 56 MB together.
    EXPECT_EQ(Text(), std::string(size, static_cast<char>('a' + 12 - kept))) << "the oldest went first";
}

} // namespace
