// The Site tab's rules on files: which files a filter shows and with what
// icon, the order of a folder's items, the name of a new folder and the
// HTML a file dragged into the page becomes.
#pragma once

#include <string>

// The Site filter: all files, pages only, pictures only (folders always).
enum SiteFilter : int { kSiteAllFiles = 0, kSitePagesOnly = 1, kSitePicturesOnly = 2 };

// The icon of a file named name under filter (SitePanelTabs.h), or -1 when
// the filter leaves it out.
int SiteFileIcon(const std::string& name, int filter);

// The order of two items of one folder, by icon and text: folders first,
// then pages, pictures and other files, each by upper-cased name with
// characters compared as signed bytes and a prefix first. Negative, 0 or
// positive.
int CompareSiteItems(int iconA, const std::string& textA, int iconB, const std::string& textB);

// The first of "NewFold0" to "NewFold999" that names neither a file nor a
// folder in folder (an absolute path); empty when all are taken.
std::string FreeNewFolderName(const std::string& folder);

// What dragging a file into the page inserts: a picture for a picture
// file, else a link whose text is the file's name; path and name quoted.
std::string SiteFileDragHtml(const std::string& path, const std::string& name);
