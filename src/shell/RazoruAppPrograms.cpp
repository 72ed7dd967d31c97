// Program paths, the once-per-run overwrite question and the outside
// programs of the preview bar.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "shell/RazoruApp.h"
#include "platform/ComponentApplets.h"
#include "platform/Folders.h"
#include "platform/OverwritePrompt.h"
#include "util/SectionFile.h"
#include "util/QuoteText.h"

namespace {

// The program folder without its final "/".
std::string ProgramFolder(const std::string& folder)
{
    // A lone "/" is kept, since cutting it would leave an empty name. "/opt/app/" becomes
    // "/opt/app", so the callers can add "/Applet" without doubling the slash.
    if (folder.size() > 1 && folder.back() == '/')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

} // namespace

// The named folders come without a final slash, while an unknown kind gives the program folder
// with one. Callers that append a file name have to allow for both forms.
std::string CRazoruApp::GetProgramFolder(int kind) const
{
    const std::string folder = ProgramFolder(m_strProgramFolder);
    switch (kind) {
    case 1:
        return folder + "/Applet";
    case 3:
        return folder + "/Theme";
    case 4:
        return folder + "/Layout";
    case 7:
        // A clip art folder set by the user replaces the program's own and loses one final slash,
        // to match the other results.
        if (!m_szClipArtDir.empty()) {
            std::string dir = m_szClipArtDir;
            if (dir.size() > 1 && dir.back() == '/')
                dir.pop_back();
            return dir;
        }
        return folder + "/ClipArt";
    case 8:
        return folder + "/ClipArt Etc";
    default:
        return folder + "/";
    }
}

// The kinds overlap with those of GetProgramFolder but are not the same set: 7 and 8 have no case
// here and give the program folder. Quoting applies only to the kinds that leave the switch by
// break, 1, 3, 4 and 6; the others return their path unquoted whatever the caller asks.
std::string CRazoruApp::GetProgramFilePath(int kind, bool quoted) const
{
    const std::string folder = ProgramFolder(m_strProgramFolder);
    std::string path;
    switch (kind) {
    case 1:
        path = folder + "/Applet";
        break;
    case 3:
        path = folder + "/Theme";
        break;
    case 4:
        path = folder + "/Layout";
        break;
    case 6:
        path = folder + "/Applet/Wizard";
        break;
    case 5:
        return folder + "/FrameDemo/Index.htm";
    case 9:
        return folder + "/TagIndex.TBL";
    case 10:
        return folder + "/fileIndex.tbl";
    case 11:
        return {}; // no updater program here
    default:
        return folder + "/";
    }
    return quoted ? QuotedText(path) : path;
}

bool CRazoruApp::IsFirstOverwritePrompt(const std::string& name)
{
    // The list of names belongs to the application object, so the free function's answer depends
    // on what this object has already asked about.
    return ::IsFirstOverwritePrompt(m_promptedFiles, name);
}

bool CRazoruApp::IsSameFile(const std::string& first, const std::string& second)
{
    // The leading "::" selects the free function; without it the method would call itself without
    // end. The same holds for the other forwarding methods here that share both name and arguments
    // with a free function.
    return ::IsSameFile(first, second);
}

CopyOutcome CRazoruApp::ConfirmOverwrite(const std::string& source, const std::string& destination)
{
    return ::ConfirmOverwrite(source, destination);
}

bool CRazoruApp::IsComponentApplet(const std::string& className, unsigned componentId)
{
    return ::IsComponentApplet(className, componentId);
}

bool CRazoruApp::IsComponentFileParam(const std::string& className, const std::string& paramName)
{
    return ::IsComponentFileParam(className, paramName);
}

std::string CRazoruApp::GetAppletFolder() const
{
    return GetProgramFilePath(1, false);
}

std::vector<std::string> CRazoruApp::GetProgramFileFolders() const
{
    std::vector<std::string> folders;
    // An empty program folder is left out, because an empty entry would name no real place.
    if (!m_strProgramFolder.empty())
        folders.push_back(ProgramFolder(m_strProgramFolder));
    folders.push_back(GetProgramFolder(7));
    std::error_code ec;
    const std::string user = CFolders().UserDataFolder(&ec);
    // If the user's data folder cannot be found, the list simply goes without it.
    if (!ec && !user.empty())
        folders.push_back(user + "/ClipArt Etc");
    // The themes the user saved: their pictures belong to no page either.
    if (!m_strUserThemeFolder.empty())
        folders.push_back(m_strUserThemeFolder);
    return folders;
}

std::string CRazoruApp::FindProgramOnPath(const std::string& name, const std::string& pathList)
{
    // A name holding a slash could lead out of the folders on the list, so only plain names are
    // looked up.
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    size_t start = 0;
    // The limit is inclusive, so an empty list gets one pass whose empty entry is skipped. For
    // "/bin:/usr/bin", 13 characters long, start runs 0, 5 and then 14, which ends the loop.
    while (start <= pathList.size()) {
        size_t end = pathList.find(':', start);
        if (end == std::string::npos)
            end = pathList.size();
        const std::string folder = pathList.substr(start, end - start);
        start = end + 1;
        // Empty and relative entries would name the current folder: skipped.
        if (folder.empty() || folder[0] != '/')
            continue;
        const std::string candidate = (folder.back() == '/' ? folder : folder + "/") + name;
        struct stat st {};
        // A folder often has its execute bit set as well, so access alone would accept it; the
        // regular file test rules that out. stat follows links, so a link to a program counts. The
        // first match in list order wins, as in a shell.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Looks up each candidate on PATH and writes those found to the program list. The result is true
// if a program other than a text editor was found, whether or not it was written. With detectOnly
// such programs are only looked for, but an editor is still written.
bool CRazoruApp::RegisterPreviewPrograms(bool detectOnly)
{
    struct Candidate {
        const char* key;        // the name the preview bar shows
        const char* executable; // looked up on PATH
        bool editor;            // written even when only detecting; does not count
    };
    // Browsers in place of the classic two, a text editor and a word processor.
    static const Candidate kCandidates[] = {
        {"Firefox", "firefox", false},
        {"Chromium", "chromium", false},
        {"Google Chrome", "google-chrome", false},
        {"Text Editor", "gedit", true},
        {"Text Editor", "mousepad", true},
        {"Text Editor", "kate", true},
        {"LibreOffice Writer", "lowriter", false},
    };
    // getenv gives null when PATH is unset; an empty list then finds nothing.
    const char* pathEnv = std::getenv("PATH");
    const std::string pathList = pathEnv ? pathEnv : "";
    bool found = false;
    bool editorWritten = false;
    for (const Candidate& c : kCandidates) {
        const std::string program = FindProgramOnPath(c.executable, pathList);
        if (program.empty())
            continue;
        if (c.editor) {
            // The editors share one key, so a later one would overwrite an earlier one. The first
            // that is written successfully therefore ends the search, and after a failed write the
            // next installed editor is tried.
            if (!editorWritten)
                editorWritten = WriteSectionFileValue(m_strProgramListPath, "Preview Bar", c.key, program);
            continue;
        }
        found = true;
        if (!detectOnly)
            WriteSectionFileValue(m_strProgramListPath, "Preview Bar", c.key, program);
    }
    return found;
}

void CRazoruApp::SetProgramLauncher(std::unique_ptr<IProgramLauncher> launcher)
{
    // The application takes ownership, and a launcher set earlier is destroyed here, so no pointer
    // to the old one may be kept.
    m_pProgramLauncher = std::move(launcher);
}
