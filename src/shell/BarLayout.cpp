/*
 * Turns bar arrangement settings into values and back, using a settings store and plain strings
 * instead of a window. Style flags and panel sizes are read through GetInt, which supplies the
 * fallback, and panel keys come from one list that reading and writing share. A saved layout is
 * cut at '|' and put together again without the docked panes the caller's callback does not know.
 * Nothing is cached between calls apart from the constant list of hidden bars.
 */
#include "shell/BarLayout.h"

#include <algorithm>
#include <cstdlib>

#include "platform/SettingsStore.h"

namespace {

constexpr const char* kPrefsSection = "ToolBarPrefs";
constexpr const char* kTreeViewSection = "TreeView";
constexpr int kMinInventorySide = 30;

// Takes care of a null store for the read functions, so they need no check; the write functions
// test the store themselves.
int GetInt(const ISettingsStore* store, const char* section, const std::string& key, int fallback)
{
    return store ? store->GetInt(section, key, fallback) : fallback;
}

const char* PrefixOf(PanelKind kind)
{
    return kind == PanelKind::HtmlTree ? "HTML" : "Link";
}

// The panel's six keys with the field each fills.
template <typename Sizes, typename Fn> void ForEachPanelKey(PanelKind kind, Sizes& sizes, Fn fn)
{
    // Reading and writing both walk this list, so a key renamed here changes on both sides at
    // once, and sizes stored under the old key are no longer found. For HtmlTree the first key is
    // "HTMLWidthH".
    const std::string prefix = PrefixOf(kind);
    fn(prefix + "WidthH", sizes.nWidthH);
    fn(prefix + "HeightH", sizes.nHeightH);
    fn(prefix + "WidthV", sizes.nWidthV);
    fn(prefix + "HeightV", sizes.nHeightV);
    fn(prefix + "WidthF", sizes.nWidthF);
    fn(prefix + "HeightF", sizes.nHeightF);
}

} // namespace

ToolBarStyle ReadToolBarPrefs(const ISettingsStore* store)
{
    ToolBarStyle style;
    // Any nonzero number reads as true, while WriteToolBarPrefs stores just 1 or 0.
    style.bLarge = GetInt(store, kPrefsSection, "Large", 0) != 0;
    style.bNormalImages = GetInt(store, kPrefsSection, "Normal", 1) != 0;
    style.bHighlight = GetInt(store, kPrefsSection, "Highlight", 0) != 0;
    style.bSwapped = GetInt(store, kPrefsSection, "Swapped", 0) != 0;
    return style;
}

void WriteToolBarPrefs(ISettingsStore* store, const ToolBarStyle& style)
{
    if (!store)
        return;
    store->WriteInt(kPrefsSection, "Large", style.bLarge ? 1 : 0);
    store->WriteInt(kPrefsSection, "Normal", style.bNormalImages ? 1 : 0);
    store->WriteInt(kPrefsSection, "Highlight", style.bHighlight ? 1 : 0);
    store->WriteInt(kPrefsSection, "Swapped", style.bSwapped ? 1 : 0);
}

PanelSizes ReadPanelSizes(const ISettingsStore* store, PanelKind kind)
{
    PanelSizes sizes;
    ForEachPanelKey(kind, sizes, [store](const std::string& key, int& value) {
        // The field still holds its initial number from PanelSizes when it is passed as the
        // fallback, so a missing "HTMLWidthH" leaves nWidthH at 200.
        value = GetInt(store, kTreeViewSection, key, value);
    });
    // Has to follow the reading: a stored 12 comes back as 30. WritePanelSizes applies no minimum
    // and stores the numbers as given.
    if (kind == PanelKind::Inventory) {
        sizes.nWidthH = std::max(sizes.nWidthH, kMinInventorySide);
        sizes.nHeightH = std::max(sizes.nHeightH, kMinInventorySide);
    }
    return sizes;
}

