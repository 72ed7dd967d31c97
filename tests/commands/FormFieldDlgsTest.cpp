// The property dialogs of form fields on a page: which dialog a field
// opens, what each opens with, what OK writes (one undo step each), the
// required name, the edit box's arrows and style, the box's emptied
// fields, the button's styles, the text area's size, and the "&Form"
// button.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/FormFieldDlgs.h"
#include "elements/FormElements.h"
#include "model/TagTable.h"
#include "platform/ScriptedPrompts.h"

namespace {

// Runs the form-field dialogs from a script instead of on screen: a test queues a dialog template
// with its steps (values to set, then the button to press), runs the command on the view, and
// reads both the controls as the dialog opened and the page as written. The expectation has to be
// queued before the command runs, because the dialog takes its steps while the command is still
// running. Prompts are scripted in the same way, and the teardown fails a test whose prompts did
// not go as queued. Edit joins queueing, running and undoing for the tests that need only the
// written page.
class FormFields : public PropertyDialogTest {
protected:
    // The prompt script is a member of this class, so the base teardown cannot check it. A prompt
    // that was queued but did not come up, or came up unasked, fails here even when the test body
    // passed.
    void TearDown() override
    {
        PropertyDialogTest::TearDown();
        const std::string unasked = prompts.Check();
        EXPECT_TRUE(unasked.empty()) << "prompt script not followed:\n" << unasked;
    }
    // The controls as the last shown dialog opened, before its steps changed them, so this can
    // still be read after OK. It needs at least one shown dialog, since back() on an empty list is
    // undefined, and the reference must not be kept once dialogs is assigned anew.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    // An INPUT wins over a TEXTAREA when a page has both, so the test pages hold one field each.
    // The search runs again at each call, because a pointer kept from an earlier Open would belong
    // to the old page.
    CElement* Field()
    {
        CElement* field = Find(TAG_INPUT);
        return field ? field : Find(TAG_TEXTAREA);
    }
    // Null both when the page has no INPUT and when the element found is of another class, as
    // dynamic_cast passes null through.
    CInputElement* Input() { return dynamic_cast<CInputElement*>(Find(TAG_INPUT)); }
    // The field's dialog through the properties command, driven by steps;
    // the page written after it (one undo step that Undo takes back).
    std::string Edit(int templateId, std::vector<Step> steps)
    {
        // Queued before RunAndUndo, since the dialog asks for its steps inside the lambda below.
        dialogs.Expect(templateId, std::move(steps));
        return RunAndUndo([&] {
            const int answer = RunFormFieldDlg(View(), Field());
            // Checked inside the lambda, before the undo can touch the flag. It holds for an OK
            // that changes nothing as well, because the tests of an unchanged OK come through here
            // too.
            EXPECT_TRUE(s->doc->IsModified()) << "OK marks the page modified";
            return answer;
        });
    }
    // The field's tag as written in page.
    static std::string Tag(const std::string& page, const char* name = "<input")
    {
        const size_t at = page.find(name);
        // The length runs up to and including the '>': in "<p><input a>" the tag starts at 3 and
        // ends at 11, so 11 + 1 - 3 = 9 characters are taken. With no '>' the sum wraps to a huge
        // count and substr stops at the end of the text. A '>' inside an attribute value would cut
        // the tag short.
        return at == std::string::npos ? std::string() : page.substr(at, page.find('>', at) + 1 - at);
    }
    static bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // Declared before promptScope, which refers to it: members are destroyed in reverse order, so
    // the scope ends while the prompts still exist.
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
};

// Goes through the general properties command, so the choice of dialog by tag and TYPE is tested,
// not only the dialogs. The RADIO row is in capitals and unquoted, so that choice must ignore both
// letter case and quoting.
TEST_F(FormFields, EachFieldOpensItsDialogWithItsCaption)
{
    const struct {
        const char* field;
        int templateId;
        const char* caption;
    } rows[] = {
        {"<input name=\"a\">", CEditBoxPropertiesDlg::IDD, "Edit box properties"}, // no TYPE: a text field
        {"<input type=\"password\" name=\"a\">", CEditBoxPropertiesDlg::IDD, "Edit box properties"},
        {"<input type=\"hidden\" name=\"a\">", CEditBoxPropertiesDlg::IDD, "Edit box properties"},
        {"<input type=\"file\" name=\"a\">", CEditBoxPropertiesDlg::IDD, "Edit box properties"},
        {"<input type=\"range\" name=\"a\">", CEditBoxPropertiesDlg::IDD, "Edit box properties"},
        {"<input type=\"checkbox\" name=\"a\">", CBoxPropertiesDlg::IDD, "Checkbox properties"},
        {"<input type=RADIO name=\"a\">", CBoxPropertiesDlg::IDD, "Radio properties"},
        {"<input type=\"submit\">", CButtonPropertiesDlg::IDD, "Submit properties"},
        {"<input type=\"reset\">", CButtonPropertiesDlg::IDD, "Reset properties"},
        {"<input type=\"button\">", CButtonPropertiesDlg::IDD, "Button"},
        {"<input type=\"image\" src=\"x.png\">", CButtonPropertiesDlg::IDD, "Button Properties"},
        {"<textarea name=\"t\">hi</textarea>", CTextAreaPropertiesDlg::IDD, "Text Area Properties"},
    };
    for (const auto& row : rows) {
        Open(std::string("<form><p>café ") + row.field + " 日本</p></form>");
        // The command receives only the command target, so the field has to be the current element
        // before it runs.
        View().SetCurrentElement(Field(), true);
        // No values and Cancel: the row looks only at what opens and leaves the page alone.
        dialogs.Expect(row.templateId, {{{}, IDCANCEL}});
        OnElementProperties(View().CommandTarget());
        // An ASSERT, since the next lines read the last shown dialog and would have nothing to
        // read if none had opened.
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u) << row.field;
        EXPECT_EQ(dialogs.ShownDialogs().back().templateId, row.templateId) << row.field;
        EXPECT_TRUE(Shown().disabled.count(IDC_FORM_BUTTON) == 0) << "\"&Form\" with a field: " << row.field;
        // Starts the record again, so that the count of one shown dialog holds for the next row
        // too.
        dialogs = CScriptedDialogs();
        // The caption the window takes from the core.
        if (row.templateId == CTextAreaPropertiesDlg::IDD)
            EXPECT_EQ(CTextAreaPropertiesDlg(Field(), &View()).m_strCaption, row.caption);
        else if (row.templateId == CBoxPropertiesDlg::IDD)
            EXPECT_EQ(CBoxPropertiesDlg(Field(), &View(), 0).m_strCaption, row.caption);
        else if (row.templateId == CButtonPropertiesDlg::IDD)
            EXPECT_EQ(CButtonPropertiesDlg(Field(), &View(), 0).m_strCaption, row.caption);
        else
            EXPECT_EQ(CEditBoxPropertiesDlg(Field(), &View(), 0).m_strCaption, row.caption);
    }
}

