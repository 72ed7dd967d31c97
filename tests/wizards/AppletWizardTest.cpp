// The Applet Wizard run by the scripted dialog runner: the start page's
// choice and Back, the create page's Finish, arrows and browse, the
// samples page's browser address and the sample's component dialog.
#include <gtest/gtest.h>

#include <string>

#include "../commands/ViewCommandTest.h"
#include "../platform/PromptScript.h"
#include "commands/ComponentDlg.h"
#include "commands/TextComponentDlgs.h"
#include "platform/FileNamePrompt.h"
#include "platform/ScriptedDialogs.h"
#include "util/ControlIds.h"
#include "view/InputView.h"
#include "wizards/AppletWizard.h"

namespace {

using Step = CScriptedDialogs::Step;

// Runs dialogs through the script and notes the OK caption of each
// component dialog and the samples page's addresses it saw.
class CWatchingRunner : public IDialogRunner {
public:
    // Hands the dialog to the script and looks at it only afterwards, so a caption set while the
    // dialog ran is the one noted. Dialogs opened from inside another come through here too,
    // because the fixture installs this runner for its lifetime.
    int RunModal(CDialogCore& dialog) override
    {
        const int answer = script.RunModal(dialog);
        // The wizard's sheet is no CComponentDlg, so it adds no caption.
        if (auto* component = dynamic_cast<CComponentDlg*>(&dialog))
            okCaptions.push_back(component->GetOkCaption());
        return answer;
    }
    CScriptedDialogs script;
    std::vector<std::string> okCaptions;
};

// Answers every file dialog with one path.
class CFixedFilePrompt : public IFileNamePrompt {
public:
    explicit CFixedFilePrompt(std::string path) : m_path(std::move(path)) {}
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override
    {
        // Kept in call order, so a test can tell which kind of file each browse button asked for.
        filters.push_back(request.filterId);
        path = m_path;
        return true;
    }
    std::vector<unsigned> filters;

private:
    std::string m_path;
};

class AppletWizard : public ViewCommandTest {
protected:
    std::string Body()
    {
        // Gives the text between the body tags without line breaks; the written page must hold a
        // plain "<body>".
        std::string page = s->Written();
        std::erase(page, '\r');
        std::erase(page, '\n');
        const size_t open = page.find("<body>");
        const size_t close = page.find("</body>");
        return page.substr(open + 6, close - open - 6);
    }
    // Runs the wizard's sheet on the page; its answer.
    int RunSheet(std::vector<Step> steps)
    {
        // The steps are queued before the sheet runs. The sheet goes straight to the script here,
        // so only dialogs it opens itself pass through the watching runner.
        runner.script.Expect(CRazoruAppletSheet::IDD, std::move(steps));
        CRazoruAppletSheet sheet(View().CommandTarget());
        const int answer = runner.script.RunModal(sheet);
        // Lets the page finish its pending work before a test reads it.
        s->Settle();
        return answer;
    }
    // Fails a test whose dialogs did not follow the script, even if its own checks passed.
    void TearDown() override { EXPECT_EQ(runner.script.Check(), ""); }

    CWatchingRunner runner;
    // Declared after runner, so it is destroyed before the runner it refers to.
    CDialogRunnerScope scope{runner};
};

// Only the start of the tag, so the test does not depend on the attributes that follow.
const std::string kClock = "<applet code=\"VivadovClock.class\" name=\"RudClock\"";

} // namespace

