#include "shell/StartupCommandLine.h"

#include <algorithm>

namespace {

// The switch name of arg ("-reset" -> "RESET"), or empty when arg is not
// written as a switch.
std::string SwitchName(const std::string& arg)
{
    if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/'))
        return {};
    std::string name = arg.substr(1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); });
    return name;
}

} // namespace

StartupCommandLine ParseStartupCommandLine(const std::vector<std::string>& args)
{
    StartupCommandLine line;
    if (args.size() == 1 && SwitchName(args[0]) == "REGSERVER") {
        line.regServer = true;
        return line;
    }
    for (const std::string& arg : args) {
        const std::string name = SwitchName(arg);
        const bool isSwitch = name == "RESET" || name == "OFFSCREEN";
        if (isSwitch) {
            if (name == "RESET")
                line.reset = true;
            else
                line.offscreen = true;
            line.switchLine += (line.switchLine.empty() ? "-" : " -") + name;
            continue;
        }
        // An unknown switch ("-x") is skipped; "/" alone or a path is a file.
        if (arg.size() > 1 && arg[0] == '-')
            continue;
        if (arg.empty())
            continue;
        line.file = arg;
        break;
    }
    return line;
}
