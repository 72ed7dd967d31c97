/*
 * Takes a snapshot of a file with stat, and later takes a second one to compare with it.
 */
#include "util/FileStamps.h"

#include <sys/stat.h>

FileStamp StampFile(const std::string& path)
{
    FileStamp stamp;
    // Set before stat, so a missing file still gives a usable stamp and its later appearance
    // counts as a change.
    stamp.known = true;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    return stamp;
}

bool FileChangedSince(const FileStamp& then, const std::string& path)
{
    if (!then.known)
        return false;
    const FileStamp now = StampFile(path);
    if (now.exists != then.exists)
        return true;
    return now.exists && (now.device != then.device || now.inode != then.inode || now.size != then.size ||
                          now.modified.tv_sec != then.modified.tv_sec ||
                          now.modified.tv_nsec != then.modified.tv_nsec);
}
