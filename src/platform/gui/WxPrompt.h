// The prompt service of the running program: native message boxes.
#pragma once

#include "platform/Prompt.h"

class CWxPromptService : public IPromptService {
public:
    // Shown over the application's top window (when there is one). Line
    // ends written as CR LF or CR are shown as line breaks.
    int MessageBox(const std::string& text, PromptButtons buttons = PromptButtons::OK,
                   PromptIcon icon = PromptIcon::None, const std::string& caption = {},
                   int defaultAnswer = 0) override;
};
