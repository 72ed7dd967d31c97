// The application's picture cache and the fetching of web pictures.
#include "shell/RazoruApp.h"

#include <filesystem>
#include <system_error>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/Picture.h"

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
            if (GetPromptService().MessageBox(LoadString(30482), PromptButtons::YesNo,
                                              PromptIcon::Question) != IDYES)
                return 0;
            std::filesystem::create_directories(folder, error);
        }
    }
    return picture->SavePictureAs(path);
}

int CRazoruApp::FetchRemotePicture(const std::string& url, const std::string& folder, PictureFetched done)
{
    if (!m_PostToInterfaceThread || url.empty() || folder.empty())
        return 0;
    std::string localPath = folder;
    if (localPath.back() != '/')
        localPath += '/';
    // Each fetch gets its own name, so two fetches never write one file.
    const int fetch = ++m_nLastPictureFetch;
    localPath += "fetch" + std::to_string(fetch) + "_" + LocalNameForUrl(url);
    auto finish = [this, fetch, done = std::move(done)](bool ok, const std::string& path) {
        FinishPictureFetch(fetch, ok, path, done);
    };
    m_pictureFetches[fetch] =
        std::make_unique<CPictureFetch>(url, std::move(localPath), m_PostToInterfaceThread, std::move(finish));
    return fetch;
}

void CRazoruApp::CancelPictureFetch(int fetch)
{
    const auto it = m_pictureFetches.find(fetch);
    if (it == m_pictureFetches.end())
        return;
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
