// The style editor sheet: its preview page, the selector the Name page
// chooses, the duplicate check against the page's rules, and what a run
// hands back to its caller.
#include <gtest/gtest.h>

#include <algorithm>

#include "StyleEditorFixture.h"
#include "commands/ColorPalette.h"

namespace {

using Name = StylesheetNamePage;
using Colors = ColorStylePage;
using Font = FontStylePage;

// The sheet is cancelled in its first step, so the preview read afterwards was written without any
// edit. The class is UnKnown because the sample rule never carries the real selector: the
// duplicate check below still previews .UnKnown after the name big is typed.
TEST_F(StyleEditorTest, AnEmptyRecordPreviewsAnEmptyRuleInAPageThatRunsNoScript)
{
    StyleRecord record;
    CStyleEditorSheet sheet(record, &View());
    EXPECT_EQ(Run(sheet, {Step{{}, IDCANCEL}}), IDCANCEL);
    const std::string page = Preview();
    EXPECT_NE(page.find("<STYLE>.UnKnown{}</STYLE>"), std::string::npos) << page;
    EXPECT_NE(page.find("<P CLASS=UnKnown>Style Sheet Preview</P>"), std::string::npos) << page;
    // The no-script META comes first in the HEAD.
    EXPECT_EQ(page.find(std::string("<HTML><HEAD>") + kPreviewNoScriptMeta), 0u) << page;
}

// Each change is two moves: put the text into the control, then send the command with that
// control's id. The second round sends a command only for the font name, yet the emptied size must
// vanish too, so one command has to bring the whole page's values up to date and not just the
// named field.
TEST_F(StyleEditorTest, EveryChangeRewritesThePreviewAndATypedStyleEndCannotCloseIt)
{
    StyleRecord record;
    CStyleEditorSheet sheet(record, &View(), CStyleEditorSheet::kFontTab);
    // Driven by hand, to read the preview between the changes.
    sheet.OnInitDialog();
    sheet.m_controls.text[Font::IDC_FONT_SIZE] = "12pt";
    sheet.OnCommand(Font::IDC_FONT_SIZE);
    const std::string afterSize = Preview();
    sheet.m_controls.text[Font::IDC_FONT_SIZE] = "";
    // An HTML parser ends a STYLE at the first "</style", wherever it stands in the CSS.
    // Unescaped, this font name would close the element and let the script run in the preview.
    sheet.m_controls.text[Font::IDC_PRIMARY_FONT] = "x</style><script>alert(1)</script>";
    sheet.OnCommand(Font::IDC_PRIMARY_FONT);
    const std::string afterEmptied = Preview();
    EXPECT_NE(afterSize.find(".UnKnown{font-size: 12pt}"), std::string::npos) << afterSize;
    EXPECT_EQ(afterEmptied.find("font-size"), std::string::npos) << "an emptied value leaves the preview";
    EXPECT_EQ(afterEmptied.find("</style><script>"), std::string::npos) << afterEmptied;
    // In the page this reads x<\/style>. The backslash breaks up the end tag for the HTML parser,
    // while in CSS an escaped slash still means a slash.
    EXPECT_NE(afterEmptied.find("x<\\/style><script>"), std::string::npos) << afterEmptied;
    // Two commands have been sent and the value is still 1, so it works as a flag and not as a
    // count.
    EXPECT_EQ(sheet.m_bChanged, 1);
}

// A name counts as a plain class name unless it holds a dot or is a list, so "big" gets a dot in
// front while "td.big" and "h1, h2" stay as typed. Blanks around the name are cut first, which
// turns " .big " into ".big". A single tag name typed here, such as H1, also becomes a class;
// choosing a tag goes through the tag list. An empty name stays empty.
TEST_F(StyleEditorTest, TheNamePageMakesATypedNameAClassAndKeepsSelectorsAndTags)
{
    struct Case {
        std::string typed;
        std::string name;
    };
    const Case cases[] = {
        {"big", ".big"},      {" .big ", ".big"}, {"td.big", "td.big"},
        {"h1, h2", "h1, h2"}, {"H1", ".H1"},      {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        StyleRecord record;
        std::string selector;
        // The steps have to be scripted before the call, since RunStyleEditor opens the sheet
        // itself and returns only when it has closed.
        dialogs.Expect(CStyleEditorSheet::IDD, {Step{{{Name::IDC_NAME, c.typed}}, IDOK}});
        EXPECT_TRUE(RunStyleEditor(record, selector, false, &View()));
        EXPECT_EQ(selector, c.name);
    }
}

// A selector without a dot that names a tag switches the page to its tag choice, whatever its
// case: "TD" is found as "td" and handed back in lower case. With the dot, ".td" is a class and
// stays in the name box.
TEST_F(StyleEditorTest, TheNamePageShowsATagAsAChoiceOfTheTagList)
{
    StyleRecord record;
    CStyleEditorSheet sheet(record, &View());
    sheet.m_strSelectorName = "TD";
    EXPECT_EQ(Run(sheet, {Step{{}, IDOK}}), IDOK);
    const DialogControls& shown = dialogs.ShownDialogs().back().initial;
    const std::vector<std::string>& tags = shown.items.at(Name::IDC_TAG_LIST);
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
    // These two are not elements that a rule could select, so neither may be offered.
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "!doctype") + std::count(tags.begin(), tags.end(), "!--"),
              0);
    EXPECT_EQ(shown.text.at(Name::IDC_USER_DEFINED), "1") << "the HTML tags choice";
    // The list's text is the index of the chosen row in decimal digits, so it is turned into a
    // number to look up the tag.
    EXPECT_EQ(tags.at(static_cast<size_t>(std::stoi(shown.text.at(Name::IDC_TAG_LIST)))), "td");
    // While a tag is chosen the name box is disabled, so the two ways of naming the rule cannot
    // both be in use.
    EXPECT_EQ(shown.disabled.count(Name::IDC_NAME), 1u);
    EXPECT_EQ(sheet.m_strSelectorName, "td");

