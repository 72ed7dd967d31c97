// Outside programs started through a launcher (platform/ProgramLauncher.h):
// a program with one argument, a document in a program, an address in the
// default browser. None reports failure to the user; each answers false,
// starting nothing, without a launcher or a program.
#pragma once

#include <string>
#include <vector>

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

// The mail program: a new mail with its arguments (addresses, "--attach"
// files) in the user's mail client.
inline constexpr const char* kMailProgram = "xdg-email";
// Starts the mail program with the arguments; false when nothing started.
bool RunMailProgram(IProgramLauncher* launcher, const std::vector<std::string>& arguments);
// True for a mail address link: after leading blanks it starts with the
// scheme "mailto:" (any case). A link that only holds "mailto:" further on
// is none.
bool IsMailLink(const std::string& link);
// Hands a mail address link, trimmed, to the mail program as its one
// argument; false for another link or when nothing started.
bool OpenMailLink(IProgramLauncher* launcher, const std::string& link);
