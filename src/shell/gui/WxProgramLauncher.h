// Starts outside programs with wxExecute over an argument vector (no shell
// ever splits or interprets a command line) and opens addresses in the
// default browser.
#pragma once

#include "platform/ProgramLauncher.h"

class CWxProgramLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>& argv) override;
    bool OpenInBrowser(const std::string& url) override;
};
