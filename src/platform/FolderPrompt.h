// Choosing a folder as one service: core code asks the current service;
// the program installs a folder chooser, tests one that answers from a
// script. Until one is set every request is cancelled.
#pragma once

#include <string>

#include "util/ServiceSlot.h"

class IFolderPrompt {
public:
    virtual ~IFolderPrompt() = default;
    // Shows a folder chooser titled title that starts at start (empty: its
    // own choice); true with the chosen absolute folder in folder.
    virtual bool BrowseForFolder(const std::string& title, const std::string& start, std::string& folder) = 0;
};

// The caption of the program's folder choosers: the program's name.
inline constexpr const char* kFolderChooserTitle = "Vivadov";

IFolderPrompt& GetFolderPrompt();
// Makes service current (null restores the default); returns the previous
// one. The caller keeps ownership.
IFolderPrompt* SetFolderPrompt(IFolderPrompt* service);

using CFolderPromptScope = ServiceScope<IFolderPrompt, SetFolderPrompt>;
