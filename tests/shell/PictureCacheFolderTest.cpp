// The picture-cache folder on disk: making folders level by level, emptying
// one (never the root or a path that names none), and a web picture found
// at its place in the cache folder when no download-cache record knows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "../util/TempFolder.h"
#include "shell/RazoruApp.h"

namespace fs = std::filesystem;

TEST(PictureCacheFolder, EnsureFolderExistsMakesEveryMissingLevel)
{
    TempFolder temp;
    const std::string deep = temp.File("a/b/c");
    EXPECT_TRUE(CRazoruApp::EnsureFolderExists(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(CRazoruApp::EnsureFolderExists(deep + "/")) << "an existing folder is fine";
    EXPECT_TRUE(CRazoruApp::EnsureFolderExists(temp.Path() + "\\x\\y"));
    EXPECT_TRUE(fs::is_directory(temp.File("x/y")));
    // A file in the way: the answer is still true, and the file stays.
    TempFolder::Write(temp.File("file"), "keep");
    EXPECT_TRUE(CRazoruApp::EnsureFolderExists(temp.File("file/sub")));
    EXPECT_EQ(TempFolder::Read(temp.File("file")), "keep");
}

TEST(PictureCacheFolder, EmptyFolderDeletesTheFilesInItOnly)
{
    for (const char* refused : {"", "/", "//", "C:", "C:\\", "relative/folder", "/tmp/.."})
        EXPECT_FALSE(CRazoruApp::EmptyFolder(refused, true)) << refused;

    TempFolder temp;
    const struct {
        bool keepFolder;
        bool withSubFolder;
        bool folderLeft;
    } cases[] = {
        {true, false, true},
        {false, false, false},
        {false, true, true}, // a sub-folder is not entered, so the folder stays
    };
    for (const auto& c : cases) {
        const std::string folder = temp.File("cache");
        fs::create_directories(folder);
        TempFolder::Write(folder + "/a.gif", "GIF");
        TempFolder::Write(folder + "/.hidden", "x");
        fs::create_symlink(temp.File("outside"), folder + "/link");
        TempFolder::Write(temp.File("outside"), "kept");
        if (c.withSubFolder) {
            fs::create_directories(folder + "/sub");
            TempFolder::Write(folder + "/sub/b.gif", "GIF");
        }
        EXPECT_TRUE(CRazoruApp::EmptyFolder(folder + "/", c.keepFolder));
        EXPECT_EQ(fs::exists(folder), c.folderLeft) << c.keepFolder << c.withSubFolder;
        EXPECT_FALSE(fs::exists(folder + "/a.gif"));
        EXPECT_FALSE(fs::exists(folder + "/.hidden"));
        EXPECT_FALSE(fs::is_symlink(folder + "/link"));
        EXPECT_EQ(TempFolder::Read(temp.File("outside")), "kept") << "a link's target is not touched";
        EXPECT_EQ(fs::exists(folder + "/sub/b.gif"), c.withSubFolder);
        fs::remove_all(folder);
    }
}

TEST(PictureCacheFolder, WebPictureIsFoundAtItsPlaceInTheCacheFolder)
{
    TempFolder cache;
    CRazoruApp app;
    app.m_remoteFileCache.assign(50, CRazoruApp::CacheEntry{});
    std::string path;
    std::string folder;
    EXPECT_FALSE(app.GetCachePathForUrl("http://host/img/a.gif", path, folder)) << "no cache folder yet";
    EXPECT_EQ(path, "");

    app.m_strCacheFolder = cache.Path() + "/";
    ASSERT_TRUE(app.GetCachePathForUrl("http://host/img/a.gif", path, folder));
    EXPECT_EQ(folder, cache.File("Pictures/http:--host-img/"));
    EXPECT_EQ(path, cache.File("Pictures/http:--host-img/a.gif"));
    EXPECT_FALSE(fs::exists(folder)) << "nothing is created";
    CRazoruApp::EnsureFolderExists(folder);
    TempFolder::Write(path, "GIF89a");
    TempFolder::Write(folder + "page.htm", "<html>");

    const struct {
        const char* address;
        bool checkCache;
        bool found;
    } cases[] = {
        {"http://host/img/a.gif", false, true},
        {"http://host/img/a.gif", true, false}, // fresh copies asked for
        {"http://host/img/b.gif", false, false}, // not in the folder
        {"http://host/img/page.htm", false, false}, // no web picture name
        {"http://other/img/a.gif", false, false},
    };
    for (const auto& c : cases) {
        app.m_bCheckCache = c.checkCache;
        CRazoruApp::CacheEntry entry{c.address, {}, 0};
        EXPECT_EQ(app.FindCachedCopy(entry), c.found) << c.address << " " << c.checkCache;
        EXPECT_EQ(entry.localCopy, c.found ? path : "") << c.address;
    }
}
