// The Word Wheel dialog: the PARAMs an item writes, the entries read back
// from an applet (numItems, links, broken counts), inheritance in the
// list's drawing, the buttons' rules and the text limit.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/WordWheelDlg.h"
#include "elements/ObjectElements.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/QuoteText.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Checks how Word Wheel entries turn into applet PARAMs and back, first on the two text helpers
// alone, then through the dialog. The dialog tests queue steps, each setting controls and then
// sending one command, and run the dialog without a user. Afterwards they read its list, its
// controls and ResultParams(), which works because the dialog object outlives its closing.
// Throughout, list entry 0 is the plain text default, entry 1 the link default, and item n of the
// applet is entry n + 2.
TEST(WordWheelNames, IndexedParamNames)
{
    // What follows the prefix decides: Def gives 0, URL gives 1, a number n gives n + 2, so
    // "text12" is 14, and anything else gives -1. The suffix URL matches in either case but the
    // prefix does not, as "Text0" shows.
    const struct {
        const char* name;
        const char* prefix;
        int index;
    } rows[] = {
        {"textDef", "text", 0},
        {"fontURL", "font", 1},
        {"fonturl", "font", 1}, // either case
        {"text0", "text", 2},
        {"text12", "text", 14},
        {"text", "text", -1}, // no suffix
        {"Text0", "text", -1},
        {"textX", "text", -1},
        {"text-1", "text", -1}, // not a number
        {"borderStyle3", "borderStyle", 5},
        {"borderStyle3", "border", -1}, // "Style3" no number
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParseIndexedParamName(row.name, row.prefix), row.index) << row.name << " " << row.prefix;
}

TEST(WordWheelNames, TextsAreCutAtWholeCharacters)
{
    std::string accents;
    for (int i = 0; i < 300; ++i)
        accents += "é";
    const std::string cut = CutWordWheelText(accents);
    // The limit counts characters, not bytes: 300 é are 600 bytes and 518 remain, 259 times two. A
    // cut at byte 259 would have split an é.
    EXPECT_EQ(cut.size(), 2 * WordWheelEntry::kTextLimit) << "259 two-byte characters";
    EXPECT_EQ(CutWordWheelText("Home"), "Home");
    EXPECT_EQ(CutWordWheelText(std::string(259, 'x') + "日本").size(), 259u);
}

class WordWheel : public PropertyDialogTest {
protected:
    void SetUp() override { Open("<p>café‸</p>"); }
    // Runs a new or an edited Word Wheel through steps; its result.
    CAppletElement* Run(std::vector<Step> steps, CAppletElement* existing = nullptr)
    {
        // The steps must be queued before DoModal, which plays them. The dialog is kept in a
        // member so that a test can look into it after it closed; the next Run replaces it.
        dialogs.Expect(CWordWheelDlg::IDD, std::move(steps));
        dialog = std::make_unique<CWordWheelDlg>(s->doc.get(), 0, existing);
        answer = dialog->DoModal();
        return dialog->GetResult();
    }
    // The controls as they stood before the first step, so what a step changed does not show here.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    CAppletElement* Applet() { return dynamic_cast<CAppletElement*>(Find(TAG_APPLET)); }

    std::unique_ptr<CWordWheelDlg> dialog;
    int answer = 0;
};

TEST_F(WordWheel, OneItemInCourierWritesItsParamsAndTheLinkDefaults)
{
    CAppletElement* result = Run({{{{IDC_WW_TEXT, "Home"}}, IDC_WW_TEXT},
                                  {{{IDC_WW_SET_FONT, "1"}}, IDC_WW_SET_FONT},
                                  {{{IDC_WW_FONT_TIMES, "2"}}, IDC_WW_INSERT},
                                  {{}, IDOK}});
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(Shown().disabled.count(IDOK)) << "a new Word Wheel has only the two defaults";
    EXPECT_TRUE(Shown().disabled.count(IDC_WW_INSERT));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result->m_strCode), "VivadovWordWheel.class");
    // The comparison includes the order. numItems counts items without the two defaults, hence 1.
    // The link default writes its three settings although no item has a link, while the plain
    // default has nothing set and writes nothing. Texts are written in quotes, the font name is
    // not.
    const Params expected{{"numItems", "1"},       {"underlineURL", "true"}, {"fgcolorURL", "#0000FF"},
                          {"hotfgURL", "#008000"}, {"text0", "\"Home\""},    {"font0", "Courier"}};
    EXPECT_EQ(dialog->ResultParams(), expected);
}

