#include "platform/FileNamePrompt.h"

bool IFileNamePrompt::PromptForFileOrUrl(const FileNameRequest&, FileOrUrlResult&)
{
    return false;
}

namespace {

class CCancelledFileNames : public IFileNamePrompt {
public:
    bool PromptForFileName(const FileNameRequest&, std::string&) override { return false; }
};

CCancelledFileNames g_default;
IFileNamePrompt* g_current = nullptr;

} // namespace

IFileNamePrompt& GetFileNamePrompt()
{
    return g_current ? *g_current : g_default;
}

IFileNamePrompt* SetFileNamePrompt(IFileNamePrompt* service)
{
    IFileNamePrompt* previous = g_current;
    g_current = service;
    return previous;
}