// Each script has two steps for one dialog: OK with an empty name, which brings the warning, then
// OK with a name. The second step can only be taken if the first OK left the dialog open. The name
// "b 日本" also shows that a space and non-ASCII text reach the attribute unchanged.
TEST_F(FormFields, AnEmptyNameIsRefusedAndTheDialogStays)
{
    const struct {
        const char* field;
        int templateId;
        int nameId;
    } rows[] = {
        {"<input name=\"a\" size=\"5\" maxlength=\"9\">", CEditBoxPropertiesDlg::IDD, IDC_FF_NAME},
        {"<input type=\"checkbox\" name=\"a\">", CBoxPropertiesDlg::IDD, IDC_FF_NAME},
        {"<textarea name=\"a\" rows=\"3\" cols=\"30\">x</textarea>", CTextAreaPropertiesDlg::IDD,
         IDC_TA_NAME},
    };
    for (const auto& row : rows) {
        Open(std::string("<form><p>café ") + row.field + " 日本</p></form>");
        // Queued before Edit, because the warning comes up while the dialog is running. IDOK is
        // the answer given to it.
        prompts.Expect("The name field is required for this element.", IDOK);
        const std::string after =
            Edit(row.templateId, {{{{row.nameId, ""}}, IDOK}, {{{row.nameId, "b 日本"}}, IDOK}});
        // Exactly one prompt: the empty name warned once and the second OK did not warn again. It
        // also guards the index 0 used below.
        ASSERT_EQ(prompts.Shown().size(), 1u) << row.field;
        EXPECT_EQ(prompts.Shown()[0].icon, PromptIcon::Warning);
        EXPECT_TRUE(Has(after, "name=\"b 日本\"")) << after;
        // Assigned in place, so promptScope still refers to the same object, while the next row
        // counts its prompts from zero.
        prompts = CScriptedPrompts();
    }
    // The button dialog needs no name.
    Open("<form><p><input type=\"submit\" name=\"s\" value=\"Go\"></p></form>");
    // An emptied name is accepted here without a prompt, and the attribute goes away altogether
    // instead of being written as name="".
    const std::string after = Edit(CButtonPropertiesDlg::IDD, {{{{IDC_FF_NAME, ""}}, IDOK}});
    EXPECT_EQ(Tag(after), "<input type=\"submit\" value=\"Go\">") << after;
}

