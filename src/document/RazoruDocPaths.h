// Small text helpers the document's file code shares: the file-name and
// folder parts of a local path, whether a path exists, and the string-table
// text more than one of its files uses.
#pragma once

#include <filesystem>
#include <string>

#include "platform/StringTable.h"
#include "util/StringIds.h"

namespace docfile {

// pattern with its first "%s" replaced by value.
inline std::string FormatText(const std::string& pattern, const std::string& value)
{
    const size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// The part after the last "/" (the whole path when there is none).
inline std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part before the last "/" ("" when there is none).
inline std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// True when something of that name exists (never for an empty path).
inline bool PathExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

} // namespace docfile
