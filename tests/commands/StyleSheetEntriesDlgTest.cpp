// Format > Style Sheet > Customize: the box shows the first STYLE's text
// (inside its comment markers only when they frame it), OK stores the box
// whole as one undo step, and a page without a STYLE gets one.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StylePages.h"
#include "commands/PageStyleSheets.h"
#include "commands/StyleSheetCommands.h"
#include "commands/StyleSheetEntriesDlg.h"
#include "elements/ScriptElements.h"

namespace {

// ShownText is called as a plain function from text to text, with no page, session or dialog
// behind it. Two rows differ in a way that is easy to miss: "-->\r\n" and "-->b}" both put the
// marker five characters before the end, yet the first is cut and the second is not. The place of
// the marker alone does not decide it; what follows it must be line ends.
TEST(StyleSheetEntriesText, ShowsTheTextInsideFramingCommentMarkers)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"<!--\r\n.a{color: red}\r\n-->", ".a{color: red}"},
        {"<!--\n\n.a{}\n-->\r\n", ".a{}"},                    // the "-->" among the last five
        {"<!-- .a{} -->", " .a{} "},                          // blanks stay, only line ends go
        {".a{color: red}", ".a{color: red}"},                 // no markers
        {"<!--\r\n.a{color: red}", "<!--\r\n.a{color: red}"}, // no "-->"
        {"<!-- .a{} -->\r\n.b{color: red}", "<!-- .a{} -->\r\n.b{color: red}"}, // rules after it
        {"<!--\n.a{}\n-->b}", "<!--\n.a{}\n-->b}"},                             // text after "-->" is not cut
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStyleSheetEntriesDlg::ShownText(c.text), c.shown) << c.text;
}

class StyleSheetEntriesTest : public PropertyDialogTest {
protected:
    // Reads the page, not the dialog, so it tells what was really stored. The fallback text keeps
    // a page with no STYLE apart from one whose STYLE is empty, and turns a null pointer into a
    // readable mismatch.
    std::string FirstStyleText()
    {
        CStyleElement* style = FirstStyleElement(PageHeadOf(View()));
        return style ? style->GetText() : "(no STYLE)";
    }
    // The initial state is what the dialog held before the script typed into it, so this still
    // gives the shown text in cases that type something else. A dialog must have been shown first,
    // because back() needs a non-empty list.
    std::string ShownBox() { return dialogs.ShownDialogs().back().initial.text.at(IDC_SSE_TEXT); }
};

TEST_F(StyleSheetEntriesTest, OkStoresTheBoxWholeAsOneStep)
{
    struct Case {
        std::string page;
        std::string shown;
        std::string typed; // "": the box as shown
        std::string stored;
    };
    // In the first row nothing is typed, yet the stored text differs from the page's: the markers
    // and their line ends were left out of the box, and the box is stored as it stands. The second
    // row keeps its markers because a rule follows them. The third page has no STYLE, so its
    // stored text can be read back only if OK made the element.
    const Case cases[] = {
        {"<html><head><style><!--\r\n.a{color: red}\r\n--></style></head><body><p>x‸</p></body></html>",
         ".a{color: red}", "", ".a{color: red}"},
        {"<html><head><style><!-- .a{} -->\r\n.b{color: red}</style></head><body><p>x‸</p></body></html>",
         "<!-- .a{} -->\r\n.b{color: red}", "", "<!-- .a{} -->\r\n.b{color: red}"},
        {"<html><head><title>t</title></head><body><p>x‸</p></body></html>", "", "h1{color: red}",
         "h1{color: red}"},
        {"<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>", ".a{color: red}",
         ".a{color: red}\n.b{color: blue}", ".a{color: red}\n.b{color: blue}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The old session is destroyed before the next one is built. A plain assignment would
        // construct the new one first, and two sessions would exist for a moment.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open(c.page, 800));
        std::map<int, std::string> values;
        // With no entry in the map the script leaves the box as shown. A case therefore cannot use
        // an empty string to mean that the box was cleared.
        if (!c.typed.empty())
            values[IDC_SSE_TEXT] = c.typed;
        // The script has to be queued before the command runs, because the command does not return
        // until its dialog has been answered.
        dialogs.Expect(CStyleSheetEntriesDlg::IDD, {{values, IDOK}});
        // The checks stand inside the lambda because they need the page as the command left it.
        // Once RunAndUndo has taken the step back, the stored text is gone again.
        RunAndUndo([&] {
            OnStyleSheetCustomize(View().CommandTarget());
            EXPECT_EQ(ShownBox(), c.shown);
            EXPECT_EQ(FirstStyleText(), c.stored);
            CStyleElement* style = FirstStyleElement(PageHeadOf(View()));
            // The pointer is tested first so that a missing STYLE fails the check instead of
            // crashing it. Each stored text in the table holds at least one rule, so an empty rule
            // list would mean the text was set without being parsed.
            EXPECT_TRUE(style && !style->m_styleRules.empty()) << "the rules are parsed";
            EXPECT_TRUE(s->doc->IsModified());
            return IDOK;
        });
    }
}

TEST_F(StyleSheetEntriesTest, OkStepIsItsOwnAndCancelChangesNothing)
{
    s = std::make_unique<editing::EditingSession>();
    ASSERT_TRUE(
        s->Open("<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>", 800));
    // Used twice: Cancel must leave these bytes, and the second Undo at the end must bring them
    // back.
    const std::string before = s->Written();
    // The script does type into the box before it cancels, so this covers dropping an edit and not
    // just closing an untouched dialog.
    dialogs.Expect(CStyleSheetEntriesDlg::IDD, {{{{IDC_SSE_TEXT, ".z{}"}}, IDCANCEL}});
    OnStyleSheetCustomize(View().CommandTarget());
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);

    // Typing, then the dialog: Undo takes back the new style text only, and
    // a second Undo the typing.
    ASSERT_TRUE(s->Press("\"y\""));
    // This is the state between the two steps. If the dialog's change were joined to the typing,
    // the first Undo would go straight back to the text in before and the comparison with typed
    // would fail.
    const std::string typed = s->Written();
    dialogs.Expect(CStyleSheetEntriesDlg::IDD, {{{{IDC_SSE_TEXT, ".b{color: blue}"}}, IDOK}});
    OnStyleSheetCustomize(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(FirstStyleText(), ".b{color: blue}");
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), typed);
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), before);
}

