/*
 * Cuts a URL down to its last path part and replaces characters outside a small ASCII set.
 */
#include "util/FetchedFileName.h"

std::string LocalNameForUrl(const std::string& url, const char* fallback)
{
    std::string rest = url.substr(0, url.find_first_of("?#"));
    // Without this, the slashes of "://" would make a bare host pass for a file name.
    if (const size_t scheme = rest.find("://"); scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    const size_t slash = rest.find_last_of("/\\");
    std::string name = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        if (!plain)
            c = '_';
    }
    // True for an empty name too.
    if (name.find_first_not_of('.') == std::string::npos)
        return fallback;
    return name;
}