// The rows carry SIZE and MAXLENGTH because OK adds defaults for missing ones, which would hide
// whether TYPE alone changed. The email row opens as "0" and is set to "0", so its TYPE must
// survive although the list cannot show it.
TEST_F(FormFields, EditBoxStyleWritesTypeOnlyWhenChosen)
{
    const struct {
        const char* field;
        const char* shown; // the style radio as it opens
        const char* set;   // the style at OK
        const char* tag;   // the INPUT written
    } rows[] = {
        {"<input type=\"password\" name=\"p\" size=\"5\" maxlength=\"9\">", "1", "0",
         "<input type=\"text\" name=\"p\" size=\"5\" maxlength=\"9\">"},
        {"<input name=\"p\" size=\"5\" maxlength=\"9\">", "0", "1",
         "<input type=\"password\" name=\"p\" size=\"5\" maxlength=\"9\">"},
        {"<input type=\"hidden\" name=\"p\" value=\"v\" size=\"5\" maxlength=\"9\">", "2", "2",
         "<input type=\"hidden\" name=\"p\" value=\"v\" size=\"5\" maxlength=\"9\">"},
        // A FILE field, or one of a type the list lacks, shows Normal text
        // and keeps its TYPE through an unchanged OK.
        {"<input type=\"file\" name=\"p\" size=\"5\" maxlength=\"9\">", "0", "0",
         "<input type=\"file\" name=\"p\" size=\"5\" maxlength=\"9\">"},
        {"<input type=\"email\" name=\"p\" size=\"5\" maxlength=\"9\">", "0", "0",
         "<input type=\"email\" name=\"p\" size=\"5\" maxlength=\"9\">"},
    };
    for (const auto& row : rows) {
        Open(std::string("<form><p>café ") + row.field + " 日本</p></form>");
        // The radio group is addressed by its first button, with the index of the chosen style as
        // text: 0 is normal, 1 password and 2 hidden.
        const std::string after = Edit(CEditBoxPropertiesDlg::IDD, {{{{IDC_EB_NORMAL, row.set}}, IDOK}});
        // Still the style the dialog opened with, although OK has already run, since Shown gives
        // the initial controls.
        EXPECT_EQ(Shown().text.at(IDC_EB_NORMAL), row.shown) << row.field;
        EXPECT_EQ(Tag(after), row.tag) << row.field;
    }
}

