// File tests on local paths.
#pragma once

#include <string>

// 1 when something of that name exists and is not a folder; an existing
// folder gives 1 only when mode is 2. 0 for an empty path, a path ending in
// "/", a missing one, and a relative one: local paths are absolute and never
// read against the process's current folder.
int FileExists(const std::string& path, int mode);
