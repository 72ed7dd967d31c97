// Spell check on small pages in an editing view, against the installed
// en_US hunspell dictionary: which words the walk shows, how a change
// lands in the page's runs, one undo step per check, the user's word list
// in a private XDG data folder, and a system without a dictionary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "../view/EditedPageFixture.h"
#include "commands/PageCommands.h"
#include "model/TagTable.h"
#include "view/ViewMouse.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "platform/SpellService.h"
#include "wizards/SpellCheckCommand.h"
#include "wizards/SpellCheckDlg.h"
#include "wizards/SpellCheckWalk.h"

namespace {

using Step = CScriptedDialogs::Step;
// The control values and commands in the scripted steps below belong to this dialog, so RunCheck
// hands it to the script together with the steps.
constexpr int kDialog = CSpellCheckDlg::IDD;
constexpr const char* kCompleted = "Spelling Check is completed!";

// Tests reach the checker in two ways. ShownWords drives the walk directly with the fixture's own
// speller and shows no dialog. RunCheck runs the menu command, which takes its language and
// dictionary folders from SpellCheckSettings, so a test that wants another dictionary changes
// those settings and not m_speller.
class SpellCheck : public EditedPageTest {
protected:
    void SetUp() override
    {
        // The user's word list goes to a private data folder.
        const char* old = std::getenv("XDG_DATA_HOME");
        // An unset variable and an empty one are told apart here, because TearDown has to remove
        // the first and write back the second.
        m_hadDataHome = old != nullptr;
        // Kept as a string copy: the text getenv points to may change once setenv runs.
        m_oldDataHome = old ? old : "";
        // The folder is redirected before the speller starts, so that nothing done afterwards can
        // reach the real word list. The final 1 lets setenv replace a value that is already there.
        setenv("XDG_DATA_HOME", m_dataHome.Path().c_str(), 1);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // the environment is put back even when en_US is not installed.
        ASSERT_TRUE(m_speller.Start("en_US", "", &error)) << error;
        // The settings outlive a single test. A function supplies the language, so a test can put
        // another one in its place before it runs the command.
        SpellCheckSettings().language = [] { return std::string("en_US"); };
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so tests that run later would otherwise go
        // on using this test's folder.
        if (m_hadDataHome)
            setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // A default setup drops the language function and any dictionaryFolders a test has set.
        // Without this, the empty folder of one test would leave the next one without a
        // dictionary.
        SpellCheckSettings() = SpellCheckSetup();
    }

    // The words a check of the open page shows when each is ignored.
    std::vector<std::string> ShownWords(const std::vector<std::string>& ignored = {})
    {
        // Begin and Ignore both tell whether a word is waiting, and Word is read only while one
        // is. The loop thus ends by itself on a page with nothing to ask about, and the list stays
        // empty.
        CSpellCheckWalk walk(View().CommandTarget(), m_speller);
        walk.AddIgnoredWords(ignored);
        std::vector<std::string> shown;
        // The bound of 20 ends the loop even if the walk never advances. The rows below expect far
        // fewer words, so a walk that runs on shows up as a list that does not match.
        for (bool waiting = walk.Begin(); waiting && shown.size() < 20; waiting = walk.Ignore())
            shown.push_back(walk.Word());
        // Ignoring words must not count as a change, however many were shown.
        EXPECT_FALSE(walk.Changed());
        return shown;
    }

    // Runs Tools > Spell Check with the dialog driven by steps (none: no
    // dialog may show) and the closing message expected.
    void RunCheck(std::vector<Step> steps, const char* message = kCompleted)
    {
        // Each scope is declared after the script it is given. Locals are destroyed in reverse
        // order, so the scope ends while its script still exists.
        CScriptedDialogs dialogs;
        CDialogRunnerScope dialogScope(dialogs);
        CScriptedPrompts prompts;
        CPromptServiceScope promptScope(prompts);
        // With no steps the dialog is not announced to the script at all, so the check has to get
        // to its closing message without opening it.
        if (!steps.empty())
            dialogs.Expect(kDialog, std::move(steps));
        // The message is expected after a Cancel too: a cancelled check closes with the same text
        // as a finished one.
        prompts.Expect(message, IDOK);
        OnToolsSpellCheck(View().CommandTarget());
        Settle();
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
        // Copied out because the script is local to this call, while tests look at the dialog's
        // controls after it returns.
        m_shown = dialogs.ShownDialogs();
    }

