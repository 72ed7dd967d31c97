// The Inventory panel's logic: the refill from the active page, header
// click sorting, and the site panel's summary rows.
#include <gtest/gtest.h>

#include "../platform/TestFolder.h"
#include "../view/PageFixture.h"
#include "shell/InventoryList.h"

namespace {

class InventoryListTest : public PageTest {
protected:
    InventoryListTest()
    {
        // Stands in for the application's active page: clearing the page flag makes the inventory
        // see no view.
        inventory.m_activeView = [this]() -> CInputView* { return page ? &view : nullptr; };
    }
    std::vector<std::string> Column(int c) const
    {
        std::vector<std::string> out;
        // Reads the texts in their current row order, so comparing a column checks the sorting as
        // well.
        for (const ReportRow& r : inventory.m_pageList.Rows())
            out.push_back(r.texts[c]);
        return out;
    }
    bool page = true;
    CInventory inventory;
};

TEST_F(InventoryListTest, RowsArriveInNameOrder)
{
    // The names are out of order in the source, so the expected order can come just from sorting.
    Read("<form name=\"zeta\"></form><form name=\"Alpha\"></form><form name=\"beta\"></form>");
    inventory.Refresh();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
}

TEST_F(InventoryListTest, SizeSortsByNumberThenFlipsAndNameKeepsTheDirection)
{
    CTestFolder folder;
    // Sizes 100, 9 and 20 tell the two orders apart: as text they would sort as 100, 20, 9.
    WriteTestFile(folder / "b.txt", std::string(100, 'x'));
    WriteTestFile(folder / "c.txt", std::string(9, 'x'));
    WriteTestFile(folder / "a.txt", std::string(20, 'x'));
    Read("<a href=\"file://" + folder.Path() + "/b.txt\">b</a><a href=\"file://" + folder.Path() +
         "/c.txt\">c</a><a href=\"file://" + folder.Path() + "/a.txt\">a</a>");
    // There is no Refresh beforehand, so sorting has to fill the list itself.
    inventory.SortByColumn(2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"9", "20", "100"})); // numbers, not text
    // A second click on the same column flips the direction. Moving to another column keeps it, so
    // the names below come out descending.
    inventory.SortByColumn(2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"100", "20", "9"}));
    inventory.SortByColumn(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(inventory.m_nSortColumn, 0);
    EXPECT_EQ(inventory.m_nSortDirection, 1);
}

TEST_F(InventoryListTest, TextComparisonIsByteOrderAndEqualRowsKeepTheirOrder)
{
    // The result is 1 when the first text belongs after the second and 0 otherwise, equal texts
    // included. By bytes "b" (0x62) follows "B" (0x42).
    EXPECT_EQ(CInventory::CompareTexts("b", "B", 0), 1);
    EXPECT_EQ(CInventory::CompareTexts("B", "b", 0), 0);
    // The é starts with byte 0xC3, above "e", so ascending order would give 1; the third argument
    // of 1 reverses it.
    EXPECT_EQ(CInventory::CompareTexts("café", "cafe", 1), 0);
    // Compared as numbers, 12 is above 9; as text "1" would come before "9". In the next line
    // "N/A" does not rank above 0.
    EXPECT_EQ(CInventory::CompareTexts("12KB", "9", 3), 1);
    EXPECT_EQ(CInventory::CompareTexts("N/A", "0", 3), 0);
    Read("<form name=\"x\" action=\"2\"></form><form name=\"y\" action=\"1\"></form>"
         "<form name=\"z\" action=\"2\"></form>");
    inventory.SortByColumn(3); // every Type is "Form": the name order stays
    EXPECT_EQ(Column(0), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(InventoryListTest, NoPageOrAPreviewBeingDrawn)
{
    Read("<form></form>");
    inventory.Refresh();
    ASSERT_EQ(inventory.m_pageList.Rows().size(), 1u);
    app.m_bDrawingPreview = true;
    // Without a page a refresh normally empties the list. The preview flag set above must prevent
    // that, and clearing it lets the same call empty the rows.
    page = false;
    inventory.Refresh();
    EXPECT_EQ(inventory.m_pageList.Rows().size(), 1u); // unchanged while a preview is drawn
    app.m_bDrawingPreview = false;
    inventory.Refresh();
    EXPECT_TRUE(inventory.m_pageList.Rows().empty());
}

TEST_F(InventoryListTest, SummaryRowsShowKilobytes)
{
    inventory.AddRow("Pages", 3, 1536, "HTML pages");
    inventory.AddRow("日本語", 0, 0, "");
    ASSERT_EQ(inventory.m_summaryRows.size(), 2u);
    EXPECT_EQ(inventory.m_summaryRows[0][1], "3");
    // 1536 / 1024 is 1.5, and the fraction is cut off. A size of 0 is shown as blank instead of
    // "0KB".
    EXPECT_EQ(inventory.m_summaryRows[0][2], "1KB");
    EXPECT_EQ(inventory.m_summaryRows[1][2], "");
}

} // namespace
