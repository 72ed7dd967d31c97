// Removing folder trees and the download cache's files.
#include <filesystem>

#include "shell/RazoruApp.h"

namespace fs = std::filesystem;

void CRazoruApp::DeleteFolderTree(const std::string& folder)
{
    std::string name = folder;
    // "a/" names the link "a" itself, not what it points to.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    if (name.empty() || name == "/")
        return;
    std::error_code ec;
    const fs::path root(name);
    // A link is removed as a link: what it points to is never entered.
    if (fs::is_symlink(root, ec) || !fs::is_directory(root, ec)) {
        fs::remove(root, ec);
        return;
    }
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_symlink(entryError) && it->is_directory(entryError))
            DeleteFolderTree(it->path().string());
        else
            fs::remove(it->path(), entryError);
    }
    // A folder that still holds a file that could not be deleted stays.
    fs::remove(root, ec);
}

void CRazoruApp::RemoveCachedFiles()
{
    // Only the cache's own folders: the run's temporary folder may live in
    // the same cache folder and is still in use.
    if (!m_strCacheFolder.empty()) {
        std::string root = m_strCacheFolder;
        if (root.back() != '/')
            root += '/';
        DeleteFolderTree(root + "Pictures");
    }
    DeleteFolderTree(m_strLocalCopyFolder);
    ClearCacheEntries();
}
