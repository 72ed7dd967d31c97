// The site scan of an upload: which files to send, and where.
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "site/FtpFolderCache.h"
#include "site/FtpTransfer.h"
#include "site/LocalFolderListing.h"
#include "site/UploadLog.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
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
    explicit ScanRun(const SiteScan& s) : scan(s) {}
    const SiteScan& scan;
    std::string siteFolder; // '/' form, no trailing '/'
    // The folder on the server the site goes to; none when the base
    // address cannot be read (then no file is taken).
    std::optional<std::string> remoteBase;
    std::unique_ptr<CUploadLog> log;
    std::unique_ptr<CFtpFolderCache> listings;
    VisitedFolders visited;
    std::string realSite;             // the site folder with every link resolved
    PathList* outsideLinks = nullptr; // links leading out of the site, when wanted
};

// The path with every link resolved; empty when it cannot be.
std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// True when path is a symbolic link that leads out of the site folder
// (or nowhere). Only links need looking at: anything else lies where its
// folder does.
bool LeadsOutOfSite(const ScanRun& run, const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return false;
    const std::string target = RealPath(path);
    return run.realSite.empty() || target.empty() ||
           (target != run.realSite && target.compare(0, run.realSite.size() + 1, run.realSite + "/") != 0);
}

// Left out, and said to the caller.
bool LeftOutLink(ScanRun& run, const std::string& path)
{
    if (!LeadsOutOfSite(run, path))
        return false;
    if (run.outsideLinks)
        run.outsideLinks->push_back(path);
    return true;
}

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
    // Backup copies, the upload log (local paths and server addresses) and
    // half-written temporary files are no pages of the site.
    if (IsEditorOwnFile(relative.substr(relative.rfind('/') + 1)) || LeftOutLink(run, file))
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
        } else if (const std::string& sub = folders[d++]; LeftOutLink(run, sub)) {
            continue;
        } else if (!ScanFolder(run, sub, locals, remotes)) {
            return 0;
        }
    }
    return 1;
}

} // namespace

bool IsEditorOwnFile(const std::string& name)
{
    static const std::string logName = [] {
        const std::string path = UploadLogPath("/");
        return path.substr(path.rfind('/') + 1);
    }();
    return ascii::EndsWithNoCase(name, ".bak") || name == logName || IsAtomicTemporaryName(name);
}

int CollectSiteUploadFiles(const std::string& folder, PathList& locals, PathList& remotes,
                           const SiteScan& scan, PathList* outsideLinks)
{
    if (folder.empty())
        return 0;
    ScanRun run(scan);
    run.siteFolder = WithoutTrailingSlash(SlashForm(scan.siteFolder));
    run.remoteBase = RemoteBaseFolder(scan);
    run.realSite = RealPath(run.siteFolder);
    run.outsideLinks = outsideLinks;
    if (scan.modifiedOnly)
        run.log = std::make_unique<CUploadLog>(run.siteFolder, scan.logSection);
    if (scan.connection)
        run.listings = std::make_unique<CFtpFolderCache>(*scan.connection);
    return ScanFolder(run, WithoutTrailingSlash(SlashForm(folder)), locals, remotes);
}
