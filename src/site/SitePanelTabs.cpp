/*
 * Works out how the site panel's four tabs share its width and what caption each can carry. The
 * layout yields a tab width; the caption fitting takes one, along with a measuring function from
 * the caller, so nothing here depends on a window or font. Tab numbers out of range get fixed
 * fallbacks rather than errors.
 */
#include "site/SitePanelTabs.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kEdgeRoom = 24;
constexpr int kWidestTab = 100;

// The byte offsets where the characters of a UTF-8 text end.
std::vector<size_t> CharacterEnds(const std::string& text)
{
    // An end lies before each byte that is not a continuation byte (10xxxxxx), so cutting there
    // does not split a character: "aé", three bytes, gives 1 and 3.
    std::vector<size_t> ends;
    for (size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    return ends;
}

} // namespace

const char* SitePanelTabName(int tab)
{
    static const char* const kNames[kSitePanelTabCount] = {"Html", "Group", "Gallery", "Site"};
    return tab >= 0 && tab < kSitePanelTabCount ? kNames[tab] : "";
}

int SitePanelTabFromSetting(int value)
{
    return value >= 0 && value < kSitePanelTabCount ? value : kTabHtml;
}

SitePanelTabLayout LayoutSitePanelTabs(int panelWidth)
{
    SitePanelTabLayout layout;
    const int quarter = (panelWidth - 10) / 4;
    // A panel of 110 pixels gives quarter 25, so tabs of 24 with icons; 109 gives 24, so 23
    // without. The lower bound of 1 covers panels too narrow to divide.
    layout.tabWidth = std::max(1, quarter >= kWidestTab + 2 ? kWidestTab : quarter - 1);
    layout.icons = quarter >= 25;
    return layout;
}

std::string FitTabCaption(const std::string& name, int tabWidth,
                          const std::function<int(const std::string&)>& measure)
{
    if (tabWidth < kEdgeRoom)
        return {};
    const int room = tabWidth - kEdgeRoom;
    if (measure(name) < room)
        return name;
    const std::vector<size_t> ends = CharacterEnds(name);
    for (size_t n = ends.size(); n >= 1; --n) {
        const std::string caption = name.substr(0, ends[n - 1]) + "...";
        if (measure(caption) < room)
            return caption;
    }
    if (ends.empty())
        return {};
    // One character with fewer dots.
    const std::string first = name.substr(0, ends[0]);
    for (const char* dots : {"..", "."}) {
        const std::string caption = first + dots;
        if (measure(caption) < room)
            return caption;
    }
    return {};
}
