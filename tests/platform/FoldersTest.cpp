/*
 * Checks which folders the program picks from its environment and its own path, using throwaway
 * trees so that no real user folder is touched. CScopedEnv puts a variable in force, or unsets it
 * when given nullptr, and must come before the CFolders that reads it. Folders asked for are made
 * on demand with access for the owner alone. The temporary folder lives as long as the CFolders
 * object that made it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFolder.h"
#include "platform/Folders.h"

namespace fs = std::filesystem;

TEST(Folders, DataFolderRule)
{
    CTestFolder tree;
    // Only build/bin gets a data folder, so the program in usr/bin has to fall through to the
    // share folder. That one is not created here: the rule names it without asking that it exists.
    fs::create_directories(tree / "build/bin/data");
    fs::create_directories(tree / "usr/bin");
    const struct {
        const char* env;
        std::string exe;
        std::string expected;
        const char* why;
    } cases[] = {
        {"/opt/vivadov-data", tree / "build/bin/vivadov", "/opt/vivadov-data", "VIVADOV_DATA_DIR wins"},
        {"", tree / "build/bin/vivadov", tree / "build/bin/data", "an empty variable counts as unset"},
        {nullptr, tree / "build/bin/vivadov", tree / "build/bin/data", "data/ beside the program"},
        {nullptr, tree / "usr/bin/vivadov", tree / "usr/share/vivadov", "installed: <prefix>/share/vivadov"},
    };
    // The variable and the program path are passed in as arguments, so these cases do not depend
    // on the environment of the test run.
    for (const auto& c : cases)
        EXPECT_EQ(CFolders::FindDataFolder(c.env, c.exe), c.expected) << c.why;
}

TEST(Folders, DataFolderHonoursTheEnvironment)
{
    CScopedEnv data("VIVADOV_DATA_DIR", VIVADOV_DATA_DIR_DEFAULT);
    EXPECT_EQ(CFolders().DataFolder(), VIVADOV_DATA_DIR_DEFAULT);
}

TEST(Folders, UserFoldersFollowXdg)
{
    CTestFolder home, xdg;
    // HOME points into a throwaway folder because the default cases really create their folders
    // below it.
    CScopedEnv homeEnv("HOME", home.Path().c_str());
    const struct {
        const char* variable;
        // A pointer to the member function lets one loop put the four kinds of folder through the
        // same cases.
        std::string (CFolders::*folder)(std::error_code*) const;
        const char* homeDefault;
    } kinds[] = {
        {"XDG_CONFIG_HOME", &CFolders::ConfigFolder, "/.config/vivadov"},
        {"XDG_STATE_HOME", &CFolders::StateFolder, "/.local/state/vivadov"},
        {"XDG_CACHE_HOME", &CFolders::CacheFolder, "/.cache/vivadov"},
        {"XDG_DATA_HOME", &CFolders::UserDataFolder, "/.local/share/vivadov"},
    };
    for (const auto& k : kinds) {
        // Neither this folder nor the "vivadov" below it exists yet, so the first case also shows
        // that missing parents are made.
        const std::string set = xdg / k.variable;
        const struct {
            const char* value;
            std::string expected;
            const char* why;
        } cases[] = {
            {set.c_str(), set + "/vivadov", "an absolute value is used"},
            {nullptr, home.Path() + k.homeDefault, "unset: the default under HOME"},
            {"relative/path", home.Path() + k.homeDefault, "a relative value is ignored"},
        };
        for (const auto& c : cases) {
            CScopedEnv env(k.variable, c.value);
            std::error_code ec;
            const std::string folder = (CFolders().*k.folder)(&ec);
            EXPECT_EQ(folder, c.expected) << k.variable << ": " << c.why;
            EXPECT_FALSE(ec) << k.variable << ": " << c.why;
            EXPECT_TRUE(fs::is_directory(folder)) << k.variable << ": made on demand";
            EXPECT_EQ(FileMode(folder), 0700) << k.variable;
        }
    }
}

TEST(Folders, TempFolderIsPrivateAndRemovedWithItsContents)
{
    CTestFolder cache, outside;
    CScopedEnv env("XDG_CACHE_HOME", cache.Path().c_str());
    WriteTestFile(outside / "keep.txt", "not ours");
    std::string temp;
    {
        CFolders folders;
        temp = folders.TempFolder();
        ASSERT_FALSE(temp.empty());
        // rfind with position 0 matches only at the start of the text, so this is a test for a
        // prefix.
        EXPECT_EQ(temp.rfind(cache.Path() + "/vivadov/", 0), 0u) << temp;
        EXPECT_EQ(FileMode(temp), 0700);
        EXPECT_EQ(folders.TempFolder(), temp) << "one folder per run";
        fs::create_directories(temp + "/sub/deeper");
        WriteTestFile(temp + "/sub/deeper/page.htm", "<p>");
        // A link to a folder outside is the risky case: a removal that followed it would delete
        // keep.txt as well.
        fs::create_directory_symlink(outside.Path(), temp + "/link");
    }
    // The end of the block destroyed the CFolders, and with it went the temporary folder and
    // everything in it.
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(ReadTestFile(outside / "keep.txt"), "not ours") << "links inside are not followed";
}

TEST(Folders, TempFolderFallsBackToTmp)
{
    CTestFolder scratch;
    // A plain file as the parent makes creation fail even for root, which folder permissions would
    // not do.
    WriteTestFile(scratch / "file", "");
    // The cache folder cannot be made under a plain file.
    CScopedEnv env("XDG_CACHE_HOME", (scratch / "file").c_str());
    CFolders folders;
    std::error_code ec;
    const std::string temp = folders.TempFolder(&ec);
    // Falling back counts as success, so the failure in the cache folder is not reported.
    EXPECT_FALSE(ec);
    EXPECT_EQ(temp.rfind("/tmp/vivadov-", 0), 0u) << temp;
    EXPECT_EQ(FileMode(temp), 0700);
}
