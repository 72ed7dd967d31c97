// Insert > Form: where each field lands (a FORM made for it between the
// halves of its paragraph, an existing FORM used, never inside a link),
// its generated name and default attributes as the page writes them, one
// undo step that gives the bytes back, the names that skip those the page
// already holds, the source-mode tags and the update rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewCommandTest.h"
#include "commands/FormInserts.h"
#include "elements/FormElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "text/MemorySourceControl.h"
#include "util/ColorRef.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"

namespace {

// Inserts form fields into small pages and compares the page written afterwards. The bodies carry
// their own marks, ‸ for the caret and ‹ › for a selection, and opening a body puts the view in
// that state before a command runs. A command leaves the new field as the current element, which
// the tests use both to check the caret and to chain one insert after another. The helpers read
// the page from two sides, as written text and as the element tree, while state checks and source
// mode go through the command table by id.
class FormInserts : public ViewCommandTest {
protected:
    // The BODY's content as written, line ends dropped.
    std::string Body()
    {
        std::string page = s->Written();
        // Line ends are dropped so that the expected strings do not depend on where the writer
        // breaks its lines.
        std::erase(page, '\r');
        std::erase(page, '\n');
        const size_t open = page.find("<body>");
        const size_t close = page.find("</body>");
        // The 6 is the length of "<body>", so the cut begins right behind the tag. A BODY with
        // attributes is not found, and then the whole page is returned, which makes the comparison
        // fail with the full text in view.
        return open == std::string::npos || close == std::string::npos
                   ? page
                   : page.substr(open + 6, close - open - 6);
    }
    // Runs the command of id as the window does (greyed: not at all).
    void RunId(int id)
    {
        const PageCommand* command = FindPageCommand(id);
        // ASSERT leaves only this helper and not the test calling it, but it keeps the null
        // command from being dereferenced below.
        ASSERT_NE(command, nullptr) << id;
        // False means the command was greyed or did not run, so a wrong update rule shows up here
        // as well.
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command)) << id;
        s->Settle();
    }
    // The NAMEs of the page's elements of tag, in order, quotes stripped.
    std::vector<std::string> Names(int tag)
    {
        std::vector<std::string> names;
        // Walks the whole tree in page order with the root as its limit, so a field inserted
        // before another is also listed before it.
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetTagCode() == tag)
                names.push_back(StripQuotes(n->GetElement()->GetName()));
        return names;
    }
};

// The field as inserted on a page that has no E1 yet and still has the starting average width:
// size 20, and 20 * 20 = 400 for the maximum length.
const std::string kEditBox = "<input type=\"text\" name=\"E1\" size=\"20\" maxlength=\"400\">";
// A FORM the editor makes is sent by POST, in the browsers' own encoding,
// until the user changes it.
const std::string kForm = "<form method=\"post\">";

