/*
 * Runs three string functions over tables of links: one makes a target relative to a base folder,
 * one resolves a link against a base, and one extracts a link's root. Each row carries its inputs,
 * the expected text and the rule it stands for, and a loop compares the result and prints that
 * rule when a row fails. The round-trip test chains the first two functions, so a change to one
 * has to stay in step with the other. All inputs are literals or built in place, and the tests
 * open no file or connection themselves, so the hosts and folders need not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/LinkRules.h"

namespace {

// One row for all four tests. Fields a test has no use for stay empty: out in the round trip, base
// in the root test. The raw pointer in why stays valid because every row sets it from a string
// literal.
struct Case {
    std::string base;
    std::string in;
    std::string out;
    const char* why;
};

} // namespace

// A target below the same root as the base is rewritten as steps up and then down. With the base
// /home/u/site/pages and the target /home/u/site/img/a.gif, the shared part is /home/u/site; the
// one base folder left over, pages, gives one ../ and the rest is img/a.gif. Where no such path
// exists, the link must come back as it went in.
TEST(LinkRules, MakeRelativeLink)
{
    // Folder names match whole or not at all: AB and AC share a letter but no folder, so the
    // answer is ../AC/x.htm. Backslashes become / only when a link is rewritten, which is why
    // img\\a.gif keeps its own. A local path that shares just the leading / with its base also
    // stays, since it may mean a server's root; the base / itself is the exception, as everything
    // absolute lies below it.
    const Case cases[] = {
        {"/home/u/site/", "/home/u/site/img/a.gif", "img/a.gif", "target below the base"},
        {"/home/u/site", "/home/u/site/img/a.gif", "img/a.gif", "closing / on the base optional"},
        {"/home/u/site/pages", "/home/u/site/img/a.gif", "../img/a.gif", "one level up"},
        {"/home/u/site/a/b", "/home/u/site/img/a.gif", "../../img/a.gif", "two levels up"},
        {"/home/u/site/AB", "/home/u/site/AC/x.htm", "../AC/x.htm", "siblings sharing a name prefix"},
        {"/home/u/Site", "/home/u/SITE/Index.htm", "../SITE/Index.htm", "paths compare exactly: case matters"},
        {"/home/u/site", "/home/u/site/", "", "the base folder itself"},
        {"/home/u/site", "/home/u/site/sub/", "sub/", "a folder keeps its closing /"},
        {"/home/u/site", "/home/u/sitex/a.gif", "../sitex/a.gif", "folder names compare whole"},
        {"/", "/etc/a.gif", "etc/a.gif", "base at the root"},
        {"/home/u/site", "file:///home/u/site/img/a.gif", "img/a.gif", "file URL and path are compatible"},
        {"file:///home/u/site/", "/home/u/site/img/a.gif", "img/a.gif", "file URL base"},
        {"/home/u/site", "\"/home/u/site/a.gif\"", "a.gif", "quotes removed"},
        {"\\home\\u\\site", "\\home\\u\\site\\img\\a.gif", "img/a.gif", "\\ read as /"},
        {"/home/u/café", "/home/u/café/日本語/€.gif", "日本語/€.gif", "non-ASCII folders"},
        {"/home/u/site", "img/a.gif", "img/a.gif", "already relative"},
        {"/home/u/site", "img\\a.gif", "img\\a.gif", "already relative, kept as written"},
        {"/home/u/site", "../a.gif", "../a.gif", "already relative with ../"},
        {"/home/u/site", "..\\a.gif", "..\\a.gif", "already relative with ..\\"},
        {"/home/u/site", "http://server/a.gif", "http://server/a.gif", "another scheme"},
        {"/home/u/a", "C:\\b\\c.gif", "C:\\b\\c.gif", "drive path: foreign, kept as written"},
        {"/home/u/a", "file:///C:/b/c.gif", "file:///C:/b/c.gif", "drive path as a file URL"},
        {"site", "/home/u/site/a.gif", "/home/u/site/a.gif", "relative base: no common root"},
        {"//srv/share/site/", "//srv/share/a.gif", "../a.gif", "network paths on one server"},
        {"\\\\srv\\share\\site\\", "\\\\srv\\share\\a.gif", "../a.gif", "network paths with \\"},
        {"//srv/share/site/", "//srv2/x/a.gif", "//srv2/x/a.gif", "another server"},
        {"http://server/a/", "http://server/b/c.htm", "../b/c.htm", "web folders on one host"},
        {"http://server", "http://server/a.gif", "a.gif", "web host as the base"},
        {"HTTP://server/a/", "http://server/a/b.htm", "b.htm", "schemes ignore case"},
        {"http://server/a/", "http://other/a/c.htm", "http://other/a/c.htm", "another host"},
        {"http://server/a/", "https://server/a/c.htm", "https://server/a/c.htm", "another scheme"},
        {"http://server/a/", "/img/a.gif", "/img/a.gif", "root-relative link stays"},
        {"/home/u/site/", "/img/a.gif", "/img/a.gif", "root-relative link outside the base's folders stays"},
        {"/home/u/site/", "/", "/", "the server's root stays"},
        {"/home/u/site/", "/favicon.ico", "/favicon.ico", "a file at the server's root stays"},
        {"www.server.com/a/", "www.server.com/b/c.htm", "../b/c.htm", "web addresses without a scheme"},
        {"/home/u/" + std::string(300, 'd') + "/site", "/home/u/" + std::string(300, 'd') + "/img/a.gif",
         "../img/a.gif", "long paths are never cut"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every broken row.
    for (const auto& c : cases)
        EXPECT_EQ(MakeRelativeLink(c.base, c.in), c.out) << c.base << " + " << c.in << ": " << c.why;
}

TEST(LinkRules, MakeAbsoluteLink)
{
    const Case cases[] = {
        {"/home/u/site", "#top", "#top", "fragment"},
        {"/home/u/site", "mailto:x", "mailto:x", "mail address"},
        {"/home/u/site", "javascript:f()", "javascript:f()", "script"},
        {"/home/u/site", "C:\\x.gif", "C:\\x.gif", "drive path: foreign, never resolved"},
        {"/home/u/site", "file:///home/x.gif", "file:///home/x.gif", "absolute local link"},
        {"/home/u/site", "www.server/a.htm", "www.server/a.htm", "web address"},
        {"/home/u/site", "a//b", "a//b", "holds //"},
        {"/home/u/site", "", "", "empty link"},
        {"", "a.gif", "a.gif", "empty base"},
        {"/home/u/site/pages/", "../img/a.gif", "/home/u/site/img/a.gif", "one level up"},
        {"/home/u/site", "./img/./a.gif", "/home/u/site/img/a.gif", ". segments"},
        {"/home/u/site", "img\\a.gif", "/home/u/site/img/a.gif", "\\ read as /"},
        {"/home/u/site", "/img/a.gif", "/home/u/site/img/a.gif", "root-relative against a folder"},
        {"/home/u/site", "a.gif", "/home/u/site/a.gif", "plain file name"},
        {"/home/u/site/", "sub/", "/home/u/site/sub/", "folder link keeps its /"},
        {"/", "../a.gif", "/a.gif", ".. stops at /"},
        {"/home", "../../a.gif", "/a.gif", ".. never climbs above /"},
        {"/home/u/café", "日本語/€.gif", "/home/u/café/日本語/€.gif", "non-ASCII"},
        {"file:///home/u/site/", "../a.gif", "file:///home/u/a.gif", "file URL base"},
        {"http://server/a/b/", "/img/a.gif", "http://server/img/a.gif", "root-relative: the host's root"},
        {"http://server", "/a.htm", "http://server/a.htm", "host without a folder"},
        {"https://server/a/b/", "/img/a.gif", "https://server/img/a.gif", "https too"},
        {"http://server/a/", "../c.htm", "http://server/c.htm", "up one web folder"},
        {"http://server/a/", "../../../c.htm", "http://server/c.htm", ".. never climbs above the host"},
        {"http://server/a/", "b.htm", "http://server/a/b.htm", "web folder"},
        {"ftp://server/a", "b\\c.htm", "ftp://server/a/b/c.htm", "other schemes get / as well"},
        {"/home/u/" + std::string(300, 'd'), "../e/a.gif", "/home/u/e/a.gif", "long paths are never cut"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeAbsoluteLink(c.base, c.in), c.out) << c.base << " + " << c.in << ": " << c.why;
}

// A link made relative and resolved again comes back to the same target.
TEST(LinkRules, RelativeThenAbsoluteRoundTrip)
{
    // The expected value is the input itself, so out is not read. Both local targets share folders
    // with their base: one that shared only the leading / would stay as it is in the first step
    // and then be placed below the base in the second.
    const Case cases[] = {
        {"/home/u/site/pages", "/home/u/site/img/a.gif", "", "up and down"},
        {"/home/u/site", "/home/u/site/日本語/café €.gif", "", "non-ASCII"},
        {"http://server/a/b", "http://server/c/d.htm", "", "web folders"},
    };
    // The relative link in between is not compared here, so a failure may come from either
    // function; the two tables above tell which.
    for (const auto& c : cases)
        EXPECT_EQ(MakeAbsoluteLink(c.base, MakeRelativeLink(c.base, c.in)), c.in) << c.why;
}

// Roots come back in one normal form, so that different spellings can be compared as text:
// backslashes turn into /, and the scheme is lower-cased while the host keeps its case. A file URL
// of a local path and the plain path both give /, and a relative path gives an empty root.
TEST(LinkRules, GetLinkRoot)
{
    const Case cases[] = {
        {"", "//srv/share/a", "//srv", "network path"},
        {"", "\\\\srv\\share", "//srv", "network path with \\"},
        {"", "HTTP://Server/a", "http://Server", "scheme lower-cased, host as written"},
        {"", "mailto:x", "mailto:", "scheme without a host"},
        {"", "file:///home/u", "/", "file URL of a local path"},
        {"", "C:\\x", "C:", "drive path"},
        {"", "/home/u", "/", "absolute local path"},
        {"", "www.server.com/a", "www.server.com", "web address without a scheme"},
        {"", "img/a.gif", "", "relative path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLinkRoot(c.in), c.out) << c.in << ": " << c.why;
}
