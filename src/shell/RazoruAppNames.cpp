// Names the application makes for the run: new pages' names and the path of
// the program list file.
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/StringIds.h"

std::string CRazoruApp::NextNewPageName()
{
    std::string name = LoadStringOr(IDS_NEW_PAGE_NAME, "new page %d.htm");
    const size_t mark = name.find("%d");
    if (mark != std::string::npos)
        name.replace(mark, 2, std::to_string(m_nNewPageCounter));
    ++m_nNewPageCounter;
    return name;
}

const std::string& CRazoruApp::GetProgramListPath()
{
    if (m_strProgramListPath.empty()) {
        // The list is the user's (the Preview bar's programs and the
        // network-path memory): it lives with the settings.
        const CFolders folders;
        m_strProgramListPath =
            folders.ConfigFolder() + "/" + LoadStringOr(IDS_PROGRAM_LIST_NAME, "KQConFig.log");
    }
    return m_strProgramListPath;
}
