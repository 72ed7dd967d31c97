/*
 * Checks the path helpers for thumbnails: the name proposed for a picture, the test for a name
 * that already looks like a thumbnail, and the comparison that tells whether two paths lead to one
 * file. The first two tests work on text alone. The last builds a temporary folder with links and
 * changes the current folder, because its answers depend on the file system. Each test runs a
 * table whose reason or name is printed when a row fails.
 */
#include "wizards/ThumbnailNames.h"

#include "../util/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(ThumbnailNamesTest, ProposedPathsAndNames)
{
    struct Case {
        const char* path;
        // Decides what happens to a name without an extension: "/pics.d/photo" gives
        // "/pics.d/small_photo.jpg" when true and an empty result when false.
        bool wholeWhenNoDot;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"/pics/photo.gif", true, "/pics/small_photo.jpg", "folder kept, extension replaced by .jpg"},
        {"photo.gif", true, "small_photo.jpg", "a bare name gets no folder"},
        {"/photo.png", true, "/small_photo.jpg", "the root folder is a folder"},
        {"/pics/my.holiday.photo.jpeg", true, "/pics/small_my.holiday.photo.jpg",
         "only the last extension goes"},
        {"/pics.d/photo", true, "/pics.d/small_photo.jpg", "a dot in the folder is not an extension"},
        {"/pics.d/photo", false, "", "no extension and no whole-name rule: nothing proposed"},
        {"/pics/.gif", true, "", "nothing before the dot: nothing proposed"},
        {"", true, "", "an empty path proposes nothing"},
        {"/pics/", true, "", "a folder proposes nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedThumbnailPath(c.path, c.wholeWhenNoDot), c.expected) << c.path << ": " << c.why;
    // The second argument defaults to taking the whole name.
    EXPECT_EQ(ThumbnailFileName("photo"), "small_photo.jpg");
    EXPECT_EQ(ThumbnailFileName("photo", false), "");
}

TEST(ThumbnailNamesTest, SmallMarkerInAnyCase)
{
    // The marker counts anywhere in the name, at the end as well, but its underscore is required:
    // "smallphoto.jpg" and "small-photo.jpg" do not match.
    const std::pair<const char*, bool> cases[] = {
        {"small_photo.jpg", true},  {"SMALL_photo.jpg", true},
        {"photosmall_.jpg", true},  {"Small_Photo.GIF", true},
        {"smallphoto.jpg", false},  {"photo.jpg", false},
        {"small-photo.jpg", false}, {"", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(MayBeThumbnailName(name), expected) << name;
}

TEST(ThumbnailNamesTest, SameFilePathAfterNormalisingOrThroughTheFileSystem)
{
    TempFolder folder;
    const std::string dir = folder.Path();
    fs::create_directory(dir + "/pics");
    TempFolder::Write(dir + "/pics/photo.jpg", "x");
    TempFolder::Write(dir + "/pics/other.jpg", "y");
    fs::create_directory_symlink(dir + "/pics", dir + "/alias");
    // A hard link shares no text with the other name, so just the file system can tell that they
    // are one file.
    fs::create_hard_link(dir + "/pics/photo.jpg", dir + "/pics/hard.jpg");

    // The current folder belongs to the process and is put back at the end, before the temporary
    // folder goes away.
    const std::string saved = fs::current_path().string();
    fs::current_path(dir);
    struct Case {
        std::string a, b;
        bool same;
        const char* why;
    };
    // The "x" in "./x/.." does not exist, so that row depends on the text being normalised.
    // "new.jpg" does not exist either, which leaves equal text as the reason for the match.
    const Case cases[] = {
        {dir + "/pics/photo.jpg", dir + "/pics/photo.jpg", true, "identical texts"},
        {dir + "/pics/photo.jpg", "pics/photo.jpg", true, "relative to the current folder"},
        {dir + "/pics/photo.jpg", dir + "/pics/./x/../photo.jpg", true, "dot and dot-dot parts"},
        {dir + "//pics/photo.jpg", dir + "/pics/photo.jpg", true, "doubled separator"},
        {dir + "/alias/photo.jpg", dir + "/pics/photo.jpg", true, "the folder reached through a link"},
        {dir + "/pics/hard.jpg", dir + "/pics/photo.jpg", true, "a second name of the same file"},
        {dir + "/pics/new.jpg", dir + "/pics/new.jpg", true, "not existing yet, same text"},
        {dir + "/pics/other.jpg", dir + "/pics/photo.jpg", false, "two existing files"},
        {dir + "/pics/small_photo.jpg", dir + "/pics/photo.jpg", false, "the usual thumbnail"},
        {dir + "/pics/Photo.jpg", dir + "/pics/photo.jpg", false, "case matters on this file system"},
        {"", "", false, "empty paths name nothing"},
        {"", dir + "/pics/photo.jpg", false, "one empty path"},
    };
    // EXPECT does not leave the function, so a failing row cannot skip the restoring of the
    // current folder below.
    for (const Case& c : cases)
        EXPECT_EQ(IsSameFilePath(c.a, c.b), c.same) << c.a << " / " << c.b << ": " << c.why;
    fs::current_path(saved);
}
