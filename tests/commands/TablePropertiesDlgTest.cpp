// The Table Properties dialog on a page: what it opens with, what OK
// writes into the table and its caption, Insert Table's new table, and the
// undo step around both.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/TablePropertiesDlg.h"
#include "elements/TableElements.h"
#include "model/ElementFactory.h"
#include "model/TagTable.h"
#include "platform/ScriptedPrompts.h"
#include "util/AppHoldings.h"
#include "util/RecentLists.h"

namespace {

// Each helper queues a script of dialog steps and then runs the command that opens the dialog. A
// step pairs the control texts to set with the command id to send, so {{IDC_TBP_BORDER, "9"}} with
// IDCANCEL types 9 and cancels. Tests that need the dialog to stay open build CTablePropertiesDlg
// themselves and drive OnCommand directly.
class TableProperties : public PropertyDialogTest {
protected:
    // Table Properties on the table around the caret, with steps; the page
    // written after OK (one undo step that Undo takes back whole).
    std::string Edit(std::vector<Step> steps)
    {
        // The script must be queued before the command runs, because the dialog opens inside the
        // lambda below.
        dialogs.Expect(CTablePropertiesDlg::IDD, std::move(steps));
        // The lambda answers IDOK whatever the handler did, so this helper suits scripts that end
        // in OK and change the page. Cancel tests call the handler directly.
        return RunAndUndo([&] {
            OnTableProperties(View().CommandTarget());
            return IDOK;
        });
    }
    // Insert Table at the caret with steps.
    std::string Insert(std::vector<Step> steps)
    {
        dialogs.Expect(CTablePropertiesDlg::IDD, std::move(steps));
        return RunAndUndo([&] {
            OnInsertTable(View().CommandTarget());
            return IDOK;
        });
    }
    // These are the controls as the last dialog opened, before its steps changed them. Call it
    // after Edit or Insert, since back() needs at least one shown dialog.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    static bool Has(const std::string& page, const std::string& part)
    {
        return page.find(part) != std::string::npos;
    }
};

TEST_F(TableProperties, InsertTableWritesTheWidthInItsUnit)
{
    // The Auto row leaves the width box alone. The box still holds the 100 it opened with, yet no
    // WIDTH may be written.
    const struct {
        std::map<int, std::string> set;
        const char* width; // the WIDTH written (null: none)
    } rows[] = {
        {{{IDC_TBL_WIDTH, "50"}, {IDC_TBP_WIDTH_UNIT, "Percentage"}}, "width=\"50%\""},
        {{{IDC_TBL_WIDTH, "600"}, {IDC_TBP_WIDTH_UNIT, "Pixels"}}, "width=\"600\""},
        {{{IDC_TBL_WIDTH, "1"}, {IDC_TBP_WIDTH_UNIT, "Percentage"}}, "width=\"1%\""},
        {{{IDC_TBP_WIDTH_UNIT, "Auto"}}, nullptr},
    };
    for (const auto& row : rows) {
        Open("<p>café‸ 日本</p>");
        // The row is const, so the row and column counts go into a copy of its settings.
        std::map<int, std::string> set = row.set;
        set[IDC_TBP_ROWS] = "3";
        set[IDC_TBP_COLUMNS] = "2";
        const std::string after = Insert({{set, IDOK}});
        EXPECT_EQ(Shown().text.at(IDC_TBP_WIDTH_UNIT), "Percentage") << "a new table starts 100% wide";
        EXPECT_EQ(Shown().text.at(IDC_TBL_WIDTH), "100");
        EXPECT_EQ(Shown().disabled.count(IDC_TBP_ROWS), 0u) << "rows can be chosen for a new table";
        const size_t table = after.find("<table");
        ASSERT_NE(table, std::string::npos) << after;
        // Cuts out the opening tag up to but not including its ">", so that a WIDTH on a cell can
        // neither satisfy nor fail the checks below.
        const std::string tag = after.substr(table, after.find('>', table) - table);
        if (row.width)
            EXPECT_TRUE(Has(tag, row.width)) << tag;
        else
            EXPECT_FALSE(Has(tag, "width=")) << tag;
        size_t trs = 0;
        // The page had no table before, so each "<tr" found belongs to the new one. Starting again
        // at at + 1 steps past the match just counted.
        for (size_t at = after.find("<tr"); at != std::string::npos; at = after.find("<tr", at + 1))
            ++trs;
        EXPECT_EQ(trs, 3u) << after;
    }
}

TEST_F(TableProperties, TooManyColumnsKeepTheDialogOpenOnTheColumns)
{
    Open("<p>café‸</p>");
    const std::string before = s->Written();
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    // One prompt for each refused OK below: 30 columns is above the range and 0 rows is below it.
    prompts.Expect("Please enter a number between 1 and 25.", IDOK);
    prompts.Expect("Please enter a number between 1 and 25.", IDOK);
    // The new table element belongs to the test, and the dialog gets a raw pointer to it. Declared
    // first, it is destroyed after the dialog.
    std::unique_ptr<CElement> model = CreateElementOfTag(s->doc.get(), TAG_TABLE);
    // The last argument is true for a table being inserted and false for one already on the page.
    CTablePropertiesDlg insert(model.get(), &View(), true);
    insert.OnInitDialog();
    insert.m_controls.text[IDC_TBP_COLUMNS] = "30";
    EXPECT_EQ(insert.OnCommand(IDOK), 0) << "stays open";
    EXPECT_EQ(insert.m_controls.focus, IDC_TBP_COLUMNS);
    // The columns are put right first, so that the 0 rows are the one value left to refuse and the
    // focus must move to the rows.
    insert.m_controls.text[IDC_TBP_COLUMNS] = "3";
    insert.m_controls.text[IDC_TBP_ROWS] = "0";
    EXPECT_EQ(insert.OnCommand(IDOK), 0);
    EXPECT_EQ(insert.m_controls.focus, IDC_TBP_ROWS);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(UndoSteps(), 0u) << "nothing recorded";
    EXPECT_EQ(s->Written(), before);

    // Cancel through the command leaves the page as it was.
    dialogs.Expect(CTablePropertiesDlg::IDD, {{{}, IDCANCEL}});
    OnInsertTable(View().CommandTarget());
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(TableProperties, BorderPaddingAndSpacingAreAlwaysWritten)
{
    Open("<table><tr><td>café‸</td></tr></table>");
    // The table has no BORDER and the dialog opens showing 0, so this sets the value already
    // shown. It must be written all the same: a zero does not count as nothing to write.
    const std::string after =
        Edit({{{{IDC_TBP_BORDER, "0"}, {IDC_TBP_PADDING, "0"}, {IDC_TBP_SPACING, "0"}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_TBP_BORDER), "0");
    EXPECT_EQ(Shown().text.at(IDC_TBP_WIDTH_UNIT), "Auto");
    EXPECT_EQ(Shown().disabled.count(IDC_TBL_WIDTH), 1u) << "no width to edit";
    EXPECT_EQ(Shown().disabled.count(IDC_TBP_ROWS), 1u) << "a page's table keeps its rows";
    EXPECT_EQ(Shown().disabled.count(IDC_TBP_COLUMNS), 1u);
    EXPECT_TRUE(Has(after, "border=\"0\"")) << after;
    EXPECT_TRUE(Has(after, "cellpadding=\"0\"")) << after;
    EXPECT_TRUE(Has(after, "cellspacing=\"0\"")) << after;
    EXPECT_FALSE(Has(after, "width=")) << after;
}

TEST_F(TableProperties, CancelLeavesNoStepAndTheSameBytes)
{
    // The attributes are unquoted on purpose of the comparison: the page must come back in this
    // same spelling after Cancel.
    Open("<table border=1 align=left><tr><td>café‸</td></tr></table>");
    const std::string before = s->Written();
    // The border is changed before Cancel, so a value that reached the table would show up in the
    // written page.
    dialogs.Expect(CTablePropertiesDlg::IDD, {{{{IDC_TBP_BORDER, "9"}}, IDCANCEL}});
    OnTableProperties(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_EQ(s->Written(), before);
    EXPECT_FALSE(s->doc->IsModified());
}

TEST_F(TableProperties, SwitchingTheHeightUnitGivesAUsableHeight)
{
    Open("<table height=\"250\"><tr><td>café‸</td></tr></table>");
    CTablePropertiesDlg dialog(Find(TAG_TABLE), &View(), false);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_controls.text.at(IDC_TBP_HEIGHT_UNIT), "Pixels");
    dialog.m_controls.text[IDC_TBP_HEIGHT_UNIT] = "Percentage";
    // Setting the text just fills the control map; sending the control's id is what makes the
    // dialog react to the new unit. The 250 pixels are not carried over as a percentage but
    // replaced by 100.
    dialog.OnCommand(IDC_TBP_HEIGHT_UNIT);
    EXPECT_EQ(dialog.m_controls.text.at(IDC_TBL_HEIGHT), "100");
    dialog.m_controls.text[IDC_TBP_HEIGHT_UNIT] = "Auto";
    dialog.OnCommand(IDC_TBP_HEIGHT_UNIT);
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_TBL_HEIGHT));
    // A height of 0 left in the disabled box must not survive the return to Pixels; the dialog
    // puts 200 in its place.
    dialog.m_controls.text[IDC_TBL_HEIGHT] = "0";
    dialog.m_controls.text[IDC_TBP_HEIGHT_UNIT] = "Pixels";
    dialog.OnCommand(IDC_TBP_HEIGHT_UNIT);
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_TBL_HEIGHT));
    EXPECT_EQ(dialog.m_controls.text.at(IDC_TBL_HEIGHT), "200");
}

