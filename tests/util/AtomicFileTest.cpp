/*
 * Checks an atomic file writer and a whole-file reader against real files in temporary folders.
 * The writes expected to fail run in a forked child, because giving up root or lowering a resource
 * limit cannot be undone for the test process. The child passes the error value back as its exit
 * status, and the parent compares it with the expected errno. After each such write the parent
 * also checks that the old text is intact and that no extra entries were left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
    // The child leaves through _exit, so it neither runs the test program's exit handlers nor
    // flushes copies of its stdio buffers. An exit status carries only 8 bits: 255 is reserved for
    // a failed preparation, and the errno values expected here lie well below it.
    const pid_t child = fork();
    if (child == 0) {
        if (!prepare())
            _exit(255);
        _exit(WriteFileAtomically(path, bytes).value());
    }
    int status = 0;
    // The test for a failed fork comes first, since waitpid(-1) would wait for any child. The
    // result is also -2 when a signal killed the child.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// The group is changed before the user: once setuid has given up root, setgid would be refused.
bool DropRights()
{
    // Root ignores folder permissions; act as an ordinary user instead.
    return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

bool LimitFileSize()
{
    // By default SIGXFSZ kills the process. Ignored, it lets the write past the limit fail with
    // EFBIG, so the child can still report an error value.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make them comparable with
    // an expected list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, WritesNewAndReplacesOldFiles)
{
    CTestFolder folder;
    const std::string path = folder / "page.htm";
    // An error_code is true when it holds an error, so ASSERT_FALSE here means that the write
    // succeeded.
    ASSERT_FALSE(WriteFileAtomically(path, "first"));
    EXPECT_EQ(ReadTestFile(path), "first");
    chmod(path.c_str(), 0640);
    // The explicit length 9 keeps the zero byte and the "end" after it; a plain C string would
    // stop after five bytes.
    ASSERT_FALSE(WriteFileAtomically(path, std::string("caf\xc3\xa9\0end", 9)));
    EXPECT_EQ(ReadTestFile(path), std::string("caf\xc3\xa9\0end", 9));
    EXPECT_EQ(FileMode(path), 0640) << "a replaced file keeps its mode";
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"page.htm"}) << "no temporary file left";

    std::string back;
    EXPECT_FALSE(ReadWholeFile(path, back));
    EXPECT_EQ(back.size(), 9u);
    EXPECT_EQ(ReadWholeFile(folder / "missing", back), std::errc::no_such_file_or_directory);
}

TEST(AtomicFile, ReadWholeFileReadsEveryKindOfFileWhole)
{
    CTestFolder folder;
    // A page larger than any first guess, with bytes of every value.
    std::string large(300000, '\0');
    // 7 and 256 share no factor, so any 256 bytes in a row hold each value once; i = 37 gives 259
    // % 256 = 3.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7 % 256);
    WriteTestFile(folder / "large.htm", large);
    WriteTestFile(folder / "empty.htm", "");
    fs::create_directory(folder / "folder.htm");
    // A pipe has no size: it is read on until its writer closes it.
    const std::string piped(20000, 'p');
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own
    // process. It is waited for only after the loop below has read the pipe; waiting earlier would
    // hang.
    const pid_t writer = fork();
    if (writer == 0) {
        const int fd = open((folder / "pipe").c_str(), O_WRONLY);
        const bool all = fd >= 0 && write(fd, piped.data(), piped.size()) == static_cast<ssize_t>(piped.size());
        _exit(all ? 0 : 1);
    }
    const struct {
        std::string path;
        std::error_code error;
        std::string bytes;
        const char* why;
    } rows[] = {
        {folder / "large.htm", {}, large, "a regular file, read in one pass into a buffer of its size"},
        {folder / "empty.htm", {}, "", "an empty file"},
        {folder / "pipe", {}, piped, "a pipe, read in growing steps"},
        {folder / "folder.htm", std::make_error_code(std::errc::is_a_directory), "", "a folder is no file"},
        {folder / "missing", std::make_error_code(std::errc::no_such_file_or_directory), "", "a missing file"},
    };
    for (const auto& row : rows) {
        // Starting with old content shows that the reader replaces it, and leaves the string empty
        // for the folder and the missing file.
        std::string bytes = "left from before";
        EXPECT_EQ(ReadWholeFile(row.path, bytes), row.error) << row.why;
        EXPECT_EQ(bytes, row.bytes) << row.why;
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the pipe's writer wrote everything";

    // A file the system reports no size for (as /proc files) is read whole.
    std::string statusText;
    EXPECT_FALSE(ReadWholeFile("/proc/self/status", statusText));
    EXPECT_EQ(statusText.rfind("Name:", 0), 0u);
    EXPECT_EQ(statusText.back(), '\n');
}

TEST(AtomicFile, ALinkedFileIsReplacedAndTheLinkKept)
{
    CTestFolder folder;
    fs::create_directory(folder / "real");
    WriteTestFile(folder / "real/vivadov.conf", "old");
    // A relative link target is resolved from the link's own folder, so this names
    // real/vivadov.conf beside the link.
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
        // setUp runs in the parent and changes the files; prepare runs later, in the child only.
        c.setUp(folder.Path());
        const int result = WriteInChild(folder / c.target, big, c.prepare);
        ASSERT_NE(result, -1) << c.why << ": cannot set up the case";
        EXPECT_EQ(result, static_cast<int>(c.expected)) << c.why << ": " << std::strerror(result);
        EXPECT_EQ(ReadTestFile(folder / "ro/old.txt"), "the old text") << c.why;
        chmod((folder / "ro").c_str(), 0755);
        EXPECT_EQ(FolderEntries(folder / "ro"), std::vector<std::string>{"old.txt"})
            << c.why << ": no temporary file left";
        // A temporary file for the target "ro" would lie beside it, at this level; the check also
        // shows that "missing" was not created.
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"ro"}) << c.why;
    }
}
