// Find and Find Next in the source editor.
#include "SourceEditorFixture.h"

#include "commands/FindDialogs.h"

namespace {

using Step = CScriptedDialogs::Step;

// Reads the selection as byte offsets into the UTF-8 text and returns a copy of the bytes between
// them, so an empty selection gives an empty string.
std::string Selected(const CMemorySourceControl& control)
{
    size_t start = 0, end = 0;
    control.GetSelection(start, end);
    return std::string(control.Text().substr(start, end - start));
}

// The dialog comes back after each OK until it is cancelled, so one ShowFindDialog call uses up
// three queued answers. Offsets count bytes: "café" takes 0 to 5 and "one" starts at 6, which puts
// "CAFÉ" at 10. The match across case must hold for the two-byte é as well as for ASCII letters.
TEST_F(SourceEditorTest, FindDialogSearchesOnAfterTheLastMatch)
{
    Load("caf\xC3\xA9 one CAF\xC3\x89 two caf\xC3\xA9|");
    // A new text starts at the text's start, not at the caret; the same
    // text again goes on after the last match.
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, "caf\xC3\xA9"}}, IDOK}});
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, "caf\xC3\xA9"}}, IDOK}});
    dialogs.Expect(CFindDlg::IDD, {{{}, IDCANCEL}});
    source.ShowFindDialog();
    size_t start = 0, end = 0;
    control.GetSelection(start, end);
    EXPECT_EQ(start, 10u) << "the second search found the upper-case one";
    EXPECT_EQ(Selected(control), "CAF\xC3\x89");
    EXPECT_EQ(Settings().m_strLastFind, "caf\xC3\xA9");
    EXPECT_EQ(Settings().m_nSearchStart, 10);
    EXPECT_TRUE(control.HasFocus());
}

TEST_F(SourceEditorTest, FindReportsNotFoundAndWrapsOnce)
{
    // The two matches stand at bytes 0 and 10, as each of the two characters between them takes
    // three bytes.
    Load("ab \xE6\x97\xA5\xE6\x9C\xAC ab");
    prompts.Expect("The search item 'zz' was not found.", IDOK);
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, "zz"}}, IDOK}});
    dialogs.Expect(CFindDlg::IDD, {{{}, IDCANCEL}});
    source.ShowFindDialog();
    EXPECT_EQ(Settings().m_strLastFind, "") << "nothing found: nothing stored";

    // Find Next from the last match wraps to the first when wrapping is on.
    Settings().m_strLastFind = "ab";
    // Selecting the last match leaves nothing further on to find, so the next search can succeed
    // only by wrapping.
    control.SetSelection(10, 12);
    prompts.Expect("The search item 'ab' was not found.", IDOK);
    source.FindNext();
    EXPECT_EQ(Settings().m_nSearchStart, 10) << "without wrap-around the selection stays";

    Settings().m_bRecursiveSearch = 1;
    source.FindNext();
    size_t start = 0, end = 0;
    control.GetSelection(start, end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    // F3 must go on from the wrapped match at 0 to the one at 10, as FindNext would.
    source.OnKeyDown(114, false, false); // F3
    control.GetSelection(start, end);
    EXPECT_EQ(start, 10u);
}

TEST_F(SourceEditorTest, AMatchFarBelowComesToTheTop)
{
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += i == 60 ? "\xE6\x97\xA5\n" : "line\n";
    control.SetText(text, {});
    control.SetFirstVisibleLine(10);
    Settings().m_strLastFind = "\xE6\x97\xA5";
    source.FindNext();
    EXPECT_EQ(control.GetFirstVisibleLine(), 60);
    EXPECT_EQ(Selected(control), "\xE6\x97\xA5");

    Settings().m_strLastFind = "line";
    Settings().m_bRecursiveSearch = 1;
    control.SetSelection(text.size(), text.size());
    source.FindNext();
    EXPECT_EQ(control.GetFirstVisibleLine(), 0) << "a wrapped match above the view comes into view";
    control.SetFirstVisibleLine(0);
    source.FindNext();
    EXPECT_EQ(control.GetFirstVisibleLine(), 0) << "a match near the top scrolls nothing";
}

TEST_F(SourceEditorTest, SelectionSeedsTheDialogsEvenAtTheStart)
{
    Load("caf\xC3\xA9 x");
    control.SetSelection(0, 5);
    dialogs.Expect(CFindDlg::IDD, {{{}, IDCANCEL}});
    dialogs.Expect(CReplaceDlg::IDD, {{{}, IDCANCEL}});
    source.ShowFindDialog();
    source.ShowReplaceDialog();
    ASSERT_EQ(dialogs.ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs.ShownDialogs()[0].initial.text.at(IDC_FIND_TEXT), "caf\xC3\xA9");
}

TEST_F(SourceEditorTest, FindStringAndBackward)
{
    // The matches start at 0, 5 and 11. Flag 2 asks for whole words and flag 4 for matching case.
    Load("word words word");
    EXPECT_EQ(source.FindString(2, "words"), 5);
    EXPECT_EQ(source.FindString(2, "word"), 0);
    Settings().m_strLastFind = "word";
    Settings().m_nSearchStart = 1;
    EXPECT_EQ(source.FindString(2, "word"), 11) << "whole word skips 'words'";
    EXPECT_EQ(source.FindString(4, "WORD"), -1) << "match case";

    // Searching back from 11 gives the "word" inside "words" at 5, although the text asked for is
    // upper-case.
    control.SetSelection(11, 11);
    EXPECT_EQ(source.FindStringBackward("WORD"), 5) << "backwards ignores whole word";
    EXPECT_EQ(Selected(control), "word");
    control.SetSelection(0, 0);
    EXPECT_EQ(source.FindStringBackward("word"), -1);
    Settings().m_bRecursiveSearch = 1;
    EXPECT_EQ(source.FindStringBackward("word"), 11) << "wraps to the end";
}

TEST_F(SourceEditorTest, ReplaceRangeIsOneUndoStepWhenRecorded)
{
    Load("a caf\xC3\xA9 b");
    source.ReplaceRange(2, 7, "\xE6\x97\xA5", true);
    EXPECT_EQ(Text(), "a \xE6\x97\xA5 b");
    EXPECT_TRUE(view.Pane().State().m_bModified);
    // This change records no step, yet the Undo below takes it back too, because undo puts back
    // the whole text stored before the first replacement.
    source.ReplaceRange(0, 1, "z", false);
    EXPECT_EQ(source.GetUndoCount(), 1u);
    source.Undo();
    EXPECT_EQ(Text(), "a caf\xC3\xA9 b");
}

} // namespace
