// The site panel's tabs: how wide they get, when they lose their icons and
// how a name shrinks to fit, with a measure of 6 pixels per character.
#include <gtest/gtest.h>

#include "site/SitePanelTabs.h"

namespace {

int SixPerCharacter(const std::string& text)
{
    return 6 * static_cast<int>(text.size());
}

TEST(SitePanelTabs, TabWidthAndIconsFollowThePanelWidth)
{
    struct Case {
        int panelWidth;
        int tabWidth;
        bool icons;
        const char* why;
    };
    const Case cases[] = {
        {1000, 100, true, "wide panels keep 100-pixel tabs"},
        {418, 100, true, "a quarter of 102 is the narrowest for 100"},
        {417, 100, true, "(417 - 10) / 4 is still 101: one less, 100"},
        {414, 100, true, "a quarter of 101 gives 100"},
        {410, 99, true, "a quarter of 100 gives 99"},
        {110, 24, true, "a quarter of 25 keeps the icons"},
        {109, 23, false, "below 110 pixels the icons go"},
        {14, 1, false, "a quarter of 1: the smallest tab"},
        {0, 1, false, "no width at all still gives a tab of 1"},
    };
    for (const Case& c : cases) {
        const SitePanelTabLayout layout = LayoutSitePanelTabs(c.panelWidth);
        EXPECT_EQ(layout.tabWidth, c.tabWidth) << c.why;
        EXPECT_EQ(layout.icons, c.icons) << c.why;
    }
}

TEST(SitePanelTabs, CaptionsShrinkToPrefixesThenDotsThenNothing)
{
    // "Gallery" is 42 pixels; 24 stay for the icon and the edges, and a
    // caption must be narrower than what is left.
    struct Case {
        int tabWidth;
        const char* caption;
        const char* why;
    };
    const Case cases[] = {
        {100, "Gallery", "the whole name fits"},
        {67, "Gallery", "42 pixels is below 43"},
        {66, "Gal...", "the whole name needs room above 42, and Gall... is 42 too"},
        {60, "Ga...", "Gal... at 36 is not below 36"},
        {49, "G...", "one letter with three dots: 24 below 25"},
        {48, "G..", "G... at 24 is not below 24: two dots"},
        {42, "G.", "G.. at 18 is not below 18: one dot"},
        {36, "", "G. at 12 is not below 12: nothing fits"},
        {23, "", "narrower than 24: empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitTabCaption("Gallery", c.tabWidth, SixPerCharacter), c.caption)
            << c.tabWidth << ": " << c.why;
}

TEST(SitePanelTabs, PrefixesNeverSplitACharacter)
{
    // Two-byte characters measured by their bytes: a prefix cut inside a
    // character would fit where the whole character does not.
    EXPECT_EQ(FitTabCaption("éééé", 67, SixPerCharacter), "éé...");
    EXPECT_EQ(FitTabCaption("éééé", 61, SixPerCharacter), "é...");
    EXPECT_EQ(FitTabCaption("éééé", 49, SixPerCharacter), "é..");
}

TEST(SitePanelTabs, StoredTabsOutsideTheRangeShowTheHtmlTab)
{
    EXPECT_EQ(SitePanelTabFromSetting(3), kTabSite);
    EXPECT_EQ(SitePanelTabFromSetting(4), kTabHtml);
    EXPECT_EQ(SitePanelTabFromSetting(-1), kTabHtml);
}

} // namespace
