// Remote folders made and listed once per walk.
#include "site/FtpFolderCache.h"

#include <vector>

#include "platform/Internet.h"

namespace {

// Every lookup goes through this form, so "/pub" and "/pub/" share one entry. The root "/" and the
// empty text (the current folder) stay as they are.
std::string FolderKey(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

void SplitRemotePath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    name = path.substr(slash + 1);
}

bool CFtpFolderCache::EnsureFolder(const std::string& folder)
{
    const std::string key = FolderKey(folder);
    if (key.empty() || key == "/" || m_folders.count(key))
        return true;
    // Changing folder is the test for existence, so the folder to return to is read before the
    // first change.
    const std::string remembered = m_connection.GetCurrentDirectory();
    // Most folders exist already: one change tells.
    if (m_connection.SetCurrentDirectory(key)) {
        m_connection.SetCurrentDirectory(remembered);
        m_folders.insert(key);
        return true;
    }
    std::string prefix = key.front() == '/' ? "/" : "";
    bool making = false; // once a level was made, the ones below it are new too
    size_t start = 0;
    while (start < key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string::npos)
            end = key.size();
        if (end > start) {
            if (!prefix.empty() && prefix.back() != '/')
                prefix += '/';
            prefix.append(key, start, end - start);
            if (!m_folders.count(prefix)) {
                bool exists = false;
                // Below a level just made nothing can exist yet, so the test is skipped there.
                // With "/a" present, "/a/b/c" tests "/a" and "/a/b", makes "/a/b", then makes
                // "/a/b/c" untested.
                if (!making && m_connection.SetCurrentDirectory(prefix)) {
                    m_connection.SetCurrentDirectory(remembered);
                    exists = true;
                }
                if (!exists) {
                    if (!m_connection.CreateDirectory(prefix))
                        return false;
                    making = true;
                    m_listings[prefix]; // a new folder lists nothing
                }
                m_folders.insert(prefix);
            }
        }
        start = end + 1;
    }
    return true;
}

std::set<std::string>& CFtpFolderCache::Listing(const std::string& folder)
{
    const std::string key = FolderKey(folder);
    const auto known = m_listings.find(key);
    if (known != m_listings.end())
        return known->second;
    // The entry is made before the server is asked, so a folder is asked for once only. References
    // into a std::map survive later insertions, which lets callers hold the result.
    std::set<std::string>& names = m_listings[key];
    std::vector<FtpEntry> entries;
    if (m_connection.List(key.empty() ? m_connection.GetCurrentDirectory() : key, entries))
        for (const FtpEntry& entry : entries)
            names.insert(entry.name);
    return names;
}

bool CFtpFolderCache::FileExists(const std::string& path)
{
    std::string folder;
    std::string name;
    SplitRemotePath(path, folder, name);
    return !name.empty() && Listing(folder).count(name) > 0;
}

void CFtpFolderCache::NoteFile(const std::string& path)
{
    std::string folder;
    std::string name;
    SplitRemotePath(path, folder, name);
    // A folder not listed yet needs no note: its later listing comes from the server.
    const auto known = m_listings.find(FolderKey(folder));
    if (known != m_listings.end())
        known->second.insert(name);
}

void CFtpFolderCache::ClearLeftovers(const std::string& folder)
{
    const std::string key = FolderKey(folder);
    if (!m_cleared.insert(key).second)
        return;
    std::set<std::string>& names = Listing(key);
    for (auto it = names.begin(); it != names.end();) {
        const std::string& name = *it;
        // "." and ".part" take 6 characters, so a name of at least one must stand between:
        // ".a.part" has 7 and yields "a". Building the temporary name again from "a" must give the
        // same text, or the file is left alone.
        const bool leftover = name.size() > 6 && name.front() == '.' && name.ends_with(".part") &&
                              UploadTemporaryName(name.substr(1, name.size() - 6)) == name;
        const std::string path = key.empty() ? name : (key == "/" ? "/" : key + "/") + name;
        // The name leaves the listing only when the server removed the file, so FileExists keeps
        // matching the folder.
        if (leftover && m_connection.Remove(path))
            it = names.erase(it);
        else
            ++it;
    }
}
