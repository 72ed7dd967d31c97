// What a file on disk was like when the program last read or wrote it, so
// that a change another program made since is noticed: its size, its
// modification time or the file itself (a save that replaces the file by
// renaming gives it a new inode) differ.
#pragma once

#include <string>

#include <sys/types.h>
#include <time.h>

struct FileStamp {
    bool known = false;  // false: no stamp taken
    bool exists = false; // the file was there
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
};

// The stamp of the file at `path` now (known, and exists when it is there).
FileStamp StampFile(const std::string& path);

// Whether the file at `path` is no longer what `then` saw: it changed, was
// replaced, came or went. An unknown stamp never counts as changed.
bool FileChangedSince(const FileStamp& then, const std::string& path);
