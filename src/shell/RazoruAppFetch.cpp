// Making remote files available as local files: the download cache and
// the fetch through a RemoteConnection.
#include <filesystem>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/AtomicFile.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Turns an address into a usable local file in stages: a local file of that name, a copy recorded
// earlier in this run, a web picture kept from an earlier run, and last a download.
// FetchRemoteFile drives these stages and leaves the reason for many refusals in
// m_strLastFetchError. The shared state is the table m_remoteFileCache with its count
// m_nCacheCount, filled from the front and searched only up to the count. SaveFetchedFileTo works
// on the result of a fetch, so the entry's localCopy must be set before it is called.
bool IsExistingFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A status window that shows nothing and is never cancelled.
class CSilentStatus : public IRemoteStatus {
public:
    void SetStatusText(const std::string&) override {}
    // Never reporting a cancel lets a download without a window run to its own end.
    bool PollCancelled() override { return false; }
};

} // namespace

// On success either entry.remoteAddress itself names a local file, and localCopy is left as it
// was, or localCopy names the cached or downloaded copy. A false result can come with an empty
// m_strLastFetchError: for an empty address, and when a batch or a preview may not download.
bool CRazoruApp::FetchRemoteFile(CacheEntry& entry, bool checkLocalFirst, bool batch, IRemoteStatus* statusWindow,
                                 bool useCache, const std::string& siteFolder, const std::string& siteRoot)
{
    m_strLastFetchError.clear();
    if (entry.remoteAddress.empty())
        return false;
    if (checkLocalFirst) {
        // The address is tried as written before it is decoded, so a file whose real name looks
        // encoded is found under that name. Only a decoded name that exists replaces the caller's
        // address.
        if (IsExistingFile(entry.remoteAddress))
            return true;
        std::string decoded = entry.remoteAddress;
        DecodeUrlText(decoded);
        if (IsExistingFile(decoded)) {
            entry.remoteAddress = decoded;
            return true;
        }
    }
    std::string address = entry.remoteAddress;
    DecodeUrlText(address);
    // A local name that does not exist is never fetched.
    const std::string upper = AsciiUpper(address);
    // The decoded address is used for these tests only; the download below gets
    // entry.remoteAddress as it was given. The upper-case copy makes "file:" and "FILE:" count
    // alike.
    if (upper.starts_with("FILE:") || address.starts_with("/") || RemoteConnection::NormalizeAddress(address).empty()) {
        std::error_code ec;
        const bool folder = fs::is_directory(entry.remoteAddress, ec) || fs::is_directory(address, ec);
        // Something else that stands there (a pipe, a device) is named
        // for what it is.
        const bool other = !folder && (fs::exists(entry.remoteAddress, ec) || fs::exists(address, ec));
        m_strLastFetchError = folder  ? LoadString(IDS_FOLDER_NOT_PAGE)
                              : other ? NotRegularFileError().message()
                                      : "the file does not exist";
        return false;
    }
    // The cache is asked before the refusals below, so copies already at hand still appear in a
    // batch with downloads switched off and while a preview is drawn.
    if (useCache && FindCachedCopy(entry))
        return true;
    // In a batch a zero m_bRemoteSkip means no download; single fetches ignore it.
    if ((batch && !m_bRemoteSkip) || m_bDrawingPreview)
        return false;

    RemoteConnection connection(m_strTempFolder, m_strTempPrefix.empty() ? "RUD" : m_strTempPrefix);
    // Web pictures fetched for the cache go to the picture cache, where
    // FindCachedCopy finds them in later runs.
    if (useCache && m_bEnableCache && !m_strCacheFolder.empty())
        connection.m_strPictureCacheFolder =
            m_strCacheFolder + (m_strCacheFolder.back() == '/' ? "" : "/") + "Pictures/";
    // Without the cache the file goes into the site folder instead, with its place worked out from
    // siteRoot, and no record of it is added below.
    if (!useCache) {
        connection.m_strLocalFolder = siteFolder;
        connection.m_bSiteMapping = true;
        connection.m_strSiteRoot = siteRoot;
    }
    // Owns a status object made here, which must live until DownloadToLocal returns. A status
    // passed in by the caller stays the caller's. The hook may be unset or give null, and the
    // silent status then stands in.
    std::unique_ptr<IRemoteStatus> own;
    if (!statusWindow) {
        if (m_MakeRemoteStatusHook)
            own = m_MakeRemoteStatusHook();
        if (!own)
            own = std::make_unique<CSilentStatus>();
        statusWindow = own.get();
    }
    long long bytes = 0;
    std::string local;
    const int r = connection.DownloadToLocal(entry.remoteAddress, bytes, local, statusWindow, m_strRemoteUser,
                                             m_strRemotePassword);
    // Ends the status object made here before the message box below can appear.
    own.reset();
    if (r != RemoteConnection::kDownloaded) {
        m_strLastFetchError = connection.GetLastError();
        // Only a failed download in a batch raises the question. Cancel clears m_bRemoteSkip, so
        // the rest of the batch is refused above without asking again for every file; Retry leaves
        // it set, and this call still returns false.
        if (r == RemoteConnection::kFailed && batch &&
            GetPromptService().MessageBox(LoadString(IDS_REMOTE_FAILED_BATCH), PromptButtons::RetryCancel,
                                          PromptIcon::Warning) == IDCANCEL)
            m_bRemoteSkip = 0;
        return false;
    }
    entry.localCopy = local;
    if (useCache)
        AddCacheEntry(entry);
    return true;
}

