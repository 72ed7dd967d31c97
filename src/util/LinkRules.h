// Link rules: every reader and writer of links turns links between their
// absolute and relative forms through these two functions (element writers
// on save, the page and style readers, dialogs, the site panel, embedded
// file copies, site downloads).
//
// They work on local POSIX paths, "file://" URLs and web addresses alike,
// with "/" separators: "\" is read as "/", and results are written with
// "/". Paths and host names compare exactly; schemes ignore case. Drive
// paths ("C:\x.gif", "file:///C:/x.gif") are foreign absolute links and come
// back as written. Both functions are pure and safe on any thread.
#pragma once

#include <string>

// The target as seen from the folder base (a file path would count its file
// name as one more folder): "img/a.gif", "../img/a.gif", "sub/", or "" for
// the base folder itself. The target comes back unchanged (quotes removed,
// left-trimmed) when no relative form applies: another scheme, root, host
// or server, a link that is already relative, one holding "../", a drive
// path, or two texts that share no folder.
std::string MakeRelativeLink(const std::string& base, const std::string& target);

// The link resolved against the folder or web folder base ("." and ".."
// segments applied; ".." never climbs above "/" or a web address's host).
// A link that begins with "/" goes to the host's root under a web base and
// to the base folder otherwise. The link comes back unchanged when it is
// empty, a "#" fragment, has a scheme or a colon (drive paths), is a web
// address, or holds "//"; and when the base is empty.
std::string MakeAbsoluteLink(const std::string& base, const std::string& link);

// The root of a path or address, with "/" separators: "//server" for a
// network path, "scheme://host" for an address with a host ("mailto:" for
// one without; the scheme in lower case), "C:" for a drive path, "/" for an
// absolute local path, the host of a web address without a scheme, and ""
// for a relative path.
std::string GetLinkRoot(const std::string& path);

// An absolute path or web address for a link resolved against a base
// folder or web address. A file URL gives its path; under a local base a
// link starting with "/" is an absolute path already.
std::string ResolveLinkPath(const std::string& link, const std::string& base);
