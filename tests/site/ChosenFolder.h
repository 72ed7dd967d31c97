// A folder chooser for tests: answers every request with one folder (none
// when it is empty) and records each request as "title|start".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/FolderPrompt.h"

class CChosenFolder : public IFolderPrompt {
public:
    explicit CChosenFolder(std::string folder) : m_strFolder(std::move(folder)) {}
    bool BrowseForFolder(const std::string& title, const std::string& start, std::string& folder) override
    {
        asked.push_back(title + "|" + start);
        folder = m_strFolder;
        return !m_strFolder.empty();
    }
    std::vector<std::string> asked;

private:
    std::string m_strFolder;
};
