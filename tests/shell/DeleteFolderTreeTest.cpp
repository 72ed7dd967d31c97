// Deleting a folder tree: every level goes, links are removed as links
// and their targets are never entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/TestFolder.h"
#include "shell/RazoruApp.h"

namespace fs = std::filesystem;

namespace {

// The temporary stream is destroyed at the end of the statement, so the file is closed and on disk
// before the next step. The parent folder must already exist, since a failed open is not reported
// here.
void Write(const std::string& path)
{
    std::ofstream(path) << "x";
}

TEST(DeleteFolderTree, RemovesNestedFoldersAndLeavesWhatLinksPointTo)
{
    CTestFolder folder;
    // The link targets live in a second folder, so a deletion that followed a link would show up
    // as a lost file there.
    CTestFolder outside;
    const std::string tree = folder / "tree";
    fs::create_directories(tree + "/a/b/c");
    fs::create_directories(tree + "/café/日本語");
    Write(tree + "/top.txt");
    Write(tree + "/a/b/c/deep.txt");
    Write(tree + "/café/日本語/name.gif");
    Write(tree + "/.hidden");
    fs::create_directories(outside / "target");
    Write(outside / "target/keep.txt");
    Write(outside / "alone.txt");
    fs::create_directory_symlink(outside / "target", tree + "/a/folder-link");
    fs::create_symlink(outside / "alone.txt", tree + "/file-link");

    CRazoruApp::DeleteFolderTree(tree);
    // symlink_status looks at the name itself. Plain exists would follow a link and report a
    // dangling one as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "target/keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "alone.txt"));
}

TEST(DeleteFolderTree, AFolderGivenAsALinkLosesOnlyTheLink)
{
    CTestFolder folder;
    CTestFolder outside;
    Write(outside / "keep.txt");
    fs::create_directory_symlink(outside.Path(), folder / "link");
    // Both spellings matter: on POSIX systems a trailing slash makes a path resolve to the link's
    // target instead of the link.
    for (const std::string& name : {folder / "link/", folder / "link"}) {
        // The first round removes the link, so the second has to create it again.
        if (!fs::exists(fs::symlink_status(folder / "link")))
            fs::create_directory_symlink(outside.Path(), folder / "link");
        CRazoruApp::DeleteFolderTree(name);
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "link"))) << name;
        EXPECT_TRUE(fs::exists(outside / "keep.txt")) << name;
    }
}

TEST(DeleteFolderTree, AnEmptyNameOrAMissingFolderDoesNothing)
{
    CTestFolder folder;
    Write(folder / "keep.txt");
    CRazoruApp::DeleteFolderTree("");
    CRazoruApp::DeleteFolderTree(folder / "missing");
    EXPECT_TRUE(fs::exists(folder / "keep.txt"));
}

TEST(DeleteFolderTree, AFileThatCannotBeDeletedKeepsItsFolder)
{
    // Permission bits do not stop the superuser, so the locked folder below would be emptied and
    // the test would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser can delete in a read-only folder";
    CTestFolder folder;
    const std::string tree = folder / "tree";
    fs::create_directories(tree + "/locked");
    fs::create_directories(tree + "/open");
    Write(tree + "/locked/stuck.txt");
    Write(tree + "/open/gone.txt");
    // Read and execute allow listing and entering the folder, but without write permission its
    // entries cannot be unlinked.
    fs::permissions(tree + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    CRazoruApp::DeleteFolderTree(tree);
    EXPECT_TRUE(fs::exists(tree + "/locked/stuck.txt"));
    // One failure must not end the walk: the sibling folder still goes.
    EXPECT_FALSE(fs::exists(tree + "/open"));
}

} // namespace
