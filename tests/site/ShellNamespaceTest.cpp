// The local tree's places: the desktop folder from user-dirs.dirs, the
// volumes from the kernel's mount table, the top items and folder
// listings on real files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../platform/TestFolder.h"
#include "site/ShellNamespace.h"

namespace {

// Text and home folder are both passed in, so none of the named folders has to exist. An empty
// result has its own meaning: "$HOME/" gives "", no desktop at all, while a relative value or an
// empty text gives the default below the home folder.
TEST(ShellNamespace, DesktopFolderFromUserDirs)
{
    struct Case {
        const char* text;
        const char* desktop;
        const char* reason;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop", "the usual line"},
        {"# XDG_DESKTOP_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/u/Schreibtisch",
         "a translated name; comments skipped"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n  XDG_DESKTOP_DIR=\"/data/desk/\"\n", "/data/desk",
         "an absolute folder, blanks before the key, trailing slash dropped"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", "", "the home folder itself means no desktop"},
        {"XDG_DESKTOP_DIR=\"relative/desk\"\n", "/home/u/Desktop", "an invalid value falls back"},
        {"", "/home/u/Desktop", "no file: the default name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopFolderFrom(c.text, "/home/u"), c.desktop) << c.reason;
}

TEST(ShellNamespace, VolumesAreRealMountsBelowTheMediaFolders)
{
    // The file system type is the first word after the lone "-", because the number of optional
    // fields before it varies: two on the first USB STICK line, none on the /mnt/scratch line. The
    // doubled backslash puts a literal \040 into the text, the kernel's octal escape for a blank.
    const std::string mountInfo =
        "22 28 0:21 / /proc rw,nosuid - proc proc rw\n"
        "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 28 8:17 / /media/u/USB\\040STICK rw shared:30 master:2 - vfat /dev/sdb1 rw\n"
        "41 28 0:50 / /mnt/scratch rw - tmpfs tmpfs rw\n"
        "42 28 8:33 / /run/media/u/Data rw - ext4 /dev/sdc1 rw\n"
        "43 28 0:60 / /mnt/share rw - nfs4 server:/export rw\n"
        "44 28 8:1 /home /home rw - ext4 /dev/sda1 rw\n"
        "45 40 8:17 / /media/u/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
        "46 28 0:70 / /media rw - ext4 /dev/sdd1 rw\n"
        "broken line\n";
    // Order follows the table. The nfs4 share counts although its source is no /dev device, and
    // the line without fields is skipped.
    const std::vector<std::string> expected = {"/media/u/USB STICK", "/run/media/u/Data", "/mnt/share"};
    EXPECT_EQ(VolumesFromMountInfo(mountInfo), expected)
        << "pseudo file systems, mounts elsewhere and /media itself are left out; an over-mount counts once";
}

TEST(ShellNamespace, EnvironmentGivesHomeAndAnExistingDesktopOnly)
{
    CTestFolder folder;
    const std::string home = folder / "home";
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_directories(home);
    WriteTestFile(folder / "config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    CScopedEnv homeEnv("HOME", home.c_str());
    // This variable decides where user-dirs.dirs is looked for, so the test's file is read and not
    // that of the account running the test.
    CScopedEnv configEnv("XDG_CONFIG_HOME", (folder / "config").c_str());
    EXPECT_EQ(ShellPlaces::FromEnvironment().desktop, "") << "the named desktop folder does not exist";
    std::filesystem::create_directories(home + "/Bureau");
    // The places are read anew because the check for the desktop folder happens during the call:
    // the same variables gave "" before Bureau was created.
    const ShellPlaces places = ShellPlaces::FromEnvironment();
    EXPECT_EQ(places.home, home);
    EXPECT_EQ(places.desktop, home + "/Bureau");

    std::vector<std::string> names;
    for (const ShellItem& item : CShellNamespace(places).TopItems()) {
        names.push_back(item.name);
        EXPECT_TRUE(item.folder && item.fileSystem && item.IsTopPlace()) << item.name;
    }
    // At least three, not exactly three, as volumes mounted on the test machine may follow. ASSERT
    // stops here because begin() + 3 would run past the end of a shorter list.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"Home", "Bureau", "File System"}));
    // at(1) throws if there is no second item, so File System or another place must still follow
    // Home.
    EXPECT_FALSE(CShellNamespace(ShellPlaces{home, "", {}}).TopItems().at(1).name == "Bureau")
        << "no desktop item without a desktop folder";
}

TEST(ShellNamespace, ListingTakesHiddenEntriesAndLinkKinds)
{
    CTestFolder folder;
    std::filesystem::create_directories(folder / "sub/.hidden");
    WriteTestFile(folder / ".dotfile", "x");
    WriteTestFile(folder / "page.htm", "x");
    ASSERT_EQ(symlink((folder / "sub").c_str(), (folder / "link-to-sub").c_str()), 0);
    ASSERT_EQ(symlink((folder / "missing").c_str(), (folder / "dangling").c_str()), 0);
    CShellNamespace places(ShellPlaces{folder.Path(), "", {}});
    std::vector<ShellItem> items;
    ASSERT_TRUE(places.ListFolder(folder.Path(), items));
    // The map sorts by name, so the order in which the directory is read does not matter.
    std::map<std::string, bool> folders;
    for (const ShellItem& item : items) {
        folders[item.name] = item.folder;
        EXPECT_EQ(item.path, folder / item.name);
        EXPECT_TRUE(item.fileSystem);
        EXPECT_FALSE(item.IsTopPlace());
    }
    // A link takes the kind of its target: link-to-sub is a folder, while dangling, whose target
    // is missing, is still listed but not as a folder.
    const std::map<std::string, bool> expected = {
        {".dotfile", false}, {"dangling", false}, {"link-to-sub", true}, {"page.htm", false}, {"sub", true}};
    EXPECT_EQ(folders, expected);
    // The vector still holds the five items from above; finding one afterwards shows that a
    // listing replaces the contents and does not append.
    ASSERT_TRUE(places.ListFolder(folder / "sub", items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, ".hidden");
    // A failed listing must also clear the vector, which held .hidden until now.
    EXPECT_FALSE(places.ListFolder(folder / "missing", items));
    EXPECT_TRUE(items.empty());
}

} // namespace