    std::string CustomDic() const { return m_dataHome / "vivadov/Custom.dic"; }
    // Tests compare this number before and after a check, so steps already on the list do not
    // matter.
    size_t UndoSteps() { return View().GetUndoList()->size(); }

    CSpellService m_speller;
    CTestFolder m_dataHome;
    // The dialogs of the latest RunCheck; the initial part of an entry holds the controls as they
    // were when the dialog opened.
    std::vector<CScriptedDialogs::Shown> m_shown;

private:
    bool m_hadDataHome = false;
    std::string m_oldDataHome;
};

// Each row opens a page of its own and compares the complete list in page order, so both a missed
// word and an extra one fail.
TEST_F(SpellCheck, TheWalkShowsTheRejectedWordsCutAtBlanksAndSeparators)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<std::string> shown;
        // Empty by default, so a row names ignored words only when it needs them.
        std::vector<std::string> ignored = {};
    };
    // The full stop row holds two words with a stop, "recieve." and "Good.", and only the first is
    // shown. The stop therefore stays in the shown text without being the reason for a rejection.
    // In the ignore row, "qzxv" is passed over twice while "Qzxv" is still shown, because its
    // capital makes it a different entry.
    const std::vector<Case> cases = {
        {"comma, colon, semicolon, question mark and blank are no part of a word",
         "<p>Teh cat, recieve: wrold; qzxv? end</p>",
         {"Teh", "recieve", "wrold", "qzxv"}},
        {"a full stop stays with the word", "<p>I recieve. Good.</p>", {"recieve."}},
        {"quotes and brackets around a word are not asked about",
         "<p>(recieve) \"wrold,\" 'qzxv'! [blorf]?</p>",
         {"recieve", "wrold", "qzxv", "blorf"}},
        {"a word split over runs is one word",
         "<p>I <b>reci</b>eve <i>wr</i><u>o</u>ld</p>",
         {"recieve", "wrold"}},
        {"the words of every paragraph and cell, in order",
         "<p>wrold</p><table><tr><td>qzxv</td><td>fine</td></tr></table><p>recieve</p>",
         {"wrold", "qzxv", "recieve"}},
        {"past pictures, line breaks, list items and empty runs",
         "<p>wrold</p><p><img src=\"x.gif\" width=20 height=20> qzxv<br>blorf</p><ul><li>recieve</li></ul>"
         "<p><b></b>Teh</p>",
         {"wrold", "qzxv", "blorf", "recieve", "Teh"}},
        {"the ignore list compares exactly", "<p>qzxv Qzxv qzxv</p>", {"Qzxv"}, {"qzxv"}},
        {"a page spelt right shows nothing", "<p>The quick brown fox, jumps: over; the dog?</p>", {}},
        {"an empty page shows nothing", "", {}},
    };
    for (const Case& c : cases) {
        // A failure then names the row by its reason, as the rows share one assertion.
        SCOPED_TRACE(c.why);
        Open(c.body);
        EXPECT_EQ(ShownWords(c.ignored), c.shown);
    }
}

