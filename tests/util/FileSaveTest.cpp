// Saving a file in place: the checks before anything is written, what a
// failure is called, whole ".BAK" copies, and the temporary files of
// killed writers.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../platform/TestFolder.h"
#include "util/FileSave.h"

namespace fs = std::filesystem;

namespace {

// The names in folder, sorted.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A full disk: every write of a save fails with ENOSPC while it lives.
class CFullDisk {
public:
    CFullDisk()
    {
        SaveWriteFunction() = [](int, const void*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
    }
    ~CFullDisk() { SaveWriteFunction() = nullptr; }
};

} // namespace

// Each case runs as whoever runs the tests (root in CI): the checks must
// hold for root too, who passes the system's permission checks.
TEST(FileSave, TargetsAreCheckedBeforeAnythingIsWritten)
{
    CTestFolder folder;
    WriteTestFile(folder / "plain.htm", "old");
    WriteTestFile(folder / "locked.htm", "old");
    chmod((folder / "locked.htm").c_str(), 0444);
    WriteTestFile(folder / "afile", "x");
    fs::create_directory(folder / "sub");
    fs::create_directory(folder / "shut");
    chmod((folder / "shut").c_str(), 0555);
    const struct {
        std::string path;
        int error;
        SaveFailureKind kind;
        const char* why;
    } cases[] = {
        {folder / "plain.htm", 0, SaveFailureKind::Other, "a writable file"},
        {folder / "new.htm", 0, SaveFailureKind::Other, "a new file in a writable folder"},
        {folder / "locked.htm", EACCES, SaveFailureKind::WriteProtected, "mode 444 in a writable folder"},
        {folder / "shut/new.htm", EACCES, SaveFailureKind::WriteProtected, "a folder without write permission"},
        {folder / "gone/new.htm", ENOENT, SaveFailureKind::FolderMissing, "the folder does not exist"},
        {folder / "afile/new.htm", ENOTDIR, SaveFailureKind::FolderMissing, "a path through a file"},
        {folder / "sub", EISDIR, SaveFailureKind::IsFolder, "the target is a folder"},
    };
    for (const auto& c : cases) {
        const std::error_code ec = CheckSaveTarget(c.path);
        EXPECT_EQ(ec.value(), c.error) << c.why << ": " << ec.message();
        if (c.error) {
            EXPECT_EQ(ClassifySaveFailure(ec), c.kind) << c.why;
            EXPECT_EQ(SaveFileInPlace(c.path, "new").value(), c.error) << c.why;
        }
    }
    EXPECT_EQ(ReadTestFile(folder / "locked.htm"), "old");
    struct stat st {};
    ASSERT_EQ(stat((folder / "locked.htm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << "the refused file keeps its mode";
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"afile", "locked.htm", "plain.htm", "shut", "sub"}))
        << "nothing new beside the pages";
    EXPECT_TRUE(fs::is_empty(folder / "shut"));
    EXPECT_EQ(ClassifySaveFailure(std::make_error_code(std::errc::no_space_on_device)), SaveFailureKind::NoSpace);
    EXPECT_EQ(ClassifySaveFailure(std::make_error_code(std::errc::read_only_file_system)),
              SaveFailureKind::WriteProtected);
    EXPECT_EQ(ClassifySaveFailure(std::make_error_code(std::errc::text_file_busy)), SaveFailureKind::Other);
}

TEST(FileSave, AFullDiskLeavesTheOldFilesAndNoLitter)
{
    CTestFolder folder;
    const std::string page = folder / "page.htm";
    WriteTestFile(page, "old page");
    {
        CFullDisk full;
        EXPECT_EQ(SaveFileInPlace(page, "new page"), std::errc::no_space_on_device);
        // No ".BAK" at all, and an older one stays as it was.
        EXPECT_EQ(CopyFileWhole(page, page + ".BAK"), std::errc::no_space_on_device);
        EXPECT_FALSE(fs::exists(page + ".BAK"));
        WriteTestFile(page + ".BAK", "older backup");
        EXPECT_EQ(CopyFileWhole(page, page + ".BAK"), std::errc::no_space_on_device);
    }
    EXPECT_EQ(ReadTestFile(page), "old page");
    EXPECT_EQ(ReadTestFile(page + ".BAK"), "older backup");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"page.htm", "page.htm.BAK"})) << "no temporary file";

    ASSERT_FALSE(CopyFileWhole(page, page + ".BAK"));
    EXPECT_EQ(ReadTestFile(page + ".BAK"), "old page");
}

// A writer killed half-way leaves its temporary file; the next save of the
// same page clears it, never a live writer's file nor anybody else's.
TEST(FileSave, TheNextSaveClearsTheTemporaryFilesOfKilledWriters)
{
    CTestFolder folder;
    const std::string page = folder / "page.htm";
    WriteTestFile(page, "old page");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        // Writes a first piece, tells the test, then hangs until killed.
        bool first = true;
        (void)WriteFileAtomically(page, std::string(100000, 'x'), [&](int fd, const void* data, size_t) -> ssize_t {
            if (!first)
                pause();
            first = false;
            const ssize_t n = write(fd, data, 10);
            (void)!write(ready[1], "1", 1);
            return n;
        });
        _exit(0);
    }
    ASSERT_GT(writer, 0);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    const auto temporaries = [&] {
        std::vector<std::string> found;
        for (const std::string& name : Names(folder.Path()))
            if (name.rfind(".page.htm.tmp-", 0) == 0)
                found.push_back(name);
        return found;
    };
    ASSERT_EQ(temporaries().size(), 1u);
    // Files that only look alike, and another page's leftover.
    for (const char* name : {".page.htm.tmp-short", "page.htm.tmp-Ab12Cd34", ".other.htm.tmp-Ab12Cd34"})
        WriteTestFile(folder / name, "not ours to remove");

    RemoveStaleTemporaryFiles(page);
    EXPECT_EQ(temporaries().size(), 2u) << "the live writer's file stays";
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);

    ASSERT_FALSE(SaveFileInPlace(page, "new page"));
    EXPECT_EQ(ReadTestFile(page), "new page");
    EXPECT_EQ(temporaries(), (std::vector<std::string>{".page.htm.tmp-short"}));
    EXPECT_TRUE(fs::exists(folder / "page.htm.tmp-Ab12Cd34"));
    EXPECT_TRUE(fs::exists(folder / ".other.htm.tmp-Ab12Cd34"));
}
