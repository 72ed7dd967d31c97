/*
 * Turns requests to open documents, links and mail addresses into calls on a launcher. Programs
 * get an argument vector, while a link first goes through BrowsableLink, which gives either a URL
 * or an empty text that stops the call. Nothing is kept between calls, and the launcher's own
 * answer comes back as the result.
 */
#include "platform/OutsidePrograms.h"

#include "platform/ProgramLauncher.h"

#include <cstring>

#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

bool RunProgram(IProgramLauncher* launcher, const std::string& program, const std::string& argument)
{
    if (!launcher || program.empty())
        return false;
    std::vector<std::string> argv{program};
    // An empty argument is left out, since the started program would otherwise receive "" as a
    // real argument.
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

std::string BrowsableLink(const std::string& link, const std::string& baseFolder)
{
    if (link.empty())
        return {};
    static constexpr const char* kSchemes[] = {"http://", "https://", "ftp://", "file://"};
    for (const char* scheme : kSchemes)
        if (ascii::StartsWithNoCase(link, scheme))
            return link.size() > std::strlen(scheme) ? link : std::string();
    // A colon anywhere else refuses the link, which stops schemes such as "javascript:" but also a
    // local file name that holds a colon.
    if (link.find(':') != std::string::npos)
        return {};
    std::string path = link.front() == '/' || baseFolder.empty() ? link : MakeAbsoluteLink(baseFolder, link);
    // The fragment is cut for the existence check alone: "/a/b.html#top" is looked up as
    // "/a/b.html", while MakeFileUrl gets the whole path.
    const size_t hash = path.find('#');
    const std::string file = hash == std::string::npos ? path : path.substr(0, hash);
    if (file.empty() || file.front() != '/' || !FileExists(file, 1))
        return {};
    return MakeFileUrl(path);
}

bool OpenLinkInBrowser(IProgramLauncher* launcher, const std::string& link, const std::string& baseFolder)
{
    const std::string url = BrowsableLink(link, baseFolder);
    return !url.empty() && OpenInDefaultBrowser(launcher, url);
}

bool RunMailProgram(IProgramLauncher* launcher, const std::vector<std::string>& arguments)
{
    if (!launcher)
        return false;
    std::vector<std::string> argv{kMailProgram};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return launcher->RunProgram(argv);
}

bool IsMailLink(const std::string& link)
{
    return ascii::StartsWithNoCase(AsciiTrim(link), "mailto:");
}

bool OpenMailLink(IProgramLauncher* launcher, const std::string& link)
{
    return IsMailLink(link) && RunMailProgram(launcher, {std::string(AsciiTrim(link))});
}