TEST_F(SpellCheck, WithASelectionOnlyTheSelectionIsChecked)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<std::string> shown;
    };
    // The multi-byte marks in the bodies show where the selection starts and ends. In the last row
    // it starts after "wr", yet "wrold" is shown whole: a word cut by the start is checked as a
    // complete word. "Teh" before the selection and "recieve" after it are not asked about.
    const std::vector<Case> cases = {
        {"paragraphs selected whole",
         "<p>Teh one</p><p>\xE2\x80\xB9wrold qzxv</p><p>blorf\xE2\x80\xBA</p><p>recieve</p>",
         {"wrold", "qzxv", "blorf"}},
        {"part of one run", "<p>Teh \xE2\x80\xB9wrold qzxv\xE2\x80\xBA recieve</p>", {"wrold", "qzxv"}},
        {"from inside a word", "<p>Teh wr\xE2\x80\xB9old qzxv\xE2\x80\xBA recieve</p>", {"wrold", "qzxv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        EXPECT_EQ(ShownWords(), c.shown);
    }
}

TEST_F(SpellCheck, AClickedCaretIsNoSelection)
{
    Open("<p>Teh cat</p><p>wrold</p><p>recieve</p>");
    // The index counts from zero, so 1 is the text of the second paragraph, "wrold".
    CElement* second = Nth(TAG_TEXT, 1);
    ASSERT_NE(second, nullptr);
    // The middle of the run's first line is used so that the click lands on the text whatever the
    // layout's exact sizes are. Press and release share the point, so nothing is dragged over.
    const CPoint p = second->GetLineRect(&View(), 0, false).CenterPoint();
    View().Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, p);
    Settle();
    View().Mouse().OnLButtonUp(0, p);
    Settle();
    // Shows that the click really moved the caret. Without it the list below could match merely
    // because the click missed.
    ASSERT_EQ(View().GetCurrentElement(), second);
    // "Teh" stands before the caret and is still shown, so the check neither starts at the caret
    // nor stays within its paragraph.
    EXPECT_EQ(ShownWords(), (std::vector<std::string>{"Teh", "wrold", "recieve"})) << "the whole page";
}

// A step gives the control values to set and then the command to send. Step({}, IDC_SPELL_CHANGE)
// leaves the box holding the rejected word, and Change then takes the first suggestion; other text
// in the box is used as typed.
TEST_F(SpellCheck, AChangeReplacesTheWordInThePageKeepingItsFullStop)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<Step> steps;
        const char* after;
    };
    // Two rows depend on positions moving. In "a wrold qzxv." the second word starts at offset 8;
    // "worldwide" is 4 characters longer than "wrold", so the word must be found at 12 for the
    // next change to hit it. The selection's end has to move by the same 4, or "qzxv" would drop
    // out of the check. In the row with two runs, the new word goes wholly into the first run and
    // the second keeps only " it".
    const std::vector<Case> cases = {
        {"the first suggestion, with the full stop kept",
         "<p>I recieve.</p>",
         {Step({}, CSpellCheckDlg::IDC_SPELL_CHANGE)},
         "<p>I receive.</p>"},
        {"across the two runs the word was split over",
         "<p>I <b>reci</b>eve it</p>",
         {Step({}, CSpellCheckDlg::IDC_SPELL_CHANGE)},
         "<p>I <b>receive</b> it</p>"},
        {"what the user typed, the separators around left alone",
         "<p>a wrold, b</p>",
         {Step({{CSpellCheckDlg::IDC_SPELL_WORD, "whirl"}}, CSpellCheckDlg::IDC_SPELL_CHANGE)},
         "<p>a whirl, b</p>"},
        {"a typed full stop is not doubled",
         "<p>I recieve.</p>",
         {Step({{CSpellCheckDlg::IDC_SPELL_WORD, "get."}}, CSpellCheckDlg::IDC_SPELL_CHANGE)},
         "<p>I get.</p>"},
        {"a double-clicked suggestion replaces the word at once, whatever the box holds",
         "<p>(recieve)</p>",
         {Step({{CSpellCheckDlg::IDC_SPELL_WORD, "typed"}, {CSpellCheckDlg::IDC_SPELL_SUGGESTIONS, "0"}},
               CSpellCheckDlg::IDC_SPELL_SUGGESTION_CHOSEN)},
         "<p>(receive)</p>"},
        {"a longer word, then the next word of the same run before the page is laid out again",
         "<p>a wrold qzxv.</p>",
         {Step({{CSpellCheckDlg::IDC_SPELL_WORD, "worldwide"}}, CSpellCheckDlg::IDC_SPELL_CHANGE),
          Step({{CSpellCheckDlg::IDC_SPELL_WORD, "quiz"}}, CSpellCheckDlg::IDC_SPELL_CHANGE)},
         "<p>a worldwide quiz.</p>"},
        {"a selection-only check still ends with the selection after a longer word",
         "<p>Teh \xE2\x80\xB9wrold qzxv\xE2\x80\xBA recieve</p>",
         {Step({{CSpellCheckDlg::IDC_SPELL_WORD, "worldwide"}}, CSpellCheckDlg::IDC_SPELL_CHANGE),
          Step({{CSpellCheckDlg::IDC_SPELL_WORD, "quiz"}}, CSpellCheckDlg::IDC_SPELL_CHANGE)},
         "<p>Teh worldwide quiz recieve</p>"},
        {"the box left as the word with no suggestion changes nothing",
         "<p>qzxvqzxv</p>",
         {Step({}, CSpellCheckDlg::IDC_SPELL_CHANGE)},
         "<p>qzxvqzxv</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        RunCheck(c.steps);
        EXPECT_EQ(Body(), c.after);
    }
}

