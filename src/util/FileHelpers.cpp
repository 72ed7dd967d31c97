/*
 * Answers questions about local paths by asking the file system, and changes nothing on disk.
 * Lookup errors become a plain answer: the other tests then say no, while OnSameFileSystem says
 * yes when a device cannot be read. DeviceOf serves OnSameFileSystem alone.
 */
#include "util/FileHelpers.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "util/AtomicFile.h"

int FileExists(const std::string& path, int mode)
{
    if (path.empty() || path.front() != '/' || path.back() == '/')
        return 0;
    struct stat st;
    // stat follows symbolic links, so a link whose target is gone counts as missing.
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    if (S_ISDIR(st.st_mode))
        return mode == 2 ? 1 : 0;
    return 1;
}

std::string AbsoluteLocalPath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find(':') != std::string::npos)
        return path;
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return error ? path : whole.lexically_normal().string();
}

bool HoldSameBytes(const std::string& first, const std::string& second)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(first, ec) || !std::filesystem::is_regular_file(second, ec) ||
        std::filesystem::file_size(first, ec) != std::filesystem::file_size(second, ec) || ec)
        return false;
    std::string a, b;
    return !ReadWholeFile(first, a) && !ReadWholeFile(second, b) && a == b;
}

namespace {

// The device of path or of the nearest existing folder above it; false
// when none can be read.
bool DeviceOf(std::string path, dev_t& device)
{
    // Each failed stat drops the last part and tries again: "/a/b/c" leads to "/a/b", then "/a",
    // then "/".
    while (!path.empty()) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) {
            device = st.st_dev;
            return true;
        }
        const size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return false;
        // For "/a" the substr would be empty and end the loop before the root was tried.
        path = slash == 0 ? std::string("/") : path.substr(0, slash);
        if (path == "/" && ::stat("/", &st) == 0) {
            device = st.st_dev;
            return true;
        }
    }
    return false;
}

} // namespace

bool OnSameFileSystem(const std::string& first, const std::string& second)
{
    dev_t a = 0, b = 0;
    if (first.empty() || second.empty() || first[0] != '/' || second[0] != '/' || !DeviceOf(first, a) ||
        !DeviceOf(second, b))
        return true;
    return a == b;
}

bool IsInsideFolder(const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty() || path[0] != '/')
        return false;
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    // A trailing slash leaves an empty last element, which would match no folder name in file.
    if (root.filename().empty())
        root = root.parent_path();
    // Compares whole elements, not characters, so "/a/bc" is not inside "/a/b". All of root must
    // match and file must go on past it.
    const auto [end, at] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return end == root.end() && at != file.end();
}
