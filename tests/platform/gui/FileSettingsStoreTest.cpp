/*
 * Runs the shared settings contract against a store kept in a real file, then checks the behaviour
 * that comes with a file. The typed suite takes its stores from FileStoreMaker; the other tests
 * set up a path in a folder of their own, write through a store, flush it, and look at the file or
 * open a second store on it. GetLoadError, asked after construction, and Flush both give an error
 * that tests true on failure, so EXPECT_FALSE around them means success.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/stdpaths.h>

#include "../SettingsStoreContract.h"
#include "../TestFolder.h"
#include "platform/Folders.h"
#include "platform/gui/FileSettingsStore.h"
#include "util/AtomicFile.h"

namespace {

// The member order counts: path is built from folder and store from path, so folder has to come
// first, and the store is destroyed before the folder object.
struct FileStoreMaker {
    CTestFolder folder;
    std::string path = folder / "vivadov.conf";
    std::unique_ptr<CFileSettingsStore> store = std::make_unique<CFileSettingsStore>(path);

    ISettingsStore& Store() { return *store; }
    // Flushes first, because the new store is constructed on the same path before the assignment
    // destroys the old one. A reference taken from Store() earlier dangles afterwards; callers go
    // on with the returned one.
    ISettingsStore& Reopen()
    {
        EXPECT_FALSE(store->Flush());
        store = std::make_unique<CFileSettingsStore>(path);
        EXPECT_FALSE(store->GetLoadError());
        return *store;
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(File, SettingsStoreContract, FileStoreMaker);

TEST(FileSettingsStore, LinesItDoesNotUnderstandAreKept)
{
    CTestFolder folder;
    const std::string path = folder / "vivadov.conf";
    WriteTestFile(path, "# written by hand\n[File]\nWizard=0\nthis line has no equals sign\n");
    {
        CFileSettingsStore store(path);
        EXPECT_FALSE(store.GetLoadError());
        EXPECT_EQ(store.GetInt("File", "Wizard", 1), 0);
        // Changing another key gives Flush something to write, so the odd lines have to come
        // through a rewrite of the file and not merely through its being left alone.
        store.WriteInt("File", "FirstTime", 0);
        EXPECT_FALSE(store.Flush());
    }
    const std::string text = ReadTestFile(path);
    EXPECT_NE(text.find("# written by hand"), std::string::npos) << text;
    EXPECT_NE(text.find("this line has no equals sign"), std::string::npos) << text;
    EXPECT_NE(text.find("FirstTime=0"), std::string::npos) << text;
}

TEST(FileSettingsStore, AFileItCannotReadIsNeverOverwritten)
{
    // In the first case \xe9 would start a three-byte UTF-8 sequence, but a newline follows. The
    // last case is the limit plus 16 bytes: 15 before the x's and the newline after them.
    struct Case {
        const char* name;
        std::string bytes; // written as a file; empty: make a folder instead
        const char* why;
    } cases[] = {
        {"latin1.conf", "[Display]\nText=Caf\xe9\n", "not UTF-8"},
        {"folder.conf", "", "the path is a folder"},
        // Far above any file the program writes: refused unread, so a
        // start never spends a minute on it.
        {"huge.conf", "[Display]\nText=" + std::string(CFileSettingsStore::kMaxSettingsFileBytes, 'x') + "\n",
         "above the size limit"},
    };
    CTestFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder / c.name;
        if (c.bytes.empty())
            std::filesystem::create_directory(path);
        else
            WriteTestFile(path, c.bytes);
        CFileSettingsStore store(path);
        EXPECT_TRUE(store.GetLoadError()) << c.why;
        // A store that failed to load still takes writes, and this one gives Flush a change that
        // it must refuse to save.
        store.WriteString("Display", "Text", "Arial");
        EXPECT_TRUE(store.Flush()) << c.why << ": the failure must be reported";
        if (!c.bytes.empty())
            EXPECT_EQ(ReadTestFile(path), c.bytes) << c.why;
        else
            EXPECT_TRUE(std::filesystem::is_directory(path)) << c.why;
    }
}

// A pipe without a writer and a link to an endless device are refused
// unread, at once: the start never waits on them nor fills the memory.
TEST(FileSettingsStore, WhatIsNoRegularFileIsRefusedUnread)
{
    CTestFolder folder;
    const std::string fifo = folder / "fifo.conf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder / "zero.conf";
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        // Times the constructor alone. Opening a pipe for reading normally blocks until a writer
        // comes.
        const auto start = std::chrono::steady_clock::now();
        CFileSettingsStore store(path);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(store.GetLoadError(), NotRegularFileError());
        EXPECT_EQ(store.GetLoadError().message(), "it is not a regular file");
        EXPECT_EQ(store.GetInt("File", "Wizard", 7), 7) << "defaults";
        store.WriteInt("File", "Wizard", 0);
        EXPECT_TRUE(store.Flush()) << "nothing is written over it";
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // is_symlink looks at the link itself, so replacing the link with a plain file would show
    // here.
    EXPECT_TRUE(std::filesystem::is_symlink(zero));
}

TEST(FileSettingsStore, DefaultPathIsInTheXdgConfigFolder)
{
    CTestFolder folder;
    CScopedEnv config("XDG_CONFIG_HOME", folder.Path().c_str());
    CFolders folders;
    const std::string path = CFileSettingsStore::DefaultPath(folders);
    EXPECT_EQ(path, folder.Path() + "/vivadov/vivadov.conf");
    // The same folder as wxWidgets' own idea of it under the XDG layout.
    wxStandardPaths& paths = wxStandardPaths::Get();
    // In the default layout GetUserConfigDir does not look at XDG_CONFIG_HOME, so the layout is
    // set before the comparison.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    EXPECT_EQ(path, paths.GetUserConfigDir().utf8_string() + "/vivadov/vivadov.conf");
}

// A child process rewrites a large settings file over and over and is
// killed at some point; the file must always read back as one whole
// version: never cut short, never a mix.
TEST(FileSettingsStore, SurvivesAKillDuringAWrite)
{
    CTestFolder folder;
    const std::string path = folder / "vivadov.conf";
    const int kKeys = 2000;
    const std::string padding(400, 'x');
    // Each value begins with its version number, so a file mixed from two versions shows up as a
    // value with the wrong prefix. The padding alone makes 2000 x 400 = 800,000 bytes, which gives
    // the kill a long write to hit.
    const auto writeVersion = [&](CFileSettingsStore& store, int version) {
        for (int k = 0; k < kKeys; ++k)
            store.WriteString("Big", "Key" + std::to_string(k), std::to_string(version) + padding);
        store.WriteInt("Big", "Version", version);
    };
    {
        CFileSettingsStore store(path);
        writeVersion(store, 0);
        ASSERT_FALSE(store.Flush());
    }
    for (int round = 0; round < 6; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit or the kill, so it never returns into the test framework
        // or runs the parent's destructors.
        if (child == 0) {
            close(ready[0]);
            CFileSettingsStore store(path);
            for (int version = 1;; ++version) {
                writeVersion(store, version);
                if (store.Flush())
                    _exit(2);
                // Killed from now on, in the middle of some later write.
                if (version == 1 && write(ready[1], "r", 1) != 1)
                    _exit(1);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 instead of blocking for good.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // The six rounds wait 1, 8, 15, 22, 29 and 36 ms, so the kill lands at different points of
        // the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + round * 7));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped, nothing else writes the file while it is read back.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        CFileSettingsStore reread(path);
        ASSERT_FALSE(reread.GetLoadError());
        const int version = reread.GetInt("Big", "Version", -1);
        ASSERT_GE(version, 0) << "round " << round;
        // 2000 numbered keys and Version make 2001.
        ASSERT_EQ(reread.EnumerateKeys("Big").size(), static_cast<size_t>(kKeys + 1)) << "round " << round;
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(reread.GetString("Big", "Key" + std::to_string(k)), std::to_string(version) + padding)
                << "round " << round << ", key " << k;
        EXPECT_GE(version, 1) << "the first finished write is lost";
    }
}
