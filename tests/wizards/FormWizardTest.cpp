// The Form Wizard run through its command by the scripted dialog runner:
// the e-mail destination, step 2's boxes after Insert, the type's default
// name, the messages of a missing or used name and of the last row, Modify
// and Remove, the preview file, Finish and Cancel.
#include <gtest/gtest.h>

#include <string>

#include "../commands/ViewCommandTest.h"
#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "platform/ScriptedDialogs.h"
#include "util/ControlIds.h"
#include "view/InputView.h"
#include "wizards/FormWizard.h"

namespace {

using Step = CScriptedDialogs::Step;

// Keeps the sheet's step 2 as the wizard left it.
class CKeepingRunner : public IDialogRunner {
public:
    // The scripted answers run first, then the sheet's state is copied while the sheet is still
    // there; after the command returns the tests have just these copies. Other dialogs fail the
    // cast and leave the copies alone.
    int RunModal(CDialogCore& dialog) override
    {
        const int answer = script.RunModal(dialog);
        if (auto* sheet = dynamic_cast<CRazoruFormWizSheet*>(&dialog)) {
            rows = sheet->m_page2.m_rows;
            // The order is that of FormFieldRow's members: type, label, value, name.
            boxes = {sheet->m_page2.m_strType, sheet->m_page2.m_strLabel, sheet->m_page2.m_strValue,
                     sheet->m_page2.m_strName};
            preview = sheet->m_page3.m_controls.text[IDC_FW_PREVIEW];
        }
        return answer;
    }
    CScriptedDialogs script;
    std::vector<FormFieldRow> rows;
    FormFieldRow boxes;
    std::string preview;
};

// Each test queues its steps through Wizard, which runs the command to its end, and then compares
// the page with the copies held by the runner.
class FormWizard : public ViewCommandTest {
protected:
    std::string FormText()
    {
        std::string page = s->Written();
        std::erase(page, '\r');
        std::erase(page, '\n');
        const size_t open = page.find("<form");
        const size_t close = page.find("</form>");
        return open == std::string::npos ? page : page.substr(open, close + 7 - open);
    }
    void Wizard(std::vector<Step> steps)
    {
        // The script must be queued before Run, because the command opens the sheet and doesn't
        // return until the last step has closed it.
        runner.script.Expect(CRazoruFormWizSheet::IDD, std::move(steps));
        Run(OnToolsFormWizard);
    }
    // The member pointer picks the column, so one helper serves types, labels and names.
    static std::vector<std::string> Column(const std::vector<FormFieldRow>& rows,
                                           std::string FormFieldRow::*field)
    {
        std::vector<std::string> out;
        for (const FormFieldRow& row : rows)
            out.push_back(row.*field);
        return out;
    }
    // An empty result means that the dialogs followed the script; steps left over or not matched
    // fail the test here.
    void TearDown() override { EXPECT_EQ(runner.script.Check(), ""); }

    CKeepingRunner runner;
    // Declared after runner so that it is destroyed first and the runner outlives its use.
    CDialogRunnerScope scope{runner};
};

} // namespace

