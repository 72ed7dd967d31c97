#include "shell/gui/WxProgramLauncher.h"

#include <wx/utils.h>

bool CWxProgramLauncher::RunProgram(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv.front().empty())
        return false;
    std::vector<const char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(arg.c_str());
    args.push_back(nullptr);
    // Asynchronous: the result is the new process's id, 0 on failure.
    return wxExecute(args.data(), wxEXEC_ASYNC) != 0;
}

bool CWxProgramLauncher::OpenInBrowser(const std::string& url)
{
    return !url.empty() && wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}
