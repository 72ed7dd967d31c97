// The program's folder chooser: the program's own folder browser (the
// folder tree with "&New Folder..."), run through the dialog runner.
#pragma once

#include "platform/FolderPrompt.h"

class CWxFolderPrompt : public IFolderPrompt {
public:
    // An empty start opens at the folder chosen last in the run.
    bool BrowseForFolder(const std::string& title, const std::string& start, std::string& folder) override;
};