bool CRazoruApp::FindCachedCopy(CacheEntry& entry)
{
    // With m_bCheckCache set no cached copy is accepted, except during an undo or redo repaint.
    if (m_bCheckCache && !m_bUndoRedoRepaint)
        return false;
    for (int i = 0; i < m_nCacheCount; ++i) {
        CacheEntry& record = m_remoteFileCache[static_cast<size_t>(i)];
        if (record.remoteAddress.empty())
            return false;
        if (record.remoteAddress != entry.remoteAddress)
            continue;
        if (IsExistingFile(record.localCopy)) {
            entry.localCopy = record.localCopy;
            return true;
        }
        // The file has gone, so its path is forgotten. The search goes on because AddCacheEntry
        // appends without looking for duplicates, and a later record of the same address may still
        // have its file.
        record.localCopy.clear();
    }
    // A web picture fetched in an earlier run waits in the picture cache.
    std::string path;
    std::string folder;
    // The path must lie under the picture folder and the file must exist; a path alone does not
    // show that the picture was ever fetched.
    if (IsWebImageFileName(entry.remoteAddress) && GetCachePathForUrl(entry.remoteAddress, path, folder) &&
        path.starts_with(folder) && IsExistingFile(path)) {
        entry.localCopy = path;
        return true;
    }
    return false;
}

bool CRazoruApp::GetCachePathForUrl(const std::string& url, std::string& path, std::string& folder) const
{
    path.clear();
    folder.clear();
    if (m_strCacheFolder.empty())
        return false;
    std::string root = m_strCacheFolder;
    if (root.back() != '/')
        root += '/';
    // "/var/c" and "/var/c/" both give "/var/c/Pictures/", the same folder FetchRemoteFile hands
    // to the connection. The two must stay alike, or pictures would be stored where this lookup
    // does not search.
    CachePathForUrl(url, root + "Pictures/", path, folder);
    return true;
}

bool CRazoruApp::EnsureFolderExists(const std::string& path)
{
    const std::string folder = ReplaceChar(path, '\\', '/');
    // Only absolute paths are created, so a relative name makes no folder under the current
    // directory.
    if (folder.starts_with('/')) {
        std::error_code ec;
        fs::create_directories(folder, ec);
    }
    return true;
}

