/*
 * Checks three decisions made at startup: how the arguments divide into switches and a file, which
 * arguments are answered with a text, and which greeting window to show. The functions under test
 * take plain values and return their result, so the cases need no application object. Arguments
 * count from the left up to the first file, and what follows it has no effect.
 */
#include <gtest/gtest.h>

#include "shell/StartupCommandLine.h"

namespace {

struct SwitchCase {
    std::vector<std::string> args;
    bool regServer, reset, offscreen;
    const char* file;
    // The recognised switches in the order given, in upper case, with a dash and one space between
    // them: "/Offscreen" and "-RESET" give "-OFFSCREEN -RESET". REGSERVER is not put in it.
    const char* switchLine;
    const char* why;
};

// The two switch marks differ when the word is unknown. "/RESETX" could be an absolute path, so it
// becomes the file, while "-RESETx" is dropped.
const SwitchCase kCases[] = {
    {{}, false, false, false, "", "", "no arguments"},
    {{"-REGSERVER"}, true, false, false, "", "", "REGSERVER alone quits"},
    {{"/regserver"}, true, false, false, "", "", "slash form, any case"},
    {{"-REGSERVER", "a.htm"}, false, false, false, "a.htm", "", "REGSERVER only counts as the whole line"},
    {{"-reset"}, false, true, false, "", "-RESET", "reset switch"},
    {{"/Offscreen", "-RESET", "p.htm"}, false, true, true, "p.htm", "-OFFSCREEN -RESET", "both before the file"},
    {{"p.htm", "-RESET"}, false, false, false, "p.htm", "", "switches after the file are not seen"},
    {{"/home/u/reset.htm"}, false, false, false, "/home/u/reset.htm", "",
     "an absolute path that looks like a switch is a file"},
    {{"/RESETX"}, false, false, false, "/RESETX", "", "a longer word is not the switch"},
    {{"-x", "page.html"}, false, false, false, "page.html", "", "unknown switch skipped"},
    {{"-RESETx"}, false, false, false, "", "", "unknown dash word skipped, not a file"},
    {{"", "q.htm"}, false, false, false, "q.htm", "", "empty argument skipped"},
};

} // namespace

TEST(StartupCommandLine, SwitchesAndFile)
{
    for (const SwitchCase& c : kCases) {
        SCOPED_TRACE(c.why);
        const StartupCommandLine line = ParseStartupCommandLine(c.args);
        EXPECT_EQ(line.regServer, c.regServer);
        EXPECT_EQ(line.reset, c.reset);
        EXPECT_EQ(line.offscreen, c.offscreen);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.switchLine, c.switchLine);
    }
}

// --help and --version are answered before the program starts; a file
// before them makes them arguments nobody reads.
TEST(StartupCommandLine, InformationRequests)
{
    const std::string version = "Vivadov " + ProgramVersion() + "\n";
    EXPECT_FALSE(ProgramVersion().empty());
    EXPECT_EQ(AnswerInformationRequest({"--version"}), version);
    // Switches in either form may stand before the request without hiding it, and so may an empty
    // argument.
    EXPECT_EQ(AnswerInformationRequest({"-RESET", "/offscreen", "--version"}), version);
    EXPECT_EQ(AnswerInformationRequest({"", "--version", "page.htm"}), version);
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const std::optional<std::string> usage = AnswerInformationRequest({help});
        ASSERT_TRUE(usage);
        // rfind from position 0 can match at the start alone, so this checks how the text begins.
        EXPECT_EQ(usage->rfind("Usage: vivadov ", 0), 0u);
        EXPECT_NE(usage->find("--version"), std::string::npos);
    }
    EXPECT_FALSE(AnswerInformationRequest({}));
    EXPECT_FALSE(AnswerInformationRequest({"page.htm", "--version"}));
    // A word that begins with a slash and is no known switch is a file, even when it ends in
    // "--help".
    EXPECT_FALSE(AnswerInformationRequest({"/home/u/--help"}));
    // The word must match in full, so "--versions" is just an unknown switch.
    EXPECT_FALSE(AnswerInformationRequest({"-x", "--versions"}));
}

// A start greets with one window at most, and with none when it opens
// pages of its own.
TEST(StartupCommandLine, OneGreetingAtMostAndNoneOverOpenedPages)
{
    using G = StartupGreeting;
    struct Case {
        bool opensPages, firstRun, showTip, wizard;
        G expected;
        const char* why;
    };
    // Opened pages rule out both windows. Otherwise the wizard comes first, on the first run too,
    // and the tip needs the wizard off and a later run. With firstRun and showTip set and the
    // wizard off, the result is therefore None.
    const Case cases[] = {
        {false, false, true, true, G::NewPageWizard, "both on: the wizard alone, no tip before it"},
        {false, false, true, false, G::TipOfTheDay, "the tip while the wizard is off"},
        {false, true, true, false, G::None, "no tip on the first run"},
        {false, true, true, true, G::NewPageWizard, "the wizard on the first run"},
        {false, false, false, false, G::None, "both off"},
        {true, false, true, true, G::None, "a page given: neither"},
        {true, true, false, true, G::None, "a page given on the first run: no wizard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ChooseStartupGreeting(c.opensPages, c.firstRun, c.showTip, c.wizard), c.expected);
    }
}
