/*
 * Checks how toolbar styles, panel sizes and the saved docking layout are read, written and
 * repaired. Settings pass through an in-memory store, so a write can be checked both through the
 * matching read function and through the raw keys. The layout tests hand in a predicate that says
 * which panes or ids exist, so they need no windows. Nothing is shared between the tests; each
 * builds its own store or strings.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/MemorySettingsStore.h"
#include "shell/BarLayout.h"

namespace {

TEST(BarLayoutTest, FirstRunGivesTheDefaultStylesAndSizes)
{
    CMemorySettingsStore empty;
    // An empty store and a null store must both give the defaults, so readers can be called before
    // there is any settings store.
    for (const ISettingsStore* store :
         {static_cast<const ISettingsStore*>(&empty), static_cast<const ISettingsStore*>(nullptr)}) {
        const ToolBarStyle style = ReadToolBarPrefs(store);
        EXPECT_FALSE(style.bLarge);
        EXPECT_TRUE(style.bNormalImages);
        EXPECT_FALSE(style.bHighlight);
        EXPECT_FALSE(style.bSwapped);
        const PanelSizes tree = ReadPanelSizes(store, PanelKind::HtmlTree);
        EXPECT_EQ(tree.nWidthV, 100);
        EXPECT_EQ(tree.nHeightV, 200);
        const PanelSizes inventory = ReadPanelSizes(store, PanelKind::Inventory);
        EXPECT_EQ(inventory.nWidthH, 200);
        EXPECT_EQ(inventory.nHeightH, 100);
    }
    // Comparing as a set leaves the order of the default list free.
    const std::set<int> hidden(DefaultHiddenBars().begin(), DefaultHiddenBars().end());
    EXPECT_EQ(hidden, (std::set<int>{BAR_IMAGE_MAP, BAR_TABLE, BAR_WIZARD, kPreviewBarId, BAR_COMPONENT}));
}

TEST(BarLayoutTest, PrefsAndSizesRoundTripAndSmallInventorySidesAreRaised)
{
    CMemorySettingsStore store;
    WriteToolBarPrefs(&store, {true, false, true, true});
    const ToolBarStyle style = ReadToolBarPrefs(&store);
    EXPECT_TRUE(style.bLarge && !style.bNormalImages && style.bHighlight && style.bSwapped);
    // The fallback of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(store.GetInt("toolbarprefs", "LARGE", -1), 1);

    PanelSizes sizes{10, 12, 300, 400, 500, 600};
    WritePanelSizes(&store, PanelKind::Inventory, sizes);
    // The raw 10 is stored as given. Raising happens on reading: 10 and 12 both come back as 30,
    // while 300 and 600 pass unchanged.
    EXPECT_EQ(store.GetInt("TreeView", "LinkWidthH", 0), 10);
    const PanelSizes read = ReadPanelSizes(&store, PanelKind::Inventory);
    EXPECT_EQ(read.nWidthH, 30);
    EXPECT_EQ(read.nHeightH, 30);
    EXPECT_EQ(read.nWidthV, 300);
    EXPECT_EQ(read.nHeightF, 600);
    // The tree's sizes are not raised and its keys are its own.
    WritePanelSizes(&store, PanelKind::HtmlTree, {10, 12, 14, 16, 18, 20});
    EXPECT_EQ(ReadPanelSizes(&store, PanelKind::HtmlTree).nWidthH, 10);
    EXPECT_EQ(store.GetInt("TreeView", "HTMLHeightF", 0), 20);
}

TEST(BarLayoutTest, SavedLayoutLosesOnlyDockedPanesThatAreGone)
{
    // The states of bar240 and bar241 differ by one, 2098176 against 2098177. Neither bar exists,
    // but just bar240 is dropped, because the odd state marks a floating pane.
    const std::string layout = "layout2|name=pages;caption=;state=768;dir=5|"
                               "name=bar558;caption=Standard;state=2098176;dir=1|"
                               "name=bar240;caption=Mine;state=2098176;dir=1|"
                               "name=bar241;caption=Float;state=2098177;dir=1|"
                               "dock_size(1,0,0)=30|";
    const std::set<std::string> existing = {"pages", "bar558"};
    const std::string kept =
        DropMissingDockedPanes(layout, [&](const std::string& name) { return existing.count(name) != 0; });
    EXPECT_EQ(kept, "layout2|name=pages;caption=;state=768;dir=5|"
                    "name=bar558;caption=Standard;state=2098176;dir=1|"
                    "name=bar241;caption=Float;state=2098177;dir=1|"
                    "dock_size(1,0,0)=30|");
    // Nothing missing: unchanged.
    EXPECT_EQ(DropMissingDockedPanes(layout, [](const std::string&) { return true; }), layout);
    EXPECT_EQ(DropMissingDockedPanes("", [](const std::string&) { return false; }), "");
}

TEST(BarLayoutTest, PaneNamesCarryTheBarId)
{
    EXPECT_EQ(PaneNameOf(558), "bar558");
    EXPECT_EQ(BarIdOfPaneName("bar558"), 558);
    EXPECT_EQ(BarIdOfPaneName("bar"), 0);
    EXPECT_EQ(BarIdOfPaneName("pages"), 0);
    EXPECT_EQ(BarIdOfPaneName("bar5x"), 0);
    // Digits too large for an int give 0, the same answer as a name that carries no id.
    EXPECT_EQ(BarIdOfPaneName("bar99999999999999"), 0);
}

TEST(BarLayoutTest, NewUserBarIdsSkipUsedOnesAndButtonsFollowTheSize)
{
    EXPECT_EQ(NextUserToolBarId(0, [](int) { return false; }), 239);
    const std::set<int> used = {241, 242};
    // With two user bars the search begins past 239 and 240, which are free here, then steps over
    // the used 241 and 242 to reach 243.
    EXPECT_EQ(NextUserToolBarId(2, [&](int id) { return used.count(id) != 0; }), 243);
    const ButtonSize large = UserToolBarButtonSize(true);
    EXPECT_EQ(large.cx, 42);
    EXPECT_EQ(large.cy, 41);
    const ButtonSize small = UserToolBarButtonSize(false);
    EXPECT_EQ(small.cx, 28);
    EXPECT_EQ(small.cy, 27);
}

} // namespace
