// Running a shell command from a test and reading what it printed, and
// running this test program again as a probe in a process of its own (a
// private environment set before the program starts).
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// Runs command through the shell; its standard output.
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            out.append(buffer.data(), n);
        ::pclose(pipe);
    }
    return out;
}

// The path of this test program.
inline std::string SelfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// The shell command that runs this test program's cases matching filter
// (e.g. "SomeProbe.*"); environment assignments go before it.
inline std::string SelfCommand(const std::string& filter)
{
    return "'" + SelfPath() + "' --gtest_filter=" + filter + " --gtest_brief=1";
}
