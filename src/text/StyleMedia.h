// Which rules of a read style sheet stand inside an "@media" block whose
// query a screen does not match. The sheet reader keeps the rules of such
// a block as plain rules between the block's head and a bare "}", so the
// rules that apply are sorted out here.
#pragma once

#include <string_view>

#include "text/StyleSheet.h"

// The page width that "width" features are compared with: the editor lays
// a page out once for its window and does not follow queries on resizes.
inline constexpr int kMediaViewportWidth = 1024;

// Whether a screen of viewportWidth pixels in light colours matches the
// query (the text after "@media"): a comma-separated list, each "only",
// "not", a media type and "and"-joined features. Types other than screen
// and all, dark colour schemes and features not known here do not match.
bool MediaQueryMatches(std::string_view query, int viewportWidth = kMediaViewportWidth);

// Sets each rule's forScreen: true where the rule applies on such a screen
// (outside any "@media" block, or inside blocks whose queries all match;
// the rules of other blocks such as "@supports" apply, those of
// "@keyframes" do not). Rules without a block never apply.
void MarkRulesForScreen(StyleRuleList& rules, int viewportWidth = kMediaViewportWidth);
