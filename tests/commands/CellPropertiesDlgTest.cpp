// The Cell Properties dialog on a page: the cells and row OK writes, what
// it leaves alone, and the undo step around it.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/CellPropertiesDlg.h"
#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"

namespace {

// Each test opens a page whose caret mark stands in a table cell, scripts what the user does in
// the dialog, runs the command and checks the HTML written afterwards. The script is queued before
// the command starts, because the dialog takes its answers from it while it is open. The controls
// as they stood before the first step are kept too, so a test can check what the dialog read from
// the page as well as what OK wrote to it.
class CellProperties : public PropertyDialogTest {
protected:
    // Each step sets some controls and then fires one command id. A control whose change the
    // dialog must notice first therefore gets a step of its own, and IDOK comes last.
    std::string Edit(std::vector<Step> steps)
    {
        dialogs.Expect(CCellPropertiesDlg::IDD, std::move(steps));
        return RunAndUndo([&] {
            OnCellProperties(View().CommandTarget());
            return IDOK;
        });
    }
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    // The start tags of the page's cells, in order.
    static std::vector<std::string> CellTags(const std::string& page)
    {
        std::vector<std::string> tags;
        // TABLE and TR tags are found here too, and the comparison drops them. An end tag has a
        // slash before its t, so it never matches.
        for (size_t at = page.find("<t"); at != std::string::npos; at = page.find("<t", at + 1))
            if (page.compare(at, 3, "<td") == 0 || page.compare(at, 3, "<th") == 0)
                tags.push_back(page.substr(at, page.find('>', at) - at + 1));
        return tags;
    }
    static bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(CellProperties, SelectedCellsShareTheChoicesAndKeepTheirSpans)
{
    Open("<table border=1><tr><td colspan=2>café‸</td><td>日本</td><td rowspan=2>c</td></tr>"
         "<tr><td>d</td><td>e</td><td>f</td></tr></table>");
    CPageTree* tree = s->doc->GetPageTree();
    int marked = 0;
    // Takes the first three TDs in document order: the one two columns wide, the plain one and the
    // one two rows high. The second row stays unselected for comparison.
    for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
        if (n->GetTagCode() == TAG_TD && marked < 3) {
            n->GetElement()->SelectWhole(1);
            ++marked;
        }
    tree->InvalidateSelectionCache(&View());
    // The unit is chosen in a first step under its own control id, so the dialog has handled it
    // before 25 is entered; together they are written as 25%. Wrap set to 0 comes out as nowrap.
    const std::string after =
        Edit({{{{IDC_CP_WIDTH_UNIT, "Percentage"}}, IDC_CP_WIDTH_UNIT},
              {{{IDC_CP_HALIGN, "Right"}, {IDC_CP_VALIGN, "Top"}, {IDC_TBL_WIDTH, "25"}, {IDC_CP_WRAP, "0"}},
               IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_CP_COLSPAN), "2");
    EXPECT_EQ(Shown().disabled.count(IDC_CP_COLSPAN), 1u) << "spans are shown only";
    const std::vector<std::string> cells = CellTags(after);
    ASSERT_EQ(cells.size(), 6u) << after;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Has(cells[i], "align=\"right\"")) << cells[i];
        EXPECT_TRUE(Has(cells[i], "valign=\"Top\"")) << cells[i];
        EXPECT_TRUE(Has(cells[i], "width=\"25%\"")) << cells[i];
        EXPECT_TRUE(Has(cells[i], "nowrap")) << cells[i];
    }
    EXPECT_TRUE(Has(cells[0], "colspan=\"2\"")) << cells[0];
    EXPECT_FALSE(Has(cells[1], "span")) << "another cell keeps its own spans: " << cells[1];
    EXPECT_TRUE(Has(cells[2], "rowspan=\"2\"")) << cells[2];
    EXPECT_FALSE(Has(cells[2], "colspan")) << cells[2];
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(cells[i], "<td>") << "an unselected cell stays as it was";
}

TEST_F(CellProperties, AlignmentIsShownByItsCodeAndWrittenOnlyWhenGivenOrChanged)
{
    // Baseline is shown as Bottom, and OK writes it that way. A bare TH shows Left and Middle but
    // gains neither attribute from an untouched OK; changing only the horizontal choice adds align
    // and still no valign.
    const struct {
        const char* cell;
        const char* hShown;
        const char* vShown;
        std::map<int, std::string> set;
        const char* written; // the cell's start tag after OK, as the saver spells it
    } rows[] = {
        {"<td valign=baseline>", "Left", "Bottom", {}, "<td valign=\"Bottom\">"},
        {"<th>", "Left", "Middle", {}, "<th>"},
        {"<th>", "Left", "Middle", {{IDC_CP_HALIGN, "Right"}}, "<th align=\"right\">"},
        {"<td align=center valign=TOP>", "Center", "Top", {}, "<td align=\"center\" valign=\"Top\">"},
    };
    for (const auto& row : rows) {
        Open(std::string("<table><tr>") + row.cell + "café‸</td></tr></table>");
        const std::string after = Edit({{row.set, IDOK}});
        EXPECT_EQ(Shown().text.at(IDC_CP_HALIGN), row.hShown) << row.cell;
        EXPECT_EQ(Shown().text.at(IDC_CP_VALIGN), row.vShown) << row.cell;
        const std::vector<std::string> cells = CellTags(after);
        ASSERT_EQ(cells.size(), 1u) << after;
        // The own cell's spans are written too.
        std::string tag = cells[0];
        // Each search string includes the blank before the attribute, so erasing it leaves the tag
        // as if the span had not been written.
        for (const char* span : {" colspan=\"1\"", " rowspan=\"1\""})
            if (const size_t at = tag.find(span); at != std::string::npos)
                tag.erase(at, std::string(span).size());
        EXPECT_EQ(tag, row.written) << row.cell;
    }
}

TEST_F(CellProperties, HeightsKeepTheirUnit)
{
    const struct {
        const char* cell;
        const char* unit;
        const char* written;
    } rows[] = {
        {"<td height=\"40%\">", "Percentage", "height=\"40%\""},
        {"<td height=30>", "Pixels", "height=\"30\""},
    };
    for (const auto& row : rows) {
        Open(std::string("<table><tr>") + row.cell + "café‸</td></tr></table>");
        const std::string after = Edit({{{}, IDOK}});
        EXPECT_EQ(Shown().text.at(IDC_CP_HEIGHT_UNIT), row.unit) << row.cell;
        EXPECT_TRUE(Has(after, row.written)) << after;
    }
    Open("<table><tr><td height=30>café‸</td></tr></table>");
    const std::string after = Edit({{{{IDC_CP_HEIGHT_UNIT, "Auto"}}, IDOK}});
    EXPECT_FALSE(Has(after, "height")) << after;
}

TEST_F(CellProperties, RowColourAndBackgroundClearings)
{
    Open("<table><tr bgcolor=\"#00FF00\"><td background=\"bg.png\" bgcolor=red>café‸</td></tr></table>");
    // The page has bgcolor twice, on the TR and on the TD. The checks search the whole page, so
    // both clearings must work for them to pass.
    const std::string after = Edit({{{{IDC_CP_SET_ROW_COLOR, "0"}, {IDC_TBL_SET_BACKGROUND, "0"}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_CP_SET_ROW_COLOR), "1");
    EXPECT_EQ(Shown().disabled.count(IDC_CP_ROW_COLOR), 0u);
    EXPECT_EQ(Shown().text.at(IDC_TBL_COLOR_CHOICE), "0") << "the colour wins";
    EXPECT_FALSE(Has(after, "bgcolor")) << after;
    EXPECT_FALSE(Has(after, "background")) << after;

    Open("<table><tr><td>café‸</td></tr></table>");
    // Ticking the box is a separate step because the colour control starts disabled. A COLORREF
    // keeps red in its low byte, so 0x020000FF has red FF, green 0 and blue 0, written as #ff0000.
    const std::string coloured = Edit(
        {{{{IDC_CP_SET_ROW_COLOR, "1"}}, IDC_CP_SET_ROW_COLOR}, {{{IDC_CP_ROW_COLOR, "0x020000FF"}}, IDOK}});
    EXPECT_EQ(Shown().disabled.count(IDC_CP_ROW_COLOR), 1u) << "no row colour yet";
    EXPECT_TRUE(Has(coloured, "<tr bgcolor=\"#ff0000\">")) << coloured;
}

TEST_F(CellProperties, CancelLeavesNoStepAndTheSameBytes)
{
    Open("<table><tr><th>café‸</th></tr></table>");
    const std::string before = s->Written();
    // The command is called directly and not through Edit, since a cancelled dialog leaves no step
    // to undo.
    dialogs.Expect(CCellPropertiesDlg::IDD, {{{{IDC_CP_HALIGN, "Right"}}, IDCANCEL}});
    OnCellProperties(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_EQ(s->Written(), before);
    EXPECT_FALSE(s->doc->IsModified());
}

} // namespace
