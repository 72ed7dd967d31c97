/*
 * Checks a save before it starts, carries it out, and sorts the error afterwards. SaveFileInPlace
 * goes through CheckSaveTarget before it clears stale files and writes, while CopyFileWhole reads
 * its source whole and does not run that check. Both take their write function from the one object
 * behind SaveWriteFunction, so a change there affects later saves of either kind.
 */
#include "util/FileSave.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code Errno(int value)
{
    return {value, std::generic_category()};
}

// The system's own answer (write permission for this user, a read-only
// file system), and for root, who passes that check, the mode bits.
bool MayWrite(const std::string& path, const struct stat& st)
{
    // AT_EACCESS tests the effective user, which is the one that writes are made as.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    return geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

SaveFailureKind ClassifySaveFailure(const std::error_code& ec)
{
    // The errno values below have their meaning only in these two categories; another category's
    // number could match by chance.
    if (ec.category() != std::generic_category() && ec.category() != std::system_category())
        return SaveFailureKind::Other;
    switch (ec.value()) {
    case EACCES:
    case EPERM:
    case EROFS:
        return SaveFailureKind::WriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SaveFailureKind::NoSpace;
    case ENOENT:
    case ENOTDIR:
        return SaveFailureKind::FolderMissing;
    case EISDIR:
        return SaveFailureKind::IsFolder;
    default:
        return SaveFailureKind::Other;
    }
}

void IgnoreFileSizeLimitSignal()
{
    signal(SIGXFSZ, SIG_IGN);
}

std::error_code CheckSaveTarget(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Errno(EISDIR);
        if (S_ISREG(st.st_mode) && !MayWrite(path, st))
            return Errno(EACCES);
    } else if (errno != ENOENT) {
        // ENOENT is let through because a save may create the file; the folder check below still
        // catches a missing folder.
        return Errno(errno);
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "page" has no parent part, so its folder is the current one.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    if (stat(folder.c_str(), &st) != 0)
        return Errno(errno);
    if (!S_ISDIR(st.st_mode))
        return Errno(ENOTDIR);
    // Needed even when the file exists, since the temporary file is made and renamed in this
    // folder.
    if (!MayWrite(folder, st))
        return Errno(EACCES);
    return {};
}

FileWriteFunction& SaveWriteFunction()
{
    static FileWriteFunction write;
    return write;
}

std::error_code SaveFileInPlace(const std::string& path, std::string_view bytes)
{
    if (std::error_code ec = CheckSaveTarget(path))
        return ec;
    RemoveStaleTemporaryFiles(path);
    return WriteFileAtomically(path, bytes, SaveWriteFunction());
}

std::error_code CopyFileWhole(const std::string& from, const std::string& to)
{
    std::string bytes;
    if (std::error_code ec = ReadWholeFile(from, bytes))
        return ec;
    RemoveStaleTemporaryFiles(to);
    return WriteFileAtomically(to, bytes, SaveWriteFunction());
}
