// One level of a local folder for the walks that send a folder tree: its
// files and subfolders by name, without the process's current folder.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// The folders a walk has entered (device and inode), so that a link back
// up the tree is not followed round for ever.
using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

// Lists folder, sorted by name: the full paths of its files and of its
// subfolders (links followed). A subfolder already in visited is left
// out; folder itself is added to it. False when folder cannot be read.
bool ListLocalFolder(const std::string& folder, std::vector<std::string>& files,
                     std::vector<std::string>& folders, VisitedFolders& visited);
