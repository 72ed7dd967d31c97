/*
 * Runs the overwrite question and the date and time dialog against scripted answers, so no window
 * needs a user. A test first queues the steps it expects, then calls DoModal or the application
 * code that leads to it, and last looks at the result and at the controls recorded as first shown.
 * The file copy tests also swap the global overwrite question and put the previous one back at the
 * end. The date tests use one fixed time, so their expected texts do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "../platform/TestFolder.h"
#include "commands/SharedDialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"

namespace {

using Step = CScriptedDialogs::Step;

class SharedDialogsTest : public ::testing::Test {
protected:
    CScriptedDialogs m_dialogs;
    // Declared after m_dialogs because it refers to it: members are destroyed in reverse order, so
    // the scope ends while the runner still exists.
    CDialogRunnerScope m_scope{m_dialogs};

    // Checks the script after each test of the fixture, so the tests need not do it themselves.
    void TearDown() override { EXPECT_EQ(m_dialogs.Check(), ""); }
};

TEST_F(SharedDialogsTest, OverwriteAnswersByButtonAndEscapeAnswersNo)
{
    // All four buttons end the dialog with IDOK, so the caller has to read m_nResult to tell them
    // apart. Escape answers No for this file, which is not the same as Cancel All.
    struct Case {
        int button;
        int modal;
        int answer;
    } cases[] = {
        {COverwriteFileDlg::IDC_YES, IDOK, OVERWRITE_YES},
        {COverwriteFileDlg::IDC_NO, IDOK, OVERWRITE_NO},
        {COverwriteFileDlg::IDC_YES_ALL, IDOK, OVERWRITE_YES_TO_ALL},
        {COverwriteFileDlg::IDC_CANCEL_ALL, IDOK, OVERWRITE_CANCEL},
        {IDCANCEL, IDCANCEL, OVERWRITE_NO}, // Escape or the close box
    };
    for (const Case& c : cases) {
        m_dialogs.Expect(COverwriteFileDlg::IDD, {Step{{}, c.button}});
        COverwriteFileDlg dlg;
        dlg.m_strFileName = "x.htm";
        EXPECT_EQ(dlg.DoModal(), c.modal) << c.button;
        EXPECT_EQ(dlg.m_nResult, c.answer) << c.button;
    }
}

TEST_F(SharedDialogsTest, OverwriteShowsTheNameAsGiven)
{
    // Spaces, quotes, non-ASCII letters and an empty name all go into the sentence unchanged; the
    // empty one leaves two spaces, "File  exists.".
    for (const std::string name : {"/tmp/my page.htm", "\"quoted\".htm", "/sites/日本語/café.htm", ""}) {
        m_dialogs.Expect(COverwriteFileDlg::IDD, {Step{{}, COverwriteFileDlg::IDC_NO}});
        COverwriteFileDlg dlg;
        dlg.m_strFileName = name;
        dlg.DoModal();
        EXPECT_EQ(m_dialogs.ShownDialogs().back().initial.text.at(COverwriteFileDlg::IDC_FILE_TEXT),
                  "File " + name + " exists.");
    }
}

TEST_F(SharedDialogsTest, WithoutTheDialogTheOverwriteQuestionDefaultsToNo)
{
    // With no question installed, ConfirmOverwrite falls back to the plain message prompt.
    IOverwriteQuestion* previous = SetOverwriteQuestion(nullptr);
    CTestFolder folder;
    const std::string source = folder / "new.htm", kept = folder / "kept.htm";
    // The two files differ in content, so reading kept afterwards shows whether it was
    // overwritten.
    WriteTestFile(source, "new");
    WriteTestFile(kept, "old text");
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    prompts.Expect("already exists", IDNO);
    EXPECT_EQ(CRazoruApp::ConfirmOverwrite(source, kept), CopyOutcome::Skipped);
    EXPECT_EQ(prompts.Check(), "");
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].defaultAnswer, IDNO) << "Enter keeps the file there";
    EXPECT_EQ(ReadTestFile(kept), "old text");
    SetOverwriteQuestion(previous);
}

TEST_F(SharedDialogsTest, CopyOverAnExistingFileAsksThroughTheDialog)
{
    IOverwriteQuestion* previous = SetOverwriteQuestion(&OverwriteDialogQuestion());
    CTestFolder folder;
    const std::string source = folder / "new.htm", kept = folder / "kept café.htm",
                      replaced = folder / "replaced.htm";
    WriteTestFile(source, "new");
    WriteTestFile(kept, "old text");
    WriteTestFile(replaced, "old text");

    // Escape leaves the file as it was and counts as Skipped, while Yes below makes
    // ConfirmOverwrite do the copy itself.
    m_dialogs.Expect(COverwriteFileDlg::IDD, {Step{{}, IDCANCEL}});
    EXPECT_EQ(CRazoruApp::ConfirmOverwrite(source, kept), CopyOutcome::Skipped);
    EXPECT_EQ(ReadTestFile(kept), "old text");
    m_dialogs.Expect(COverwriteFileDlg::IDD, {Step{{}, COverwriteFileDlg::IDC_YES}});
    EXPECT_EQ(CRazoruApp::ConfirmOverwrite(source, replaced), CopyOutcome::Copied);
    EXPECT_EQ(ReadTestFile(replaced), "new");
    ASSERT_EQ(m_dialogs.ShownDialogs().size(), 2u);
    EXPECT_EQ(m_dialogs.ShownDialogs()[0].initial.text.at(COverwriteFileDlg::IDC_FILE_TEXT),
              "File " + kept + " exists.");
    SetOverwriteQuestion(previous);
}

// Thursday 5 March 2026, 14:07:09.
std::tm FixedTime()
{
    std::tm time{};
    // tm counts years from 1900, months from 0 and weekdays from Sunday as 0, so 126, 2 and 4 mean
    // 2026, March and Thursday. The weekday is set by hand because formatting takes it from here
    // and does not work it out from the date.
    time.tm_year = 126;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_wday = 4;
    time.tm_hour = 14;
    time.tm_min = 7;
    time.tm_sec = 9;
    return time;
}

TEST(DateTimeEntries, ShortDatesThenLongDatesThenTimesWithoutRepeats)
{
    // Twelve formats give eight entries. Repeats are dropped across all three lists and without
    // regard to case, accented letters included: MARCH falls to March and "déjà 2026" to "DÉJÀ
    // 2026". The first spelling stays, in its place.
    DateTimeFormats formats;
    formats.shortDates = {"%m/%d/%y", "%d.%m.%Y", "%B"};
    formats.longDates = {"%A, %B %d, %Y", "%m/%d/%y", "%^B", "DÉJÀ %Y", "déjà %Y", "日本語 %Y年"};
    formats.times = {"%H:%M:%S", "%I:%M %p", "%d.%m.%Y"};
    EXPECT_EQ(DateTimeEntries(FixedTime(), formats),
              (std::vector<std::string>{"03/05/26", "05.03.2026", "March", "Thursday, March 05, 2026",
                                        "DÉJÀ 2026", "日本語 2026年", "14:07:09", "02:07 PM"}));
}

TEST(DateTimeEntries, TheLocaleGivesItsDateTimeAndALongDate)
{
    // The expected formats are those of the C locale, so the test relies on it being in effect.
    // Its date and time text pads the day with a space, hence the two spaces in "Mar  5".
    const DateTimeFormats formats = LocaleDateTimeFormats(nullptr);
    EXPECT_EQ(formats.shortDates, (std::vector<std::string>{"%m/%d/%y"}));
    EXPECT_EQ(formats.longDates.at(0), "%A, %B %d, %Y");
    EXPECT_EQ(DateTimeEntries(FixedTime(), formats),
              (std::vector<std::string>{"03/05/26", "Thursday, March 05, 2026", "Thu Mar  5 14:07:09 2026",
                                        "14:07:09", "02:07:09 PM"}));
}

TEST_F(SharedDialogsTest, DateTimeStartsOnTheFirstEntryAndGivesTheChosenOne)
{
    DateTimeFormats formats;
    formats.shortDates = {"%d/%m/%Y"};
    formats.times = {"%H:%M"};
    {
        // The list takes an index, so "1" picks the second entry, the time.
        m_dialogs.Expect(CDateTimeDlg::IDD, {Step{{{CDateTimeDlg::IDC_FORMATS, "1"}}, IDOK}});
        CDateTimeDlg dlg(FixedTime(), formats);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDateTime, "14:07");
        const DialogControls& shown = m_dialogs.ShownDialogs().back().initial;
        EXPECT_EQ(shown.items.at(CDateTimeDlg::IDC_FORMATS),
                  (std::vector<std::string>{"05/03/2026", "14:07"}));
        // The recorded value is from before the step ran: the dialog opened on entry 0.
        EXPECT_EQ(shown.text.at(CDateTimeDlg::IDC_FORMATS), "0");
    }
    {
        m_dialogs.Expect(CDateTimeDlg::IDD, {Step{{}, IDOK}});
        CDateTimeDlg dlg(FixedTime(), formats);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDateTime, "05/03/2026");
    }
}

TEST(ContextHelp, EachControlOfDateTimeExplainsItself)
{
    CDateTimeDlg dlg(FixedTime(), {});
    const std::string text = LoadString(58003);
    // Without this, the comparisons below could pass with every text empty.
    EXPECT_FALSE(text.empty());
    for (int id :
         {int(CDateTimeDlg::IDC_FORMATS), int(CDateTimeDlg::IDC_FORMATS_LABEL), int(IDOK), int(IDCANCEL)})
        EXPECT_EQ(dlg.GetHelpText(id), text) << id;
    EXPECT_EQ(dlg.GetHelpText(12345), "");
}

} // namespace
