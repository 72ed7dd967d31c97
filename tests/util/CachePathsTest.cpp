// The path helpers of the picture cache: the folder part of a path, the
// web picture names it keeps, and where it keeps a picture of an address.
// Drive-letter examples keep their letters; "\" reads as "/" throughout.
#include <gtest/gtest.h>

#include "util/UrlHelpers.h"

TEST(CachePaths, GetPathFolderDropsOnlyAFileName)
{
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/site/a/page.htm", "/site/a"},
        {"/site/a/", "/site/a/"},                  // ends in a separator: a folder
        {"/site/a", "/site/a"},                    // no dot: a folder
        {"/site/v1.2/readme", "/site/v1.2/readme"}, // the dot is in a folder name
        {"/site/.profile", "/site"},
        {"page.htm", "page.htm"},                  // no separator
        {"http://host.com", "http://host.com"},    // the last "/" follows another
        {"http://host.com/a/b.htm", "http://host.com/a"},
        {"C:\\Site\\A\\page.htm", "C:/Site/A"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
}

TEST(CachePaths, WebPictureNames)
{
    const struct {
        const char* name;
        bool web;
    } cases[] = {
        {"a.gif", true},       {"photo.JPG", true},   {"x.jpeg", true},      {"scan.Bmp", true},
        {"a.gif?v=2", true},   {"a.png", false},      {"a.htm", false},      {".gif", false},
        {"a.g", false},        {"gif", false},        {"noextension", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWebImageFileName(c.name), c.web) << c.name;
}

TEST(CachePaths, PlaceOfAnAddressInTheCacheFolder)
{
    const std::string root = "/home/u/.cache/vivadov/Pictures/";
    const struct {
        const char* url;
        const char* path;
        const char* folder;
    } cases[] = {
        {"http://host/img/a.gif", "http:--host-img/a.gif", "http:--host-img/"},
        {"http://www.host.com:8080/a.gif", "http:--www.host.com:8080/a.gif", "http:--www.host.com:8080/"},
        // Dots and slashes stay apart: these two once shared one file.
        {"http://a.b/c/x.gif", "http:--a.b-c/x.gif", "http:--a.b-c/"},
        {"http://a/b.c/x.gif", "http:--a-b.c/x.gif", "http:--a-b.c/"},
        // A dash is escaped, so "a-b" never meets "a/b".
        {"http://a-b/x.gif", "http:--a%2Db/x.gif", "http:--a%2Db/"},
        {"http://host/a/b/../c.jpg", "http:--host-a-b-../c.jpg", "http:--host-a-b-../"},
        // No folder name reads as "..": the cache never climbs out of root.
        {"../x.gif", "%2E./x.gif", "%2E./"},
        {"C:\\pics\\x.gif", "C:-pics/x.gif", "C:-pics/"},
        {"http://host/", "http:--host/", "http:--host/"},
    };
    for (const auto& c : cases) {
        std::string path;
        std::string folder;
        CachePathForUrl(c.url, root, path, folder);
        EXPECT_EQ(path, root + c.path) << c.url;
        EXPECT_EQ(folder, root + c.folder) << c.url;
    }
    // Without a separator the address is its own name and the root the folder.
    std::string path;
    std::string folder;
    CachePathForUrl("a.gif", root, path, folder);
    EXPECT_EQ(path, "a.gif");
    EXPECT_EQ(folder, root);
    EXPECT_EQ(MakeCacheFolderName("ftp://h.x/p"), "ftp:--h.x-p/");
    // A long folder keeps its start and a digest of the whole, under the
    // system's limit for one name, and two long ones stay apart.
    const std::string longA = MakeCacheFolderName("http://host/" + std::string(300, 'a') + "/1");
    const std::string longB = MakeCacheFolderName("http://host/" + std::string(300, 'a') + "/2");
    EXPECT_LT(longA.size(), 255u);
    EXPECT_NE(longA, longB);
}
