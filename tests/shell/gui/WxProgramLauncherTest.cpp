#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/app.h>

#include "../../platform/TestFolder.h"
#include "../../view/gui/PumpEvents.h"
#include "platform/ScriptedPrompts.h"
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

// An address is opened through xdg-open; when no browser starts (it ends
// with a failure) the user is told, once it has ended.
TEST(WxProgramLauncher, ABrowserThatDoesNotStartIsReported)
{
    CTestFolder dir;
    for (const auto& [status, reported] : {std::pair{3, true}, std::pair{0, false}}) {
        SCOPED_TRACE("xdg-open ends with " + std::to_string(status));
        const fs::path opener = dir / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >\"" << (dir / "opened") << "\"\nexit " << status
                              << "\n";
        fs::permissions(opener, fs::perms::owner_all);
        fs::remove(dir / "opened");
        const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
        CScriptedPrompts prompts;
        CPromptServiceScope scope(prompts);
        if (reported)
            prompts.Expect("Web Browser", IDOK);
        CWxProgramLauncher launcher;
        const bool started = launcher.OpenInBrowser("file:///tmp/contents.htm");
        setenv("PATH", oldPath.c_str(), 1);
        EXPECT_TRUE(started);
        EXPECT_TRUE(PumpUntil([&] {
            wxYield();
            return fs::exists(dir / "opened") && (!reported || !prompts.Shown().empty());
        }));
        // A success says nothing, even after the opener has ended.
        PumpUntil([] { wxYield(); return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(prompts.Check(), "");
        std::ifstream in(dir / "opened");
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "file:///tmp/contents.htm");
    }
}
