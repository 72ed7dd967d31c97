/*
 * Builds the names proposed for thumbnails and tells whether two paths lead to one file.
 * ProposedThumbnailPath splits off the folder and leaves the name to ThumbnailFileName, whose
 * empty result is passed on as "no proposal". The naming functions work on text alone, while
 * IsSameFilePath also asks the file system.
 */
#include "wizards/ThumbnailNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

std::string ThumbnailFileName(const std::string& fileName, bool wholeWhenNoDot)
{
    // The last dot counts: "a.b.gif" gives "small_a.b.jpg", and ".gif" has an empty stem, so it
    // gives nothing.
    const size_t dot = fileName.rfind('.');
    std::string stem;
    if (dot != std::string::npos)
        stem = fileName.substr(0, dot);
    else if (wholeWhenNoDot)
        stem = fileName;
    if (stem.empty())
        return {};
    return "small_" + stem + ".jpg";
}

std::string ProposedThumbnailPath(const std::string& path, bool wholeWhenNoDot)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string thumbnail = ThumbnailFileName(name, wholeWhenNoDot);
    return thumbnail.empty() ? std::string() : folder + thumbnail;
}

bool MayBeThumbnailName(const std::string& fileName)
{
    std::string upper = fileName;
    // std::toupper is undefined for negative values, hence the unsigned char parameter for bytes
    // above 127.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("SMALL_") != std::string::npos;
}

bool IsSameFilePath(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    const fs::path absoluteA = fs::absolute(a, error).lexically_normal();
    const fs::path absoluteB = fs::absolute(b, error).lexically_normal();
    if (!error && absoluteA == absoluteB)
        return true;
    // Normalising text does not follow links, so device and inode numbers are compared as well.
    // Both files must exist for that; a thumbnail not yet made is judged by its path alone.
    struct stat infoA {};
    struct stat infoB {};
    return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}
