// The save dialog of the running program.
#pragma once

#include "platform/FileNamePrompt.h"

class CWxFileNamePrompt : public IFileNamePrompt {
public:
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override;
};
