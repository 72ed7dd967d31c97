// The Form Wizard's form in the page: the names, labels and mail address
// it proposes, where an inserted field lands with its label and line
// break, removal, and the command's one undo step (Finish gathers the
// fields into one paragraph; Cancel gives the page and its modified mark
// back).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../commands/ViewCommandTest.h"
#include "../platform/TestFolder.h"
#include "model/PageTree.h"
#include "model/UndoStep.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"
#include "wizards/FormWizardCommand.h"
#include "wizards/FormWizardForm.h"

namespace {

// Tests call Open first, then Start, then work on the form. Body and FormText read the page as it
// would be saved, so the expectations compare the written HTML and not the tree; s->Settle() comes
// before such a read when the form has just changed.
class FormWizardForm : public ViewCommandTest {
protected:
    // The BODY's content as written, line ends dropped.
    std::string Body()
    {
        std::string page = s->Written();
        std::erase(page, '\r');
        std::erase(page, '\n');
        const size_t open = page.find("<body>");
        const size_t close = page.find("</body>");
        // The 6 is the length of "<body>". Without both tags the whole page comes back, so a
        // failed comparison shows what was written.
        return open == std::string::npos || close == std::string::npos
                   ? page
                   : page.substr(open + 6, close - open - 6);
    }
    // The form's content as written, from "<form" to "</form>".
    std::string FormText()
    {
        const std::string body = Body();
        const size_t open = body.find("<form");
        const size_t close = body.find("</form>");
        if (open == std::string::npos || close == std::string::npos)
            return body;
        // The 7 keeps "</form>" in the result.
        return body.substr(open, close + 7 - open);
    }
    // Runs the wizard's start on the open page; the form is made.
    void Start()
    {
        // The wizard's start has to come before the form is made, and its result is kept because
        // Finish and Cancel both need it along with the form.
        start = BeginFormWizard(View().CommandTarget());
        form = std::make_unique<CFormWizardForm>(View().CommandTarget());
        s->Settle();
        // ASSERT_NE returns from the enclosing function, so Start must stay void.
        ASSERT_NE(form->Form(), nullptr);
    }
    FormWizardStart start;
    // Made by Start, so null until then. A second Start in the same test replaces the earlier
    // form, as the loop over the modified mark does.
    std::unique_ptr<CFormWizardForm> form;
};

// What a fresh form holds. No line break stands between or after these two buttons, unlike the
// fields inserted later, which each bring a <br>.
const std::string kButtons = "<input type=\"submit\" value=\"Submit\"><input type=\"reset\" value=\"Reset\">";

} // namespace

TEST(FormWizardNames, NumberedNamesLabelsAndMailAddresses)
{
    // The run of digits at the end is raised by one and loses its leading zeros: "E07" is E and 7,
    // giving "E8". Digits elsewhere don't count, so "a9b" gets a 1 appended. The last row has 30
    // digits, more than a 64-bit integer holds, and its carry passes through two nines: ...899
    // becomes ...900.
    const struct {
        const char* name;
        const char* next;
    } names[] = {
        {"E7", "E8"},
        {"E19", "E20"},
        {"E07", "E8"},
        {"E00", "E1"},
        {"field", "field1"},
        {"99", "100"},
        {"a9b", "a9b1"},
        {"", "1"},
        {"x123456789012345678901234567899", "x123456789012345678901234567900"},
    };
    for (const auto& row : names)
        EXPECT_EQ(NextNumberedName(row.name), row.next) << row.name;

    EXPECT_EQ(FirstFreeLabel({}), "Label1");
    // The lowest free number is taken, so the gap at 2 is filled before 4 is considered. Empty
    // labels take no number.
    EXPECT_EQ(FirstFreeLabel({"", "Label1", "Label3"}), "Label2");
    EXPECT_EQ(FirstFreeLabel({"label1"}), "Label1") << "an exact comparison";

    // "mailto:" found anywhere in the text, in either case, leaves the address untouched, leading
    // blanks included; otherwise it is put in front, even of an empty address.
    const struct {
        const char* typed;
        const char* action;
    } addresses[] = {
        {"me@example.org", "mailto:me@example.org"},
        {"mailto:me@example.org", "mailto:me@example.org"},
        {"  MailTo:me@example.org", "  MailTo:me@example.org"},
        {"me@MAILTO:x", "me@MAILTO:x"},
        {"", "mailto:"},
    };
    for (const auto& row : addresses)
        EXPECT_EQ(MailtoAction(row.typed), row.action) << row.typed;

    const std::string address = DefaultMailAddress();
    // A result of 0 from rfind with position 0 means the text starts with the prefix. Just the two
    // ends are checked here, not what stands between them.
    EXPECT_EQ(address.rfind("mailto:", 0), 0u);
    EXPECT_EQ(address.back(), '@');
}

