// Saving a file in place: the checks before anything is written, what a
// failure is called, whole ".BAK" copies, and the temporary files of
// killed writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <functional>

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../platform/TestFolder.h"
#include "util/FileSave.h"
#include "util/FileStamps.h"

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

// A save that would pass the process's file-size limit (ulimit -f) fails
// as one on a full disk: the program lives on, the old page and its
// ".BAK" stay whole and no temporary file remains. The save runs in a
// child process with a limit of 4 KB, set up as the program starts.
TEST(FileSave, TheFileSizeLimitFailsASaveAsAFullDiskDoes)
{
    CTestFolder folder;
    const std::string page = folder / "page.htm";
    const std::string oldPage(3000, 'o');
    WriteTestFile(page, oldPage);
    WriteTestFile(page + ".BAK", "older backup");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        IgnoreFileSizeLimitSignal();
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(10);
        // The ".BAK" copy of the old page fits; the new page does not.
        const std::error_code backup = CopyFileWhole(page, page + ".BAK");
        const std::error_code save = SaveFileInPlace(page, std::string(20000, 'n'));
        _exit(backup ? 11 : save.value() == EFBIG ? 0 : save ? 12 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the save was ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: the .BAK copy failed, 12: another error than EFBIG, 13: saved";
    EXPECT_EQ(ClassifySaveFailure(std::error_code(EFBIG, std::generic_category())), SaveFailureKind::NoSpace);
    EXPECT_EQ(ReadTestFile(page), oldPage);
    EXPECT_EQ(ReadTestFile(page + ".BAK"), oldPage);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"page.htm", "page.htm.BAK"})) << "no temporary file";
}

namespace {

// Runs write in a child process whose save writes a first piece and then
// hangs until it is killed; returns the child once that piece is written.
pid_t HangMidWrite(const std::function<void()>& write)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t writer = fork();
    if (writer == 0) {
        bool first = true;
        SaveWriteFunction() = [&](int fd, const void* data, size_t size) -> ssize_t {
            if (!first)
                pause();
            first = false;
            const ssize_t n = ::write(fd, data, std::min<size_t>(size, 10));
            (void)!::write(ready[1], "1", 1);
            return n;
        };
        write();
        _exit(0);
    }
    char byte = 0;
    if (writer > 0 && read(ready[0], &byte, 1) != 1)
        kill(writer, SIGKILL);
    close(ready[0]);
    close(ready[1]);
    return writer;
}

void KillWriter(pid_t writer)
{
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
}

} // namespace

// A writer killed half-way leaves its temporary file: the page's own save
// as well as its ".BAK" copy. The next save of the same page clears them,
// never a live writer's file nor anybody else's.
TEST(FileSave, TheNextSaveClearsTheTemporaryFilesOfKilledWriters)
{
    CTestFolder folder;
    const std::string page = folder / "page.htm";
    const std::string backup = page + ".BAK";
    const std::string old(100000, 'o');
    WriteTestFile(page, old);
    const auto temporaries = [&](const std::string& of) {
        std::vector<std::string> found;
        for (const std::string& name : Names(folder.Path()))
            if (name.rfind("." + of + ".tmp-", 0) == 0)
                found.push_back(name);
        return found;
    };
    const pid_t pageWriter = HangMidWrite([&] { (void)SaveFileInPlace(page, std::string(100000, 'x')); });
    const pid_t backupWriter = HangMidWrite([&] { (void)CopyFileWhole(page, backup); });
    ASSERT_GT(pageWriter, 0);
    ASSERT_GT(backupWriter, 0);
    ASSERT_EQ(temporaries("page.htm").size(), 1u);
    ASSERT_EQ(temporaries("page.htm.BAK").size(), 1u);
    // Files that only look alike, and another page's leftover.
    for (const char* name : {".page.htm.tmp-short", "page.htm.tmp-Ab12Cd34", ".other.htm.tmp-Ab12Cd34"})
        WriteTestFile(folder / name, "not ours to remove");

    RemoveStaleTemporaryFiles(page);
    EXPECT_EQ(temporaries("page.htm").size(), 2u) << "the live writer's file stays";
    EXPECT_FALSE(CopyFileWhole(page, backup));
    EXPECT_EQ(temporaries("page.htm.BAK").size(), 1u) << "the live copier's file stays";
    KillWriter(pageWriter);
    KillWriter(backupWriter);

    // The next save: its ".BAK" copy, then the page.
    ASSERT_FALSE(CopyFileWhole(page, backup));
    ASSERT_FALSE(SaveFileInPlace(page, "new page"));
    EXPECT_EQ(ReadTestFile(page), "new page");
    EXPECT_EQ(ReadTestFile(backup), old);
    EXPECT_EQ(temporaries("page.htm"), (std::vector<std::string>{".page.htm.tmp-short"}));
    EXPECT_TRUE(temporaries("page.htm.BAK").empty()) << "the killed copy's half file is gone";
    EXPECT_TRUE(fs::exists(folder / "page.htm.tmp-Ab12Cd34"));
    EXPECT_TRUE(fs::exists(folder / ".other.htm.tmp-Ab12Cd34"));
}

// Comparing a file with what a page saw: its size, modification time or
// the file itself (another program's save by renaming gives a new inode,
// with the same size and time).
TEST(FileStamps, AChangedReplacedOrRemovedFileCounts)
{
    CTestFolder folder;
    const std::string path = folder / "page.htm";
    const std::string other = folder / "other.htm";
    const struct {
        std::function<void()> change;
        bool changed;
        const char* why;
    } cases[] = {
        {[] {}, false, "untouched"},
        {[&] { WriteTestFile(path, "0123456789 and more"); }, true, "longer"},
        {[&] { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2)); }, true, "touched"},
        {[&] {
             const auto when = fs::last_write_time(path);
             WriteTestFile(other, "9876543210");
             fs::last_write_time(other, when);
             fs::rename(other, path);
         },
         true, "replaced by a file of the same size and time"},
        {[&] { fs::remove(path); }, true, "removed"},
    };
    for (const auto& c : cases) {
        WriteTestFile(path, "0123456789");
        const FileStamp stamp = StampFile(path);
        c.change();
        EXPECT_EQ(FileChangedSince(stamp, path), c.changed) << c.why;
    }
    fs::remove(path);
    const FileStamp missing = StampFile(path);
    EXPECT_FALSE(FileChangedSince(missing, path)) << "still missing";
    WriteTestFile(path, "new");
    EXPECT_TRUE(FileChangedSince(missing, path)) << "made since";
    EXPECT_FALSE(FileChangedSince(FileStamp(), path)) << "no stamp taken";
}
