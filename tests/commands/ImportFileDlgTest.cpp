// The Import file dialog: Browse fills the name (a cancelled file dialog
// keeps the typed one) and Run browser shows the name in the browser.
#include <gtest/gtest.h>

#include "../document/DocTestSupport.h"
#include "commands/ImportFileDlg.h"
#include "platform/ProgramLauncher.h"
#include "platform/ScriptedDialogs.h"
#include "shell/RazoruApp.h"

namespace {

// Both calls answer true, so a caller sees every launch succeed. Only OpenInBrowser leaves a
// trace, appending each URL in call order, so a test can check the number, order and text of the
// requests.
class RecordingLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>&) override { return true; }
    bool OpenInBrowser(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class LauncherApp : public CRazoruApp {
public:
    // The override is const yet hands out a non-const pointer, which is why the launcher member is
    // mutable.
    IProgramLauncher* GetProgramLauncher() const override { return &launcher; }
    mutable RecordingLauncher launcher;
};

} // namespace

TEST(ImportFileDlg, BrowseFillsTheNameAndCancelKeepsIt)
{
    CImportFileDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_controls.text[CImportFileDlg::IDC_FILE_NAME], "");
    {
        // The block ends the life of this scripted answer before the next one, with a different
        // name, is constructed.
        CFixedFileName chosen("/home/ü/日本語.htm");
        EXPECT_EQ(dlg.OnCommand(CImportFileDlg::IDC_BROWSE), 0);
        ASSERT_EQ(chosen.asked.size(), 1u);
        EXPECT_EQ(chosen.asked[0].filterId, 133u);
        EXPECT_EQ(chosen.asked[0].title, "Open");
        EXPECT_EQ(chosen.asked[0].proposedName, "");
    }
    EXPECT_EQ(dlg.m_controls.text[CImportFileDlg::IDC_FILE_NAME], "/home/ü/日本語.htm");
    // The typed name differs from the one chosen before, so the check after the cancel can tell a
    // kept name from a refilled one.
    dlg.m_controls.text[CImportFileDlg::IDC_FILE_NAME] = "typed café.htm";
    {
        CFixedFileName cancelled("");
        EXPECT_EQ(dlg.OnCommand(CImportFileDlg::IDC_BROWSE), 0);
    }
    EXPECT_EQ(dlg.m_controls.text[CImportFileDlg::IDC_FILE_NAME], "typed café.htm");
    EXPECT_EQ(dlg.OnCommand(IDOK), IDOK);
    EXPECT_EQ(dlg.m_strFileName, "typed café.htm");
}

TEST(ImportFileDlg, RunBrowserShowsTheTypedNameAndStaysOpen)
{
    // The dialog is never handed this object; constructing it before the dialog runs is all the
    // test does to bring in the recording launcher.
    LauncherApp app;
    CImportFileDlg dlg;
    dlg.OnInitDialog();
    dlg.m_controls.text[CImportFileDlg::IDC_FILE_NAME] = "/tmp/naïve.htm";
    EXPECT_EQ(dlg.OnCommand(CImportFileDlg::IDC_RUN_BROWSER), 0);
    // An empty name is not filtered out: the second press still reaches the launcher, so two
    // entries are expected, the last one empty.
    dlg.m_controls.text[CImportFileDlg::IDC_FILE_NAME] = "";
    EXPECT_EQ(dlg.OnCommand(CImportFileDlg::IDC_RUN_BROWSER), 0);
    EXPECT_EQ(app.launcher.opened, (std::vector<std::string>{"/tmp/naïve.htm", ""}));
}

// Run through the dialog runner as the program runs it: the typed name
// comes back after OK.
TEST(ImportFileDlg, RunsAsDialog185)
{
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CImportFileDlg::IDD, {{{{CImportFileDlg::IDC_FILE_NAME, "日本語.htm"}}, IDOK}});
    CImportFileDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strFileName, "日本語.htm");
    EXPECT_EQ(dialogs.Check(), "");
}