// Each row checks the place of the field and then the way back: one Undo must restore the exact
// bytes and Redo must give the same result again. That matters most where a single insert splits a
// paragraph or a link, makes a FORM and adds the field, all of which must count as one step.
TEST_F(FormInserts, EachFieldLandsInAFormOutOfParagraphsAndLinks)
{
    const struct {
        const char* body;
        Command command;
        std::string expected; // the BODY's content after the command
        const char* why;
    } rows[] = {
        {"", OnInsertEditBox, kForm + "<p>" + kEditBox + "</p></form>",
         "an empty page: BODY, FORM, P, INPUT with the width defaults"},
        {"<p>ab‸cd</p>", OnInsertCheckBox,
         "<p>ab</p>" + kForm + "<p><input type=\"checkbox\" name=\"C1\"></p></form><p>cd</p>",
         "mid-paragraph: the paragraph splits around the new FORM"},
        {"<form><p>ab‸cd</p></form>", OnInsertRadioButton,
         "<form><p>ab<input type=\"radio\" name=\"R1\" value=\"1\">cd</p></form>",
         "inside a FORM: no second FORM, at the caret"},
        {"<form><p>‸abcd</p></form>", OnInsertRadioButton,
         "<form><p><input type=\"radio\" name=\"R1\" value=\"1\">abcd</p></form>",
         "the caret at a run's start: before it"},
        {"<form><p>abcd‸</p></form>", OnInsertRadioButton,
         "<form><p>abcd<input type=\"radio\" name=\"R1\" value=\"1\"></p></form>", "the caret at a run's end: after it"},
        {"<table><tr><td>ab‸</td></tr></table>", OnInsertListBox,
         "<table><tr><td>ab" + kForm +
             "<p><select name=\"L1\" size=\"1\"><option>Option1</option><option>Option2</option>"
             "<option>Option3</option></select></p></form></td></tr></table>",
         "a cell outside a form: cell, FORM, P, SELECT; each option's text written once"},
        {"<form><p>x‸</p></form>", OnInsertPushButton,
         "<form><p>x<input type=\"button\" value=\"Button\"></p></form>",
         "a push button: no NAME, VALUE Button"},
        {"<p><a href=\"x.html\">li‸nk</a></p>", OnInsertSubmitButton,
         "<p><a href=\"x.html\">li</a></p>" + kForm +
             "<p><input type=\"submit\" value=\"Submit\"></p></form><p><a href=\"x.html\">nk</a></p>",
         "link text: the new FORM leaves the link and the paragraph"},
        {"<form><p><a href=\"x.html\">li‸nk</a></p></form>", OnInsertResetButton,
         "<form><p><a href=\"x.html\">li</a><input type=\"reset\" value=\"Reset\"><a "
         "href=\"x.html\">nk</a></p></form>",
         "link text inside a FORM: the link is split around the field"},
        {"<p>café‸</p>", OnInsertTextArea,
         "<p>café</p>" + kForm + "<p><textarea name=\"F1\" rows=\"3\" cols=\"30\"></textarea></p></form>",
         "a text area after the paragraph's text"},
        {"<p>a‹bc›d</p>", OnInsertEditBox, "<p>a</p>" + kForm + "<p>" + kEditBox + "</p></form><p>d</p>",
         "the selection gives its place to the field"},
        {"<ul><li>日本‸語</li></ul>", OnInsertCheckBox,
         "<ul><li>日本" + kForm + "<p><input type=\"checkbox\" name=\"C1\"></p></form>語</li></ul>",
         "a list item keeps the FORM, its text its implied paragraphs; the field gets a paragraph"},
        {"ab‸cd", OnInsertCheckBox, "ab" + kForm + "<p><input type=\"checkbox\" name=\"C1\"></p></form>cd",
         "loose text keeps its implied paragraphs"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Open(row.body);
        // Taken from the opened page and not from the row's body, since the undo must give back
        // the page exactly as the writer puts it out.
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        // Cleared after Open, so that a set flag below can only come from the insert.
        s->doc->SetModified(false);
        Run(row.command);
        EXPECT_EQ(Body(), row.expected);
        EXPECT_TRUE(s->doc->IsModified());
        const CElement* current = View().GetCurrentElement();
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(current->GetTagCode() == TAG_INPUT || current->GetTagCode() == TAG_SELECT ||
                    current->GetTagCode() == TAG_TEXTAREA)
            << "the caret follows the field";
        // A field counts as one position, so offset 0 is before it and 1 after it; typing goes on
        // behind the new field.
        EXPECT_EQ(current->GetCaretOffset(), 1) << "the caret stands after the field";
        const std::string after = s->Written();
        // One step more, however many elements the insert made or split.
        EXPECT_EQ(UndoSteps(), steps + 1);
        Run(OnEditUndo);
        EXPECT_EQ(s->Written(), before) << "one Undo gives the page back";
        Run(OnEditRedo);
        // Redo must reproduce the same bytes, including the generated name, and not count on to
        // the next number.
        EXPECT_EQ(s->Written(), after) << "Redo makes the change again";
    }
}

// Asks the element for its texts and not the written page, so it catches a list that writes its
// options correctly but shows them missing or twice.
TEST_F(FormInserts, TheListShowsTheTextsItWrites)
{
    Open("<p>x‸</p>");
    Run(OnInsertListBox);
    // The insert leaves the new list as the current element; the cast gives null if anything else
    // is current.
    auto* list = dynamic_cast<CSelectElement*>(View().GetCurrentElement());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->OptionTexts(), (std::vector<std::string>{"Option1", "Option2", "Option3"}));
}

