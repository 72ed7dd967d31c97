// The Symbol grid typing into a page and into the source text, and the
// Applet Parameters rows: what each button does to them and when the
// caller's list is rewritten.
#include <gtest/gtest.h>

#include <algorithm>

#include "PropertyDialogFixture.h"
#include "commands/SourceEditor.h"
#include "commands/SymbolParamDlgs.h"
#include "text/MemorySourceControl.h"

namespace {

// The grid leaves gaps in the code range, so a cell's place in the list is not its code. Codes 32
// to 126 are 95 and 160 to 255 are 96; together with 145 that adds up to the 192 entries the
// dialog test below counts.
TEST(SymbolGrid, OffersTheWindowsCodesAsTheirCharacters)
{
    const auto& cells = CSymbolDlg::Cells();
    ASSERT_EQ(cells.size(), size_t(CSymbolDlg::kColumns * CSymbolDlg::kRows));
    const auto has = [&](int code) {
        return std::any_of(cells.begin(), cells.end(), [&](const SymbolCell& c) { return c.code == code; });
    };
    EXPECT_TRUE(has(145));
    EXPECT_FALSE(has(146));
    EXPECT_FALSE(has(127));
    EXPECT_FALSE(has(159));
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(),
                               [](const SymbolCell& a, const SymbolCell& b) { return a.code < b.code; }));
    // Code 145 is the row that shows the mapping: its character is U+2018, not U+0091. For the
    // other rows the code and the character's number are equal, so a plain cast would pass them.
    const struct {
        int code;
        char32_t character;
    } rows[] = {{32, U' '},       {126, U'~'},      {145, U'\u2018'},
                {160, U'\u00A0'}, {169, U'\u00A9'}, {255, U'\u00FF'}};
    for (const auto& row : rows) {
        const auto found =
            std::find_if(cells.begin(), cells.end(), [&](const SymbolCell& c) { return c.code == row.code; });
        // This has to stop the test, because the next line dereferences the iterator.
        ASSERT_NE(found, cells.end()) << row.code;
        EXPECT_EQ(found->character, row.character) << row.code;
    }
}

// The list box is scripted by row index, not by character code, so the tests translate through the
// same cell table the dialog uses. A code that is not offered gives -1, which is no row.
int IndexOfCode(int code)
{
    const auto& cells = CSymbolDlg::Cells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].code == code)
            return static_cast<int>(i);
    return -1;
}

class SymbolDialog : public PropertyDialogTest {};

TEST_F(SymbolDialog, InsertTypesAtTheCaretAndStaysOpen)
{
    // There are non-ASCII letters on both sides of the caret, so a mix-up of byte and character
    // offsets would put the symbol in the wrong place or break a letter.
    Open("<p>café‸ 日本</p>");
    const std::string copyright = std::to_string(IndexOfCode(169));
    const std::string quote = std::to_string(IndexOfCode(145));
    // A choice alone types nothing; Insert types and the dialog stays
    // open for the next one.
    dialogs.Expect(CSymbolDlg::IDD, {{{{IDC_SYMBOL_LIST, copyright}}, IDC_SYMBOL_LIST},
                                     {{}, IDC_SYMBOL_INSERT},
                                     {{{IDC_SYMBOL_LIST, quote}}, IDC_SYMBOL_INSERT},
                                     {{}, IDCANCEL}});
    // Counted before the dialog opens; the later check wants exactly one step more, although
    // Insert is pressed twice.
    const size_t steps = UndoSteps();
    CSymbolDlg dialog(&View());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    s->Settle();
    // Taken before Undo, while both characters are still in the page.
    const std::string after = s->Written();
    // The page's spelling writes the new characters as references.
    EXPECT_NE(after.find("café&copy;&lsquo; 日本"), std::string::npos) << after;
    EXPECT_TRUE(s->doc->IsModified());
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs.ShownDialogs()[0].initial.items.at(IDC_SYMBOL_LIST).size(), 192u);
    EXPECT_EQ(UndoSteps(), steps + 1) << "the typed characters are one typing step";
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_NE(s->Written().find("café 日本"), std::string::npos) << "Undo takes the characters back";
}