TEST_F(FormFields, EditBoxOpensWithTheFieldAndAddsTheDefaultSizes)
{
    // The name holds an entity: the dialog must show e&1, and OK must write e&amp;1 again, neither
    // bare nor escaped twice.
    Open("<form><p>café <input name=\"e&amp;1\" value=\"日本\" title=\"t\"> x</p></form>");
    const std::string after = Edit(CEditBoxPropertiesDlg::IDD, {{{}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_FF_NAME), "e&1");
    EXPECT_EQ(Shown().text.at(IDC_FF_VALUE), "日本");
    EXPECT_EQ(Shown().text.at(IDC_FF_TITLE), "t");
    EXPECT_EQ(Shown().text.at(IDC_EB_DISPLAY), "20") << "the document's average character width";
    EXPECT_EQ(Shown().text.at(IDC_EB_MAXLENGTH), "400") << "twenty times it";
    // The sizes are added even though no step touched them: 20 from the average width and 20 * 20
    // = 400 for the maximum. They are written between VALUE and TITLE, so the attributes follow a
    // fixed order and not the order of being added.
    EXPECT_EQ(Tag(after),
              "<input name=\"e&amp;1\" value=\"日本\" size=\"20\" maxlength=\"400\" title=\"t\">");

    // Numbers as the field holds them, quoted or not, are no change.
    Open("<form><p><input name=\"e\" size=7 maxlength=\"70\"></p></form>");
    const std::string before = s->Written();
    EXPECT_EQ(Edit(CEditBoxPropertiesDlg::IDD, {{{}, IDOK}}), before);
}

// TITLE and NAME do not show in the drawn field, so a change to them must not cost a new layout,
// while type, width, maximum length and value must ask for one.
TEST_F(FormFields, EditBoxRedrawsTheFieldOnlyForWhatItShows)
{
    const struct {
        std::map<int, std::string> set;
        bool redrawn;
    } rows[] = {
        {{}, false},
        {{{IDC_FF_TITLE, "tip"}, {IDC_FF_NAME, "other"}}, false},
        {{{IDC_EB_NORMAL, "1"}}, true}, // a change of TYPE alone
        {{{IDC_EB_DISPLAY, "9"}}, true},
        {{{IDC_EB_MAXLENGTH, "9"}}, true},
        {{{IDC_FF_VALUE, "v"}}, true},
    };
    for (const auto& row : rows) {
        Open("<form><p>café <input name=\"e\" size=\"5\" maxlength=\"50\"> 日本</p></form>");
        // Cleared by hand, so that a flag set afterwards can only come from the dialog's OK.
        Input()->SetRelayout(false);
        dialogs.Expect(CEditBoxPropertiesDlg::IDD, {{row.set, IDOK}});
        // Run directly and not through Edit, whose undo would come before the flag could be read.
        EXPECT_EQ(RunFormFieldDlg(View(), Field()), IDOK);
        // The message names the lowest control id the row sets, as the map is ordered by id. The
        // empty row prints 0, since begin() of an empty map must not be dereferenced.
        EXPECT_EQ(Input()->NeedsRelayout(), row.redrawn) << (row.set.empty() ? 0 : row.set.begin()->first);
    }
}

// Needs no page: the dialog core works with a null field and view. The bounds apply to the result
// of a step, so -3 with -1 gives 0, and 1000 with 1 stays 1000. A typed 2000 is not pulled down to
// the top by an upward step, yet a downward one counts from it and gives 1999.
TEST(EditBoxPropertiesCore, TheArrowsStopAtZeroAndTheirTop)
{
    const struct {
        int arrows;
        const char* before;
        const char* step;
        const char* after;
    } rows[] = {
        {IDC_EB_DISPLAY_ARROWS, "5", "1", "6"},          {IDC_EB_DISPLAY_ARROWS, "0", "-1", "0"},
        {IDC_EB_MAXLENGTH_ARROWS, "999", "1", "1000"},   {IDC_EB_MAXLENGTH_ARROWS, "1000", "1", "1000"},
        {IDC_EB_MAXLENGTH_ARROWS, "2000", "1", "2000"}, // typed above the top: stays as typed
        {IDC_EB_MAXLENGTH_ARROWS, "2000", "-1", "1999"}, {IDC_EB_DISPLAY_ARROWS, "-3", "-1", "0"},
    };
    for (const auto& row : rows) {
        CEditBoxPropertiesDlg dialog(nullptr, nullptr, 0);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.m_controls.text[IDC_EB_DISPLAY], "20") << "the default width without a document";
        const int edit = row.arrows == IDC_EB_DISPLAY_ARROWS ? IDC_EB_DISPLAY : IDC_EB_MAXLENGTH;
        // Set after OnInitDialog, which fills the controls with the defaults and would overwrite a
        // value placed earlier.
        dialog.m_controls.text[edit] = row.before;
        // The direction of the arrow travels as the text of the arrows control, so it has to be
        // there before OnCommand is called.
        dialog.m_controls.text[row.arrows] = row.step;
        EXPECT_EQ(dialog.OnCommand(row.arrows), 0);
        EXPECT_EQ(dialog.m_controls.text[edit], row.after) << row.before << " " << row.step;
    }
}