    // A class name stays a typed name; choosing HTML tags picks the first.
    StyleRecord other;
    CStyleEditorSheet named(other, &View());
    named.m_strSelectorName = ".td";
    EXPECT_EQ(Run(named, {Step{{}, Name::IDC_HTML_TAGS}, Step{{}, IDOK}}), IDOK);
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(Name::IDC_NAME), ".td");
    EXPECT_EQ(named.m_strSelectorName, tags.front());
}

class DuplicateCheckTest : public StyleEditorTest {
protected:
    void SetUp() override
    {
        StyleEditorTest::SetUp();
        OpenPage("<style>.big{color: red; font-size: 12pt}\n.red{color: red}</style>"
                 "<style>.huge{font-size: 40px}</style>");
    }
};

// The check runs when the Name page is left, here by the switch to the Font page. "big" becomes
// ".big", the page has that rule and nothing has been edited yet, so its values fill the record
// without a question. No prompt is scripted for that reason.
TEST_F(DuplicateCheckTest, ANameOfThePagesRuleAdoptsItsPropertiesBeforeAnyEdit)
{
    StyleRecord record;
    CStyleEditorSheet sheet(record, &View());
    sheet.m_bDuplicateCheck = 1;
    EXPECT_EQ(Run(sheet, {Step{{{Name::IDC_NAME, "big"}}, Tab(CStyleEditorSheet::kFontTab)}, Step{{}, IDOK}}),
              IDOK);
    EXPECT_EQ(record[kSlotColor], "red");
    EXPECT_EQ(record[kSlotFontSize], "12pt");
    EXPECT_EQ(sheet.m_strSelectorName, ".big");
    // The other pages show the adopted rule.
    EXPECT_EQ(sheet.m_controls.text.at(Font::IDC_FONT_SIZE), "12pt");
    // The mask drops the top byte and keeps the colour. Red sits in the lowest byte, so 0x0000FF
    // is red, where CSS would write #FF0000.
    EXPECT_EQ(ColorButtonValue(sheet.m_controls.text.at(Colors::IDC_TEXT_COLOR)) & 0xFFFFFF, 0x0000FFu);
    // Taking over a rule is not an edit by the user. If it set the flag, the next name that
    // matches a rule would ask instead of adopting.
    EXPECT_EQ(sheet.m_bChanged, 0);
    // The page's rule has the colour first, but the preview has the size first: the text is built
    // from the record, not copied from the page.
    EXPECT_NE(Preview().find(".UnKnown{font-size: 12pt; color: red}"), std::string::npos) << Preview();
}

// Once something has been edited, adopting another rule would overwrite the user's work, so the
// sheet asks. Yes takes only the name, and the record keeps what it has.
TEST_F(DuplicateCheckTest, AfterAnEditAnotherRulesNameAsksAndNoKeepsTheNamePage)
{
    StyleRecord record;
    CStyleEditorSheet sheet(record, &View());
    sheet.m_bDuplicateCheck = 1;
    const std::string yellow = ColorButtonText(0x0200FFFF);
    prompts.Expect("The style's name already exists! Continue?", IDNO);
    prompts.Expect("The style's name already exists! Continue?", IDYES);
    // Leaving with "big" adopts silently, and the background pick then counts as the edit. Going
    // out of the Name page again with the same name uses up no prompt. "huge" is the first name to
    // ask: No cancels the switch to the Text page, so the OK that follows leaves the same Name
    // page and uses the second answer.
    EXPECT_EQ(Run(sheet,
                  {
                      Step{{{Name::IDC_NAME, "big"}}, Tab(CStyleEditorSheet::kColorTab)},
                      Step{{{Colors::IDC_BACKGROUND_COLOR, yellow}}, Colors::IDC_BACKGROUND_COLOR},
                      // Back on the Name page, the rule's own name asks nothing.
                      Step{{}, Tab(CStyleEditorSheet::kNameTab)},
                      Step{{}, Tab(CStyleEditorSheet::kFontTab)},
                      Step{{}, Tab(CStyleEditorSheet::kNameTab)},
                      // Another rule's name asks: No keeps the Name page, so
                      // OK asks again (Yes).
                      Step{{{Name::IDC_NAME, "huge"}}, Tab(CStyleEditorSheet::kTextTab)},
                      Step{{}, IDOK},
                  }),
              IDOK);
    // Yes takes the name; the edited rule keeps its own properties.
    EXPECT_EQ(sheet.m_strSelectorName, ".huge");
    EXPECT_EQ(record[kSlotBackgroundColor], "yellow");
    EXPECT_EQ(record[kSlotFontSize], "12pt") << "adopted from .big before the edit";
}