TEST_F(SymbolDialog, InSourceModeTypesIntoTheSourceText)
{
    Open("<p>café‸</p>");
    OnViewSource(View().CommandTarget());
    s->Settle();
    CMemorySourceControl& control = s->window.sourceControl;
    // A copy, used to find the caret's place before the dialog types into the control.
    const std::string text(control.Text());
    // The offset is in bytes, as std::string counts them: "café" is five bytes in UTF-8, so the
    // caret lands after the whole accented letter and before "</p>".
    const size_t at = text.find("café") + std::string("café").size();
    control.SetSelection(at, at);
    dialogs.Expect(CSymbolDlg::IDD,
                   {{{{IDC_SYMBOL_LIST, std::to_string(IndexOfCode(169))}}, IDC_SYMBOL_INSERT}, {{}, IDOK}});
    CSymbolDlg dialog(&View());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Source text gets the character itself, where the page test above finds a reference such as
    // &copy;. The "</" in the searched text proves that it went in at the caret.
    EXPECT_NE(std::string(control.Text()).find("café\u00A9</"), std::string::npos) << control.Text();
}

// --- Applet Parameters -----------------------------------------------------

class AppletParameters : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs after each test of this fixture, so whatever the scripted dialogs report fails the
        // test even if its own checks passed.
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << errors;
    }
    // The dialog is given the address of params, so a test compares that member afterwards to see
    // whether the list was rewritten. The result is the dialog's own answer, which may be IDCANCEL
    // even when the script pressed OK.
    int Run(std::vector<Step> steps)
    {
        dialogs.Expect(CAppletParametersDlg::IDD, std::move(steps));
        CAppletParametersDlg dialog(&params);
        return dialog.DoModal();
    }
    // The capital in "Text" matters: the Insert test adds "text" beside it to show that names are
    // matched by exact case.
    std::vector<NameValuePair> params{{"speed", "3"}, {"Text", "café"}};
    CScriptedDialogs dialogs;
    // Declared after dialogs on purpose: members are destroyed in reverse order, so the scope ends
    // while the object it refers to still exists.
    CDialogRunnerScope scope{dialogs};
};

TEST_F(AppletParameters, InsertChangesTheRowOfTheSameNameExactly)
{
    EXPECT_EQ(Run({{{{IDC_PARAM_NAME, "speed"}, {IDC_PARAM_VALUE, "5"}}, IDC_PARAM_INSERT},
                   {{{IDC_PARAM_NAME, "text"}, {IDC_PARAM_VALUE, "日本"}}, IDC_PARAM_INSERT},
                   {{}, IDOK}}),
              IDOK);
    // "speed" keeps its place and takes the new value; "text" matches no row exactly and is added
    // at the end.
    const std::vector<NameValuePair> expected{{"speed", "5"}, {"Text", "café"}, {"text", "日本"}};
    EXPECT_EQ(params, expected);
}

TEST_F(AppletParameters, AnOkWithoutAChangeAnswersCancelAndKeepsTheList)
{
    // The answer tells the caller whether there is anything to take over, so OK after steps that
    // changed nothing counts as Cancel. In the script, row -1 stands for no selected row, and the
    // last Insert has an empty name.
    const auto before = params;
    // A click on a row, and Delete, Replace and Insert that find nothing to
    // work on, change nothing.
    EXPECT_EQ(Run({{{{IDC_PARAM_LIST, "1"}}, IDC_PARAM_LIST},
                   {{{IDC_PARAM_LIST, "-1"}}, IDC_PARAM_DELETE},
                   {{{IDC_PARAM_NAME, "x"}}, IDC_PARAM_REPLACE},
                   {{{IDC_PARAM_NAME, ""}}, IDC_PARAM_INSERT},
                   {{}, IDOK}}),
              IDCANCEL);
    EXPECT_EQ(params, before);
    // A change followed by Cancel keeps the list too.
    EXPECT_EQ(Run({{{{IDC_PARAM_NAME, "new"}}, IDC_PARAM_INSERT}, {{}, IDCANCEL}}), IDCANCEL);
    EXPECT_EQ(params, before);
}

TEST_F(AppletParameters, ARowClickFillsTheEditsAndReplaceAndDeleteWorkOnIt)
{
    // Queued by hand instead of through Run because the test reads the dialog's name field
    // afterwards. Replace types just a value, so the name "Text" can come only from the row click.
    // Deleting row 0 then removes "speed", and the changed row is the one left.
    dialogs.Expect(CAppletParametersDlg::IDD, {{{{IDC_PARAM_LIST, "1"}}, IDC_PARAM_LIST},
                                               {{{IDC_PARAM_VALUE, "naïve"}}, IDC_PARAM_REPLACE},
                                               {{{IDC_PARAM_LIST, "0"}}, IDC_PARAM_DELETE},
                                               {{}, IDOK}});
    CAppletParametersDlg dialog(&params);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, "Text") << "the clicked row's name";
    const std::vector<NameValuePair> expected{{"Text", "naïve"}};
    EXPECT_EQ(params, expected);
}

} // namespace
