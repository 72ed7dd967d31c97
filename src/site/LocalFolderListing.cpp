// One level of a local folder.
#include "site/LocalFolderListing.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

bool ListLocalFolder(const std::string& folder, std::vector<std::string>& files,
                     std::vector<std::string>& folders, VisitedFolders& visited)
{
    // Clearing comes before the checks, so a false return leaves empty lists, not those of an
    // earlier call.
    files.clear();
    folders.clear();
    struct stat self {};
    if (stat(folder.c_str(), &self) != 0 || !S_ISDIR(self.st_mode))
        return false;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    // The folder is entered before its entries are read, so a link inside it that points back to
    // it is left out.
    visited.insert({self.st_dev, self.st_ino});
    // "/" stays "/" and "/w" becomes "/w/", so names join with a single slash.
    const std::string base = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    std::vector<std::pair<std::string, bool>> entries; // name, is a folder
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (stat((base + name).c_str(), &info) != 0)
            continue; // a dangling link
        if (S_ISDIR(info.st_mode)) {
            if (!visited.count({info.st_dev, info.st_ino}))
                entries.emplace_back(name, true);
        } else if (S_ISREG(info.st_mode)) {
            // Sockets, pipes and devices match neither branch and are not listed.
            entries.emplace_back(name, false);
        }
    }
    closedir(dir);
    // One sort by name is enough, since the split below keeps the order.
    std::sort(entries.begin(), entries.end());
    for (const auto& [name, isFolder] : entries)
        (isFolder ? folders : files).push_back(base + name);
    return true;
}
