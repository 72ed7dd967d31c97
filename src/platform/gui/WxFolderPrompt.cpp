/*
 * Reports success only when the folder browser returns 1 and leaves a non-empty folder.
 */
#include "platform/gui/WxFolderPrompt.h"

#include "site/FolderBrowseDlg.h"

bool CWxFolderPrompt::BrowseForFolder(const std::string& title, const std::string& start, std::string& folder)
{
    CFolderBrowseDlg browse;
    return browse.Browse(folder, title, start) == 1 && !folder.empty();
}
