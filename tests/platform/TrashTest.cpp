// Moving to the Trash: a file and a folder land in the Trash of the
// XDG_DATA_HOME the process started with, each with the record of where it
// came from; a missing path counts as moved. glib reads XDG_DATA_HOME once,
// at its first use, so each case runs this test program again with the
// variable set from the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "../util/ShellCommand.h"
#include "TestFolder.h"
#include "platform/Trash.h"

namespace fs = std::filesystem;

namespace {

const char* const kProbe = "VIVADOV_TRASH_PROBE";

// Moves path to the Trash in a new process whose XDG_DATA_HOME is dataHome;
// what DeleteToRecycleBin answered: "moved" or "kept: reason".
std::string TrashInNewProcess(const std::string& dataHome, const std::string& path, bool skipCheck = false)
{
    return RunCommand("XDG_DATA_HOME='" + dataHome + "' " + kProbe + "='" + path +
                      "' VIVADOV_TRASH_SKIP=" + (skipCheck ? "1" : "0") + " " + SelfCommand("TrashProbe.*") +
                      " 2>/dev/null | grep '^trash:'");
}

// The original path the Trash recorded for the trashed item name, or "".
std::string TrashedFrom(const std::string& dataHome, const std::string& name)
{
    const std::string info = ReadTestFile(dataHome + "/Trash/info/" + name + ".trashinfo");
    const auto at = info.find("\nPath=");
    return at == std::string::npos ? std::string() : info.substr(at + 6, info.find('\n', at + 6) - at - 6);
}

} // namespace

// The process the tests below start.
TEST(TrashProbe, MovesWhatItIsTold)
{
    const char* path = std::getenv(kProbe);
    if (!path)
        GTEST_SKIP() << "started by the Trash tests only";
    const char* skip = std::getenv("VIVADOV_TRASH_SKIP");
    std::string error;
    const bool moved = DeleteToRecycleBin(path, skip && std::string(skip) == "1", &error);
    std::cout << "trash:" << (moved ? "moved" : "kept: " + error) << std::endl;
}

TEST(Trash, FileAndFolderLandInTheTrashOfTheDataHome)
{
    // The data home and the items share one file system (both in the test
    // folder), so the user's own Trash takes them.
    CTestFolder tree;
    const std::string dataHome = tree / "data";
    fs::create_directories(dataHome);
    WriteTestFile(tree / "page.htm", "<p>page</p>");
    fs::create_directories(tree / "site/pics");
    WriteTestFile(tree / "site/pics/a.png", "png");

    EXPECT_EQ(TrashInNewProcess(dataHome, tree / "page.htm"), "trash:moved\n");
    EXPECT_FALSE(fs::exists(tree / "page.htm"));
    EXPECT_EQ(ReadTestFile(dataHome + "/Trash/files/page.htm"), "<p>page</p>");
    EXPECT_EQ(TrashedFrom(dataHome, "page.htm"), tree / "page.htm");

    EXPECT_EQ(TrashInNewProcess(dataHome, tree / "site"), "trash:moved\n");
    EXPECT_FALSE(fs::exists(tree / "site"));
    EXPECT_EQ(ReadTestFile(dataHome + "/Trash/files/site/pics/a.png"), "png") << "the folder goes whole";
    EXPECT_EQ(TrashedFrom(dataHome, "site"), tree / "site");
}

TEST(Trash, MissingPathsAndPlacesWithoutATrash)
{
    CTestFolder tree;
    const std::string dataHome = tree / "data";
    fs::create_directories(dataHome);
    const struct {
        std::string path;
        bool skipCheck;
        std::string answer;
        const char* why;
    } cases[] = {
        {tree / "gone.htm", false, "trash:moved\n", "a missing file counts as moved"},
        {tree / "gone", false, "trash:moved\n", "so does a missing folder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrashInNewProcess(dataHome, c.path, c.skipCheck), c.answer) << c.why;

    // Without the check a missing file is a failure with a reason.
    const std::string unchecked = TrashInNewProcess(dataHome, tree / "gone.htm", true);
    EXPECT_EQ(unchecked.rfind("trash:kept: ", 0), 0u) << unchecked;
    EXPECT_GT(unchecked.size(), std::string("trash:kept: \n").size()) << "the reason is given";

    // A file system where no trash folder can be made: nothing is deleted
    // and the caller learns why.
    const std::string proc = TrashInNewProcess(dataHome, "/proc/version");
    EXPECT_EQ(proc.rfind("trash:kept: ", 0), 0u) << proc;
    EXPECT_TRUE(fs::exists("/proc/version"));
    EXPECT_FALSE(fs::exists(dataHome + "/Trash/files/version"));
}

TEST(Trash, DanglingLinkGoesItselfAndLeavesItsTargetAlone)
{
    CTestFolder tree;
    const std::string dataHome = tree / "data";
    fs::create_directories(dataHome);
    WriteTestFile(tree / "kept.htm", "kept");
    fs::create_symlink(tree / "kept.htm", tree / "link.htm");
    fs::create_symlink(tree / "nowhere.htm", tree / "dangling.htm");

    EXPECT_EQ(TrashInNewProcess(dataHome, tree / "link.htm"), "trash:moved\n");
    EXPECT_EQ(ReadTestFile(tree / "kept.htm"), "kept") << "the target stays";
    EXPECT_TRUE(fs::is_symlink(dataHome + "/Trash/files/link.htm"));

    EXPECT_EQ(TrashInNewProcess(dataHome, tree / "dangling.htm"), "trash:moved\n");
    EXPECT_TRUE(fs::is_symlink(dataHome + "/Trash/files/dangling.htm"))
        << "a dangling link is there, not missing: it goes to the Trash";
}
