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
// Shows a link in the default browser when it is safe to hand on: an
// http, https, ftp or file URL, or an existing local file (a relative
// link is read against baseFolder); anything else opens nothing. A file
// goes as a "file://" URL, so that no link reaches the opener as an option.
bool OpenLinkInBrowser(IProgramLauncher* launcher, const std::string& link, const std::string& baseFolder);
// The URL OpenLinkInBrowser would open for link, or "" when it refuses.
std::string BrowsableLink(const std::string& link, const std::string& baseFolder);