bool CRazoruApp::EmptyFolder(const std::string& path, bool keepFolder)
{
    std::string folder = path;
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    // Guards against emptying a wrong place: "/" has become empty by now, "C:" ends in a colon,
    // and a relative path depends on the current directory.
    if (folder.empty() || folder.back() == ':' || !folder.starts_with('/'))
        return false;
    // "/a/.." and "//" name the root as well.
    const fs::path normal = fs::path(folder).lexically_normal();
    if (normal == normal.root_path())
        return false;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        // Real subfolders are left alone with their contents. is_directory follows links, so the
        // second test is what lets a link to a folder be removed as a link.
        if (!it->is_directory(ignored) || it->is_symlink(ignored))
            fs::remove(it->path(), ignored);
    }
    if (!keepFolder) {
        std::error_code ignored;
        // Removes the folder only if nothing is left in it; a remaining subfolder keeps it.
        fs::remove(folder, ignored);
    }
    return true;
}

void CRazoruApp::AddCacheEntry(const CacheEntry& entry)
{
    // Grows the table while one free record is still left, so an empty record always follows the
    // last used one. With 30 records and a count of 29, 29 + 1 >= 30 makes it 60 before record 29
    // is written.
    if (static_cast<size_t>(m_nCacheCount) + 1 >= m_remoteFileCache.size())
        m_remoteFileCache.resize(m_remoteFileCache.size() + 30);
    m_remoteFileCache[static_cast<size_t>(m_nCacheCount)] = entry;
    ++m_nCacheCount;
}

bool CRazoruApp::SetCachedPath(const CacheEntry& entry)
{
    for (int i = 0; i < m_nCacheCount; ++i) {
        CacheEntry& record = m_remoteFileCache[static_cast<size_t>(i)];
        if (record.remoteAddress.empty())
            return false;
        if (record.remoteAddress == entry.remoteAddress) {
            // Only the first record with this address is changed, the same one FindCachedCopy
            // meets first.
            record.localCopy = entry.localCopy;
            return true;
        }
    }
    return false;
}

bool CRazoruApp::MapCachePath(std::string& text, bool toAddress) const
{
    // Only the searched key has its backslashes turned; the caller's text changes on a match and
    // otherwise stays as it was.
    std::string key = ReplaceChar(text, '\\', '/');
    for (int i = 0; i < m_nCacheCount; ++i) {
        const CacheEntry& record = m_remoteFileCache[static_cast<size_t>(i)];
        const std::string& compared = toAddress ? record.localCopy : record.remoteAddress;
        if (compared.empty())
            return false;
        if (compared == key) {
            text = toAddress ? record.remoteAddress : record.localCopy;
            return true;
        }
    }
    return false;
}

void CRazoruApp::ClearCacheEntries()
{
    // Emptying the records while keeping the count would end every later
    // search at the first, now empty, record: the cache would never answer
    // again. The records are forgotten instead.
    for (int i = 0; i < m_nCacheCount; ++i)
        m_remoteFileCache[static_cast<size_t>(i)] = CacheEntry{};
    m_nCacheCount = 0;
}

bool CRazoruApp::SaveFetchedFileTo(CacheEntry& entry, const std::string& folder, bool useDownloadFolder)
{
    std::string target = useDownloadFolder ? m_strDownloadFolder : folder;
    if (target.empty() || (target.back() != '/' && target.back() != '\\'))
        target += '/';
    std::string name = entry.remoteAddress;
    if (const size_t cut = name.find_first_of("?#"); cut != std::string::npos)
        name.resize(cut);
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    // An address ending in "/" leaves no name, and "." or ".." would name a folder instead of a
    // file in the target.
    if (name.empty() || name == "." || name == "..") {
        m_strLastFetchError = "the address names no file: " + entry.remoteAddress;
        return false;
    }
    target += name;
    std::error_code ec;
    if (!fs::copy_file(entry.localCopy, target, fs::copy_options::overwrite_existing, ec)) {
        m_strLastFetchError = (ec ? ec.message() : std::string("not copied")) + ": " + target;
        return false;
    }
    // The entry points to the new file only once the copy has succeeded; after a failure it still
    // names the fetched one.
    entry.localCopy = target;
    return true;
}
