/*
 * Keeps the current folder chooser in one slot; its default reports a cancelled choice and leaves
 * the caller's folder string unchanged.
 */
#include "platform/FolderPrompt.h"

namespace {

class CCancelledFolders : public IFolderPrompt {
public:
    bool BrowseForFolder(const std::string&, const std::string&, std::string&) override { return false; }
};

ServiceSlot<IFolderPrompt, CCancelledFolders> g_folders;

} // namespace

IFolderPrompt& GetFolderPrompt()
{
    return g_folders.Get();
}

IFolderPrompt* SetFolderPrompt(IFolderPrompt* service)
{
    return g_folders.Set(service);
}
