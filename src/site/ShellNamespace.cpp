// The places of the local folder tree.
#include "site/ShellNamespace.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Reads until the end instead of asking for the size first, which matters for /proc files, as they
// report a size of zero. A file that cannot be opened gives an empty text, which the parsers below
// treat as having no lines.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsFolderPath(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string BaseName(const std::string& path)
{
    // "/media/usb" gives "usb". A path ending in a slash gives an empty name, so trailing slashes
    // have to be removed beforehand.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutTrailingSlash(std::string path)
{
    // The last character is kept, so "/" stays "/" and does not become empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// mountinfo writes blanks, tabs, newlines and backslashes as \ooo.
std::string UnescapeMountField(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The first digit may be 3 at most, which keeps the value within a byte: \377 is 3*64 +
        // 7*8 + 7 = 255. A blank arrives as \040, 4*8 = 32. A backslash that starts no such group
        // is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            // Skips the three digits; the loop's own step passes the backslash.
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// True only strictly below folder: for "/media", "/media/usb" passes, while "/media" itself and
// "/media2/usb" do not.
bool HasPrefixFolder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

} // namespace

// The first valid entry decides, and lines after it are not read. Comments, other keys and invalid
// values are skipped; when no line is left, the result is the Desktop folder below home. An empty
// result is different: it says there is no desktop.
std::string DesktopFolderFrom(const std::string& userDirsText, const std::string& home)
{
    std::istringstream lines(userDirsText);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::string key = "XDG_DESKTOP_DIR=";
        if (line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Desk" becomes "/home/u/Desk". The variable is recognised
        // only at the start of the value.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue; // only "$HOME/..." and absolute paths are valid
        value = WithoutTrailingSlash(value);
        // A desktop set to the home folder means "no desktop".
        return value == WithoutTrailingSlash(home) ? std::string() : value;
    }
    return WithoutTrailingSlash(home) + "/Desktop";
}

std::vector<std::string> VolumesFromMountInfo(const std::string& mountInfo)
{
    static const std::set<std::string> kPseudo = {
        "proc",       "sysfs",       "tmpfs",   "devtmpfs", "devpts",          "cgroup",     "cgroup2",
        "securityfs", "pstore",      "debugfs", "tracefs",  "mqueue",          "hugetlbfs",  "configfs",
        "fusectl",    "binfmt_misc", "autofs",  "bpf",      "ramfs",           "rpc_pipefs", "nsfs",
        "efivarfs",   "selinuxfs",   "overlay", "squashfs", "fuse.gvfsd-fuse", "fuse.portal"};
    std::vector<std::string> out;
    std::istringstream lines(mountInfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, options;
        if (!(fields >> id >> parent >> device >> root >> mountPoint >> options))
            continue;
        std::string field, type;
        // The number of optional fields varies from line to line, so the lone "-" is searched for
        // instead of counting. A line that ends without it, or without a type after it, is
        // dropped.
        while (fields >> field && field != "-") {
        }
        if (field != "-" || !(fields >> type))
            continue;
        // Unescaped only after the line was split; earlier, a blank in a folder name would have
        // cut the field in two.
        mountPoint = UnescapeMountField(mountPoint);
        if (kPseudo.count(type))
            continue;
        // Keeps the usual places for removable and extra drives. "/mnt" itself counts too, as a
        // drive may be mounted right on it, but "/media" and "/run/media" count only through
        // folders below them.
        if (!HasPrefixFolder(mountPoint, "/media") && !HasPrefixFolder(mountPoint, "/mnt") &&
            !HasPrefixFolder(mountPoint, "/run/media") && mountPoint != "/mnt")
            continue;
        // A mount point can occur on several lines when mounts are stacked; it is listed once, at
        // its first position.
        bool seen = false;
        for (const std::string& volume : out)
            seen = seen || volume == mountPoint;
        if (!seen)
            out.push_back(mountPoint);
    }
    return out;
}

ShellPlaces ShellPlaces::FromEnvironment()
{
    ShellPlaces places;
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to "/", so home is never empty here.
    places.home = WithoutTrailingSlash(home && *home ? home : "/");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of .config in the home folder.
    const std::string config =
        configHome && *configHome == '/' ? std::string(configHome) : places.home + "/.config";
    const std::string desktop = DesktopFolderFrom(ReadText(config + "/user-dirs.dirs"), places.home);
    // The default answer is only a guess at a path, so the folder must exist before it is offered
    // as a place.
    if (!desktop.empty() && IsFolderPath(desktop))
        places.desktop = desktop;
    places.volumes = VolumesFromMountInfo(ReadText("/proc/self/mountinfo"));
    return places;
}

CShellNamespace::CShellNamespace(ShellPlaces places) : m_places(std::move(places)) {}

// The root stands for no folder on disk: its path is left unset and only TopItems supplies its
// children.
ShellItem CShellNamespace::Root() const
{
    ShellItem root;
    root.kind = ShellItemKind::Root;
    root.name = "Computer";
    root.folder = true;
    root.hasSubfolders = true;
    return root;
}

std::vector<ShellItem> CShellNamespace::TopItems() const
{
    std::vector<ShellItem> out;
    auto place = [&](ShellItemKind kind, const std::string& name, const std::string& path) {
        ShellItem item;
        item.kind = kind;
        item.name = name;
        item.path = path;
        item.folder = true;
        item.fileSystem = true;
        // Assumed without opening the folder, so building the list does not touch a slow or absent
        // drive.
        item.hasSubfolders = true;
        out.push_back(item);
    };
    if (!m_places.home.empty())
        place(ShellItemKind::Home, "Home", m_places.home);
    if (!m_places.desktop.empty())
        place(ShellItemKind::Desktop, BaseName(m_places.desktop), m_places.desktop);
    place(ShellItemKind::FileSystemRoot, "File System", "/");
    for (const std::string& volume : m_places.volumes)
        place(ShellItemKind::Volume, BaseName(volume), volume);
    return out;
}

bool CShellNamespace::ItemOfPath(const std::string& path, ShellItem& out)
{
    struct stat st {};
    // lstat looks at the link itself, so a link whose target is missing still becomes an item,
    // though not a folder. On failure out is left untouched.
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    out = ShellItem();
    out.kind = ShellItemKind::Entry;
    out.path = WithoutTrailingSlash(path);
    out.name = BaseName(out.path);
    out.fileSystem = true;
    // A link to a folder opens as the folder does.
    struct stat target {};
    out.folder = S_ISDIR(st.st_mode) ||
                 (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode));
    // Not checked on disk: each folder claims subfolders, which saves opening every one of them
    // during a listing.
    out.hasSubfolders = out.folder;
    return true;
}

bool CShellNamespace::ListFolder(const std::string& folder, std::vector<ShellItem>& out) const
{
    out.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    // Keeps exactly one slash before the name: "/" gives "/etc", and "/home/u/" gives
    // "/home/u/docs".
    const std::string prefix = folder == "/" ? "/" : WithoutTrailingSlash(folder) + "/";
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        ShellItem item;
        // An entry that vanished since readdir returned it fails in lstat and is left out, without
        // failing the listing. The items stay in readdir's order, which is not sorted.
        if (ItemOfPath(prefix + name, item))
            out.push_back(std::move(item));
    }
    ::closedir(dir);
    return true;
}
