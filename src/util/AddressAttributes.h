// The attributes that hold an address, as (tag, attribute) pairs, and the
// addresses in the url() values of a STYLE attribute or a style sheet. A page saved into another
// folder has each of them rebased, so that it still reaches the same file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Whether the attribute of the tag (names in any case) holds an address.
bool HoldsAddress(std::string_view tag, std::string_view attribute);

// The style text with the address in each url() (quoted or not) given to
// rebase and replaced by what it returns.
std::string RebaseStyleUrls(std::string_view style, const std::function<std::string(const std::string&)>& rebase);
// The same for a whole style sheet, which also names files as the quoted
// text of an "@import" ("@import "more.css";").
std::string RebaseSheetUrls(std::string_view sheet, const std::function<std::string(const std::string&)>& rebase);