TEST(FormWizardNames, DefaultNamesFollowTheViewCounters)
{
    ViewCommandMemory::FormFieldCounters counters;
    // The other counters keep their starting value of 1. Setting this one to 4 shows that a name
    // uses the counter's present value, T4, and not the one after it.
    counters.textArea = 4;
    const struct {
        const char* type;
        const char* name;
        const char* value;
    } rows[] = {
        {"simple text field", "E1", ""}, {"password", "P1", ""},   {"hidden", "H1", ""},
        {"checkbox", "C1", ""},          {"radio", "R1", ""},      {"select", "I1", ""},
        {"textarea", "T4", ""},          {"submit", "", "Submit"}, {"reset", "", "Reset"},
    };
    for (const auto& row : rows) {
        const FormFieldType* type = FindFormFieldType(row.type);
        ASSERT_NE(type, nullptr) << row.type;
        // Both strings start filled, so a type without a default must clear them: a submit button
        // ends with an empty name, a text field with an empty value.
        std::string name = "old";
        std::string value = "old";
        DefaultNameAndValue(*type, counters, name, value);
        EXPECT_EQ(name, row.name) << row.type;
        EXPECT_EQ(value, row.value) << row.type;
    }
    std::vector<std::string> shown;
    for (const FormFieldType& type : FormFieldTypes())
        shown.push_back(type.name);
    // The types are listed alphabetically by name, so a new type belongs at its sorted place in
    // this list too.
    EXPECT_EQ(shown, (std::vector<std::string>{"checkbox", "hidden", "password", "radio", "reset", "select",
                                               "simple text field", "submit", "textarea"}));
}

TEST_F(FormWizardForm, AFreshFormHoldsSubmitAndResetAndFinishWrapsThemInOneParagraph)
{
    Open("");
    Start();
    EXPECT_EQ(FormText(), "<form method=\"post\">" + kButtons + "</form>") << Body();
    ASSERT_EQ(form->Fields().size(), 2u);
    EXPECT_EQ(form->Fields().front().type, "submit");
    // Positions count from 0, so the reset button, second of two, is at 1.
    EXPECT_EQ(form->Fields().back().position, 1);

    FinishFormWizard(View().CommandTarget(), start, *form);
    s->Settle();
    EXPECT_EQ(FormText(), "<form method=\"post\"><p>" + kButtons + "</p></form>") << Body();
}

TEST_F(FormWizardForm, TheFormLeavesTheParagraphAtTheCaret)
{
    // The ‸ marks the caret and is not part of the page. As it stands inside the paragraph, the
    // form splits that paragraph in two and lands between the halves.
    Open("<p>before‸after</p>");
    Start();
    FinishFormWizard(View().CommandTarget(), start, *form);
    s->Settle();
    EXPECT_EQ(Body(), "<p>before</p><form method=\"post\"><p>" + kButtons + "</p></form><p>after</p>");
    // Saved and read again, the page gives the same bytes.
    const std::string written = s->Written();
    // Open takes the body's content alone, so the text between the tags is cut out; 6 is again the
    // length of "<body>".
    Open(written.substr(written.find("<body>") + 6, written.find("</body>") - written.find("<body>") - 6));
    EXPECT_EQ(s->Written(), written);
}

TEST_F(FormWizardForm, InsertPositionsFollowTheSelectedRow)
{
    Open("");
    Start();
    // Row 0 (the submit button) selected: the field goes before it.
    ASSERT_NE(form->InsertField("simple text field", "E1", "", "Name", 0), nullptr);
    s->Settle();
    EXPECT_EQ(FormText(),
              "<form method=\"post\">Name <input type=\"text\" name=\"E1\"><br>" + kButtons + "</form>");
    // No row selected: after the reset button.
    ASSERT_NE(form->InsertField("radio", "R1", "yes", "Yes", -1), nullptr);
    // The labelled radio button's row (3) selected: the new field's label,
    // field and line break go before that radio button.
    ASSERT_NE(form->InsertField("textarea", "T1", "", "Notes", 3), nullptr);
    s->Settle();
    // Where a label goes depends on the type: before a text field or text area with a blank after
    // it, but behind a radio button with a blank before it. The field's line break comes last in
    // both cases.
    EXPECT_EQ(FormText(), "<form method=\"post\">Name <input type=\"text\" name=\"E1\"><br>" + kButtons +
                              "Notes <textarea name=\"T1\" rows=\"5\" cols=\"10\"></textarea><br>"
                              "<input type=\"radio\" name=\"R1\" value=\"yes\"> Yes<br></form>");
    // Fields() keeps the order in which the fields were made, while position gives the place in
    // the page. The text field was made third but stands first, so its entry is third with
    // position 0; the text area was made last and pushed the radio button from 3 to 4. The row
    // given to InsertField is such a position.
    std::vector<std::pair<std::string, int>> rows;
    for (const FormFieldEntry& entry : form->Fields())
        rows.emplace_back(entry.type, entry.position);
    EXPECT_EQ(rows,
              (std::vector<std::pair<std::string, int>>{
                  {"submit", 1}, {"reset", 2}, {"simple text field", 0}, {"radio", 4}, {"textarea", 3}}));
    // Inserting before a field whose label stands first (row 0's "Name ")
    // puts the new field before the label.
    ASSERT_NE(form->InsertField("checkbox", "C1", "", "", 0), nullptr);
    s->Settle();
    EXPECT_NE(FormText().find("<form method=\"post\"><input type=\"checkbox\" name=\"C1\"><br>Name "),
              std::string::npos);
}

