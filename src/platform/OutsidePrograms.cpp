#include "platform/OutsidePrograms.h"

#include "platform/ProgramLauncher.h"

bool RunProgram(IProgramLauncher* launcher, const std::string& program, const std::string& argument)
{
    if (!launcher || program.empty())
        return false;
    std::vector<std::string> argv{program};
    if (!argument.empty())
        argv.push_back(argument);
    return launcher->RunProgram(argv);
}

bool OpenInExternalProgram(IProgramLauncher* launcher, const std::string& program, const std::string& document)
{
    return RunProgram(launcher, program, document);
}

bool OpenInDefaultBrowser(IProgramLauncher* launcher, const std::string& url)
{
    return launcher && !url.empty() && launcher->OpenInBrowser(url);
}
