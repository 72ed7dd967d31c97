// The program's command line as a list of arguments: the start-up switches
// "RESET" and "OFFSCREEN" (after "-" or "/", recognised only before the
// file name), the lone switch "REGSERVER" that makes the program quit at
// once, and the file to open.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct StartupCommandLine {
    bool regServer = false;  // "-REGSERVER" or "/REGSERVER" was the whole line
    bool reset = false;
    bool offscreen = false;
    std::string file;        // the first argument that is not a switch
    // The recognised switches before the file, as a line for
    // CRazoruApp::ParseStartupSwitches ("-RESET -OFFSCREEN"); file names
    // never appear in it, so a path such as "/home/reset.htm" is never
    // taken for a switch.
    std::string switchLine;
};

// args excludes the program name. Each argument is a whole word: a switch
// is "-" or "/" followed by exactly the switch's name (any letter case);
// other "-..." arguments are skipped. Scanning stops at the first argument
// that is not a switch: that is the file, the rest is ignored.
StartupCommandLine ParseStartupCommandLine(const std::vector<std::string>& args);

// What a start shows over the main window once it stands.
enum class StartupGreeting { None, TipOfTheDay, NewPageWizard };

// The greeting of a start: none when the start opens pages of its own (a
// page named on the command line or handed over by another copy, pages
// reloaded after a crash): the keys typed next belong to those pages.
// Otherwise the New Page Wizard while "File"/"Wizard" is on, else the Tip
// of the Day from the second run on while "ShowTipDay" is on: one of them
// at most, never both one after the other.
StartupGreeting ChooseStartupGreeting(bool opensPages, bool firstRun, bool showTip, bool wizard);

// The program's version ("0.1").
std::string ProgramVersion();
// What "--help" (usage) or "--version" (the version line) prints, when
// args (without the program name) ask for it before any file: the program
// prints it and ends without opening a window or needing a display.
std::optional<std::string> AnswerInformationRequest(const std::vector<std::string>& args);
