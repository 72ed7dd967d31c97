// Remembered passwords: with a keyring (a private session bus with an
// unlocked gnome-keyring, under a private home) a password remembered by
// one process is found by a new one; without a session bus the password
// lives for the run only and the store says so. Each case runs this test
// program again as the processes that remember and find.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../util/ShellCommand.h"
#include "platform/CredentialStore.h"

namespace fs = std::filesystem;

namespace {

const char* const kProbe = "VIVADOV_CREDENTIAL_PROBE";
const char* const kSecret = "s3cret-probe";

std::string ProbeCommand(const std::string& mode)
{
    return std::string(kProbe) + "=" + mode + " " + SelfCommand("CredentialStoreProbe.*") + " 2>/dev/null";
}

bool HasProgram(const char* name)
{
    return RunCommand(std::string("command -v ") + name).size() > 0;
}

} // namespace

// The process the tests below start: "remember", "find" or
// "remember-find" as VIVADOV_CREDENTIAL_PROBE says; prints what it saw.
// Run on its own it does nothing.
TEST(CredentialStoreProbe, RemembersOrFinds)
{
    const char* mode = std::getenv(kProbe);
    if (!mode)
        return;
    CCredentialStore& store = CCredentialStore::Get();
    const std::string what = mode;
    if (what.starts_with("remember"))
        store.Remember("127.0.0.1", 2121, "vivadov", kSecret);
    if (what.ends_with("find")) {
        std::string password;
        const bool found = store.Find("127.0.0.1", 2121, "vivadov", password);
        std::printf("found=%d same=%d\n", found ? 1 : 0, password == kSecret ? 1 : 0);
        std::string other;
        std::printf("other=%d\n", store.Find("127.0.0.1", 21, "vivadov", other) ? 1 : 0);
    }
    if (what == "finduser") {
        std::string user;
        std::string password;
        const bool found = store.FindUser("127.0.0.1", 2121, user, password);
        std::printf("founduser=%d user=%s same=%d\n", found ? 1 : 0, user.c_str(),
                    password == kSecret ? 1 : 0);
    }
    std::printf("keeps=%d\n", store.KeepsAcrossRuns() ? 1 : 0);
}

TEST(CredentialStore, WithoutABusPasswordsLastTheRunOnly)
{
    // A runtime folder that does not exist, inside this test's own one.
    const std::string runtime =
        (std::filesystem::temp_directory_path() / ("no-runtime-" + std::to_string(getpid()))).string();
    const std::string noBus = "env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR='" + runtime + "' ";
    const std::string same = RunCommand(noBus + ProbeCommand("remember-find"));
    EXPECT_NE(same.find("found=1 same=1"), std::string::npos) << same;
    EXPECT_NE(same.find("other=0"), std::string::npos) << "the port is part of the key: " << same;
    EXPECT_NE(same.find("keeps=0"), std::string::npos)
        << "the store says it keeps them for the run: " << same;
    const std::string later = RunCommand(noBus + ProbeCommand("find"));
    EXPECT_NE(later.find("found=0"), std::string::npos) << later;
    const std::string user = RunCommand(noBus + ProbeCommand("finduser"));
    EXPECT_NE(user.find("founduser=0"), std::string::npos) << user;
    std::error_code ec;
    std::filesystem::remove_all(runtime, ec);
}

TEST(CredentialStore, AKeyringKeepsThePasswordForANewProcess)
{
    if (!HasProgram("dbus-run-session") || !HasProgram("gnome-keyring-daemon"))
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
    // A private home, so the user's own keyring is never touched.
    const fs::path home = fs::temp_directory_path() / ("vivadov-keyring-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "run");
    fs::create_directories(home / "data");
    fs::permissions(home / "run", fs::perms::owner_all);
    const std::string h = home.string();
    const std::string script =
        "export HOME='" + h + "' XDG_DATA_HOME='" + h + "/data' XDG_RUNTIME_DIR='" + h +
        "/run'; printf keyring-test | gnome-keyring-daemon --unlock --components=secrets "
        ">/dev/null 2>&1; " +
        ProbeCommand("remember") + "; echo ---; " + ProbeCommand("find") + "; " + ProbeCommand("finduser");
    const std::string out = RunCommand("timeout 60 dbus-run-session -- sh -c \"" + script + "\" 2>/dev/null");
    fs::remove_all(home);
    const size_t split = out.find("---");
    ASSERT_NE(split, std::string::npos) << out;
    EXPECT_NE(out.substr(0, split).find("keeps=1"), std::string::npos) << "the keyring answered: " << out;
    EXPECT_NE(out.substr(split).find("found=1 same=1"), std::string::npos)
        << "a new process finds it: " << out;
    EXPECT_NE(out.substr(split).find("founduser=1 user=vivadov same=1"), std::string::npos)
        << "and finds the user remembered for the server: " << out;
}
