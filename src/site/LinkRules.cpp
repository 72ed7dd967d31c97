/*
 * Converts links between absolute and relative form by text alone, against a base address that
 * names a folder. Both public functions split an address into a root and a path, resolve the
 * path's dot segments, and work on its '/'-separated pieces. A link or address that can't be
 * converted comes back unchanged, so callers get no separate failure signal.
 */
#include "site/LinkRules.h"

#include <vector>

namespace {

// The root of an absolute link: "scheme://host" for a web address, "" for a
// local path starting with "/"; false for anything else.
bool SplitRoot(const std::string& link, std::string& root, std::string& path)
{
    const size_t scheme = link.find("://");
    if (scheme != std::string::npos && scheme > 0) {
        const size_t slash = link.find('/', scheme + 3);
        root = link.substr(0, slash);
        path = slash == std::string::npos ? "/" : link.substr(slash);
        return true;
    }
    if (!link.empty() && link[0] == '/') {
        root.clear();
        path = link;
        return true;
    }
    return false;
}

std::vector<std::string> Segments(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // "<=" lets a trailing '/' yield a final empty segment: "/a/" gives "", "a", "". Joining the
    // pieces again therefore keeps both the leading and the trailing slash.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Applies "." and ".." segments of an absolute path ("/a/./b/../c" gives
// "/a/c"); ".." never climbs above the root.
std::string NormalizePath(const std::string& path)
{
    std::vector<std::string> kept;
    const std::vector<std::string> parts = Segments(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        const bool last = i + 1 == parts.size();
        if (p == ".") {
            // A final "." or ".." names a folder, so an empty segment is added to keep the closing
            // slash: "/a/b/.." gives "/a/".
            if (last)
                kept.emplace_back();
        } else if (p == "..") {
            // The first entry is the empty segment before the leading '/', which must stay.
            if (kept.size() > 1)
                kept.pop_back();
            if (last)
                kept.emplace_back();
        } else if (p.empty() && i > 0 && !last) {
            continue;
        } else {
            kept.push_back(p);
        }
    }
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            out += '/';
        out += kept[i];
    }
    return out.empty() ? "/" : out;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size())
            return false;
        char a = text[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::string MakeAbsoluteLink(const std::string& link, const std::string& base)
{
    if (link.empty() || link[0] == '#' || link.find(':') != std::string::npos ||
        link.rfind("//", 0) == 0 || link.rfind("\\\\", 0) == 0 || StartsWithNoCase(link, "www."))
        return link;
    std::string root;
    std::string basePath;
    if (!SplitRoot(base, root, basePath))
        return link;
    if (link[0] == '/')
        return root.empty() ? link : root + NormalizePath(link);
    std::string folder = basePath;
    // Without the slash, the base's last folder would merge with the link's first name.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return root + NormalizePath(folder + link);
}

std::string MakeRelativeLink(const std::string& target, const std::string& base)
{
    std::string targetRoot;
    std::string targetPath;
    std::string baseRoot;
    std::string basePath;
    if (!SplitRoot(target, targetRoot, targetPath) || !SplitRoot(base, baseRoot, basePath) ||
        targetRoot != baseRoot)
        return target;
    // The base names a folder, with or without a final "/".
    std::vector<std::string> from = Segments(NormalizePath(basePath));
    if (!from.empty() && from.back().empty())
        from.pop_back();
    const std::vector<std::string> to = Segments(NormalizePath(targetPath));
    size_t common = 0;
    // The target's last segment is never matched, so a file name remains to be written. From base
    // "/a/b", "/a/c/x.htm" shares "" and "a", giving "../c/x.htm".
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    std::string out;
    for (size_t i = common; i < from.size(); ++i)
        out += "../";
    for (size_t i = common; i < to.size(); ++i) {
        out += to[i];
        if (i + 1 < to.size())
            out += '/';
    }
    return out;
}
