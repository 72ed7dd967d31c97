// Style sheet files read for a page: bounded in size, so that a huge file
// named as a sheet cannot fill the memory, and the local sheets they
// import.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "text/StyleSheet.h"

// Files shorter than this are not read as sheets.
inline constexpr std::uintmax_t kSmallestSheetBytes = 10;
// Longer sheets are cut here.
inline constexpr std::uintmax_t kLargestSheetBytes = 1024 * 1024;

// The text of a sheet file, at most kLargestSheetBytes of it: a longer
// file is cut and a status notice says so. False when the file is not a
// regular file, cannot be read or is shorter than kSmallestSheetBytes.
bool ReadStyleSheetFile(const std::string& path, std::string& text);

// Appends to `out` the rules of the local *.css sheets that `text` (a
// sheet in `folder`) imports, each after the sheets it imports in turn,
// their url() addresses made absolute against their own folders. A file in
// `seen` is not read again, so that sheets importing each other end.
void ReadImportedRules(const std::string& text, const std::string& folder, std::set<std::string>& seen,
                       StyleRuleList& out);