TEST_F(FormWizardForm, TwoLabelledRadioButtonsAndCountersMovePerKind)
{
    Open("");
    Start();
    ViewCommandMemory::FormFieldCounters& counters =
        View().CommandTarget().CommandMemory().m_formFieldCounters;
    // A copy, while counters is a reference to the live values. The checks compare differences, so
    // they don't depend on where the counters began.
    const ViewCommandMemory::FormFieldCounters before = counters;
    form->InsertField("radio", "R1", "a", "First", -1);
    form->InsertField("radio", "R2", "b", "Second", -1);
    form->InsertField("password", "P1", "", "", -1);
    form->InsertField("submit", "", "Send", "", -1);
    s->Settle();
    // Two radio buttons move their counter by two, whatever names they were given. The password
    // alone accounts for the one step of editBox.
    EXPECT_EQ(counters.radio, before.radio + 2);
    EXPECT_EQ(counters.editBox, before.editBox + 1) << "text, password and hidden share one counter";
    EXPECT_EQ(counters.checkBox, before.checkBox);
    EXPECT_EQ(FormText(), "<form method=\"post\">" + kButtons +
                              "<input type=\"radio\" name=\"R1\" value=\"a\"> First<br>"
                              "<input type=\"radio\" name=\"R2\" value=\"b\"> Second<br>"
                              "<input type=\"password\" name=\"P1\"><br>"
                              "<input type=\"submit\" value=\"Send\"><br></form>");
}

TEST_F(FormWizardForm, UnusedNamesCountPastTheNamesOfTheFields)
{
    Open("");
    Start();
    form->InsertField("simple text field", "E19", "", "", -1);
    form->InsertField("simple text field", "name", "", "", -1);
    form->InsertField("simple text field", "name1", "", "", -1);
    EXPECT_TRUE(form->IsNameUsed("E19"));
    EXPECT_FALSE(form->IsNameUsed("e19")) << "names compare exactly";
    // Candidates are counted upwards until one is free. "name" leads to name1, which is taken,
    // then name2; "E18" leads to E19, also taken, then E20.
    EXPECT_EQ(form->MakeUnusedName("E19"), "E20");
    EXPECT_EQ(form->MakeUnusedName("name"), "name2") << "name1 is taken";
    EXPECT_EQ(form->MakeUnusedName("E18"), "E20");
}

TEST_F(FormWizardForm, RemovingAFieldTakesItsLabelAndBreakAndMovesTheRowsUp)
{
    Open("");
    Start();
    form->InsertField("simple text field", "E1", "", "One", -1);
    form->InsertField("checkbox", "C1", "", "Two", -1);
    form->InsertField("select", "I1", "", "Three", -1);
    // The rows are submit 0, reset 1, E1 2, C1 3 and I1 4, so this removes the checkbox, whose
    // label stands behind it.
    form->RemoveField(3);
    s->Settle();
    EXPECT_EQ(FormText(), "<form method=\"post\">" + kButtons +
                              "One <input type=\"text\" name=\"E1\"><br>Three <select "
                              "name=\"I1\"></select><br></form>");
    std::vector<int> positions;
    for (const FormFieldEntry& entry : form->Fields())
        positions.push_back(entry.position);
    // The select moved from 4 to 3, leaving no gap in the positions.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3}));
    form->RemoveField(0);
    // EntryAt looks up by position: with the submit button gone, the reset button has moved up to
    // 0.
    EXPECT_EQ(form->EntryAt(0)->type, "reset");
}

