#include "document/PageFileStamps.h"

#include <filesystem>
#include <map>
#include <string>

#include "model/RazoruDoc.h"
#include "platform/Prompt.h"
#include "platform/PromptLabels.h"
#include "util/FileStamps.h"

namespace {

struct SeenFile {
    std::string path;      // the file the stamps are of
    FileStamp seen;        // as the page read or last wrote it
    FileStamp declined;    // as it was when a reload was declined
};

std::map<const CRazoruDoc*, SeenFile>& SeenFiles()
{
    static std::map<const CRazoruDoc*, SeenFile> files;
    return files;
}

std::string OwnFile(const CRazoruDoc& page)
{
    std::string local;
    page.GetPagePath(local, true);
    return page.m_bHasFile ? local : std::string();
}

// What the page saw of the file it now stands for; null when it saw
// nothing of it (another file's stamps never count).
SeenFile* Seen(const CRazoruDoc& page)
{
    const auto it = SeenFiles().find(&page);
    const std::string own = OwnFile(page);
    return it != SeenFiles().end() && !own.empty() && it->second.path == own ? &it->second : nullptr;
}

} // namespace

void StampPageFile(const CRazoruDoc& page)
{
    const std::string own = OwnFile(page);
    if (own.empty()) {
        ForgetPageFile(page);
        return;
    }
    SeenFiles()[&page] = SeenFile{own, StampFile(own), FileStamp()};
}

void ForgetPageFile(const CRazoruDoc& page)
{
    SeenFiles().erase(&page);
}

bool PageFileChanged(const CRazoruDoc& page)
{
    const SeenFile* seen = Seen(page);
    return seen && FileChangedSince(seen->seen, seen->path);
}

int AskPageFileChanged(const CRazoruDoc& page)
{
    const CPromptLabels labels({"&Save Anyway", "Save &As\u2026", ""});
    return GetPromptService().MessageBox(OwnFile(page) + " has changed on disk since it was opened.",
                                         PromptButtons::YesNoCancel, PromptIcon::Warning, {}, IDCANCEL);
}

bool ShouldOfferReload(const CRazoruDoc& page)
{
    const SeenFile* seen = Seen(page);
    if (!seen || page.IsModified() || !page.CanSaveInPlace() || !FileChangedSince(seen->seen, seen->path))
        return false;
    if (seen->declined.known && !FileChangedSince(seen->declined, seen->path))
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(seen->path, ec);
}

void DeclineReload(const CRazoruDoc& page)
{
    if (SeenFile* seen = Seen(page))
        seen->declined = StampFile(seen->path);
}