TEST_F(WordWheel, ReadsItsEntriesBackFromTheApplet)
{
    // With numItems 2 the list has entries 0 to 3. "text2" would be entry 4 and is left out, and
    // "fonts0" leaves "s0" after the prefix "font", which is no number. A PARAM that stands before
    // numItems is lost, so the later "text0" supplies the text.
    Open("<p>日本‸</p><applet code=\"VivadovWordWheel.class\" width=\"300\" height=\"500\">"
         "<param name=\"text0\" value=\"dropped\">" // before numItems
         "<param name=\"numItems\" value=\"2\">"
         "<param name=\"fontDef\" value=\"Courier\">"
         "<param name=\"bgcolorURL\" value=\"#FF0000\">"
         "<param name=\"text0\" value=\"café\">"
         "<param name=\"link0\" value=\"http://example.org/\">"
         "<param name=\"text1\" value=\"Plain\">"
         "<param name=\"style1\" value=\"BOLD | ITALIC\">"
         "<param name=\"text2\" value=\"beyond numItems\">"
         "<param name=\"fonts0\" value=\"Courier\">" // no such name
         "</applet>");
    CAppletElement* result = Run({{{}, IDOK}}, Applet());
    EXPECT_EQ(Shown().text.at(IDC_WW_WIDTH), "300");
    ASSERT_EQ(dialog->m_list.GetCount(), 4);
    const WordWheelEntry& linked = dialog->m_list.Entry(2);
    EXPECT_EQ(linked.text, "café");
    EXPECT_TRUE(linked.bLink);
    EXPECT_EQ(linked.link, "http://example.org/");
    // The pointer leads into the list's own entry, so an item follows its default instead of
    // holding a copy of the values.
    EXPECT_EQ(linked.pInherit, &dialog->m_list.Entry(1)) << "an item with a link inherits the link default";
    EXPECT_EQ(dialog->m_list.Entry(3).pInherit, &dialog->m_list.Entry(0));
    // Drawing takes what an item does not set from its default.
    const TextStyleLook look = dialog->m_list.Look(2);
    EXPECT_EQ(look.face, "Courier") << "the plain default's font through the link default";
    // A COLORREF keeps red in its lowest byte, so #FF0000 reads 0x0000FF; the mask drops the top
    // byte, which is no part of the colour.
    EXPECT_EQ(look.back & 0xFFFFFF, 0x0000FFu) << "the link default's background";
    EXPECT_EQ(look.text, "café");
    EXPECT_TRUE(dialog->m_list.Look(3).bold);
    EXPECT_EQ(dialog->m_list.Look(0).text, "Plain Text Default");
    // Written back, the entries keep what was read.
    ASSERT_NE(result, nullptr);
    const Params params = dialog->ResultParams();
    EXPECT_EQ(params.front(), (std::pair<std::string, std::string>{"numItems", "2"}));
    EXPECT_NE(std::find(params.begin(), params.end(),
                        std::pair<std::string, std::string>{"link0", "\"http://example.org/\""}),
              params.end());
    // Searched with quotes because texts are written that way; the bare form would be missing in
    // any case and prove nothing.
    EXPECT_EQ(std::find(params.begin(), params.end(),
                        std::pair<std::string, std::string>{"text2", "\"beyond numItems\""}),
              params.end());
}

TEST_F(WordWheel, AnAppletWithoutAUsableCountGetsBothDefaults)
{
    // No count, one above 100, a negative one and one with trailing letters are treated alike: the
    // items are ignored, "text0" included, and the dialog starts as for a new Word Wheel.
    for (const char* count :
         {"", "<param name=\"numItems\" value=\"101\">", "<param name=\"numItems\" value=\"-1\">",
          "<param name=\"numItems\" value=\"2x\">"}) {
        Open(std::string("<p>日本‸</p><applet code=\"VivadovWordWheel.class\">") + count +
             "<param name=\"text0\" value=\"Home\"></applet>");
        Run({{{}, IDCANCEL}}, Applet());
        ASSERT_EQ(dialog->m_list.GetCount(), 2) << count;
        EXPECT_TRUE(dialog->m_list.Entry(1).bUnderline) << "the link default of a new Word Wheel";
        EXPECT_TRUE(Shown().disabled.count(IDOK)) << count;
    }
    // A hundred items are kept.
    std::string page =
        "<p>日本‸</p><applet code=\"VivadovWordWheel.class\"><param name=\"numItems\" value=\"100\">";
    for (int i = 0; i < 100; ++i)
        page += "<param name=\"text" + std::to_string(i) + "\" value=\"item " + std::to_string(i) + "\">";
    Open(page + "</applet>");
    Run({{{}, IDCANCEL}}, Applet());
    ASSERT_EQ(dialog->m_list.GetCount(), 102);
    // Item 99 is entry 99 + 2 = 101, the last of 102.
    EXPECT_EQ(dialog->m_list.Entry(101).text, "item 99");
}

