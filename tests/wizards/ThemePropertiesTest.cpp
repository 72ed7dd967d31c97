// Format > Theme and Theme Properties: the theme names of the theme file,
// the view's theme chosen first, "&Apply" as one undo step that marks the
// page, Cancel and "&Create new file" leaving the undo list as it was, and
// the new page "&Create new file" opens.
#include <gtest/gtest.h>

#include "../commands/PageSessionTest.h"
#include "WizardTestHost.h"
#include "commands/PageCommands.h"
#include "platform/ScriptedDialogs.h"
#include "util/CommandIds.h"
#include "wizards/ThemePropertiesDlg.h"
#include "wizards/WizardCommands.h"

namespace {

using Step = CScriptedDialogs::Step;

// Runs the real command on an open page, with scripts in place of the dialog and of the
// application window. Run announces the steps, looks the command up and runs it; Shown then gives
// the controls as the dialog first had them.
class FormatTheme : public PageSessionTest {
protected:
    void SetUp() override
    {
        InstallWizardCommands();
        // The section names become the dialog's list in file order, so "2" in a step means
        // "Vivadov Theme 2". That theme is the one with a style sheet, which is why the tests
        // apply it.
        WriteTestFile(folder / "theme.rud", "[Default Theme]\r\n[Vivadov Theme 1]\r\n[Vivadov Theme 2]\r\n"
                                            "RazAdi_style\ttwo.css\t\"\"\r\n");
        // The colour #123456 occurs nowhere else, so finding it in a written page proves that this
        // sheet was used.
        WriteTestFile(folder / "two.css", "body{color: #123456}\nh1{color: #654321}\n");
        WriteTestFile(themePage,
                      "<html><head><title>Theme</title></head><body><h1>Heading</h1></body></html>");
        Open("<p>caf\xC3\xA9</p>");
        s->app.m_strThemeFolder = folder.Path();
        // With the user's folder emptied, the list holds just the three themes written above, and
        // the exact comparison of names can hold on any machine.
        s->app.m_strUserThemeFolder.clear();
        s->Settle();
        // Done last, after the page has settled, so that a set flag in a test comes from the
        // command.
        s->doc->SetModified(false);
    }
    void TearDown() override
    {
        // Checked here so that steps left over or not followed fail every test of the fixture.
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }
    // Runs Format > Theme through the command table.
    void Run(std::vector<Step> steps)
    {
        dialogs.Expect(CThemePropertiesDlg::IDD, std::move(steps));
        const PageCommand* command = FindPageCommand(ID_FORMAT_THEME);
        // A fatal assertion leaves only Run, not the test that called it.
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command)) << "the command is enabled";
        s->Settle();
    }
    size_t UndoSteps() { return View().GetUndoList()->size(); }
    // Needs a dialog to have been shown before, since back() must not be called on an empty list.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }

    CTestFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    const std::string themePage = folder / "theme.ornhtm";
    CTestWizardHost host;
    CWizardHostScope hostScope{host};
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};

TEST_F(FormatTheme, ApplyPutsTheChosenThemeOnThePageAsOneUndoStep)
{
    // No theme has exactly this name. "Default Theme" at index 0 does not begin with it and
    // "Vivadov Theme 1" does, so the dialog opens with index 1.
    View().m_options.m_themeName = "Vivadov Theme";
    const std::string page = s->Written();
    const size_t before = UndoSteps();
    // The first step picks the row and sends the list's own notification, as a click would; the
    // second presses Apply.
    Run({{{{CThemePropertiesDlg::IDC_THEMES, "2"}}, CThemePropertiesDlg::IDC_THEMES}, {{}, IDOK}});
    EXPECT_EQ(Shown().items.at(CThemePropertiesDlg::IDC_THEMES),
              (std::vector<std::string>{"Default Theme", "Vivadov Theme 1", "Vivadov Theme 2"}));
    EXPECT_EQ(Shown().text.at(CThemePropertiesDlg::IDC_THEMES), "1")
        << "the first name that begins with the view's";
    EXPECT_EQ(Shown().text.at(CThemePropertiesDlg::IDC_PREVIEW), "Vivadov Theme 1") << "the preview shows it";
    EXPECT_EQ(View().m_options.m_themeName, "Vivadov Theme 2");
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_TRUE(s->doc->IsModified());
    EXPECT_NE(s->Written().find("#123456"), std::string::npos) << "the theme's STYLE: " << s->Written();
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), page) << "one Undo gives the page back";
}

TEST_F(FormatTheme, CancelAndCreateNewFileLeaveThePageAndItsUndoListAsBefore)
{
    const size_t before = UndoSteps();
    Run({{{{CThemePropertiesDlg::IDC_THEMES, "1"}}, CThemePropertiesDlg::IDC_THEMES}, {{}, IDCANCEL}});
    EXPECT_EQ(UndoSteps(), before);
    EXPECT_FALSE(s->doc->IsModified());
    // The step chose another theme before Cancel, so the view must not keep a choice that was
    // merely tried.
    EXPECT_EQ(View().m_options.m_themeName, "Default Theme");

    Run({{{{CThemePropertiesDlg::IDC_THEMES, "2"}}, CThemePropertiesDlg::IDC_THEMES},
         {{}, CThemePropertiesDlg::IDC_CREATE_FILE}});
    EXPECT_EQ(UndoSteps(), before) << "the caller's step is dropped";
    EXPECT_FALSE(s->doc->IsModified());
    EXPECT_EQ(View().m_options.m_themeName, "Default Theme");

    // The sample page opened as a new page styled with the theme.
    ASSERT_EQ(host.opened, (std::vector<std::string>{themePage}));
    ASSERT_EQ(host.pages.size(), 1u);
    const CRazoruDoc& page = *host.pages[0].doc;
    EXPECT_EQ(host.pages[0].view->m_options.m_themeName, "Vivadov Theme 2");
    EXPECT_EQ(page.GetPathName(), "new page 1.htm");
    // Starts out non-empty, so the comparison below shows that the call emptied it and did not
    // simply leave it alone.
    std::string local = "x";
    page.GetPagePath(local, true);
    EXPECT_EQ(local, "") << "no local path";
    // The new page has no file yet and counts as modified, although it was read from the sample
    // page on disk.
    EXPECT_FALSE(page.m_bHasFile);
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(host.namesShown, 1);
}

TEST_F(FormatTheme, WithoutAThemeFileOnlyCancelAndModifyRemain)
{
    // This folder does not exist, so no theme file can be read. It is set before Run, because the
    // dialog fills its list when it opens.
    s->app.m_strThemeFolder = folder / "missing";
    const size_t before = UndoSteps();
    Run({{{}, IDCANCEL}});
    EXPECT_TRUE(Shown().items.at(CThemePropertiesDlg::IDC_THEMES).empty());
    // disabled holds the greyed controls' ids, so a count of zero means enabled.
    EXPECT_TRUE(Shown().disabled.count(IDOK)) << "Apply greyed";
    EXPECT_TRUE(Shown().disabled.count(CThemePropertiesDlg::IDC_CREATE_FILE));
    EXPECT_FALSE(Shown().disabled.count(CThemePropertiesDlg::IDC_MODIFY));
    EXPECT_EQ(UndoSteps(), before);
}

} // namespace
