#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../platform/TestFolder.h"
#include "util/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Runs the write in a child process, after `prepare` (which may drop
// rights or lower limits that should not touch the test program), and
// returns the child's error value (0 for success, -1 when the preparation
// failed).
int WriteInChild(const std::string& path, const std::string& bytes, const std::function<bool()>& prepare)
{
    const pid_t child = fork();
    if (child == 0) {
        if (!prepare())
            _exit(255);
        _exit(WriteFileAtomically(path, bytes).value());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

bool DropRights()
{
    // Root ignores folder permissions; act as an ordinary user instead.
    return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

bool LimitFileSize()
{
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, WritesNewAndReplacesOldFiles)
{
    CTestFolder folder;
    const std::string path = folder / "page.htm";
    ASSERT_FALSE(WriteFileAtomically(path, "first"));
    EXPECT_EQ(ReadTestFile(path), "first");
    chmod(path.c_str(), 0640);
    ASSERT_FALSE(WriteFileAtomically(path, std::string("caf\xc3\xa9\0end", 9)));
    EXPECT_EQ(ReadTestFile(path), std::string("caf\xc3\xa9\0end", 9));
    EXPECT_EQ(FileMode(path), 0640) << "a replaced file keeps its mode";
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"page.htm"}) << "no temporary file left";

    std::string back;
    EXPECT_FALSE(ReadWholeFile(path, back));
    EXPECT_EQ(back.size(), 9u);
    EXPECT_EQ(ReadWholeFile(folder / "missing", back), std::errc::no_such_file_or_directory);
}

TEST(AtomicFile, ALinkedFileIsReplacedAndTheLinkKept)
{
    CTestFolder folder;
    fs::create_directory(folder / "real");
    WriteTestFile(folder / "real/vivadov.conf", "old");
    fs::create_symlink("real/vivadov.conf", folder / "link.conf");
    ASSERT_FALSE(WriteFileAtomically(folder / "link.conf", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.conf"));
    EXPECT_EQ(ReadTestFile(folder / "real/vivadov.conf"), "new");
}

TEST(AtomicFile, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    const std::string big(256 * 1024, 'n');
    const struct {
        const char* why;
        const char* target; // inside the case's folder
        std::function<void(const std::string& folder)> setUp;
        std::function<bool()> prepare;
        std::errc expected;
    } cases[] = {
        {"read-only folder", "ro/old.txt", [](const std::string& f) { chmod((f + "/ro").c_str(), 0555); },
         DropRights, std::errc::permission_denied},
        {"file size limit reached in the middle of the write", "ro/old.txt", [](const std::string&) {},
         LimitFileSize, std::errc::file_too_large},
        {"target is a folder", "ro", [](const std::string&) {}, [] { return true; },
         std::errc::is_a_directory},
        {"folder does not exist", "missing/old.txt", [](const std::string&) {}, [] { return true; },
         std::errc::no_such_file_or_directory},
    };
    for (const auto& c : cases) {
        CTestFolder folder;
        chmod(folder.Path().c_str(), 0755); // reachable after dropping rights
        fs::create_directory(folder / "ro");
        WriteTestFile(folder / "ro/old.txt", "the old text");
        c.setUp(folder.Path());
        const int result = WriteInChild(folder / c.target, big, c.prepare);
        ASSERT_NE(result, -1) << c.why << ": cannot set up the case";
        EXPECT_EQ(result, static_cast<int>(c.expected)) << c.why << ": " << std::strerror(result);
        EXPECT_EQ(ReadTestFile(folder / "ro/old.txt"), "the old text") << c.why;
        chmod((folder / "ro").c_str(), 0755);
        EXPECT_EQ(FolderEntries(folder / "ro"), std::vector<std::string>{"old.txt"})
            << c.why << ": no temporary file left";
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"ro"}) << c.why;
    }
}