TEST_F(TableProperties, TheCaptionMovesDownAndGoesWhenEmptied)
{
    const char* page =
        "<table><caption>Prices</caption><tr><td>café‸</td></tr><tr><td>日本</td></tr></table>";
    Open(page);
    std::string after = Edit({{{{IDC_TBP_CAPTION_PLACE, "Bottom"}, {IDC_TBP_CAPTION, "Prix"}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_TBP_CAPTION), "Prices");
    EXPECT_EQ(Shown().text.at(IDC_TBP_CAPTION_PLACE), "Top (default)");
    const size_t caption = after.find("<caption");
    // This has to stop the test: npos would pass the "after the last row" check as the largest
    // size_t, and substr(npos) would throw.
    ASSERT_NE(caption, std::string::npos) << after;
    EXPECT_GT(caption, after.rfind("</tr>")) << "after the last row\n" << after;
    // The saver writes the keyword in its own spelling.
    EXPECT_TRUE(Has(after.substr(caption), "<caption align=bottom>Prix")) << after;

    // The page is opened afresh, so the caption is "Prices" at the top again and emptying it is
    // the one change.
    Open(page);
    after = Edit({{{{IDC_TBP_CAPTION, ""}}, IDOK}});
    EXPECT_FALSE(Has(after, "caption")) << after;
    EXPECT_FALSE(Has(after, "Prices")) << after;

    Open("<table><tr><td>café‸</td></tr></table>");
    after = Edit({{{{IDC_TBP_CAPTION, "Notes"}}, IDOK}});
    // If no caption were written, find would give npos, which is not less than any position, so
    // this fails for a missing caption too. The place was left untouched, hence align=top below.
    EXPECT_LT(after.find("<caption"), after.find("<tr")) << "a new caption above the rows\n" << after;
    EXPECT_TRUE(Has(after, "<caption align=top>Notes</caption>")) << after;
}

TEST_F(TableProperties, AlignmentOffersCenterAndKeepsWhatTheListLacks)
{
    const struct {
        const char* table;
        const char* shown;
        const char* chosen;  // null: left as shown
        const char* written; // the ALIGN written, in the saver's spelling (null: none)
    } rows[] = {
        {"<table align=\"Left\">", "Left", nullptr, "align=\"left\""},
        {"<table align=center>", "Center", nullptr, "align=\"center\""},
        {"<table>", "Default", "Center", "align=\"center\""},
        {"<table align=right>", "Right", "Default", nullptr},
        {"<table align=middle>", "middle", nullptr, "align=\"middle\""},
    };
    for (const auto& row : rows) {
        Open(std::string(row.table) + "<tr><td>café‸</td></tr></table>");
        std::map<int, std::string> set;
        if (row.chosen)
            set[IDC_TBP_ALIGN] = row.chosen;
        const std::string after = Edit({{set, IDOK}});
        EXPECT_EQ(Shown().text.at(IDC_TBP_ALIGN), row.shown) << row.table;
        const auto& items = Shown().items.at(IDC_TBP_ALIGN);
        EXPECT_NE(std::find(items.begin(), items.end(), "Center"), items.end());
        // Takes the opening tag alone, so that an ALIGN elsewhere on the page does not count.
        const std::string tag =
            after.substr(after.find("<table"), after.find('>', after.find("<table")) - after.find("<table"));
        if (row.written)
            EXPECT_TRUE(Has(tag, row.written)) << row.table << " -> " << tag;
        else
            EXPECT_FALSE(Has(tag, "align")) << row.table << " -> " << tag;
    }
}

TEST_F(TableProperties, ClearingSetBackgroundRemovesColourAndPicture)
{
    // Either attribute by itself must open the dialog with the background box checked, and
    // clearing the box must leave neither.
    const char* tables[] = {"<table background=\"bg.png\">", "<table bgcolor=\"#FF0000\">"};
    for (const char* table : tables) {
        Open(std::string(table) + "<tr><td>café‸</td></tr></table>");
        const std::string after = Edit({{{{IDC_TBL_SET_BACKGROUND, "0"}}, IDOK}});
        EXPECT_EQ(Shown().text.at(IDC_TBL_SET_BACKGROUND), "1") << table;
        EXPECT_FALSE(Has(after, "background=")) << after;
        EXPECT_FALSE(Has(after, "bgcolor=")) << after;
    }
    // The choice moves to the colour, which is written as "#RRGGBB".
    Open("<table background=\"bg.png\"><tr><td>café‸</td></tr></table>");
    // Two steps: the first picks the colour ("0"; the picture is "1") and sends that control's id
    // so the dialog reacts, the second sets the colour and presses OK. Of 0x0200FF00 the low three
    // bytes are written, as #00FF00, and the leading 02 is dropped.
    const std::string after = Edit({{{{IDC_TBL_COLOR_CHOICE, "0"}}, IDC_TBL_COLOR_CHOICE},
                                    {{{IDC_TBL_BACK_COLOR, "0x0200FF00"}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_TBL_COLOR_CHOICE), "1") << "the picture is chosen";
    EXPECT_TRUE(Has(after, "bgcolor=\"#00FF00\"")) << after;
    EXPECT_FALSE(Has(after, "background=")) << after;
}

TEST_F(TableProperties, ThePictureListOffersRecentPicturesAndKeepsTheChosenOne)
{
    Open("<table><tr><td>café‸</td></tr></table>");
    CAppHoldings* app = AppHoldings();
    ASSERT_NE(app, nullptr);
    // A reference into the application's own list, so the entry that OK adds can be read through
    // it below. The list outlives the test, which is why it is emptied here and again at the end.
    RecentList& pictures = app->Recent(CAppHoldings::RecentListId::Images);
    pictures = RecentList();
    AddRecentComboEntry("old.png", pictures.count, pictures.entries);
    // The background is switched on, then the picture is chosen over the colour, then the file is
    // named. The first two steps send their control's id so the dialog handles each change before
    // the next.
    const std::string after = Edit({{{{IDC_TBL_SET_BACKGROUND, "1"}}, IDC_TBL_SET_BACKGROUND},
                                    {{{IDC_TBL_COLOR_CHOICE, "1"}}, IDC_TBL_COLOR_CHOICE},
                                    {{{IDC_TBL_PICTURE, "new.png"}}, IDOK}});
    // The list as the dialog opened, so new.png is not in it yet.
    EXPECT_EQ(Shown().items.at(IDC_TBL_PICTURE), std::vector<std::string>{"old.png"});
    EXPECT_TRUE(Has(after, "background=\"new.png\"")) << after;
    // The chosen picture joins after the older entry, which stays.
    EXPECT_EQ(RecentComboEntries(pictures.entries, false), (std::vector<std::string>{"old.png", "new.png"}));
    pictures = RecentList();
}

} // namespace