// The style editor's steps: the text colour red on the Colors page, OK.
std::vector<Step> RedText()
{
    // The page is switched in a step of its own, ahead of the colour step, because the colour
    // button belongs to the Colors page.
    return {
        Step{{}, CPropertySheetCore::SelectPageCommand(CStyleEditorSheet::kColorTab)},
        Step{{{ColorStylePage::IDC_TEXT_COLOR, ColorButtonText(0x020000FF)}}, ColorStylePage::IDC_TEXT_COLOR},
        Step{{}, IDOK}};
}

std::string Selection(size_t start, size_t end)
{
    // Two offsets parted by a blank; a caret is a selection whose ends are equal, so Selection(24,
    // 24) gives "24 24".
    return std::to_string(start) + " " + std::to_string(end);
}

TEST_F(StyleSheetEntriesTest, DefineEditsTheRuleAtTheCaretOrInsertsANewOne)
{
    const std::string second = ".b{color: blue; cursor: wait; margin-top: 3px}";
    const std::string sheet = ".a{color: blue}\r\n" + second + "\r\n\r\n";
    struct Case {
        const char* name;
        std::string box;
        size_t caret;
        std::string expected;
    };
    // The caret decides what Define does. In the first row it is at offset 33: the first rule and
    // its line end take 17 characters, and "cursor" starts 16 into the second rule. The colour
    // there is replaced in place, while the other two properties stay. In the third row the box is
    // two characters longer than the sheet, so size() + 2 is the point right after "h2".
    const Case cases[] = {
        {"inside the second rule's braces: only its block, cursor kept", sheet, sheet.find("cursor"),
         ".a{color: blue}\r\n.b{color: red; cursor: wait; margin-top: 3px}\r\n\r\n"},
        {"after a blank line: a named rule", sheet, sheet.size(), sheet + ".StyleSheet0{color: red}"},
        {"after a typed selector: the block alone", sheet + "h2", sheet.size() + 2, sheet + "h2{color: red}"},
        {"in an empty box", "", 0, ".StyleSheet0{color: red}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open("<html><head><style>.x{}</style></head><body><p>x‸</p></body></html>", 800));
        const std::string before = s->Written();
        dialogs.Expect(CStyleSheetEntriesDlg::IDD,
                       {Step{{{IDC_SSE_TEXT, c.box}, {IDC_SSE_TEXT_SELECTION, Selection(c.caret, c.caret)}},
                             IDC_SSE_DEFINE},
                        Step{{}, IDCANCEL}});
        // Define opens the style editor while the first dialog is still running, so both scripts
        // must be queued before DoModal.
        dialogs.Expect(CStyleEditorSheet::IDD, RedText());
        // The dialog is built here instead of through the menu command so that its controls can
        // still be read after DoModal returns, even though the script ends with Cancel.
        CStyleSheetEntriesDlg dialog(&View(), s->doc.get());
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_controls.text[IDC_SSE_TEXT], c.expected);
        EXPECT_EQ(s->Written(), before) << "only OK changes the page";
    }
}

TEST_F(StyleSheetEntriesTest, TwoNewRulesOfOneRunGetDifferentNumbers)
{
    Open("<p>x‸</p>");
    dialogs.Expect(CStyleSheetEntriesDlg::IDD,
                   {Step{{{IDC_SSE_TEXT_SELECTION, Selection(0, 0)}}, IDC_SSE_DEFINE},
                    Step{{{IDC_SSE_TEXT_SELECTION, Selection(24, 24)}}, IDC_SSE_DEFINE}, Step{{}, IDOK}});
    // One editor script for each of the two Define steps. The first rule, ".StyleSheet0{color:
    // red}", is 24 characters long, so the second step's caret at 24 stands right behind it and
    // the new rule is added there, with the next number.
    dialogs.Expect(CStyleEditorSheet::IDD, RedText());
    dialogs.Expect(CStyleEditorSheet::IDD, RedText());
    OnStyleSheetCustomize(View().CommandTarget());
    EXPECT_EQ(FirstStyleText(), ".StyleSheet0{color: red}.StyleSheet1{color: red}");
}

} // namespace
