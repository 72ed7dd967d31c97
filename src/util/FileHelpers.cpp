#include "util/FileHelpers.h"

#include <sys/stat.h>

#include <filesystem>

int FileExists(const std::string& path, int mode)
{
    if (path.empty() || path.front() != '/' || path.back() == '/')
        return 0;
    struct stat st;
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
