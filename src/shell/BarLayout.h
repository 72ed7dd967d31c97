// The rules of the main window's bar arrangement that need no window: the
// four style preferences and the panels' sizes as the profile keeps them,
// the bars hidden by the default arrangement, the check of a saved layout
// before it is loaded, and the rules for a new user toolbar's identifier,
// name and button size.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/ToolBarTables.h"

class ISettingsStore;

// "ToolBarPrefs": "Large" (0), "Normal" (1), "Highlight" (0), "Swapped" (0).
// A null store gives the defaults; writing to a null store does nothing.
ToolBarStyle ReadToolBarPrefs(const ISettingsStore* store);
void WriteToolBarPrefs(ISettingsStore* store, const ToolBarStyle& style);

// One panel's sizes for its three dock states ("TreeView" keys).
struct PanelSizes {
    int nWidthH = 200, nHeightH = 100; // docked at the top or bottom
    int nWidthV = 100, nHeightV = 200; // docked at the left or right
    int nWidthF = 100, nHeightF = 200; // floating
};
// The Html Tree panel's keys start with "HTML", the Inventory's with
// "Link". The Inventory's "LinkWidthH" and "LinkHeightH" are raised to 30
// when smaller.
enum class PanelKind { HtmlTree, Inventory };
PanelSizes ReadPanelSizes(const ISettingsStore* store, PanelKind kind);
void WritePanelSizes(ISettingsStore* store, PanelKind kind, const PanelSizes& sizes);
// The smallest size of a panel.
inline constexpr int kPanelMinSize = 32;

// The identifiers of the panes besides the type toolbars.
inline constexpr int kHtmlTreePanelId = 351;
inline constexpr int kInventoryPanelId = 353;
inline constexpr int kPreviewBarId = 587;
// The bars the default arrangement hides: Image Map, Table, Wizard, the
// Preview bar and Component.
const std::vector<int>& DefaultHiddenBars();

// A pane's name in the saved layout: "bar<id>".
std::string PaneNameOf(int barId);
// The bar identifier in a pane name, or 0 when it is not one.
int BarIdOfPaneName(const std::string& name);

// The saved layout without the entries of panes that are docked and do
// not exist (paneExists says which names exist); floating entries and all
// other parts stay as they were.
std::string DropMissingDockedPanes(const std::string& layout,
                                   const std::function<bool(const std::string& name)>& paneExists);

// The saved layout's place in the profile: section "General".
inline constexpr const char* kBarStateSection = "General";
inline constexpr const char* kBarStateKey = "Layout";

// A new user toolbar's identifier: 239 + the number of user toolbars,
// counted up while a bar already has it.
int NextUserToolBarId(int userToolBarCount, const std::function<bool(int id)>& idInUse);
// A user toolbar's button size: the Standard bar's image size in use +
// (7, 6), so 42 x 41 with large buttons, else 28 x 27.
struct ButtonSize {
    int cx;
    int cy;
};
ButtonSize UserToolBarButtonSize(bool large);
