// The places of the local folder tree: a root holding the user's home
// folder, the desktop folder (when the user has one), the file system root
// and the mounted volumes, and below them the folders' entries.
#pragma once

#include <string>
#include <vector>

enum class ShellItemKind {
    Root, // the top item; no path
    Home, // the user's home folder
    Desktop,
    FileSystemRoot, // "/"
    Volume,         // a mounted volume's root folder
    Entry,          // anything listed inside a folder
};

struct ShellItem {
    ShellItemKind kind = ShellItemKind::Entry;
    std::string name; // the text shown
    std::string path; // absolute, without a trailing '/' except for "/"; empty for the root
    bool folder = false;
    bool fileSystem = false;
    // Shows an expand button before the children are read.
    bool hasSubfolders = false;
    // The places (root, home, desktop, "/", volumes): never deleted.
    bool IsTopPlace() const { return kind != ShellItemKind::Entry; }
};

// Where the places are. FromEnvironment reads $HOME, the XDG desktop
// folder (user-dirs.dirs, else ~/Desktop, kept only when it exists) and
// the kernel's mount table.
struct ShellPlaces {
    std::string home;
    std::string desktop; // empty: none
    std::vector<std::string> volumes;

    static ShellPlaces FromEnvironment();
};

// The desktop folder named by a user-dirs.dirs text (XDG_DESKTOP_DIR,
// "$HOME/..." or absolute), else home + "/Desktop". Empty when the text
// sets it to the home folder itself (no desktop of its own).
std::string DesktopFolderFrom(const std::string& userDirsText, const std::string& home);
// The mount points of real volumes in a /proc/self/mountinfo text: mounts
// below /media, /mnt and /run/media of anything but pseudo file systems.
std::vector<std::string> VolumesFromMountInfo(const std::string& mountInfo);

class CShellNamespace {
public:
    explicit CShellNamespace(ShellPlaces places);

    ShellItem Root() const;
    // The root's children: Home, Desktop (when there is one), "/", the
    // volumes.
    std::vector<ShellItem> TopItems() const;
    // The entries of a folder, hidden ones included, in listing order; a
    // folder that cannot be read gives none and false.
    bool ListFolder(const std::string& folder, std::vector<ShellItem>& out) const;
    // The item of an absolute path (an entry), or false when it is gone.
    static bool ItemOfPath(const std::string& path, ShellItem& out);

    const ShellPlaces& Places() const { return m_places; }

private:
    ShellPlaces m_places;
};
