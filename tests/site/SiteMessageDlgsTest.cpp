/*
 * Plays the overwrite question and the missing files list against scripted dialogs, checking what
 * they show and what they hand back. Each round puts a CScriptedDialogs in charge through a scope
 * object, names the dialog to expect and the button to press, fills in the dialog's members and
 * calls DoModal. The scope and the expectation must be in place before DoModal. Afterwards the
 * record of shown dialogs gives the controls as they stood at opening.
 */
#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "site/ErrorReportDlg.h"
#include "site/FtpTransfer.h"
#include "site/OverwriteDlg.h"

namespace {

using Step = CScriptedDialogs::Step;

// Every button of "Overwrite?" stores its answer; the dialog itself always
// ends as Cancel, so callers read the choice.
TEST(SiteMessageDlgs, OverwriteButtonsStoreTheirAnswer)
{
    struct Case {
        int button;
        int choice;
        const char* why;
    };
    const Case cases[] = {
        {COverwriteDlg::IDC_YES, kAnswerYes, "Yes replaces this file"},
        {COverwriteDlg::IDC_YES_TO_ALL, kAnswerYesToAll, "Yes To All replaces every later one"},
        {COverwriteDlg::IDC_NO, kAnswerNo, "No keeps this file"},
        {IDCANCEL, kAnswerCancel, "Cancel, Escape and the close box stop the walk"},
    };
    for (const Case& c : cases) {
        CScriptedDialogs dialogs;
        CDialogRunnerScope scope(dialogs);
        dialogs.Expect(COverwriteDlg::IDD, {Step{{}, c.button}});
        COverwriteDlg dlg;
        // Replaces the kAnswerCancel that a new dialog starts with, so the Cancel row shows that
        // the button stores its answer.
        dlg.m_nChoice = -1;
        dlg.m_strMessage = " /www/café.htm already exists.\n Would you like to replace it with current file?";
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.why;
        EXPECT_EQ(dlg.m_nChoice, c.choice) << c.why;
        EXPECT_EQ(dialogs.Check(), "") << c.why;
        // Stops the test here if nothing was shown, because the next line reads the first entry.
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        EXPECT_EQ(dialogs.ShownDialogs()[0].initial.text.at(COverwriteDlg::IDC_MESSAGE), dlg.m_strMessage);
    }
    // A dialog that was never run therefore reads as Cancel, not as leave to replace a file.
    EXPECT_EQ(COverwriteDlg().m_nChoice, kAnswerCancel);
    EXPECT_EQ(COverwriteDlg::kDefaultButton, COverwriteDlg::IDC_NO) << "Enter keeps the file that is there";
    // The desktop's Enter presses the button that has the focus: it opens
    // on No, not on the first button, Yes.
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(COverwriteDlg::IDD, {Step{{}, IDCANCEL}});
    COverwriteDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dialogs.ShownDialogs().at(0).initial.focus, COverwriteDlg::IDC_NO);
}

TEST(SiteMessageDlgs, ErrorReportListsEachDistinctLineSorted)
{
    struct Case {
        const char* report;
        std::vector<std::string> lines;
        const char* why;
    };
    // Sorting and removing repeats follow different rules: order ignores case, so b.gif comes
    // before Z.gif, while only exactly equal lines are merged, so A.gif and a.gif both stay.
    const Case cases[] = {
        {"b.gif\r\na.gif\r\nb.gif\r\n", {"a.gif", "b.gif"}, "a repeat shows once; the list is sorted"},
        {"pics/a.gif\r\npics/a.gif.bak\r\npics/a\r\n",
         {"pics/a", "pics/a.gif", "pics/a.gif.bak"},
         "a line that begins another is still its own entry"},
        {"x.gif\r\nlast.gif", {"last.gif", "x.gif"}, "the last line needs no line end"},
        {"Z.gif\nb.gif\n\r\n\n",
         {"b.gif", "Z.gif"},
         "bare line ends too; empty lines are no entries; case aside"},
        {"A.gif\r\na.gif\r\n", {"A.gif", "a.gif"}, "lines differing in case are different files"},
        {"", {}, "no report: an empty list"},
    };
    for (const Case& c : cases) {
        CScriptedDialogs dialogs;
        CDialogRunnerScope scope(dialogs);
        dialogs.Expect(CErrorReportDlg::IDD, {Step{{}, IDOK}});
        CErrorReportDlg dlg;
        dlg.m_strHeading = "Following files are missing:";
        dlg.m_strReport = c.report;
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.why;
        EXPECT_EQ(dialogs.Check(), "") << c.why;
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        const DialogControls& shown = dialogs.ShownDialogs()[0].initial;
        EXPECT_EQ(shown.text.at(CErrorReportDlg::IDC_HEADING), "Following files are missing:");
        EXPECT_EQ(shown.items.at(CErrorReportDlg::IDC_LIST), c.lines) << c.why;
        // The recorded text of a list is the index of its chosen entry: 0 for the first, -1 when
        // the list is empty and nothing can be chosen.
        EXPECT_EQ(shown.text.at(CErrorReportDlg::IDC_LIST), c.lines.empty() ? "-1" : "0")
            << "the first entry is chosen";
    }
}

} // namespace