TEST_F(FormWizardForm, TypedTextCannotEndTheValue)
{
    Open("");
    Start();
    // The quotes and the "<" would end the attribute or open a tag if written as they are. Row 0
    // puts the field before the submit button, so it is the first INPUT found below.
    form->InsertField("simple text field", "a\"b<c", "x\" onclick=\"y", "", 0);
    FinishFormWizard(View().CommandTarget(), start, *form);
    s->Settle();
    const std::string written = s->Written();
    // If the value's quote were written bare, this text would stand in the page as an attribute of
    // its own.
    EXPECT_EQ(written.find("onclick=\"y"), std::string::npos) << written;
    Open(written.substr(written.find("<body>") + 6, written.find("</body>") - written.find("<body>") - 6));
    EXPECT_EQ(s->Written(), written);
    CTreeNode* input = CPageTree::FindDescendantWithTags(s->Root(), TAG_INPUT);
    ASSERT_NE(input, nullptr);
    FormFieldEntry entry;
    // The type and the element are filled in beforehand; reading then supplies the name and value,
    // which must come back exactly as typed.
    entry.type = "simple text field";
    entry.field = input->GetElement();
    CFormWizardForm::ReadEntryFromElement(entry);
    EXPECT_EQ(entry.name, "a\"b<c");
    EXPECT_EQ(entry.value, "x\" onclick=\"y");
}

TEST_F(FormWizardForm, FinishMakesOneUndoStepWithTheCaretAtTheLastField)
{
    Open("<p>text‸</p>");
    const std::string before = s->Written();
    // Taken before Start, so steps recorded while the wizard runs show up in the difference.
    const size_t steps = UndoSteps();
    // Cleared so that the mark found after Finish can come just from the wizard's run.
    s->doc->SetModified(false);
    Start();
    form->InsertField("simple text field", "E1", "", "", 0);
    form->InsertField("checkbox", "C1", "", "", 1);
    form->InsertField("textarea", "T1", "", "", 2);
    // The three inserts pushed the buttons to rows 3 and 4. Removing row 3 takes the submit button
    // and moves the reset button into its place, so the same number removes that one too.
    form->RemoveField(3);
    form->RemoveField(3);
    FinishFormWizard(View().CommandTarget(), start, *form);
    s->Settle();
    EXPECT_EQ(FormText(),
              "<form method=\"post\"><p><input type=\"text\" name=\"E1\"><br><input "
              "type=\"checkbox\" "
              "name=\"C1\"><br><textarea name=\"T1\" rows=\"5\" cols=\"10\"></textarea><br></p></form>");
    // The caret ends behind the line break that follows the text area, not at its old place in the
    // paragraph.
    EXPECT_EQ(s->CaretDescription(), "BR offset 1");
    EXPECT_TRUE(s->doc->IsModified());
    EXPECT_EQ(UndoSteps(), steps + 1);
    // A single undo has to take back the new form, the three inserts, the two removals and the
    // paragraph together.
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(FormWizardForm, CancelGivesThePageAndItsModifiedMarkBack)
{
    // Both starting states are tried, since a Cancel that merely set or cleared the mark would
    // pass one of them.
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "a modified page" : "an unmodified page");
        Open("<p>one‸ two</p>");
        const std::string before = s->Written();
        s->doc->SetModified(modified);
        Start();
        form->InsertField("radio", "R1", "", "Label1", 0);
        form->SetFormAction("mailto:x@y");
        // A property dialog inside the run records a step of its own.
        View().CommandTarget().RecordUndo(UNDO_ACTION_PAGE, nullptr);
        CancelFormWizard(View().CommandTarget(), start, *form);
        s->Settle();
        EXPECT_EQ(s->Written(), before);
        EXPECT_EQ(s->doc->IsModified(), modified);
    }
}

TEST_F(FormWizardForm, ThePreviewFileIsTheFormBetweenTheFixedHeadAndTail)
{
    Open("");
    Start();
    form->InsertField("simple text field", "E1", "", "Name", 0);
    // The action and method carry quotation marks of their own here, while the Cancel test passes
    // a bare address.
    form->SetFormAction("\"mailto:me@example.org\"");
    form->SetFormMethod("\"Post\"");
    // Laid out as between the wizard's steps: a form that mails is sent
    // as plain text.
    s->Settle();
    CTestFolder folder;
    const std::string path = folder.Path() + "/FormPrvw.htm";
    ASSERT_TRUE(form->WritePreviewPage(path));
    // The whole file is compared, so a change in how forms are written or in the fixed head and
    // tail needs the fixture changed with it.
    EXPECT_EQ(ReadTestFile(path), ReadTestFile(std::string(VIVADOV_FIXTURES) + "/wizards/FormPrvw.htm"));
    // A folder that doesn't exist makes the write report false.
    EXPECT_FALSE(form->WritePreviewPage(folder.Path() + "/missing/FormPrvw.htm"));
}