// For most fields the name is a letter and the lowest number not yet taken by a NAME on the page,
// whatever element holds it. With E2 present, the first insert takes E1; the second finds 1 and 2
// taken and gets E3. Radio buttons differ: they take over the name of the nearest named group
// before them in the same FORM and get a number only when there is none.
TEST_F(FormInserts, NamesTakeTheFirstNumberThePageDoesNotHold)
{
    const struct {
        const char* body;
        std::vector<Command> commands;
        int tag;
        std::vector<std::string> expected; // the NAMEs of tag's elements in page order
        const char* why;
    } rows[] = {
        {"<p>x‸</p>", {OnInsertEditBox, OnInsertEditBox}, TAG_INPUT, {"E1", "E2"}, "a second edit box is E2"},
        {"<form><p><input name=E1><input name=E2>‸</p></form>",
         {OnInsertEditBox},
         TAG_INPUT,
         {"E1", "E2", "E3"},
         "a page already holding E1 and E2"},
        {"<form><p><input name=E2>‸</p></form>",
         {OnInsertEditBox, OnInsertEditBox},
         TAG_INPUT,
         {"E2", "E1", "E3"},
         "a free number below a taken one is used; the counter then passes the taken one"},
        {"<p>x‸</p>",
         {OnInsertCheckBox, OnInsertRadioButton, OnInsertCheckBox},
         TAG_INPUT,
         {"C1", "R1", "C2"},
         "each kind counts for itself"},
        {"<form><p><select name=L1></select>‸</p></form>",
         {OnInsertListBox},
         TAG_SELECT,
         {"L1", "L2"},
         "list boxes"},
        {"<form><p><a name=F1>x</a>‸</p></form>",
         {OnInsertTextArea},
         TAG_TEXTAREA,
         {"F2"},
         "a NAME on any element counts"},
        {"<form><p><input name=e1>‸</p></form>",
         {OnInsertEditBox},
         TAG_INPUT,
         {"e1", "E1"},
         "names differ by letter case"},
        // Radio buttons of one name are one choice: a new one joins the
        // group nearest before it in its form; the first one is its own.
        {"<p>x‸</p>",
         {OnInsertRadioButton, OnInsertRadioButton},
         TAG_INPUT,
         {"R1", "R1"},
         "a second radio button joins the first one's group"},
        {"<form><p><input type=radio name=size>‸</p></form>",
         {OnInsertRadioButton},
         TAG_INPUT,
         {"size", "size"},
         "a group the page holds"},
        {"<form><p><input type=radio name=\"a\"><input type=radio name=b><input type=checkbox "
         "name=c>‸</p></form>",
         {OnInsertRadioButton},
         TAG_INPUT,
         {"a", "b", "c", "b"},
         "the nearest group, past other fields"},
        {"<form><p>‸x<input type=radio name=a></p></form>",
         {OnInsertRadioButton},
         TAG_INPUT,
         {"R1", "a"},
         "a radio button before every group starts one"},
        {"<form><p><input type=radio name=a></p></form><form><p>x‸</p></form>",
         {OnInsertRadioButton},
         TAG_INPUT,
         {"a", "R1"},
         "another form's group is not joined"},
        {"<p><input type=radio name=a>x‸</p>",
         {OnInsertRadioButton},
         TAG_INPUT,
         {"a", "R1"},
         "a radio button outside every form is no group of a new form"},
        {"<form><p><input type=radio>‸</p></form>",
         {OnInsertRadioButton},
         TAG_INPUT,
         {"", "R1"},
         "a radio button without a name is no group"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Open(row.body);
        // The commands run one after another on the same page, so a later name has to take account
        // of those made just before it.
        for (Command command : row.commands) {
            Run(command);
            // The next field goes after this one.
            CPageTree::SetCaretAtEdge(View().GetCurrentElement(), 2);
        }
        // In page order and not in the order of inserting: the row with a radio button in front of
        // the group expects R1 before a.
        EXPECT_EQ(Names(row.tag), row.expected);
    }
}

// Each new radio button gets a VALUE of its own, the next number in its
// group, so that a server can tell which one was chosen.
TEST_F(FormInserts, ARadioButtonTakesTheNextValueOfItsGroup)
{
    // The expected values fit counting the group's members and adding one, then moving past
    // numbers in use. Two members with 1 and 3 give 3, which is held, so the new button gets 4.
    // Two members with small and large give 3 at once, and the button named other is left out of
    // the count.
    const struct {
        const char* body;
        int count; // radio buttons inserted, each after the last
        std::vector<std::string> expected; // NAME=VALUE of the page's radio buttons in order
        const char* why;
    } rows[] = {
        {"<p>x‸</p>", 3, {"R1=1", "R1=2", "R1=3"}, "a new group counts from 1"},
        {"<form><p><input type=radio name=size value=1><input type=radio name=size value=3>‸</p></form>",
         1,
         {"size=1", "size=3", "size=4"},
         "a number the group holds is passed over"},
        {"<form><p><input type=radio name=size value=small><input type=radio name=other value=1>"
         "<input type=radio name=size value=large>‸</p></form>",
         1,
         {"size=small", "other=1", "size=large", "size=3"},
         "values that are no numbers count as members; another group's do not"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Open(row.body);
        for (int i = 0; i < row.count; ++i) {
            Run(OnInsertRadioButton);
            CPageTree::SetCaretAtEdge(View().GetCurrentElement(), 2);
        }
        std::vector<std::string> found;
        // The cast picks out the INPUTs and skips everything else. It does not look at TYPE, so
        // the rows must hold no other kind of INPUT.
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (auto* input = dynamic_cast<CInputElement*>(n->GetElement()))
                found.push_back(StripQuotes(input->GetName()) + "=" + StripQuotes(input->m_strValue.str()));
        // Compares name and value together, since equal values are allowed in different groups but
        // not within one.
        EXPECT_EQ(found, row.expected);
    }
}

// The width belongs to the document, and the insert reads it at the moment it runs, so it has to
// be set before the command.
TEST_F(FormInserts, TheEditBoxTakesTheDocumentsAverageWidth)
{
    Open("<p>x‸</p>");
    EXPECT_EQ(s->doc->GetAverageCharWidth(), 20) << "every page starts at 20";
    s->doc->SetAverageCharWidth(8);
    Run(OnInsertEditBox);
    // Both numbers follow the width: SIZE is 8 itself and MAXLENGTH is 8 * 20 = 160. Only the tag
    // is searched for, as the FORM around it is not the concern here.
    EXPECT_NE(Body().find("<input type=\"text\" name=\"E1\" size=\"8\" maxlength=\"160\">"),
              std::string::npos)
        << Body();
}

// In source mode the commands type fixed text with placeholder names: nothing is numbered, no FORM
// is made and the page tree stays as it was. The tags are therefore compared letter by letter,
// capitals included.
TEST_F(FormInserts, SourceModeTypesEachTagOverTheSelection)
{
    const struct {
        int id;
        const char* typed;
    } rows[] = {
        {ID_INSERT_LIST_BOX, "<SELECT NAME=\"Sxxx\"><OPTION>Option1<Option>Option2</SELECT>"},
        {ID_INSERT_CHECK_BOX, "<INPUT TYPE=checkbox NAME=\"Rxxx\">"},
        {ID_INSERT_EDIT_BOX, "<INPUT NAME=\"xxx\" VALUE=\"xxxxx\">"},
        {ID_INSERT_TEXT_AREA, "<TEXTAREA NAME=\"Txxx\"></TEXTAREA>"},
        {ID_INSERT_RADIO_BUTTON, "<INPUT TYPE=radio NAME=\"Rxxx\">"},
        {ID_INSERT_SUBMIT_BUTTON, "<INPUT TYPE=submit>"},
        {ID_INSERT_PUSH_BUTTON, "<INPUT TYPE=BUTTON>"},
        {ID_INSERT_RESET_BUTTON, "<INPUT TYPE=reset>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        Open("<p>café‸</p>");
        // Taken before the switch to source mode, for comparing with the page after the typing.
        const std::string page = s->Written();
        Run(OnViewSource);
        ASSERT_TRUE(View().InSourceMode());
        CMemorySourceControl& control = s->window.sourceControl;
        // A copy, because the command changes the control's text and the old text is needed to
        // build the expected one.
        const std::string text(control.Text());
        const size_t at = text.find("café");
        ASSERT_NE(at, std::string::npos);
        // The selection is given in bytes and not in letters: in UTF-8 "café" has four letters but
        // five bytes, so a length of 4 would cut the last letter in half.
        control.SetSelection(at, at + std::string("café").size());
        // Counted after the switch to source mode, so the comparison covers the typed tag alone.
        const size_t steps = UndoSteps();
        // Run by id through the command table, as a menu would do it, so that the command's update
        // rule in source mode is tested along with the typing.
        RunId(row.id);
        // Exactly the selected word is replaced, and the text on both sides of it must be the same
        // as before.
        EXPECT_EQ(std::string(control.Text()),
                  text.substr(0, at) + row.typed + text.substr(at + std::string("café").size()));
        EXPECT_EQ(UndoSteps(), steps) << "the page is not touched";
        EXPECT_EQ(s->Written(), page);
    }
}

// The two groups of commands agree on the page and in the preview and part in source mode: inserts
// stay enabled, as they can type a tag there, while formatting commands need the page itself. The
// order of the checks matters, since each mode is set on the same view.
TEST_F(FormInserts, TheCommandsFollowTheirUpdateRules)
{
    Open("<p><font color=\"#FF0000\">r‸ed</font> plain</p>");
    const int inserts[] = {ID_INSERT_LIST_BOX,    ID_INSERT_CHECK_BOX,    ID_INSERT_EDIT_BOX,
                           ID_INSERT_TEXT_AREA,   ID_INSERT_RADIO_BUTTON, ID_INSERT_SUBMIT_BUTTON,
                           ID_INSERT_PUSH_BUTTON, ID_INSERT_RESET_BUTTON};
    const int pageOnly[] = {ID_FORMAT_NORMAL, ID_INDENT_INCREASE, ID_INDENT_DECREASE, ID_TEXT_COLOR,
                            ID_PARAGRAPH_STYLE};
    // Asks for the state without running the command. The found command is dereferenced directly,
    // so an id passed here must be in the command table.
    auto state = [&](int id) { return PageCommandState(View().CommandTarget(), *FindPageCommand(id)).state; };
    for (int id : inserts)
        EXPECT_EQ(state(id), CommandState::Enable) << id;
    for (int id : pageOnly)
        EXPECT_EQ(state(id), CommandState::Enable) << id;

    // The swatch follows the colour of the text at the caret.
    std::vector<COLORREF> shown;
    // Installed only after the loops above, which also ask for the state of the text colour;
    // otherwise their call would be counted too. It holds a reference to shown, so it must be
    // taken out before that vector goes away.
    TextColorButtonHook() = [&](COLORREF colour) { shown.push_back(colour); };
    // Called for its side effect: asking for the state of the colour command hands the colour at
    // the caret to the hook. The result is checked elsewhere.
    state(ID_TEXT_COLOR);
    // Moves from the red run to the plain one beside it, so that the second call must report
    // another colour.
    View().SetCurrentElement(s->Run(" plain"), true);
    state(ID_TEXT_COLOR);
    // Taken out right away, before an ASSERT can leave the test and leave behind a hook that
    // points to a dead vector.
    TextColorButtonHook() = nullptr;
    ASSERT_EQ(shown.size(), 2u);
    // The mask drops the top byte, which is not part of the colour. COLORREF keeps red in the
    // lowest byte, so the expected value is 0x0000FF.
    EXPECT_EQ(shown[0] & 0xFFFFFF, RGB(255, 0, 0));
    // Only said not to be red, so the test does not depend on which default text colour the page
    // uses.
    EXPECT_NE(shown[1] & 0xFFFFFF, RGB(255, 0, 0));

    // The flag is set directly, as only the update rules are tested here and no preview has to be
    // built.
    View().m_screen.m_previewMode = true;
    for (int id : inserts)
        EXPECT_EQ(state(id), CommandState::Disable) << id << " in the preview";
    for (int id : pageOnly)
        EXPECT_EQ(state(id), CommandState::Disable) << id << " in the preview";
    // Reset before the source view is opened, or the preview would still disable the inserts and
    // hide the rule for source mode.
    View().m_screen.m_previewMode = false;
    Run(OnViewSource);
    for (int id : inserts)
        EXPECT_EQ(state(id), CommandState::Enable) << id << " types its tag in source mode";
    for (int id : pageOnly)
        EXPECT_EQ(state(id), CommandState::Disable) << id << " in source mode";
}

// The answer is a run only when the selection lies within one. A selection across two paragraphs
// touches two runs, and a bare caret selects nothing, so both give null.
TEST_F(FormInserts, OnlyOneSelectedRunIsASingleSelectedText)
{
    const struct {
        const char* body;
        const char* expected; // null: none answered
    } rows[] = {
        {"<p>a‹bc›d</p>", "bc"},
        {"<p>a‹b</p><p>c›d</p>", nullptr},
        {"<p>ab‸cd</p>", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        Open(row.body);
        std::string text;
        // The text comes back through the second argument and counts only when a run is returned.
        // It is the selected part, "bc", and not the run's whole "abcd".
        CElement* run = GetSingleSelectedText(View(), text);
        if (!row.expected) {
            EXPECT_EQ(run, nullptr);
            // Moves on to the next row, since there is no run and so no text to compare.
            continue;
        }
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(text, row.expected);
    }
}

} // namespace
