/*
 * Turns the gallery's folders into category names, entry lines and clip paths. Category names come
 * from two index files, the user's before the program's. A category's clips come from one entry
 * file plus the pictures lying in its two index folders. CategoryClips lists what can be shown,
 * while FindCategoryClips runs a keyword query over the same two sources. Nothing is cached, so a
 * call sees the files as they are at that moment. An empty folder name stands for "no such folder"
 * and yields no entries or clips from there.
 */
#include "wizards/ClipArtFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/CssValues.h"
#include "util/AsciiText.h"
#include "util/KeywordQuery.h"
#include "util/StringIds.h"
#include "wizards/WizardHost.h"

namespace fs = std::filesystem;

namespace {

// The lines of a text file without their line ends; false when it cannot
// be opened.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    // Opened in binary, so a "\r" before the line end is taken off by hand. Lines are appended to
    // what the caller passes in, and an empty file counts as read.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// Appends the categories of one index file; false when it cannot be read.
bool AddIndexCategories(const std::string& path, std::vector<std::string>& categories)
{
    std::vector<std::string> lines;
    if (path.empty() || !ReadLines(path, lines))
        return false;
    // The spelling met first is kept: "Cars" in the user's index hides "cars" in the program's.
    for (const std::string& line : lines) {
        const std::string name = ascii::Trim(line);
        if (IsClipNameValid(name) && !HoldsClipName(categories, name))
            categories.push_back(name);
    }
    return true;
}

// An empty folder gives an empty path, which AddIndexCategories takes as unreadable; without the
// test the path would start at the root "/".
std::string IndexFile(const std::string& folder)
{
    return folder.empty() ? std::string()
                          : folder + "/" + LoadStringOr(IDS_CLIP_CATEGORY_INDEX, "(Allcategory).tbl");
}

// Keeps an empty index folder empty, so that PictureFilesIn returns nothing instead of looking in
// "/category".
std::string CategoryFolder(const std::string& indexFolder, const std::string& category)
{
    return indexFolder.empty() ? std::string() : indexFolder + "/" + category;
}

// The picture files directly in folder, full paths in name order.
std::vector<std::string> PictureFilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return files;
    // The error_code forms keep an unreadable folder from throwing. An error while stepping ends
    // the loop with the files found so far, and the sort is needed because directory order is
    // unspecified.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && GetFileKind(it->path().filename().string()) == kFilePicture)
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool IsPictureFile(const std::string& path)
{
    std::error_code ec;
    return GetFileKind(path) == kFilePicture && fs::is_regular_file(path, ec);
}

} // namespace

ClipArtFolders CurrentClipArtFolders()
{
    const IWizardHost& host = GetWizardHost();
    return {host.ClipArtFolder(), host.ClipIndexFolder(), host.UserClipIndexFolder()};
}

// Names are joined into paths elsewhere, so a separator or ".." here would lead out of the index
// folder. Blanks at the ends are not looked at; AddIndexCategories trims before it asks.
bool IsClipNameValid(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("<>:/\\|*?") == std::string::npos;
}

bool ReadClipCategories(const ClipArtFolders& folders, std::vector<std::string>& categories)
{
    categories.clear();
    // Both results are stored before they are combined: writing the calls straight into the "||"
    // would leave the program's index unread whenever the user's one opens.
    const bool user = AddIndexCategories(IndexFile(folders.userIndexFolder), categories);
    const bool program = AddIndexCategories(IndexFile(folders.indexFolder), categories);
    return user || program;
}

std::vector<std::string> LoadClipCategories(const ClipArtFolders& folders)
{
    std::vector<std::string> categories;
    if (!ReadClipCategories(folders, categories))
        GetPromptService().MessageBox(LoadStringOr(
            IDS_CLIP_INDEX_MISSING, "Couldn't find Clipart Preview file, Please contact Tech Supprot."));
    return categories;
}

// The two entry files are not merged: a user's file for "Cars" replaces the program's list for it.
// With no program folder the user's path is returned even when no such file exists, so a caller
// must expect the read to fail. It is empty only when both folders are.
std::string ClipEntryFile(const ClipArtFolders& folders, const std::string& category)
{
    const std::string name = "/" + category + ".tbl";
    std::error_code ec;
    if (!folders.userIndexFolder.empty()) {
        const std::string user = CategoryFolder(folders.userIndexFolder, category) + name;
        if (fs::is_regular_file(user, ec) || folders.indexFolder.empty())
            return user;
    }
    return folders.indexFolder.empty() ? std::string() : CategoryFolder(folders.indexFolder, category) + name;
}

