// The site scan of an upload: which files to send, and where.
#include <memory>
#include <optional>

#include "site/FtpFolderCache.h"
#include "site/FtpTransfer.h"
#include "site/LocalFolderListing.h"
#include "site/UploadLog.h"
#include "util/UrlHelpers.h"

namespace {

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string SlashForm(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// One scan's state: the log read once, each remote folder listed once.
struct ScanRun {
    const SiteScan& scan;
    std::string siteFolder; // '/' form, no trailing '/'
    // The folder on the server the site goes to; none when the base
    // address cannot be read (then no file is taken).
    std::optional<std::string> remoteBase;
    std::unique_ptr<CUploadLog> log;
    std::string logPath;
    std::unique_ptr<CFtpFolderCache> listings;
    VisitedFolders visited;
};

// The server folder of the base address: its path (escapes decoded), or,
// when it names none, the folder the connection logged in to.
std::optional<std::string> RemoteBaseFolder(const SiteScan& scan)
{
    ParsedUrl url;
    if (!ParseInternetUrl(scan.remoteBase, url) && !ParseInternetUrl("ftp://" + scan.remoteBase, url))
        return std::nullopt;
    std::string folder = DecodePercentEscapes(SlashForm(url.object));
    if ((folder.empty() || folder == "/") && scan.connection)
        folder = scan.connection->GetCurrentDirectory();
    if (folder.empty() || folder.front() != '/')
        folder.insert(folder.begin(), '/');
    return WithoutTrailingSlash(folder);
}

bool Cancelled(const SiteScan& scan)
{
    return scan.cancel && scan.cancel->load();
}

void TakeFile(ScanRun& run, const std::string& file, PathList& locals, PathList& remotes)
{
    if (!run.remoteBase || file.compare(0, run.siteFolder.size() + 1, run.siteFolder + "/") != 0)
        return;
    const std::string relative = file.substr(run.siteFolder.size() + 1);
    const std::string remote = (*run.remoteBase == "/" ? "" : *run.remoteBase) + "/" + relative;
    // The log lists local paths and server addresses and is no page of
    // the site: a scan never takes it.
    if (file == run.logPath)
        return;
    if (run.log && run.log->NeedsUpload(file) == 0) {
        if (!run.scan.checkRemote || !run.listings || run.listings->FileExists(remote))
            return;
    }
    locals.push_back(file);
    remotes.push_back(remote);
}

int ScanFolder(ScanRun& run, const std::string& folder, PathList& locals, PathList& remotes)
{
    PathList files;
    PathList folders;
    if (!ListLocalFolder(folder, files, folders, run.visited))
        return 1;
    // Files and folders in name order, each folder's files where it stands.
    size_t f = 0;
    size_t d = 0;
    while (f < files.size() || d < folders.size()) {
        if (Cancelled(run.scan))
            return 0;
        if (d == folders.size() || (f < files.size() && files[f] < folders[d])) {
            TakeFile(run, files[f++], locals, remotes);
        } else if (!ScanFolder(run, folders[d++], locals, remotes)) {
            return 0;
        }
    }
    return 1;
}

} // namespace

int CollectSiteUploadFiles(const std::string& folder, PathList& locals, PathList& remotes,
                           const SiteScan& scan)
{
    if (folder.empty())
        return 0;
    ScanRun run{
        scan, WithoutTrailingSlash(SlashForm(scan.siteFolder)), RemoteBaseFolder(scan), nullptr, {}, nullptr,
        {}};
    run.logPath = UploadLogPath(run.siteFolder);
    if (scan.modifiedOnly)
        run.log = std::make_unique<CUploadLog>(run.siteFolder, scan.logSection);
    if (scan.connection)
        run.listings = std::make_unique<CFtpFolderCache>(*scan.connection);
    return ScanFolder(run, WithoutTrailingSlash(SlashForm(folder)), locals, remotes);
}
