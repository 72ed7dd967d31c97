// The link rules that move links between absolute and relative forms.
// Links use "/" separators; local paths are absolute POSIX paths and web
// addresses keep their scheme and host.
#pragma once

#include <string>

// link unchanged when it starts with "#", has a scheme or another ":",
// starts with "//" or two backslashes, or looks like a web address
// ("www."); otherwise base (a folder or web address) joined with link, with
// "." and ".." segments applied. A link starting with "/" is root-relative:
// it takes the scheme and host of a web base and stays as it is otherwise.
std::string MakeAbsoluteLink(const std::string& link, const std::string& base);

// target as a link relative to the base folder ("../" for each level left
// in the base); target unchanged when the two share no root (another
// host, or a local path against a web address).
std::string MakeRelativeLink(const std::string& target, const std::string& base);