std::vector<std::string> ReadClipEntries(const ClipArtFolders& folders, const std::string& category)
{
    std::vector<std::string> lines, entries;
    const std::string file = ClipEntryFile(folders, category);
    // The name is checked before the entry file is opened, and a missing file gives the same empty
    // list as a category without entries.
    if (!IsClipNameValid(category) || file.empty() || !ReadLines(file, lines))
        return entries;
    // Line 1 holds the number of entries, which nothing needs.
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty())
            entries.push_back(lines[i]);
    return entries;
}

// With clip folder "/clips" and category "Cars", the entry "old\ford.wmf" becomes
// "/clips/Cars/old/ford.wmf", while "C:\pics\ford.wmf" comes back unchanged, backslashes included.
std::string ClipEntryPath(const ClipArtFolders& folders, const std::string& category,
                          const std::string& entry)
{
    if (!entry.empty() && (entry.front() == '/' || entry.find(':') != std::string::npos))
        return entry;
    std::string relative = entry;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return folders.clipFolder + "/" + category + "/" + relative;
}

// Each folder is sorted by itself, so the user's clips stay ahead of the program's whatever their
// names.
std::vector<std::string> ImportedClips(const ClipArtFolders& folders, const std::string& category)
{
    if (!IsClipNameValid(category))
        return {};
    std::vector<std::string> clips = PictureFilesIn(CategoryFolder(folders.userIndexFolder, category));
    for (std::string& each : PictureFilesIn(CategoryFolder(folders.indexFolder, category)))
        clips.push_back(std::move(each));
    return clips;
}

// An entry whose picture is gone is dropped without a message. Imported clips need no such test,
// as PictureFilesIn has just found them on disk.
std::vector<std::string> CategoryClips(const ClipArtFolders& folders, const std::string& category)
{
    std::vector<std::string> clips;
    for (const std::string& entry : ReadClipEntries(folders, category))
        if (std::string path = ClipEntryPath(folders, category, entry); IsPictureFile(path))
            clips.push_back(std::move(path));
    for (std::string& each : ImportedClips(folders, category))
        clips.push_back(std::move(each));
    return clips;
}

// The query sees an entry's whole text, folders included, but only the file name of an imported
// clip. Hits are not checked for existence; CategoryClips does that when the results are listed.
std::vector<std::string> FindCategoryClips(const ClipArtFolders& folders, const std::string& category,
                                           const std::vector<std::string>& andList,
                                           const std::vector<std::string>& orList)
{
    std::vector<std::string> hits;
    for (const std::string& entry : ReadClipEntries(folders, category))
        if (MatchKeywordQuery(entry, andList, orList))
            hits.push_back(ClipEntryPath(folders, category, entry));
    for (std::string& each : ImportedClips(folders, category))
        if (MatchKeywordQuery(fs::path(each).filename().string(), andList, orList))
            hits.push_back(std::move(each));
    return hits;
}

std::string FindResultsCategory()
{
    return LoadStringOr(IDS_CLIP_FIND_RESULTS, "(Results of Last Find)");
}

// The path has the layout ClipEntryFile looks for, so the results read back like an ordinary
// category. It needs a user index folder, which CFindClipDlg::OnFind checks before it uses the
// path.
std::string FindResultsFile(const ClipArtFolders& folders)
{
    const std::string category = FindResultsCategory();
    return CategoryFolder(folders.userIndexFolder, category) + "/" + category + ".tbl";
}

std::string UserCategoryIndex(const ClipArtFolders& folders)
{
    return IndexFile(folders.userIndexFolder);
}

// Upper-casing both sides puts "apple" before "Banana", which a plain byte compare would not.
// Names that differ only in case count as equal, so a stable sort keeps their order.
bool ClipNameLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return ascii::ToUpper(x) < ascii::ToUpper(y); });
}

bool HoldsClipName(const std::vector<std::string>& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& each) { return ascii::EqualsNoCase(each, name); });
}