void WritePanelSizes(ISettingsStore* store, PanelKind kind, const PanelSizes& sizes)
{
    if (!store)
        return;
    // The shared key list hands out int&, which cannot bind to the fields of a const object, hence
    // the copy.
    PanelSizes copy = sizes;
    ForEachPanelKey(kind, copy, [store](const std::string& key, int& value) {
        store->WriteInt(kTreeViewSection, key, value);
    });
}

const std::vector<int>& DefaultHiddenBars()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<int> hidden = {BAR_IMAGE_MAP, BAR_TABLE, BAR_WIZARD, kPreviewBarId,
                                            BAR_COMPONENT};
    return hidden;
}

std::string PaneNameOf(int barId)
{
    return "bar" + std::to_string(barId);
}

int BarIdOfPaneName(const std::string& name)
{
    // The shortest name accepted is "bar" with one digit. "bar0" is well formed but also gives 0,
    // so 0 cannot serve as a real bar's identifier.
    if (name.size() < 4 || name.compare(0, 3, "bar") != 0)
        return 0;
    int id = 0;
    for (size_t i = 3; i < name.size(); ++i) {
        // The limit is tested before the multiplication and keeps id inside int: from 100000000
        // the next digit gives at most 1000000009, and one more digit after that makes the result
        // 0.
        if (name[i] < '0' || name[i] > '9' || id > 100000000)
            return 0;
        id = id * 10 + (name[i] - '0');
    }
    return id;
}

namespace {

// The value of "key=" in one pane entry ("name=a;caption=b;state=c;..."),
// or empty.
std::string EntryValue(const std::string& entry, const std::string& key)
{
    // Walks the parts between semicolons and returns the first match. The whole text before '='
    // must equal key, so "state" does not match "mystate=1", and the value keeps any further '='.
    size_t start = 0;
    while (start <= entry.size()) {
        size_t end = entry.find(';', start);
        if (end == std::string::npos)
            end = entry.size();
        const std::string part = entry.substr(start, end - start);
        const size_t eq = part.find('=');
        if (eq != std::string::npos && part.compare(0, eq, key) == 0)
            return part.substr(eq + 1);
        start = end + 1;
    }
    return {};
}

} // namespace

std::string DropMissingDockedPanes(const std::string& layout,
                                   const std::function<bool(const std::string& name)>& paneExists)
{
    // A layout is entries separated by '|': a version word, pane entries
    // ("name=...;state=..."), dock sizes ("dock_size(...)=..."). A pane is
    // floating when bit 0 of its state is set.
    constexpr unsigned long kFloatingBit = 1;
    std::string result;
    size_t start = 0;
    while (start < layout.size()) {
        size_t end = layout.find('|', start);
        const bool last = end == std::string::npos;
        if (last)
            end = layout.size();
        const std::string entry = layout.substr(start, end - start);
        bool keep = true;
        // Entries that do not begin with "name=", such as the version word and the dock sizes, are
        // copied unchanged.
        if (entry.compare(0, 5, "name=") == 0) {
            const std::string name = EntryValue(entry, "name");
            // A missing or unreadable state becomes 0 and so counts as docked. State 5 has bit 0
            // set and is kept without asking paneExists; state 4 is kept only if the pane exists.
            const unsigned long state = std::strtoul(EntryValue(entry, "state").c_str(), nullptr, 10);
            keep = (state & kFloatingBit) != 0 || paneExists(name);
        }
        // Each '|' goes with the entry before it, so dropping the middle of
        // "v|name=bar9;state=0|d" gives "v|d" with no empty entry between.
        if (keep) {
            result += entry;
            if (!last)
                result += '|';
        }
        start = end + 1;
    }
    return result;
}

int NextUserToolBarId(int userToolBarCount, const std::function<bool(int id)>& idInUse)
{
    // With 2 user toolbars the search starts at 241; if 241 and 242 are taken the result is 243.
    // The loop ends only when idInUse returns false, so the callback must not accept every number.
    int id = 239 + userToolBarCount;
    while (idInUse(id))
        ++id;
    return id;
}

ButtonSize UserToolBarButtonSize(bool large)
{
    const int image = large ? kLargeImageSize : kSmallImageSize;
    return {image + kButtonExtraWidth, image + kButtonExtraHeight};
}
