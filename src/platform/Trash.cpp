#include "platform/Trash.h"

#include <gio/gio.h>
#include <sys/stat.h>

bool DeleteToRecycleBin(const std::string& path, bool skipCheck, std::string* error)
{
    if (error)
        error->clear();
    if (path.empty()) {
        if (error)
            *error = "No file or folder was named.";
        return false;
    }
    // lstat, so that a dangling symbolic link still counts as there and the
    // link itself (never what it points to) goes to the Trash.
    struct stat st;
    if (!skipCheck && lstat(path.c_str(), &st) != 0)
        return true;

    GFile* file = g_file_new_for_path(path.c_str());
    GError* failure = nullptr;
    // g_file_trash moves the item into the Trash of its own file system
    // (the user's one in XDG_DATA_HOME, or a ".Trash-UID" at the top of a
    // mounted volume). Where no trash can be made it fails and leaves the
    // item where it is: it never falls back to deleting.
    const gboolean moved = g_file_trash(file, nullptr, &failure);
    g_object_unref(file);
    if (moved)
        return true;
    if (error)
        *error = failure && failure->message ? failure->message : "The item could not be moved to the Trash.";
    if (failure)
        g_error_free(failure);
    return false;
}
