// File tests on local paths.
#pragma once

#include <string>

// 1 when something of that name exists and is not a folder; an existing
// folder gives 1 only when mode is 2. 0 for an empty path, a path ending in
// "/", a missing one, and a relative one: local paths are absolute and never
// read against the process's current folder.
int FileExists(const std::string& path, int mode);

// A path the user gave relative to the current folder (a command line, a
// test tool) made absolute and normal, so that links are worked out against
// real folders; empty, absolute paths and addresses with a scheme (":")
// come back as they are.
std::string AbsoluteLocalPath(const std::string& path);

// Both name regular files that hold the same bytes.
bool HoldSameBytes(const std::string& first, const std::string& second);

// Whether two local paths (files or folders, which need not exist yet: the
// nearest existing folder above stands for them) lie on one file system,
// the desktop's counterpart of one drive. True when either cannot be told.
bool OnSameFileSystem(const std::string& first, const std::string& second);

// Whether the absolute path names something inside folder (below it, not
// the folder itself), both with their links resolved as far as they exist.
bool IsInsideFolder(const std::string& folder, const std::string& path);
