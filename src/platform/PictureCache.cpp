/*
 * Shares opened pictures by path and counts their users. OpenPicture looks for an entry first,
 * then asks the opener, then tries the file as a metafile; ReleasePicture gives one such reference
 * back and drops the entry at zero. Entries own their pictures, so a raw pointer handed out is
 * valid only while its reference is held.
 */
#include "platform/PictureCache.h"

#include "platform/MetafilePlayer.h"
#include "util/AppHoldings.h"
#include "util/FileHelpers.h"
#include "util/Picture.h"

#include <algorithm>

int ResolvePictureMode(int mode, int screenDepth)
{
    if (mode == 0 || mode == 1)
        return mode;
    // With mode -1, OpenPicture's default, a 24-bit screen gives 0 and an 8-bit one gives 1.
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

// An opener that does not override this or the two functions below makes no such picture, so
// callers must expect null.
std::unique_ptr<CPicture> IPictureOpener::RenderTextOnPicture(const CPicture&, int, int, const OverlayText&,
                                                              const std::string&)
{
    return nullptr;
}

std::unique_ptr<CPicture> IPictureOpener::CopyPicture(const CPicture&)
{
    return nullptr;
}

std::unique_ptr<CPicture> IPictureOpener::MakePicture(const CPictureSource&, const std::string&)
{
    return nullptr;
}

std::string MakeTempPicturePath(const std::string& path, const std::string& extension,
                                const std::string& tempFolder)
{
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A dot in first place is no extension: ".wmf" keeps its name and becomes ".wmf.jpg".
    // Otherwise the last dot counts, so "/a/x.y.wmf" with "jpg" and "/tmp" gives "/tmp/x.y.jpg".
    // Sources of the same base name in different folders get the same path.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    name += "." + extension;
    if (tempFolder.empty())
        return name;
    return tempFolder.back() == '/' ? tempFolder + name : tempFolder + "/" + name;
}

// The longer side becomes 250 and the other is scaled, rounding down: 1000 by 500 gives 250 by
// 125, and 1000 by 2 would give 0 but is raised to 1. The product is taken in long long so that a
// large side cannot overflow int.
CSize FitMetafileSize(int width, int height)
{
    constexpr int kSide = 250;
    if (width < 1 || height < 1)
        return {kSide, kSide};
    // A very thin metafile keeps one pixel across.
    if (height < width)
        return {kSide, std::max(1, static_cast<int>(static_cast<long long>(height) * kSide / width))};
    return {std::max(1, static_cast<int>(static_cast<long long>(width) * kSide / height)), kSide};
}

CPictureCache::CPictureCache(std::unique_ptr<IPictureOpener> opener) : m_opener(std::move(opener)) {}

CPictureCache::~CPictureCache() = default;

CPicture* CPictureCache::OpenPicture(const std::string& path, int mode, const char* options)
{
    if (path.empty())
        return nullptr;
    // A hit ignores mode and options: a later caller gets the picture as the first one opened it.
    // The file is not looked at again either.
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
        picture = OpenMetafilePicture(path);
    if (!picture)
        return nullptr;
    // The pointer is taken before the move below empties the unique_ptr. The new entry starts with
    // a count of 1, which is this caller's reference.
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
            // Removal erases from the list this loop walks, so the function must return straight
            // after it.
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
    // Entries are matched by address, and the count returned is taken after the erase.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->get() == entry) {
            m_entries.erase(it); // the entry's destructor closes its picture
            return GetCount();
        }
    }
    return 0;
}

std::unique_ptr<CPicture> CPictureCache::OpenMetafilePicture(const std::string& path)
{
    CSize size;
    // Enhanced metafiles are not drawn here: they give no picture.
    if (IsEnhancedMetafile(path) || !PlayMetafileFile(path, &size, nullptr, CRect()))
        return nullptr;
    // The first pass gave the metafile's own size; the drawing below uses the fitted one.
    const CSize fitted = FitMetafileSize(size.cx, size.cy);
    const CRgbaPixels pixels = RenderPlaceableMetafile(path, fitted.cx, fitted.cy);
    if (!pixels.GetRgbaPixels())
        return nullptr;
    const CAppHoldings* holdings = AppHoldings();
    // The opener is used without a null test because OpenPicture, the caller, has already returned
    // when there is none. Without holdings the name has no folder.
    std::unique_ptr<CPicture> picture = m_opener->MakePicture(
        pixels, MakeTempPicturePath(path, "jpg", holdings ? holdings->m_strTempFolder : ""));
    if (picture)
        picture->m_bConverted = true;
    return picture;
}
