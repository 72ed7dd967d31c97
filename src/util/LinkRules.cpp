#include "util/LinkRules.h"

#include <algorithm>

#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace {

std::string Slashes(const std::string& text)
{
    return ReplaceChar(text, '\\', '/');
}

// The end of "scheme://host" at the start of text (a "/"-separated text),
// or 0 when it does not begin with a scheme followed by "//".
size_t HostRootLength(const std::string& text)
{
    const std::string scheme = GetUrlScheme(text);
    if (scheme.empty() || !ascii::StartsWithNoCase(text, scheme + "//"))
        return 0;
    const size_t slash = text.find('/', scheme.size() + 2);
    return slash == std::string::npos ? text.size() : slash;
}

// The comparable form of a link for the relative-link rule: "/" separators,
// the scheme in lower case, and no "file://" prefix ("file:///C:/x" becomes
// the drive path "C:/x").
std::string LinkPathOf(const std::string& text)
{
    std::string s = Slashes(text);
    if (ascii::StartsWithNoCase(s, "file://")) {
        s.erase(0, 7);
        if (s.size() >= 3 && s[0] == '/' && IsDrivePath(std::string_view(s).substr(1)))
            s.erase(0, 1);
        return s;
    }
    const std::string scheme = GetUrlScheme(s);
    if (ascii::StartsWithNoCase(s, scheme))
        std::transform(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(scheme.size()), s.begin(),
                       ascii::ToLower);
    return s;
}

} // namespace

std::string GetLinkRoot(const std::string& path)
{
    std::string s = Slashes(ascii::TrimLeft(path));
    if (s.size() > 2 && IsNetworkPath(s)) {
        const size_t slash = s.find('/', 3);
        return slash == std::string::npos ? s : s.substr(0, slash);
    }
    const std::string scheme = GetUrlScheme(s);
    if (scheme == "FILE:" && ascii::StartsWithNoCase(s, "file://"))
        return GetLinkRoot(LinkPathOf(s));
    if (!scheme.empty()) {
        const std::string name = AsciiLower(scheme);
        const size_t host = HostRootLength(s);
        return host ? name + s.substr(scheme.size(), host - scheme.size()) : name;
    }
    if (IsDrivePath(s))
        return s.substr(0, 2);
    const size_t colon = s.find(':');
    if (colon != std::string::npos)
        return ascii::TrimLeft(std::string_view(s).substr(0, colon));
    if (!s.empty() && s[0] == '/')
        return "/";
    if (IsWebAddress(s)) {
        const size_t slash = s.find('/');
        return slash != std::string::npos && slash >= 1 ? s.substr(0, slash) : s;
    }
    return {};
}

std::string MakeRelativeLink(const std::string& base, const std::string& target)
{
    std::string b = StripQuotes(base);
    // Only a pair of quotes comes off the target: a bare link may end in a
    // quote of its own (mailto:"u@h").
    const std::string trimmed = ascii::Trim(target);
    std::string t = trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') &&
                            trimmed.back() == trimmed.front()
                        ? StripQuotes(target)
                        : trimmed;
    // "file:" and no scheme are compatible; any other scheme must match.
    const std::string baseScheme = GetUrlScheme(b);
    const std::string targetScheme = GetUrlScheme(t);
    if (baseScheme != targetScheme && ((!baseScheme.empty() && baseScheme != "FILE:") ||
                                       (!targetScheme.empty() && targetScheme != "FILE:")))
        return t;
    b = ascii::TrimLeft(b);
    t = ascii::TrimLeft(t);

    const std::string basePath = LinkPathOf(b);
    const std::string targetPath = LinkPathOf(t);
    if (IsDrivePath(targetPath) || GetLinkRoot(targetPath) != GetLinkRoot(basePath))
        return t;
    if (t.find("../") != std::string::npos || t.find("..\\") != std::string::npos)
        return t;
    const bool relative = t.find(':') == std::string::npos && !t.empty() && t[0] != '/' && t[0] != '\\';
    if (relative && !IsWebAddress(b))
        return t;

    std::string a = basePath;
    std::string bb = targetPath;
    if (!a.empty() && a.back() != '/')
        a += '/';
    if (!bb.empty() && bb.back() != '/')
        bb += '/';
    if (a == bb)
        return {};
    // The end of the deepest folder both share.
    size_t cut = std::string::npos;
    for (size_t i = 0; i < a.size() && i < bb.size() && a[i] == bb[i]; ++i)
        if (a[i] == '/')
            cut = i + 1;
    if (cut == std::string::npos)
        return t;
    // A root-relative link that shares no folder with the base below the
    // root names a place on the site's server: it stays as written.
    if (cut == 1 && a != "/" && t[0] == '/' && t.rfind("//", 0) != 0)
        return t;
    std::string result;
    for (auto n = std::count(a.begin() + static_cast<std::ptrdiff_t>(cut), a.end(), '/'); n > 0; --n)
        result += "../";
    if (cut < bb.size())
        result += targetPath.substr(cut);
    return result;
}

std::string MakeAbsoluteLink(const std::string& base, const std::string& link)
{
    // A fragment or a query alone names a place in the page itself.
    if (!link.empty() && (link[0] == '#' || link[0] == '?'))
        return link;
    if (!GetUrlScheme(link).empty() || link.find(':') != std::string::npos)
        return link;
    if (link.empty() || base.empty() || IsWebAddress(link))
        return link;
    std::string rest = Slashes(link);
    const std::string folder = Slashes(base);
    if (rest.find("//") != std::string::npos)
        return link;

    std::string result = folder;
    if (rest[0] == '/') {
        // Root-relative: the host's root under a web address, else the base
        // folder.
        result = ascii::TrimLeft(folder);
        const size_t host = GetUrlScheme(result) == "FILE:" ? 0 : HostRootLength(result);
        if (host)
            return result.substr(0, host) + rest;
        rest.erase(0, 1);
    }
    if (!result.empty() && result.back() == '/')
        result.pop_back();
    // ".." stops at the host of a web address and at "/" of a local path.
    const size_t floor = HostRootLength(result);
    size_t start = 0;
    for (size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/', start)) {
        const std::string_view segment = std::string_view(rest).substr(start, slash - start);
        start = slash + 1;
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            const size_t last = result.rfind('/');
            if (last != std::string::npos && last >= floor)
                result.erase(last);
            continue;
        }
        result += '/';
        result += segment;
    }
    result += '/';
    result += std::string_view(rest).substr(start);
    return result;
}

std::string ResolveLinkPath(const std::string& link, const std::string& base)
{
    const std::string l = StripQuotes(link);
    const std::string b = StripQuotes(base);
    // A local file URL names a path.
    const std::string path = StripFileUrlPrefix(l);
    if (path.size() != l.size() && !path.empty() && path[0] == '/')
        return path;
    // Under a local base a link starting with "/" already names its root,
    // as a drive path would: it is an absolute path.
    if (!l.empty() && l[0] == '/' && (l.size() < 2 || l[1] != '/') && !b.empty() && b[0] == '/')
        return l;
    return MakeAbsoluteLink(b, l);
}