TEST_F(FormWizard, AMailFormBuiltThroughTheThreeSteps)
{
    Open("<p>one‸</p>");
    CTestFolder temp;
    // The preview file is written here, which lets the test read it back and compare its path.
    s->app.m_strTempFolder = temp.Path();
    const size_t steps = UndoSteps();
    // A step sets the listed controls and then presses the one named last. Choosing a type is a
    // step of its own, since that is what fills in the type's default name. The text area is
    // inserted with its boxes untouched, so it gets the proposed Label1 and T1.
    Wizard({Step({{IDC_FW_ADDRESS, "me@example.org"}}, ID_WIZNEXT),
            Step({{IDC_FW_TYPE, "simple text field"}}, IDC_FW_TYPE),
            Step({{IDC_FW_LABEL, "Your name"}}, IDC_FW_INSERT),
            Step({{IDC_FW_TYPE, "textarea"}}, IDC_FW_TYPE), Step({}, IDC_FW_INSERT), Step({}, ID_WIZNEXT),
            Step({}, ID_WIZFINISH)});
    EXPECT_EQ(
        FormText(),
        "<form action=\"mailto:me@example.org\" method=\"post\" enctype=\"text/plain\"><p>Your name <input "
        "type=\"text\" name=\"E1\"><br>Label1 <textarea name=\"T1\" rows=\"5\" cols=\"10\"></textarea><br>"
        "<input type=\"submit\" value=\"Submit\"><input type=\"reset\" value=\"Reset\"></p></form>");
    // Both fields stand before the submit button, in the order of insertion.
    EXPECT_EQ(Column(runner.rows, &FormFieldRow::type),
              (std::vector<std::string>{"simple text field", "textarea", "submit", "reset"}));
    EXPECT_EQ(Column(runner.rows, &FormFieldRow::label),
              (std::vector<std::string>{"Your name", "Label1", "", ""}));
    // Label1 and T1 are now in use, so the boxes already propose the next ones.
    EXPECT_EQ(runner.boxes.label, "Label2");
    EXPECT_EQ(runner.boxes.name, "T2");
    EXPECT_EQ(runner.preview, "file://" + temp.Path() + "/FormPrvw.htm");
    const std::string preview = ReadTestFile(temp.Path() + "/FormPrvw.htm");
    EXPECT_EQ(preview.rfind("<HTML><HEAD></HEAD><BODY><form", 0), 0u) << preview;
    EXPECT_NE(preview.find("Your name <input"), std::string::npos) << preview;
    EXPECT_TRUE(preview.ends_with("</form></BODY></HTML>")) << preview;
    EXPECT_TRUE(s->doc->IsModified());
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(FormWizard, StepTwosBoxesAfterEachInsert)
{
    Open("");
    ViewCommandMemory::FormFieldCounters& counters =
        View().CommandTarget().CommandMemory().m_formFieldCounters;
    counters.textArea = 7;
    CPromptScript prompts;
    // Matched in this order to the last three inserts. A name of two quotation marks counts as
    // missing; E19 is refused on No, then inserted a second time on Yes.
    prompts.Expect("The name field is required", IDOK);
    prompts.Expect("already been used", IDNO);
    prompts.Expect("already been used", IDYES);
    Wizard({Step({}, ID_WIZNEXT), Step({{IDC_FW_NAME, "E19"}, {IDC_FW_LABEL, "Label1"}}, IDC_FW_INSERT),
            Step({{IDC_FW_NAME, "field"}, {IDC_FW_LABEL, "Other"}}, IDC_FW_INSERT),
            Step({{IDC_FW_NAME, "\"\""}}, IDC_FW_INSERT), Step({{IDC_FW_NAME, "E19"}}, IDC_FW_INSERT),
            Step({{IDC_FW_NAME, "E19"}, {IDC_FW_LABEL, ""}}, IDC_FW_INSERT),
            Step({{IDC_FW_TYPE, "textarea"}}, IDC_FW_TYPE), Step({}, IDCANCEL)});
    // Five rows: three accepted inserts and the two nameless buttons. The refused ones left
    // nothing behind.
    EXPECT_EQ(Column(runner.rows, &FormFieldRow::name),
              (std::vector<std::string>{"E19", "field", "E19", "", ""}));
    EXPECT_EQ(Column(runner.rows, &FormFieldRow::label),
              (std::vector<std::string>{"Label1", "Other", "", "", ""}));
    EXPECT_EQ(runner.boxes.name, "T7") << "the text-area counter's value";
    EXPECT_EQ(runner.boxes.value, "");
    EXPECT_EQ(runner.boxes.label, "") << "an empty label stays empty and the type keeps it";
}

TEST_F(FormWizard, RemoveAndModifyActOnTheChosenRow)
{
    Open("");
    CPromptScript prompts;
    prompts.Expect("At least one element is needed!", IDOK);
    // Row 1 is the reset button. The first Remove takes it; the second meets the last remaining
    // row, shows the message and keeps that row.
    Wizard({Step({}, ID_WIZNEXT), Step({{IDC_FW_LIST, "1"}}, IDC_FW_LIST), Step({}, IDC_FW_REMOVE),
            Step({}, IDC_FW_REMOVE), Step({}, IDCANCEL)});
    EXPECT_EQ(Column(runner.rows, &FormFieldRow::type), (std::vector<std::string>{"submit"}));
}

TEST_F(FormWizard, CancelGivesThePageBackAsItWas)
{
    // Each pass opens the page afresh and ends by Cancel after one insert, so there is a change to
    // take back in both states.
    for (const bool modified : {false, true}) {
        Open("<p>one‸ two</p>");
        const std::string before = s->Written();
        s->doc->SetModified(modified);
        Wizard({Step({}, ID_WIZNEXT), Step({{IDC_FW_LABEL, "L"}}, IDC_FW_INSERT), Step({}, IDCANCEL)});
        EXPECT_EQ(s->Written(), before);
        EXPECT_EQ(s->doc->IsModified(), modified);
    }
}
