// The List Properties dialog: its option rows edited without a window
// (insert, delete, rename, marks, moves), and what OK writes into a page's
// SELECT, in one undo step that Undo takes back whole.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "PropertyDialogFixture.h"
#include "commands/FormPropertyDlg.h"
#include "commands/ImageSmallDlgs.h"
#include "commands/ListPropertiesDlg.h"
#include "elements/FormElements.h"
#include "model/TagTable.h"
#include "platform/ScriptedPrompts.h"

namespace {

// "text" or "text*" for a marked row, joined by blanks.
std::string Rows(const CListPropertiesDlg& dialog)
{
    // A mark shows as a star after the text, so three rows with the second marked read "Option1
    // Option2* Option3"; an empty list gives an empty string.
    std::string all;
    for (const OptionRow& row : dialog.Options())
        all += (all.empty() ? "" : " ") + row.text + (row.selected ? "*" : "");
    return all;
}

// Sets the chosen rows straight in the control state and sends no command, so the dialog meets
// them when the next command or call reads the list. Rows are counted from 0.
void Choose(CListPropertiesDlg& dialog, std::vector<int> rows)
{
    dialog.m_controls.selections[IDC_LP_OPTIONS] = std::move(rows);
}

// The box's new state is stored before the command is sent, because the handler runs at once and
// has to find the new value there. The result 0 means the dialog stays open.
void SetMultiple(CListPropertiesDlg& dialog, bool on)
{
    dialog.m_controls.text[IDC_LP_MULTIPLE] = on ? "1" : "0";
    EXPECT_EQ(dialog.OnCommand(IDC_LP_MULTIPLE), 0);
}

// Every case starts from a fresh dialog with the three default rows, so no case depends on the
// order of the table.
TEST(ListPropertiesRows, EditsOfTheDefaultList)
{
    const struct {
        const char* name;
        std::function<void(CListPropertiesDlg&)> edit;
        const char* rows;   // after the edit
        const char* chosen; // the chosen rows after it, as "1 2"
    } cases[] = {
        {"insert above the second row: Option1 to Option3 are taken, the mark stays with its option",
         [](CListPropertiesDlg& d) {
             // The new row goes in at index 1, above Option2. That pushes the chosen and marked
             // Option2 to index 2, which is why the expected choice is "2".
             d.ClickMark(1);
             Choose(d, {1});
             EXPECT_EQ(d.OnCommand(IDC_LP_INSERT), 0);
         },
         "Option1 Option4 Option2* Option3", "2"},
        {"insert with no row chosen appends", [](CListPropertiesDlg& d) { d.InsertOption(); },
         "Option1 Option2 Option3 Option4", ""},
        {"insert at the first row takes Option0, which no row has",
         [](CListPropertiesDlg& d) {
             // Row 0 is the chosen one; after the insert the same option sits at index 1, so the
             // choice follows the option and not the position.
             Choose(d, {0});
             d.InsertOption();
         },
         "Option0 Option1 Option2 Option3", "1"},
        {"delete of two chosen rows removes both with their marks",
         [](CListPropertiesDlg& d) {
             // Multiple choice has to be on first, or the second click would clear the first mark.
             // Option1 and Option2 are marked, rows 0 and 2 go, and Option2 is left with its own
             // mark.
             SetMultiple(d, true);
             d.ClickMark(0);
             d.ClickMark(1);
             Choose(d, {0, 2});
             EXPECT_EQ(d.OnCommand(IDC_LP_DELETE), 0);
         },
         "Option2*", ""},
        {"one choice: a click on a second mark clears the first",
         [](CListPropertiesDlg& d) {
             d.ClickMark(0);
             d.ClickMark(2);
         },
         "Option1 Option2 Option3*", ""},
        {"a second click on a mark takes it away",
         [](CListPropertiesDlg& d) {
             d.ClickMark(1);
             d.ClickMark(1);
         },
         "Option1 Option2 Option3", ""},
        {"several choices keep every mark; turning them off keeps the first mark and chosen row",
         [](CListPropertiesDlg& d) {
             // The marks are set in the order 2, 1, yet Option2 survives the switch back: "first"
             // goes by row order, not by click order. The chosen rows 0 and 2 shrink to 0 in the
             // same way.
             SetMultiple(d, true);
             d.ClickMark(2);
             d.ClickMark(1);
             EXPECT_EQ(Rows(d), "Option1 Option2* Option3*");
             Choose(d, {0, 2});
             SetMultiple(d, false);
         },
         "Option1 Option2* Option3", "0"},
        {"a row dropped onto itself, or nowhere, changes nothing",
         [](CListPropertiesDlg& d) {
             d.ClickMark(1);
             EXPECT_FALSE(d.MoveOption(1, 1));
             EXPECT_FALSE(d.MoveOption(1, -1));
             // Three rows have the indexes 0 to 2, so a move from row 5 has no source and is
             // refused.
             EXPECT_FALSE(d.MoveOption(5, 0));
         },
         "Option1 Option2* Option3", ""},
        {"a row dragged down lands above the drop row, with its mark",
         [](CListPropertiesDlg& d) {
             // The drop row is counted before the dragged row is taken out: row 2 is Option3, so
             // Option1 lands just above it, at index 1, and becomes the chosen row.
             d.ClickMark(0);
             EXPECT_TRUE(d.MoveOption(0, 2));
         },
         "Option2 Option1* Option3", "1"},
        {"a row dragged up lands above the drop row, with its mark",
         [](CListPropertiesDlg& d) {
             // Dragging up needs no shift: the row takes index 0 itself and the others move down
             // by one.
             d.ClickMark(2);
             EXPECT_TRUE(d.MoveOption(2, 0));
         },
         "Option3* Option1 Option2", "0"},
        {"a text edited in place", [](CListPropertiesDlg& d) { d.RenameOption(1, "Pommes & frites"); },
         "Option1 Pommes & frites Option3", ""},
    };
    for (const auto& c : cases) {
        // With neither an element nor a view the dialog has no options to read and fills in its
        // default list.
        CListPropertiesDlg dialog(nullptr, nullptr);
        dialog.OnInitDialog();
        EXPECT_EQ(Rows(dialog), "Option1 Option2 Option3");
        // Taken after OnInitDialog, so that only a change made by the edit itself can make the
        // later comparison pass.
        const int revision = dialog.RowsRevision();
        c.edit(dialog);
        EXPECT_EQ(Rows(dialog), c.rows) << c.name;
        std::string chosen;
        for (int row : dialog.ChosenRows())
            chosen += (chosen.empty() ? "" : " ") + std::to_string(row);
        EXPECT_EQ(chosen, c.chosen) << c.name;
        // The list control's items have to keep pace with the options, since row indexes are used
        // for both.
        EXPECT_EQ(dialog.m_controls.items[IDC_LP_OPTIONS].size(), dialog.Options().size()) << c.name;
        // Edits that end with the rows they began with, such as marking a row twice, are left out:
        // the revision may or may not have moved for them.
        if (Rows(dialog) != "Option1 Option2 Option3")
            EXPECT_NE(dialog.RowsRevision(), revision) << "the window is told to show the rows: " << c.name;
    }
}

TEST(ListPropertiesRows, InsertTakesTheFirstFreeNumber)
{
    CListPropertiesDlg dialog(nullptr, nullptr);
    dialog.OnInitDialog();
    // Renaming the first row frees the number 1 and takes 5, which leaves a gap below the highest
    // number in use.
    dialog.RenameOption(0, "Option5");
    // At the end: Option3 is taken, so are 2 and 3; 1 is free now.
    dialog.InsertOption();
    EXPECT_EQ(Rows(dialog), "Option5 Option2 Option3 Option1");
    // Four rows are there now and Option4 is unused, so the new last row gets 4 and does not go
    // past the 5 in use.
    dialog.InsertOption();
    EXPECT_EQ(Rows(dialog), "Option5 Option2 Option3 Option1 Option4");
}

TEST(ListPropertiesRows, DeleteAndModifyWithoutAChosenRowSayWhy)
{
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope(dialogs);
    // One prompt is queued for Delete and one for Modify; neither command may change the rows.
    prompts.Expect("No component is selected.", IDOK);
    prompts.Expect("No component is selected.", IDOK);
    CListPropertiesDlg dialog(nullptr, nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.OnCommand(IDC_LP_DELETE), 0);
    EXPECT_EQ(dialog.OnCommand(IDC_LP_MODIFY), 0);
    EXPECT_EQ(Rows(dialog), "Option1 Option2 Option3");

    // With a chosen row, Modify renames the first chosen row through the
    // Input name dialog; its Cancel keeps the text.
    dialogs.Expect(CInputNameDlg::IDD, {{{{IDC_IN_NAME, "Apples"}}, IDOK}});
    // The second run types a new name and then cancels, so "Pears" must not show up in the rows.
    dialogs.Expect(CInputNameDlg::IDD, {{{{IDC_IN_NAME, "Pears"}}, IDCANCEL}});
    // The rows are given out of order on purpose: row 1 is renamed, so the first chosen row is the
    // topmost one and not the first in the vector.
    Choose(dialog, {2, 1});
    EXPECT_EQ(dialog.OnCommand(IDC_LP_MODIFY), 0);
    EXPECT_EQ(dialog.OnCommand(IDC_LP_MODIFY), 0);
    EXPECT_EQ(Rows(dialog), "Option1 Apples Option3");
    // Index 1 is the second time the name dialog opened; finding "Apples" there shows that the
    // first rename had already reached the row.
    EXPECT_EQ(dialogs.ShownDialogs().at(1).initial.text.at(IDC_IN_NAME), "Apples")
        << "opens with the row's text";
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(dialogs.Check(), "");
}

// Tests here run against a real page. Edit queues the scripted steps and then opens the dialog
// inside RunAndUndo, so the script has to be complete before the dialog starts.
class ListProperties : public PropertyDialogTest {
protected:
    // The dialog on the page's SELECT with steps; the page after OK.
    std::string Edit(std::vector<Step> steps, const std::function<void()>& more = {})
    {
        dialogs.Expect(CListPropertiesDlg::IDD, std::move(steps));
        if (more)
            more();
        return RunAndUndo([&] {
            ShowProperties(View().CommandTarget(), Find(TAG_SELECT), 0, 0, 0);
            return IDOK;
        });
    }
    // Gives the state in which the dialog opened, before any scripted step. The List Properties
    // dialog stays at the front even when it opens another one, but at least one dialog must have
    // been shown.
    const DialogControls& Shown() { return dialogs.ShownDialogs().front().initial; }
    // The SELECT as written, on one line.
    static std::string SelectOf(const std::string& page)
    {
        // Line breaks and the indent after them are dropped so that the expected text fits on one
        // line. The match is not greedy and stops at the first closing tag; without a match the
        // whole page comes back, which makes a failure readable.
        std::smatch found;
        std::string flat = std::regex_replace(page, std::regex("[\r\n]+\\s*"), "");
        return std::regex_search(flat, found, std::regex("<select[\\s\\S]*?</select>", std::regex::icase))
                   ? found.str()
                   : flat;
    }
};

TEST_F(ListProperties, OpensWithTheSelectsValues)
{
    Open("<form><p>café‸ <select name=\"fruit&amp;veg\" size=3 multiple><option>Apple<option selected>Pear"
         "<option>Plum</select></p></form>");
    // "&Form" opens Form Property on the FORM around the list.
    dialogs.Expect(CListPropertiesDlg::IDD, {{{}, IDC_LP_FORM}, {{}, IDCANCEL}});
    // The nested dialog is queued second because it opens while the first is still running: Form
    // is pressed, Form Property is cancelled, then the second step cancels the list dialog.
    dialogs.Expect(CFormPropertyDlg::IDD, {{{}, IDCANCEL}});
    const std::string before = s->Written();
    ShowProperties(View().CommandTarget(), Find(TAG_SELECT), 0, 0, 0);
    EXPECT_EQ(Shown().text.at(IDC_LP_NAME), "fruit&veg");
    EXPECT_EQ(Shown().text.at(IDC_LP_SIZE), "3");
    EXPECT_EQ(Shown().text.at(IDC_LP_MULTIPLE), "1");
    EXPECT_EQ(Shown().items.at(IDC_LP_OPTIONS), (std::vector<std::string>{"Apple", "Pear", "Plum"}));
    EXPECT_EQ(Shown().focus, IDC_LP_NAME);
    // The button for the form is enabled here, as the SELECT stands inside a FORM.
    EXPECT_EQ(Shown().disabled.count(IDC_LP_FORM), 0u);
    EXPECT_EQ(UndoSteps(), 0u) << "Cancel records nothing";
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ListProperties, OkWritesNameSizeMultipleAndTheOptions)
{
    // A step holds the texts to enter, the command to press and, where needed, the rows to choose.
    // The written SELECT gets size="1" where the page gave no size, and each OPTION gets its
    // closing tag.
    const struct {
        const char* name;
        const char* page; // the SELECT inside a form
        std::vector<Step> steps;
        const char* select; // as written after OK
    } cases[] = {
        {"five options cut to three: the last two OPTIONs go",
         "<select name=a><option>A<option>B<option>C<option>D<option>E</select>",
         {{{}, IDC_LP_DELETE, {{IDC_LP_OPTIONS, {4}}}},
          {{}, IDC_LP_DELETE, {{IDC_LP_OPTIONS, {3}}}},
          {{}, IDOK}},
         R"(<select name="a" size="1"><option>A</option><option>B</option><option>C</option></select>)"},
        {"rows added after the options append OPTIONs, text written once",
         "<select name=a><option>A</select>",
         {{{}, IDC_LP_INSERT}, {{}, IDC_LP_INSERT}, {{}, IDOK}},
         R"(<select name="a" size="1"><option>A</option><option>Option1</option><option>Option2</option></select>)"},
        {"name, size and multiple choice",
         "<select name=a><option>A<option>B</select>",
         {{{{IDC_LP_NAME, "b \"c\""}, {IDC_LP_SIZE, "2"}, {IDC_LP_MULTIPLE, "1"}}, IDOK}},
         R"(<select name="b &quot;c&quot;" size="2" multiple><option>A</option><option>B</option></select>)"},
        {"multiple choice taken away",
         "<select name=a size=2 multiple><option>A</select>",
         {{{{IDC_LP_MULTIPLE, "0"}}, IDOK}},
         R"(<select name="a" size="2"><option>A</option></select>)"},
    };
    for (const auto& c : cases) {
        Open(std::string("<form><p>café‸ ") + c.page + " 日本</p></form>");
        const std::string after = Edit(c.steps);
        EXPECT_EQ(SelectOf(after), c.select) << c.name;
    }
}

TEST_F(ListProperties, MarksRenamesAndMovesReachTheOptions)
{
    Open("<form><p><select name=a><option>A<option selected>B<option>C</select></p></form>");
    // The element is needed with its own type here, to build the dialog on it and to read its
    // options back after the undo.
    auto* select = dynamic_cast<CSelectElement*>(Find(TAG_SELECT));
    ASSERT_NE(select, nullptr);
    const std::string after = RunAndUndo([&] {
        // The dialog is built directly instead of being scripted, because marking, renaming in
        // place and moving are called as methods on it.
        CListPropertiesDlg dialog(select, &View());
        dialog.OnInitDialog();
        EXPECT_EQ(Rows(dialog), "A B* C");
        dialog.ClickMark(2);           // one choice: B loses its mark
        dialog.RenameOption(0, "A&1"); // an edit in place
        // C moves from index 2 to the top and takes its mark along, so the written page must have
        // both the new order and the selected attribute on C.
        EXPECT_TRUE(dialog.MoveOption(2, 0));
        EXPECT_EQ(Rows(dialog), "C* A&1 B");
        return dialog.OnCommand(IDOK);
    });
    EXPECT_EQ(
        SelectOf(after),
        R"(<select name="a" size="1"><option selected>C</option><option>A&amp;1</option><option>B</option></select>)");
    // The list shows what is written.
    EXPECT_EQ(select->OptionTexts(), (std::vector<std::string>{"A", "B", "C"})) << "after Undo";
}

// No undo is run in this test, so the element and the page can be compared in the state that OK
// leaves behind.
TEST_F(ListProperties, TheShownTextIsTheWrittenText)
{
    Open("<form><p><select name=a><option>A</select></p></form>");
    auto* select = dynamic_cast<CSelectElement*>(Find(TAG_SELECT));
    ASSERT_NE(select, nullptr);
    CListPropertiesDlg dialog(select, &View());
    dialog.OnInitDialog();
    dialog.RenameOption(0, "Renamed");
    // The only row is called "Renamed", so the number 1 is free and the appended row becomes
    // Option1.
    dialog.InsertOption();
    ASSERT_EQ(dialog.OnCommand(IDOK), IDOK);
    // The session has to settle before the options and the written page are read.
    s->Settle();
    EXPECT_EQ(select->OptionTexts(), (std::vector<std::string>{"Renamed", "Option1"}));
    EXPECT_EQ(SelectOf(s->Written()),
              R"(<select name="a" size="1"><option>Renamed</option><option>Option1</option></select>)");
    EXPECT_TRUE(s->doc->IsModified());
}

TEST_F(ListProperties, AnEmptyNameKeepsTheDialogOpen)
{
    Open("<form><p><select name=a><option>A</select></p></form>");
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    prompts.Expect("The name field is required for this element.", IDOK);
    // The first OK meets the empty name, shows the prompt and leaves the dialog open, so the
    // second step can enter "b" in the same dialog. One queued prompt is enough because the second
    // OK passes.
    const std::string after = Edit({{{{IDC_LP_NAME, ""}}, IDOK}, {{{IDC_LP_NAME, "b"}}, IDOK}});
    EXPECT_EQ(SelectOf(after), R"(<select name="b" size="1"><option>A</option></select>)");
    EXPECT_EQ(prompts.Check(), "");
}

} // namespace
