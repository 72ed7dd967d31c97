// The application's picture cache and the fetching of web pictures.
#include "shell/RazoruApp.h"

#include <filesystem>
#include <system_error>

#include "platform/MetafilePlayer.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/Picture.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

void CRazoruApp::SetPictureOpener(std::unique_ptr<IPictureOpener> opener)
{
    m_pPictureCache = std::make_unique<CPictureCache>(std::move(opener));
}

CPicture* CRazoruApp::OpenPicture(const std::string& path, int mode, int flags)
{
    (void)flags; // no option of the picture library is chosen by flags
    return m_pPictureCache ? m_pPictureCache->OpenPicture(path, mode, nullptr) : nullptr;
}

CPicture* CRazoruApp::OpenPictureFile(const char* path, int mode, const char* options)
{
    if (!path || !m_pPictureCache)
        return nullptr;
    return m_pPictureCache->OpenPicture(path, mode, options);
}

void CRazoruApp::ReleasePicture(CPicture* picture)
{
    if (m_pPictureCache)
        m_pPictureCache->ReleasePicture(picture);
    else
        delete picture; // nothing is cached without a cache: the caller's own copy
}

int CRazoruApp::SavePictureAs(const std::string& path, CPicture* picture)
{
    if (!picture)
        return 0;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = path.substr(0, slash + 1);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            if (GetPromptService().MessageBox(LoadString(IDS_CREATE_FOLDER_QUESTION), PromptButtons::YesNo,
                                              PromptIcon::Question) != IDYES)
                return 0;
            std::filesystem::create_directories(folder, error);
        }
    }
    return picture->SavePictureAs(path);
}

CPicture* CRazoruApp::RenderTextOnPicture(const CPicture& source, int width, int height,
                                          const OverlayText& overlay, const std::string& fileName)
{
    IPictureOpener* opener = m_pPictureCache ? m_pPictureCache->GetOpener() : nullptr;
    if (!opener)
        return nullptr;
    std::string name = fileName;
    if (name.starts_with('"'))
        name.erase(0, 1);
    if (name.ends_with('"'))
        name.pop_back();
    return opener->RenderTextOnPicture(source, width, height, overlay, name).release();
}

CPicture* CRazoruApp::CopyElementPicture(const CPicture& picture)
{
    IPictureOpener* opener = m_pPictureCache ? m_pPictureCache->GetOpener() : nullptr;
    return opener ? opener->CopyPicture(picture).release() : nullptr;
}

CPicture* CRazoruApp::CopyPictureToTemp(const CPicture& picture, std::string& tempPath)
{
    tempPath.clear();
    if (m_strTempFolder.empty())
        return nullptr;
    std::unique_ptr<CPicture> copy(CopyElementPicture(picture));
    if (!copy)
        return nullptr;
    std::string folder = m_strTempFolder;
    if (folder.back() != '/')
        folder += '/';
    // A name no earlier copy of the run (or another file) holds.
    std::string path;
    std::error_code error;
    do
        path = folder + "tmp" + std::to_string(++m_nLastTempPicture) + ".jpg";
    while (std::filesystem::exists(path, error));
    if (!copy->SavePictureAs(path))
        return nullptr;
    tempPath = path;
    return copy.release();
}

int CRazoruApp::FetchRemotePicture(const std::string& url, const std::string& folder, PictureFetched done)
{
    if (!m_PostToInterfaceThread || url.empty() || folder.empty())
        return 0;
    const int fetch = ++m_nLastPictureFetch;
    auto finish = [this, fetch, done = std::move(done)](bool ok, const std::string& path) {
        FinishPictureFetch(fetch, ok, path, done);
    };
    // A copy in the download cache or the picture-cache folder answers
    // without a download (still later, on the interface thread).
    CacheEntry entry{url, {}, 0};
    if (FindCachedCopy(entry)) {
        m_pictureFetches[fetch] = nullptr;
        m_PostToInterfaceThread([this, fetch, path = entry.localCopy, finish = std::move(finish)] {
            if (m_pictureFetches.count(fetch))
                finish(true, path);
        });
        return fetch;
    }
    std::string localPath = PictureCachePlace(url);
    if (localPath.empty()) {
        // Not a picture the cache keeps (a style sheet): a copy of its own
        // in the folder, which may not be made yet.
        EnsureFolderExists(folder);
        localPath = folder;
        if (localPath.back() != '/')
            localPath += '/';
        // Each fetch gets its own name, so two fetches never write one file.
        localPath += "fetch" + std::to_string(fetch) + "_" + LocalNameForUrl(url);
    }
    m_pictureFetches[fetch] =
        std::make_unique<CPictureFetch>(url, std::move(localPath), m_PostToInterfaceThread, std::move(finish));
    return fetch;
}

std::string CRazoruApp::PictureCachePlace(const std::string& url) const
{
    std::string path;
    std::string folder;
    if (!m_bEnableCache || !IsWebImageFileName(url) || !GetCachePathForUrl(url, path, folder) ||
        !path.starts_with(folder) || path.size() == folder.size())
        return {};
    EnsureFolderExists(folder);
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? path : std::string();
}

void CRazoruApp::CancelPictureFetch(int fetch)
{
    const auto it = m_pictureFetches.find(fetch);
    if (it == m_pictureFetches.end())
        return;
    if (it->second)
        it->second->Cancel();
    m_pictureFetches.erase(it); // waits for the worker to stop
}

void CRazoruApp::FinishPictureFetch(int fetch, bool ok, const std::string& localPath,
                                    const PictureFetched& done)
{
    // Keep done alive past the erase below, which destroys the fetch that
    // holds this call's closure.
    const PictureFetched callback = done;
    m_pictureFetches.erase(fetch);
    CPicture* picture = ok ? OpenPicture(localPath, -1, 0) : nullptr;
    if (callback)
        callback(picture, ok ? localPath : std::string());
}

bool CRazoruApp::PlayMetafileFile(const std::string& path, CSize* pSize, CDeviceContext* pDC,
                                  const CRect& rect) const
{
    return ::PlayMetafileFile(path, pSize, pDC, rect);
}
