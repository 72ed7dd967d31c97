// Starting outside programs: a program with its arguments as a vector
// (never a command line for a shell to split), and the default browser.
// The program installs the window-system launcher.
#pragma once

#include <string>
#include <vector>

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    // Starts argv[0] with the other elements as its arguments, without
    // waiting for it. False when it could not be started.
    virtual bool RunProgram(const std::vector<std::string>& argv) = 0;
    // Shows a web address or local page in the user's default browser.
    virtual bool OpenInBrowser(const std::string& url) = 0;
};