TEST_F(SpellCheck, TheDialogShowsTheWordAndTheServicesSuggestions)
{
    Open("<p>I recieve it</p>");
    // Cancel ends the script at the first word, which is enough to look at the controls the dialog
    // opened with.
    RunCheck({Step({}, IDCANCEL)});
    ASSERT_EQ(m_shown.size(), 1u);
    const DialogControls& shown = m_shown[0].initial;
    EXPECT_EQ(shown.text.at(CSpellCheckDlg::IDC_SPELL_WORD), "recieve");
    // Compared with the fixture's own speller rather than a fixed list, since the suggestions
    // depend on the installed dictionary.
    EXPECT_EQ(shown.items.at(CSpellCheckDlg::IDC_SPELL_SUGGESTIONS), m_speller.Suggest("recieve"));
    EXPECT_EQ(Body(), "<p>I recieve it</p>") << "Cancel changes nothing";
}

TEST_F(SpellCheck, AllChangesOfOneCheckAreOneUndoStep)
{
    const char* body = "<p>Teh cat saw the wrold</p><p>I <b>reci</b>eve.</p>";
    Open(body);
    // Taken from the page after opening, so Undo is measured against what the page itself writes.
    const std::string before = Body();
    const size_t steps = UndoSteps();
    // Cleared so that the flag tested below can come only from the check.
    Doc()->SetModified(false);
    RunCheck({Step({{CSpellCheckDlg::IDC_SPELL_WORD, "The"}}, CSpellCheckDlg::IDC_SPELL_CHANGE),
              Step({}, CSpellCheckDlg::IDC_SPELL_CHANGE), Step({}, CSpellCheckDlg::IDC_SPELL_CHANGE)});
    // The full stop ends up inside the bold run here. It is part of the word "recieve.", and the
    // replacement goes into the run where the word began.
    EXPECT_EQ(Body(), "<p>The cat saw the world</p><p>I <b>receive.</b></p>");
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(Doc()->IsModified());
    OnEditUndo(View().CommandTarget());
    Settle();
    EXPECT_EQ(Body(), before) << "one Undo gives the page back";
}

// Four places hold the word, one of them with a full stop that must survive. The one Change All
// answer covers them, so the second step already answers for "qzxv". The dialog is shown once and
// stays open from word to word.
TEST_F(SpellCheck, ChangeAllChangesEveryLaterPlaceUnasked)
{
    Open("<p>wrold one, wrold two</p><p>the wrold. qzxv wrold</p>");
    RunCheck({Step({{CSpellCheckDlg::IDC_SPELL_WORD, "world"}}, CSpellCheckDlg::IDC_SPELL_CHANGE_ALL),
              Step({}, CSpellCheckDlg::IDC_SPELL_IGNORE)});
    EXPECT_EQ(Body(), "<p>world one, world two</p><p>the world. qzxv world</p>");
    ASSERT_EQ(m_shown.size(), 1u);
}