// CHECKED is written as a bare word or dropped, following the box. An emptied VALUE or TITLE loses
// its attribute, and a quote typed into Value comes out as &quot;, so that it cannot end the
// attribute early.
TEST_F(FormFields, BoxWritesItsMarkAndTakesEmptiedFieldsAway)
{
    const struct {
        const char* field;
        std::map<int, std::string> set;
        const char* tag;
    } rows[] = {
        {"<input type=\"checkbox\" name=\"c\" value=\"v\" title=\"t\" checked>",
         {{IDC_BOX_CHECKED, "0"}},
         "<input type=\"checkbox\" name=\"c\" value=\"v\" title=\"t\">"},
        {"<input type=\"radio\" name=\"r\">",
         {{IDC_BOX_CHECKED, "1"}, {IDC_FF_VALUE, "a\"b"}},
         "<input type=\"radio\" name=\"r\" value=\"a&quot;b\" checked>"},
        {"<input type=\"checkbox\" name=\"c\" value=\"v\" title=\"t\">",
         {{IDC_FF_VALUE, ""}, {IDC_FF_TITLE, ""}},
         "<input type=\"checkbox\" name=\"c\">"},
    };
    for (const auto& row : rows) {
        Open(std::string("<form><p>café ") + row.field + " 日本</p></form>");
        const std::string after = Edit(CBoxPropertiesDlg::IDD, {{row.set, IDOK}});
        EXPECT_EQ(Tag(after), row.tag) << row.field;
    }
}

TEST_F(FormFields, ButtonStylesSayWhatTheyDo)
{
    // The script picks the style with index 2, presses the "&Submit" button, which leaves the
    // dialog open, and then presses OK.
    Open("<form><p>café <input type=\"button\" value=\"Go\"> 日本</p></form>");
    // "&Submit" replaces whatever Value holds.
    std::string after =
        Edit(CButtonPropertiesDlg::IDD, {{{{IDC_BT_BUTTON, "2"}}, IDC_BT_SUBMIT}, {{}, IDOK}});
    // The indexes of the styles, as the rows below show them, are 0 for button, 1 for reset, 2 for
    // submit and 3 for image.
    EXPECT_EQ(Shown().text.at(IDC_BT_BUTTON), "0") << "a push button opens as Button";
    EXPECT_EQ(Tag(after), "<input type=\"submit\" value=\"SUBMIT\">");

    // An empty value shows the kind's own word.
    const struct {
        const char* field;
        const char* style;
        const char* value;
    } rows[] = {
        {"<input type=\"submit\">", "2", "SUBMIT"},
        {"<input type=\"reset\">", "1", "RESET"},
        {"<input type=\"button\" value=\"\">", "0", "BUTTON"},
        {"<input type=\"image\" src=\"x.png\">", "3", ""},
    };
    for (const auto& row : rows) {
        Open(std::string("<form><p>") + row.field + "</p></form>");
        // Cancelled, so the kind's word is only shown and the page does not gain a VALUE from
        // looking at it.
        dialogs.Expect(CButtonPropertiesDlg::IDD, {{{}, IDCANCEL}});
        EXPECT_EQ(RunFormFieldDlg(View(), Field()), IDCANCEL);
        EXPECT_EQ(Shown().text.at(IDC_BT_BUTTON), row.style) << row.field;
        EXPECT_EQ(Shown().text.at(IDC_FF_VALUE), row.value) << row.field;
    }

    // An unchanged OK keeps TYPE and the picture as the page wrote them.
    Open("<form><p><input type=\"image\" src=\"pics\\x.png\" name=\"i\" value=\"\"></p></form>");
    const std::string before = s->Written();
    // The image has an empty VALUE and a backslash in its path, and both must come back byte for
    // byte: opening and confirming may not tidy them.
    EXPECT_EQ(Edit(CButtonPropertiesDlg::IDD, {{{}, IDOK}}), before);
}

