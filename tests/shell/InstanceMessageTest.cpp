/*
 * Checks the request text that carries a page name between running copies, the path rules applied
 * to that name, and the lock that lets one copy hold a file at a time. Requests are encoded and
 * decoded in memory, without a connection. The lock is tried both within one process and against a
 * forked child that is killed while holding it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../platform/TestFolder.h"
#include "shell/InstanceLock.h"
#include "shell/InstanceMessage.h"

TEST(InstanceMessage, RoundTripAndRejects)
{
    for (const char* page : {"", "/home/u/a b.htm", "http://example.com/x.htm", "/tmp/café.htm"}) {
        auto back = DecodeInstanceRequest(EncodeInstanceRequest({page}));
        ASSERT_TRUE(back) << page;
        EXPECT_EQ(back->page, page);
    }
    struct {
        // A std::string rather than a pointer, so one case can hold a NUL. Its length of 19 is 14
        // for the header, 1 for the newline, 2 for "/a", 1 for the NUL and 1 for "b".
        std::string text;
        const char* why;
    } rejects[] = {
        {"", "empty"},
        {"/tmp/a.htm", "no header"},
        {"VIVADOV-OPEN 2\n/a", "other version"},
        {"VIVADOV-OPEN 1\n/a\n/b", "a second line"},
        {std::string("VIVADOV-OPEN 1\n/a\0b", 19), "embedded NUL"},
    };
    for (const auto& r : rejects)
        EXPECT_FALSE(DecodeInstanceRequest(r.text)) << r.why;
}

TEST(InstanceMessage, PagePathsAndFolder)
{
    struct {
        const char* page;
        const char* cwd;
        const char* expected;
        const char* why;
    } cases[] = {
        {"page.htm", "/home/u", "/home/u/page.htm", "relative to the sender's folder"},
        {"./sub/p.htm", "/w/", "/w/sub/p.htm", "leading ./ dropped"},
        {"/abs/p.htm", "/w", "/abs/p.htm", "absolute stays"},
        {"http://h/p.htm", "/w", "http://h/p.htm", "web address stays"},
        {"", "/w", "", "no page"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePageForRequest(c.page, c.cwd), c.expected) << c.why;
    EXPECT_EQ(InstanceRuntimeFolder("/run/user/1", "/s"), "/run/user/1/vivadov");
    EXPECT_EQ(InstanceRuntimeFolder(nullptr, "/s"), "/s");
    EXPECT_EQ(InstanceRuntimeFolder("", "/s"), "/s");
    EXPECT_EQ(InstanceRuntimeFolder("rel", "/s"), "/s") << "a relative value is ignored";
}

// Exactly one holder at a time, and the lock goes with its holder, killed
// or not: no stale lock can keep the next copy from starting.
TEST(InstanceLock, OneHolderAndNoStaleLock)
{
    CTestFolder folder;
    const std::string path = folder / "vivadov.lock";
    {
        CInstanceLock first(path);
        // Two objects in one process must exclude each other too. POSIX fcntl record locks belong
        // to the process and would let both succeed.
        CInstanceLock second(path);
        EXPECT_TRUE(first.TryAcquire());
        EXPECT_FALSE(second.TryAcquire());
        EXPECT_FALSE(second.IsHeld());
    }
    // The child reports through this pipe, so the parent's blocking read waits until the lock has
    // been tried.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        CInstanceLock lock(path);
        (void)!write(ready[1], lock.TryAcquire() ? "1" : "0", 1);
        // Keeps the lock held until the parent kills the child.
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1');
    CInstanceLock next(path);
    EXPECT_FALSE(next.TryAcquire()) << "another process holds it";
    // SIGKILL runs no destructors, so the release has to come from the system. Waiting for the
    // child makes sure it has ended before the next attempt.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(next.TryAcquire()) << "a killed holder leaves no lock";
    close(ready[0]);
    close(ready[1]);
}
