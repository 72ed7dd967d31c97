/*
 * Builds and reads the open request as plain text, and works out the page path and the meeting
 * folder from strings alone, without touching the disk.
 */
#include "shell/InstanceMessage.h"

namespace {
const std::string kHeader = "VIVADOV-OPEN 1\n";
}

std::string EncodeInstanceRequest(const InstanceRequest& request)
{
    return kHeader + request.page;
}

std::optional<InstanceRequest> DecodeInstanceRequest(const std::string& text)
{
    if (text.compare(0, kHeader.size(), kHeader) != 0)
        return std::nullopt;
    InstanceRequest request;
    request.page = text.substr(kHeader.size());
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the string
    // would end before it.
    if (request.page.find_first_of(std::string("\n\r\0", 3)) != std::string::npos)
        return std::nullopt;
    return request;
}

std::string AbsolutePageForRequest(const std::string& page, const std::string& workingFolder)
{
    if (page.empty() || page[0] == '/' || page.find("://") != std::string::npos)
        return page;
    std::string folder = workingFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    std::string rest = page;
    // Strips each leading "./", so "././a.htm" in "/home/u" gives "/home/u/a.htm"; a leading "../"
    // stays in the result.
    while (rest.compare(0, 2, "./") == 0)
        rest.erase(0, 2);
    return folder + rest;
}

std::string InstanceRuntimeFolder(const char* xdgRuntimeDir, const std::string& fallbackFolder)
{
    if (xdgRuntimeDir && xdgRuntimeDir[0] == '/')
        return std::string(xdgRuntimeDir) + "/vivadov";
    return fallbackFolder;
}
