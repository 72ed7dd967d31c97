#include "platform/PictureCache.h"

#include "util/FileHelpers.h"
#include "util/Picture.h"

int ResolvePictureMode(int mode, int screenDepth)
{
    if (mode == 0 || mode == 1)
        return mode;
    return screenDepth <= 8 ? 1 : 0;
}

PictureCacheEntry::PictureCacheEntry(std::string path, std::unique_ptr<CPicture> picture)
    : m_picture(std::move(picture)), m_path(std::move(path))
{
}

PictureCacheEntry::~PictureCacheEntry()
{
    Close();
}

void PictureCacheEntry::Close()
{
    m_picture.reset();
    m_path.clear();
    m_refCount = 0;
}

std::unique_ptr<CPicture> IPictureOpener::RenderTextOnPicture(const CPicture&, int, int, const OverlayText&,
                                                              const std::string&)
{
    return nullptr;
}

std::unique_ptr<CPicture> IPictureOpener::CopyPicture(const CPicture&)
{
    return nullptr;
}

CPictureCache::CPictureCache(std::unique_ptr<IPictureOpener> opener) : m_opener(std::move(opener)) {}

CPictureCache::~CPictureCache() = default;

CPicture* CPictureCache::OpenPicture(const std::string& path, int mode, const char* options)
{
    if (path.empty())
        return nullptr;
    for (const auto& entry : m_entries) {
        if (entry->GetPath() == path) {
            entry->AddRef();
            return entry->GetPicture();
        }
    }
    if (!m_opener || !FileExists(path, 0))
        return nullptr;
    std::unique_ptr<CPicture> picture =
        m_opener->OpenPicture(path, ResolvePictureMode(mode, m_opener->GetScreenDepth()), options);
    if (!picture)
        return nullptr;
    CPicture* result = picture.get();
    m_entries.push_back(std::make_unique<PictureCacheEntry>(path, std::move(picture)));
    return result;
}

void CPictureCache::ReleasePicture(CPicture* picture)
{
    if (!picture)
        return;
    for (const auto& entry : m_entries) {
        if (entry->GetPicture() == picture) {
            if (entry->Release() == 0)
                RemovePictureCacheEntry(entry.get());
            return;
        }
    }
    // Not cached: a private copy its holder hands back for closing.
    delete picture;
}

const PictureCacheEntry* CPictureCache::FindEntry(const CPicture* picture) const
{
    for (const auto& entry : m_entries)
        if (entry->GetPicture() == picture)
            return entry.get();
    return nullptr;
}

const PictureCacheEntry* CPictureCache::FindEntry(const std::string& path) const
{
    for (const auto& entry : m_entries)
        if (entry->GetPath() == path)
            return entry.get();
    return nullptr;
}

int CPictureCache::RemovePictureCacheEntry(const PictureCacheEntry* entry)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->get() == entry) {
            m_entries.erase(it); // the entry's destructor closes its picture
            return GetCount();
        }
    }
    return 0;
}