TEST_F(WordWheel, ButtonsFollowTheChoiceAndTheText)
{
    // Insert without a choice appends "Home" as entry 2. With entry 2 chosen, "Away" goes in
    // before it and pushes "Home" to 3, which is then chosen and removed.
    dialogs.Expect(CWordWheelDlg::IDD, {{{{IDC_WW_TEXT, "Home"}}, IDC_WW_TEXT},
                                        {{}, IDC_WW_INSERT},
                                        {{{IDC_WW_TEXT, "Away"}, {IDC_WW_LIST, "2"}}, IDC_WW_INSERT},
                                        {{{IDC_WW_LIST, "3"}}, IDC_WW_LIST},
                                        {{}, IDC_WW_REMOVE},
                                        {{}, IDCANCEL}});
    dialog = std::make_unique<CWordWheelDlg>(s->doc.get(), 0, nullptr);
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_EQ(dialog->GetResult(), nullptr);
    // "Away" went before the chosen "Home"; Remove took "Home" out again.
    ASSERT_EQ(dialog->m_list.GetCount(), 3);
    EXPECT_EQ(dialog->m_list.Entry(2).text, "Away");
    EXPECT_FALSE(dialog->IsControlEnabled(IDC_WW_REMOVE)) << "nothing chosen";
}

TEST_F(WordWheel, RemoveAndReplaceSpareTheDefaults)
{
    dialogs.Expect(CWordWheelDlg::IDD,
                   {{{{IDC_WW_TEXT, "Home"}}, IDC_WW_TEXT}, {{}, IDC_WW_INSERT}, {{}, IDCANCEL}});
    dialog = std::make_unique<CWordWheelDlg>(s->doc.get(), 0, nullptr);
    dialog->DoModal();
    // Remove needs an item, so entry 2 or later. Replace also works on a default, which needs no
    // text, but an item must have one; with nothing chosen both are off.
    const struct {
        int selected;
        int setUrl;
        const char* text;
        bool remove;
        bool replace;
    } rows[] = {
        {0, 0, "", false, true},    {1, 0, "", false, true},
        {0, 1, "x", false, false}, // plain default with a link
        {2, 0, "x", true, true},    {2, 0, "", true, false},
        {-1, 0, "x", false, false},
    };
    for (const auto& row : rows) {
        // The dialog has already closed, so the test fills the control values itself and sends the
        // command that makes the dialog work out its buttons again.
        dialog->m_controls.text[IDC_WW_LIST] = std::to_string(row.selected);
        dialog->m_controls.text[IDC_WW_SET_URL] = std::to_string(row.setUrl);
        dialog->m_controls.text[IDC_WW_TEXT] = row.text;
        dialog->OnCommand(IDC_WW_LIST);
        EXPECT_EQ(dialog->IsControlEnabled(IDC_WW_REMOVE), row.remove) << row.selected << " " << row.text;
        EXPECT_EQ(dialog->IsControlEnabled(IDC_WW_REPLACE), row.replace) << row.selected << " " << row.text;
    }
}

TEST_F(WordWheel, ADoubleClickLoadsTheEffectiveValues)
{
    // The plain default's background is set; an item shows it on its
    // (unset, greyed) Background button.
    Run({{{{IDC_WW_LIST, "0"}, {IDC_WW_SET_BACK, "1"}}, IDC_WW_SET_BACK},
         {{{IDC_WW_BACK_COLOR, "0x020000FF"}}, IDC_WW_REPLACE},
         {{{IDC_WW_TEXT, "Home"}, {IDC_WW_SET_BACK, "0"}, {IDC_WW_LIST, "-1"}}, IDC_WW_TEXT},
         {{}, IDC_WW_INSERT},
         {{{IDC_WW_LIST, "2"}}, IDC_WW_LOAD_ENTRY},
         {{}, IDOK}});
    // The item sets no background, so loading it fetches the plain default's red for the button to
    // show. The item's own flag stays 0, which keeps the button greyed and the colour inherited.
    EXPECT_EQ(dialog->m_crItemBack & 0xFFFFFF, 0x0000FFu) << "red";
    EXPECT_EQ(dialog->m_bSetBack, 0);
    EXPECT_FALSE(dialog->IsControlEnabled(IDC_WW_BACK_COLOR));
    const Params params = dialog->ResultParams();
    EXPECT_NE(
        std::find(params.begin(), params.end(), std::pair<std::string, std::string>{"bgcolorDef", "#FF0000"}),
        params.end());
}

} // namespace
