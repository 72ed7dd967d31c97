// Outside programs started through a launcher (platform/ProgramLauncher.h):
// a program with one argument, a document in a program, an address in the
// default browser. None reports failure to the user; each answers false,
// starting nothing, without a launcher or a program.
#pragma once

#include <string>

class IProgramLauncher;

// Starts program with argument as its one argument (none when empty).
bool RunProgram(IProgramLauncher* launcher, const std::string& program, const std::string& argument);
// Opens document in program: a new run of program with the document.
bool OpenInExternalProgram(IProgramLauncher* launcher, const std::string& program, const std::string& document);
// Shows a web address or local page in the default browser.
bool OpenInDefaultBrowser(IProgramLauncher* launcher, const std::string& url);
