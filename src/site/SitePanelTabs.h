// The site panel's four tabs: their names and icons, the icon indexes the
// panel shares with its trees, and how the tabs fit a panel of a given
// width.
#pragma once

#include <functional>
#include <string>

// The tabs in their order.
enum SitePanelTab : int { kTabHtml = 0, kTabGroup = 1, kTabGallery = 2, kTabSite = 3 };
inline constexpr int kSitePanelTabCount = 4;

// Indexes in the panel's icon list (45 icons): 1 to 38 are the elements'
// icons of the Html tree; these are the panel's own.
namespace SitePanelIcon {
inline constexpr int kOtherFile = 0;
inline constexpr int kHtmlRoot = 2;
inline constexpr int kGalleryRoot = 8;
inline constexpr int kGalleryItem = 10;
inline constexpr int kPicture = 20;
inline constexpr int kFirstTab = 39; // 39 to 42, the tabs in order
inline constexpr int kSiteRoot = 42;
inline constexpr int kPage = 43;
inline constexpr int kFolder = 44;
inline constexpr int kCount = 45;
} // namespace SitePanelIcon

// "Html", "Group", "Gallery", "Site"; empty for another index.
const char* SitePanelTabName(int tab);
// The tab a stored setting names: 0 to 3, anything else the Html tab.
int SitePanelTabFromSetting(int value);

// The tabs' width in a panel width pixels wide, and whether they show
// their icons (not in a panel narrower than 110 pixels).
struct SitePanelTabLayout {
    int tabWidth = 1;
    bool icons = true;
};
SitePanelTabLayout LayoutSitePanelTabs(int panelWidth);

// The caption name gets on a tab tabWidth pixels wide, measure giving a
// text's width: the whole name, else the longest prefix followed by
// "...", else one character with "..", then ".", else nothing. 24 pixels
// stay free for the icon and the edges.
std::string FitTabCaption(const std::string& name, int tabWidth,
                          const std::function<int(const std::string&)>& measure);

// Ctrl+D (either case): from the panel back to the page.
inline bool IsFocusPageKey(int keyCode, bool ctrlHeld)
{
    return ctrlHeld && (keyCode == 'D' || keyCode == 'd');
}