// Checks three results of one OK: the tag as written, whether a new layout is asked for, and the
// text inside the element. A new name changes the tag but not the picture, so it alone must leave
// the flag clear.
TEST_F(FormFields, TextAreaSizeAndTextRedrawIt)
{
    const struct {
        std::map<int, std::string> set;
        const char* tag;
        bool redrawn;
    } rows[] = {
        {{{IDC_TA_ROWS, "5"}}, "<textarea name=\"t\" rows=\"5\" cols=\"40\">", true},
        {{{IDC_TA_COLS, "12"}}, "<textarea name=\"t\" rows=\"2\" cols=\"12\">", true},
        {{{IDC_TA_VALUE, "new 日本"}}, "<textarea name=\"t\" rows=\"2\" cols=\"40\">", true},
        {{{IDC_TA_NAME, "u"}}, "<textarea name=\"u\" rows=\"2\" cols=\"40\">", false},
    };
    for (const auto& row : rows) {
        Open("<form><p>café <textarea name=\"t\" rows=\"2\" cols=\"40\">old</textarea> 日本</p></form>");
        CElement* area = Field();
        // The layout has to be finished before the line's height is measured, or there would be
        // nothing sound to compare the taller field with.
        s->Settle();
        const CRect before = area->GetLineRect(&View(), 0, false);
        // Cleared after the measuring, so that layout work done for the page itself does not count
        // as the dialog's.
        area->SetRelayout(false);
        dialogs.Expect(CTextAreaPropertiesDlg::IDD, {{row.set, IDOK}});
        EXPECT_EQ(RunFormFieldDlg(View(), area), IDOK);
        // Read before the next Settle, which does the pending layout and could take the flag with
        // it.
        EXPECT_EQ(area->NeedsRelayout(), row.redrawn) << row.tag;
        s->Settle();
        const std::string after = s->Written();
        EXPECT_EQ(Tag(after, "<textarea"), row.tag) << after;
        if (row.set.count(IDC_TA_ROWS)) {
            EXPECT_GT(area->GetLineRect(&View(), 0, false).Height(), before.Height())
                << "laid out with more rows";
        }
        const bool newText = row.set.count(IDC_TA_VALUE) != 0;
        // Checked in both directions: the new text stands right before the end tag in the row that
        // sets it and is absent from the others.
        EXPECT_EQ(Has(after, "new 日本</textarea>"), newText) << after;
    }
    // A text area without ROWS and COLS opens with 3 and 30.
    Open("<form><p><textarea name=\"t\"></textarea></p></form>");
    dialogs.Expect(CTextAreaPropertiesDlg::IDD, {{{}, IDCANCEL}});
    RunFormFieldDlg(View(), Field());
    EXPECT_EQ(Shown().text.at(IDC_TA_ROWS), "3");
    EXPECT_EQ(Shown().text.at(IDC_TA_COLS), "30");
}

// The form's dialog opens from inside the field's and is confirmed first. The field's dialog then
// carries on with its second step, so both edits must survive together.
TEST_F(FormFields, TheFormButtonEditsTheFormAroundTheField)
{
    Open("<form method=\"post\"><p>café <input name=\"e\" size=\"5\" maxlength=\"9\"> 日本</p></form>");
    const std::string before = s->Written();
    // Two steps of one dialog: the first presses "&Form", the second sets the name and presses OK.
    // The form's own expectation comes next, in the order in which the dialogs open.
    dialogs.Expect(CEditBoxPropertiesDlg::IDD, {{{}, IDC_FORM_BUTTON}, {{{IDC_FF_NAME, "email"}}, IDOK}});
    dialogs.Expect(CFormPropertyDlg::IDD, {{{{IDC_FP_ACTION, "send.php"}}, IDOK}});
    // Edit is not used here, because it expects one undo step and this run makes two.
    EXPECT_EQ(RunFormFieldDlg(View(), Field()), IDOK);
    s->Settle();
    const std::string after = s->Written();
    EXPECT_TRUE(Has(after, "<form action=\"send.php\" method=\"post\">")) << after;
    EXPECT_TRUE(Has(after, "name=\"email\"")) << after;
    EXPECT_EQ(UndoSteps(), 2u) << "the form's step, then the field's";
    // Two undos for the two steps: the field's goes back first, then the form's, and only after
    // both do the bytes match.
    OnEditUndo(View().CommandTarget());
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), before);
}

} // namespace
