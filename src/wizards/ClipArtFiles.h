// The clip-art gallery's files. The clip-art folder holds the pictures the
// category entry files name by relative path (clip folder/category/entry).
// The index folder ("ClipArt Etc") holds the category index
// "(Allcategory).tbl" (one category a line) and a folder per category with
// its entry file category + ".tbl" (line 1 a count, which is passed over,
// then one entry a line: a full path, or a path relative to the clip
// folder's category folder) and any clips imported into it. The program's
// own set is read-only; imports, new categories, their index lines and
// the find results go to the user's index folder, which is read first.
#pragma once

#include <string>
#include <vector>

struct ClipArtFolders {
    std::string clipFolder;      // pictures named by the entry files
    std::string indexFolder;     // the program's index folder (read-only)
    std::string userIndexFolder; // the user's index folder (written)
};

// The folders of the running program (through the wizard host).
ClipArtFolders CurrentClipArtFolders();

// Whether name may name a category or keyword, which become folder and file
// names: not empty, not "." or "..", and none of < > : / \ | * ?.
bool IsClipNameValid(const std::string& name);

// Category and keyword names compare ignoring ASCII case: the order the
// lists show them in, and whether a list holds a name already.
bool ClipNameLess(const std::string& a, const std::string& b);
bool HoldsClipName(const std::vector<std::string>& list, const std::string& name);

// The categories of the user's index and then of the program's, without
// repeats (ignoring case), empty lines or names that cannot name a folder.
// False when neither index file can be read.
bool ReadClipCategories(const ClipArtFolders& folders, std::vector<std::string>& categories);
// The same for a dialog: when neither index can be read, the message
// "Couldn't find Clipart Preview file..." is shown and the list is empty.
std::vector<std::string> LoadClipCategories(const ClipArtFolders& folders);

// The category's entry file: the user's when it exists, else the program's.
std::string ClipEntryFile(const ClipArtFolders& folders, const std::string& category);
// The entries of the category's entry file from its second line on (empty
// lines left out); none when it cannot be read.
std::vector<std::string> ReadClipEntries(const ClipArtFolders& folders, const std::string& category);
// An entry as a full path: a full path ("/..." or holding ":") as it
// stands, anything else below the clip folder's category folder ("\" read
// as "/").
std::string ClipEntryPath(const ClipArtFolders& folders, const std::string& category,
                          const std::string& entry);
// The picture files directly in the category's folders (the user's, then
// the program's), full paths in name order.
std::vector<std::string> ImportedClips(const ClipArtFolders& folders, const std::string& category);
// What the gallery lists for a category: its entries that name an existing
// picture file, then its imported clips.
std::vector<std::string> CategoryClips(const ClipArtFolders& folders, const std::string& category);
// The hits of a keyword query (util/KeywordQuery.h) in one category: the
// entries whose text matches, as full paths, then the imported clips whose
// file name matches.
std::vector<std::string> FindCategoryClips(const ClipArtFolders& folders, const std::string& category,
                                           const std::vector<std::string>& andList,
                                           const std::vector<std::string>& orList);

// The find results' category "(Results of Last Find)" and its entry file in
// the user's index folder.
std::string FindResultsCategory();
std::string FindResultsFile(const ClipArtFolders& folders);
// The user's category index file.
std::string UserCategoryIndex(const ClipArtFolders& folders);
