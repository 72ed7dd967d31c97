/*
 * Keeps the current file name service in one slot, whose default cancels, and builds a simple open
 * request on top of it.
 */
#include "platform/FileNamePrompt.h"

#include "util/ServiceSlot.h"

// Services that do not override this refuse such requests and leave the result untouched.
bool IFileNamePrompt::PromptForFileOrUrl(const FileNameRequest&, FileOrUrlResult&)
{
    return false;
}

namespace {

class CCancelledFileNames : public IFileNamePrompt {
public:
    bool PromptForFileName(const FileNameRequest&, std::string&) override { return false; }
};

ServiceSlot<IFileNamePrompt, CCancelledFileNames> g_fileNames;

} // namespace

IFileNamePrompt& GetFileNamePrompt()
{
    return g_fileNames.Get();
}

IFileNamePrompt* SetFileNamePrompt(IFileNamePrompt* service)
{
    return g_fileNames.Set(service);
}

bool PromptForFileToOpen(unsigned filterId, std::string& path)
{
    FileNameRequest request;
    request.filterId = filterId;
    request.openDialog = true;
    path.clear();
    // An accepted dialog with an empty path also counts as nothing chosen.
    return GetFileNamePrompt().PromptForFileName(request, path) && !path.empty();
}