// What the pages showed from a rule of the page and the user left alone is
// not written into the new rule. Only a rule of the name itself (or one
// that lists it among its selectors) is shown, never one for the name's
// descendants ("blockquote p", "h2 a").
TEST_F(StyleEditorTest, TheRuleHoldsOnlyThePropertiesTheUserSet)
{
    // The "h2 a" rule stands before "h1, h2" on purpose: a search that accepted any selector
    // containing h2 would stop at the wrong rule.
    OpenPage("<style>blockquote p {font-style: italic}\nh2 a {color: inherit; text-decoration: none}\n"
             "h1, h2 {color: blue; font-size: 20px}\n.big{color: red; font-size: 12pt}</style>");
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {".big", "the rule of the name is shown; its values are not taken over"},
        {"h2", "a list of selectors that holds the name is shown, not taken over; \"h2 a\" is not h2's"},
        {"p", "\"blockquote p\" is not the rule of p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StyleRecord record;
        std::string selector = c.name;
        dialogs.Expect(CStyleEditorSheet::IDD,
                       {Step{{}, Tab(CStyleEditorSheet::kColorTab)},
                        Step{{{Colors::IDC_BACKGROUND_COLOR, ColorButtonText(0x0200FFFF)}},
                             Colors::IDC_BACKGROUND_COLOR},
                        Step{{}, IDOK}});
        // The selector goes in already named and the background is the only thing picked. Unlike
        // the sheet run directly above, where the adopted values stay in the record, this call
        // must give back the user's own settings alone.
        ASSERT_TRUE(RunStyleEditor(record, selector, true, &View()));
        EXPECT_EQ(selector, c.name);
        StyleRecord wanted;
        wanted[kSlotBackgroundColor] = "yellow";
        // The whole record is compared, so one leaked property fails the case. The message prints
        // the four that the page's rules could have leaked.
        EXPECT_EQ(record, wanted) << "color: " << record[kSlotColor] << ", font-size: " << record[kSlotFontSize]
                                  << ", font-style: " << record[kSlotFontStyle]
                                  << ", text-decoration: " << record[kSlotTextDecoration];
    }
}

// The same steps as in the adopting test, but with false as the third argument: the name still
// becomes ".big", while the record stays equal to a new one.
TEST_F(DuplicateCheckTest, WithoutTheCheckANameAdoptsNothing)
{
    StyleRecord record;
    std::string selector;
    dialogs.Expect(CStyleEditorSheet::IDD,
                   {Step{{{Name::IDC_NAME, "big"}}, Tab(CStyleEditorSheet::kFontTab)}, Step{{}, IDOK}});
    EXPECT_TRUE(RunStyleEditor(record, selector, false, &View()));
    EXPECT_EQ(record, StyleRecord());
    EXPECT_EQ(selector, ".big");
}

// The sheet has taken a new name and a new colour by the time it is cancelled, so both the record
// and the selector must come back as they were. The second run starts from those same variables
// and shows that OK does write.
TEST_F(StyleEditorTest, CancelGivesTheCallerItsRecordBack)
{
    StyleRecord record;
    record[kSlotColor] = "red";
    std::string selector = ".old";
    dialogs.Expect(CStyleEditorSheet::IDD,
                   {Step{{{Name::IDC_NAME, "new"}}, Tab(CStyleEditorSheet::kColorTab)},
                    Step{{{Colors::IDC_TEXT_COLOR, ColorButtonText(0x02FF0000)}}, Colors::IDC_TEXT_COLOR},
                    Step{{}, IDCANCEL}});
    EXPECT_FALSE(RunStyleEditor(record, selector, false, &View()));
    EXPECT_EQ(record[kSlotColor], "red");
    EXPECT_EQ(selector, ".old");

    dialogs.Expect(CStyleEditorSheet::IDD,
                   {Step{{}, Tab(CStyleEditorSheet::kColorTab)},
                    Step{{{Colors::IDC_TEXT_COLOR, ColorButtonText(0x02FF0000)}}, Colors::IDC_TEXT_COLOR},
                    Step{{}, IDOK}});
    // No view is passed here, so the editor must also work without a page behind it. 0xFF0000 in
    // this byte order is blue.
    EXPECT_TRUE(RunStyleEditor(record, selector, false, nullptr));
    EXPECT_EQ(record[kSlotColor], "blue");
    EXPECT_EQ(selector, ".old");
}

} // namespace
