// The program's folder chooser: the toolkit's folder dialog over the
// application's top window.
#pragma once

#include "platform/FolderPrompt.h"

class CWxFolderPrompt : public IFolderPrompt {
public:
    bool BrowseForFolder(const std::string& title, const std::string& start, std::string& folder) override;
};