TEST_F(AppletWizard, TheClockSampleShowsItsPageAndItsDialogsOkPlacesItInOneStep)
{
    Open("<p>ab‸cd</p>");
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    // Cleared so that the IsModified check below can only be satisfied by the insertion.
    s->doc->SetModified(false);
    // The first Next leaves the start page with its default choice, 0, for the samples page; the
    // second opens the dialog of the first sample, the clock.
    runner.script.Expect(CRazoruAppletSheet::IDD, {Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT)});
    runner.script.Expect(CClockDlg::IDD, {Step({}, IDOK)});
    CRazoruAppletSheet sheet(View().CommandTarget());
    EXPECT_EQ(runner.RunModal(sheet), IDOK);
    s->Settle();
    EXPECT_EQ(sheet.m_sample.m_controls.text[IDC_AW_BROWSER],
              "file://" + std::string(VIVADOV_DATA_DIR_DEFAULT) + "/Applet/AppletViewClock.html");
    // Two dialogs ran but one caption is noted, that of the clock's dialog, whose OK reads Finish
    // inside the wizard.
    EXPECT_EQ(runner.okCaptions, (std::vector<std::string>{"&Finish"}));
    const std::string body = Body();
    // Position 0 means the body begins this way: the marker and applet stand right after "ab",
    // where the caret was.
    EXPECT_EQ(body.find("<p>ab<!--razadi position=START -->" + kClock), 0u) << body;
    EXPECT_NE(body.find("</applet><!--razadi position=END -->cd</p>"), std::string::npos) << body;
    EXPECT_NE(sheet.GetCreatedElement(), nullptr);
    EXPECT_TRUE(s->doc->IsModified());
    EXPECT_EQ(UndoSteps(), steps + 1);
    // One undo must restore the page byte for byte, marker comments included.
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(AppletWizard, ChoosingASampleShowsItsPageAndACancelledDialogKeepsTheWizardOpen)
{
    Open("<p>ab‸cd</p>");
    const std::string before = s->Written();
    // Swirl text's dialog is cancelled: the samples page stays.
    runner.script.Expect(CRazoruAppletSheet::IDD,
                         {Step({}, ID_WIZNEXT), Step({{IDC_AW_SAMPLE, "4"}}, IDC_AW_SAMPLE + 4),
                          Step({}, ID_WIZNEXT), Step({}, IDCANCEL)});
    // This Cancel ends only the inner dialog. The sheet then takes its fourth step, the Cancel
    // that closes the wizard.
    runner.script.Expect(CSwirlDlg::IDD, {Step({}, IDCANCEL)});
    CRazoruAppletSheet sheet(View().CommandTarget());
    EXPECT_EQ(runner.RunModal(sheet), IDCANCEL);
    EXPECT_EQ(sheet.m_sample.m_controls.text[IDC_AW_BROWSER],
              "file://" + std::string(VIVADOV_DATA_DIR_DEFAULT) + "/Applet/AppletViewSwirl.html");
    // The sheet was closed from the samples page, so the cancelled dialog did not move it
    // elsewhere.
    EXPECT_EQ(sheet.GetActivePage(), &sheet.m_sample);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(AppletWizard, BackReturnsToTheStartWithTheChoiceAsLeft)
{
    Open("<p>x‸</p>");
    // Choice 1 leads to the create page. A code is typed there, then Back and Next are pressed
    // without typing again, so whatever is found later was kept by the pages.
    runner.script.Expect(CRazoruAppletSheet::IDD, {Step({{IDC_AW_SAMPLE_CHOICE, "1"}}, ID_WIZNEXT),
                                                   Step({{IDC_AW_CODE, "A.class"}}, ID_WIZBACK),
                                                   Step({}, ID_WIZNEXT), Step({}, IDCANCEL)});
    CRazoruAppletSheet sheet(View().CommandTarget());
    EXPECT_EQ(runner.RunModal(sheet), IDCANCEL);
    EXPECT_EQ(sheet.m_start.m_nChoice, 1) << "the start page kept the new-applet choice";
    EXPECT_EQ(sheet.GetActivePage(), &sheet.m_create);
    EXPECT_EQ(sheet.m_create.m_spec.code, "A.class") << "the create page kept its values";

    // The same way back with the default choice, 0, which leads through the samples page instead.
    runner.script.Expect(CRazoruAppletSheet::IDD,
                         {Step({}, ID_WIZNEXT), Step({}, ID_WIZBACK), Step({}, IDCANCEL)});
    CRazoruAppletSheet samples(View().CommandTarget());
    runner.RunModal(samples);
    EXPECT_EQ(samples.GetActivePage(), &samples.m_start);
    EXPECT_EQ(samples.m_start.m_nChoice, 0);
}

TEST_F(AppletWizard, FinishingTheCreatePagePlacesTheApplet)
{
    Open("<p>ab‸cd</p>");
    EXPECT_EQ(RunSheet({Step({{IDC_AW_SAMPLE_CHOICE, "1"}}, ID_WIZNEXT),
                        Step({{IDC_AW_ALIGN, "Top"}, {IDC_AW_NAME, "my \"clock\""}}, ID_WIZFINISH)}),
              IDOK);
    // Only name and align were entered; width and height come from the defaults.
    EXPECT_EQ(Body(), "<p>ab<applet name=\"my &quot;clock&quot;\" align=\"top\" width=\"200\" "
                      "height=\"200\"></applet>cd</p>");
}

TEST_F(AppletWizard, ANumberThatIsNoNumberKeepsTheOneBeforeAfterItsMessage)
{
    Open("<p>ab‸cd</p>");
    CPromptScript prompts;
    // The message must contain "integer". Its OK does not stop Finish, as the sheet still answers
    // IDOK.
    prompts.Expect("integer", IDOK);
    EXPECT_EQ(RunSheet({Step({{IDC_AW_SAMPLE_CHOICE, "1"}}, ID_WIZNEXT),
                        Step({{IDC_AW_WIDTH, "3"}, {IDC_AW_HEIGHT, "tall"}}, ID_WIZFINISH)}),
              IDOK);
    // The valid width 3 is dropped together with the unreadable height: both stay at 200.
    EXPECT_EQ(Body(), "<p>ab<applet width=\"200\" height=\"200\"></applet>cd</p>");
}

TEST_F(AppletWizard, ArrowsStepTheNumbersAndTheDownArrowStopsAtOne)
{
    Open("<p>ab‸cd</p>");
    // An arrow's value is its direction, -1 for down and 1 for up. Width goes from the typed 2 to
    // 1 and then stays at 1; hspace goes up from 0 to 1.
    runner.script.Expect(CRazoruAppletSheet::IDD,
                         {Step({{IDC_AW_SAMPLE_CHOICE, "1"}}, ID_WIZNEXT),
                          Step({{IDC_AW_WIDTH, "2"}, {IDC_AW_WIDTH_ARROWS, "-1"}}, IDC_AW_WIDTH_ARROWS),
                          Step({{IDC_AW_WIDTH_ARROWS, "-1"}}, IDC_AW_WIDTH_ARROWS),
                          Step({{IDC_AW_HSPACE_ARROWS, "1"}}, IDC_AW_HSPACE_ARROWS), Step({}, IDCANCEL)});
    CRazoruAppletSheet sheet(View().CommandTarget());
    runner.RunModal(sheet);
    EXPECT_EQ(sheet.m_create.m_spec.width, 1);
    EXPECT_EQ(sheet.m_create.m_spec.hspace, 1);
    // The number shown in the box must follow the stored one.
    EXPECT_EQ(sheet.m_controls.text[IDC_AW_WIDTH], "1");
}

TEST_F(AppletWizard, BrowsingGivesPathsRelativeToThePage)
{
    Open("<p>ab‸cd</p>");
    s->doc->SetPathName("/home/u/site/index.html");
    CFixedFilePrompt files("/home/u/site/classes/Clock.class");
    // The prompt is a local object, so the previous one is put back before the test ends.
    IFileNamePrompt* previous = SetFileNamePrompt(&files);
    runner.script.Expect(CRazoruAppletSheet::IDD,
                         {Step({{IDC_AW_SAMPLE_CHOICE, "1"}}, ID_WIZNEXT), Step({}, IDC_AW_CODE_BROWSE),
                          Step({}, IDC_AW_JAR_BROWSE), Step({}, IDCANCEL)});
    CRazoruAppletSheet sheet(View().CommandTarget());
    runner.RunModal(sheet);
    SetFileNamePrompt(previous);
    EXPECT_EQ(sheet.m_create.m_spec.code, "classes/Clock.class");
    // Both buttons get the same path from the fixed prompt; only the filters differ, class files
    // first and then jar files.
    EXPECT_EQ(sheet.m_create.m_spec.archive, "classes/Clock.class");
    EXPECT_EQ(files.filters, (std::vector<unsigned>{FILE_KIND_CLASS, IDS_JAR_FILE_FILTER}));
}
