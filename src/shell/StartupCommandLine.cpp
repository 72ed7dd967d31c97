/*
 * Reads the program's arguments and decides what greets the user at the start.
 * ParseStartupCommandLine collects the switches and the one file to open, while
 * AnswerInformationRequest looks for a help or version request and returns the text to print. Both
 * work on the argument list alone and share SwitchName.
 */
#include "shell/StartupCommandLine.h"

#include <algorithm>

#include "VivadovVersion.h"

namespace {

// The switch name of arg ("-reset" -> "RESET"), or empty when arg is not
// written as a switch.
std::string SwitchName(const std::string& arg)
{
    // A path may begin with "/" as well: "/home/x" comes back as "HOME/X", so callers must compare
    // with the names they know.
    if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/'))
        return {};
    std::string name = arg.substr(1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); });
    return name;
}

} // namespace

StartupGreeting ChooseStartupGreeting(bool opensPages, bool firstRun, bool showTip, bool wizard)
{
    // Pages to open outrank both greetings, and the wizard outranks the tip, which is also held
    // back on a first run.
    if (opensPages)
        return StartupGreeting::None;
    if (wizard)
        return StartupGreeting::NewPageWizard;
    return !firstRun && showTip ? StartupGreeting::TipOfTheDay : StartupGreeting::None;
}

StartupCommandLine ParseStartupCommandLine(const std::vector<std::string>& args)
{
    StartupCommandLine line;
    // Counts only as the sole argument; beside others, "-regserver" is skipped like an unknown
    // switch.
    if (args.size() == 1 && SwitchName(args[0]) == "REGSERVER") {
        line.regServer = true;
        return line;
    }
    // "-reset -x /offscreen a.htm b.htm" sets both flags, gives the switch line "-RESET
    // -OFFSCREEN" and the file "a.htm"; "b.htm" is not read.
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

std::string ProgramVersion()
{
    return VIVADOV_VERSION;
}

std::optional<std::string> AnswerInformationRequest(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return "Usage: vivadov [-RESET] [-OFFSCREEN] [PAGE]\n"
                   "       vivadov --help | --version\n"
                   "\n"
                   "Vivadov edits web pages as a browser shows them. PAGE is a file or a\n"
                   "web address to open; when a copy of the program runs already, that copy\n"
                   "opens it.\n"
                   "\n"
                   "  -RESET      forget the saved settings, bar places and recent files\n"
                   "  -OFFSCREEN  draw pages straight to the screen, without an off-screen picture\n"
                   "  --help      show this text and end\n"
                   "  --version   show the version and end\n"
                   "\n"
                   "The switches may also be written with \"/\" and in any letter case.\n";
        if (arg == "--version")
            return "Vivadov " + ProgramVersion() + "\n";
        // A file ends the switches: what follows it is not read.
        const std::string name = SwitchName(arg);
        // So "a.htm --help" opens the page instead of showing the help, while "/reset --help"
        // still shows it.
        if (!arg.empty() && arg[0] != '-' && name != "RESET" && name != "OFFSCREEN")
            return std::nullopt;
    }
    return std::nullopt;
}
