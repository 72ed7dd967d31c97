// Saving a user's file in place (a page, a frame page, a ".BAK" copy): the
// target is checked before anything is written, the bytes go through a
// temporary file renamed over the target, and a failure is told apart by
// what happened, so the user hears it in plain words.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "util/AtomicFile.h"

// What a failed save ran into.
enum class SaveFailureKind {
    WriteProtected, // the file or its folder may not be written
    NoSpace,        // the disk (or the user's quota) is full, or the file
                    // would pass the process's file-size limit
    FolderMissing,  // the folder does not exist (or a part of it is a file)
    IsFolder,       // the target is a folder
    Other,          // anything else: the file is taken to be in use
};

SaveFailureKind ClassifySaveFailure(const std::error_code& ec);

// Makes a write past the process's file-size limit (ulimit -f) fail with
// EFBIG, which a save reports as it does a full disk, instead of the
// signal (SIGXFSZ) ending the program with every unsaved page. Called once
// at start.
void IgnoreFileSizeLimitSignal();

// Why `path` cannot be saved, found before anything is written: the folder
// does not exist or is no folder (ENOENT, ENOTDIR), the target is a folder
// (EISDIR), or the existing file or the folder may not be written
// (EACCES). Root passes every permission check of the system, so for root
// a file or folder without any write permission bit counts as write
// protected too: the user marked it so. Empty when the save may go ahead.
std::error_code CheckSaveTarget(const std::string& path);

// The write function of every save; empty (the default) means write(2).
// Tests put a failing one here to stand for a full disk.
FileWriteFunction& SaveWriteFunction();

// A save of `bytes` to `path`: CheckSaveTarget, then the program's own
// stale temporary files beside `path` are cleared, then the bytes are
// written safely (WriteFileAtomically). On failure the old file is as it
// was and no temporary file remains.
std::error_code SaveFileInPlace(const std::string& path, std::string_view bytes);

// Copies the file `from` to `to` whole, replacing an older `to`: the
// stale temporary files of killed copies beside `to` are cleared first; on
// any failure (a full disk among them) `to` is left as it was and nothing
// new remains.
std::error_code CopyFileWhole(const std::string& from, const std::string& to);
