#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../../platform/TestFolder.h"
#include "shell/gui/WxProgramLauncher.h"

namespace fs = std::filesystem;

// Arguments reach the program as they are: no shell splits them or runs
// what they contain.
TEST(WxProgramLauncher, ArgumentsAreNeverInterpreted)
{
    CTestFolder dir;
    CWxProgramLauncher launcher;
    const std::string odd = dir / "a b; touch pwned $(id)";
    ASSERT_TRUE(launcher.RunProgram({"/usr/bin/touch", odd}));
    for (int i = 0; i < 100 && !fs::exists(odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));

    EXPECT_FALSE(launcher.RunProgram({}));
    EXPECT_FALSE(launcher.OpenInBrowser(""));
}