TEST_F(SpellCheck, AddWritesTheUsersListAndTheWordPassesAtOnce)
{
    Open("<p>qzxv and qzxv again, blorf</p>");
    // Add takes qzxv; the next word shown is blorf, then the check ends.
    RunCheck({Step({}, CSpellCheckDlg::IDC_SPELL_ADD), Step({}, CSpellCheckDlg::IDC_SPELL_IGNORE)});
    // The list is plain text with one word a line, here just the added one.
    EXPECT_EQ(ReadTestFile(CustomDic()), "qzxv\n");

    // The next check finds it in the list: only blorf is shown.
    Open("<p>qzxv blorf</p>");
    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope(dialogs);
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    // One step is enough only if "qzxv" now passes; a question about it would come first and use
    // up the step meant for "blorf".
    dialogs.Expect(kDialog, {Step({}, CSpellCheckDlg::IDC_SPELL_IGNORE_ALL)});
    prompts.Expect(kCompleted, IDOK);
    OnToolsSpellCheck(View().CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs.ShownDialogs()[0].initial.text.at(CSpellCheckDlg::IDC_SPELL_WORD), "blorf");
    EXPECT_EQ(ReadTestFile(CustomDic()), "qzxv\n") << "Ignore all writes nothing";
}

TEST_F(SpellCheck, AFullStopEndingTheSentenceIsNotPartOfAWordAddedOrIgnored)
{
    // Added at the end of a sentence, the word goes into the list bare and
    // passes without the stop too; one ignored there is ignored elsewhere.
    Open("<p>We qzxv. Then blorf. Again qzxv and blorf, done.</p>");
    // The words are shown as "qzxv." and "blorf." here. The later "qzxv" and "blorf," appear
    // without a stop and must raise no question, since the script has no third step.
    RunCheck({Step({}, CSpellCheckDlg::IDC_SPELL_ADD), Step({}, CSpellCheckDlg::IDC_SPELL_IGNORE_ALL)});
    EXPECT_EQ(ReadTestFile(CustomDic()), "qzxv\n");
}

TEST_F(SpellCheck, TheCheckUsesTheDictionaryOfTheLanguageSetting)
{
    // A dictionary of a language of its own, beside nothing else.
    CTestFolder dictionaries;
    // The smallest dictionary hunspell can load: an affix file that names just the encoding, and a
    // word file whose first line gives the number of entries.
    WriteTestFile(dictionaries / "xx_TEST.aff", "SET UTF-8\n");
    WriteTestFile(dictionaries / "xx_TEST.dic", "2\nSchnee\nBergwelt\n");
    SpellCheckSettings().dictionaryFolders = {dictionaries.Path()};
    SpellCheckSettings().language = [] { return std::string("xx_TEST"); };
    Open("<p>Schnee Bergwelt snow</p>");
    RunCheck({Step({}, IDCANCEL)});
    ASSERT_EQ(m_shown.size(), 1u);
    // "snow" would pass in English and "Schnee" would not. Stopping first at "snow" shows that the
    // command loaded the dictionary from the settings and did not fall back to en_US.
    EXPECT_EQ(m_shown[0].initial.text.at(CSpellCheckDlg::IDC_SPELL_WORD), "snow");
}

TEST_F(SpellCheck, WithoutADictionaryTheCheckSaysSoAndChangesNothing)
{
    CTestFolder empty;
    // The folder list takes the place of the usual search, so the dictionary installed on the
    // machine is not found.
    SpellCheckSettings().dictionaryFolders = {empty.Path()};
    Open("<p>I recieve it</p>");
    const size_t steps = UndoSteps();
    // The empty step list also demands that no dialog opens before the message.
    RunCheck({}, "No spelling dictionary is installed.");
    EXPECT_EQ(Body(), "<p>I recieve it</p>");
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(SpellCheck, APageSpeltRightIsCompletedWithoutTheDialogOrAStep)
{
    Open("<p>Everything here is spelled right.</p>");
    const size_t steps = UndoSteps();
    Doc()->SetModified(false);
    RunCheck({});
    // A check without changes must not leave an empty step behind, which the user would meet as an
    // Undo that does nothing.
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(Doc()->IsModified());
}

} // namespace
