// The name a fetched file gets in its local folder.
#pragma once

#include <string>

// The last part of the address's path (query and fragment dropped; '/' and
// '\' both separate) with every character other than ASCII letters,
// digits, '.', '-' and '_' made '_', so no address can name a file outside
// the folder; fallback when nothing usable is left.
std::string LocalNameForUrl(const std::string& url, const char* fallback = "picture");
