/*
 * Decides how a site folder's files appear in the tree and what HTML they become when dragged. The
 * file's kind, taken from its name alone, picks the icon, and the icon picks the sort group, so
 * ordering needs no second look at the file. Only the search for a new folder name touches the
 * disk.
 */
#include "site/SiteTreeRules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "site/SitePanelTabs.h"
#include "text/CssValues.h"
#include "util/QuoteText.h"

namespace {

// Folders (and any unknown icon) first, then pages, pictures, other files.
int GroupOf(int icon)
{
    switch (icon) {
    case SitePanelIcon::kPage:
        return 1;
    case SitePanelIcon::kPicture:
        return 2;
    case SitePanelIcon::kOtherFile:
        return 3;
    default:
        return 0;
    }
}

signed char UpperByte(char c)
{
    // As signed values, bytes from 0x80 up sort before ASCII: the first byte of "é", 0xC3, becomes
    // -61 and goes ahead of "A" at 65.
    return static_cast<signed char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

} // namespace

int SiteFileIcon(const std::string& name, int filter)
{
    switch (GetFileKind(name)) {
    case kFilePage:
        return filter == kSiteAllFiles || filter == kSitePagesOnly ? SitePanelIcon::kPage : -1;
    case kFilePicture:
        return filter == kSiteAllFiles || filter == kSitePicturesOnly ? SitePanelIcon::kPicture : -1;
    default:
        return filter == kSiteAllFiles ? SitePanelIcon::kOtherFile : -1;
    }
}

int CompareSiteItems(int iconA, const std::string& textA, int iconB, const std::string& textB)
{
    const int groupA = GroupOf(iconA);
    const int groupB = GroupOf(iconB);
    // The group outweighs the name: a page "z.htm" (group 1) stands before a picture "a.gif"
    // (group 2).
    if (groupA != groupB)
        return groupA < groupB ? -1 : 1;
    const size_t common = std::min(textA.size(), textB.size());
    for (size_t i = 0; i < common; ++i) {
        const signed char a = UpperByte(textA[i]);
        const signed char b = UpperByte(textB[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (textA.size() == textB.size())
        return 0;
    return textA.size() < textB.size() ? -1 : 1;
}

std::string FreeNewFolderName(const std::string& folder)
{
    namespace fs = std::filesystem;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "NewFold" + std::to_string(i);
        // Passing an error_code keeps symlink_status from throwing when the path cannot be
        // examined.
        std::error_code error;
        // A dangling link takes the name too.
        if (!fs::exists(fs::symlink_status(fs::path(folder) / name, error)))
            return name;
    }
    return {};
}

std::string SiteFileDragHtml(const std::string& path, const std::string& name)
{
    if (GetFileKind(name) == kFilePicture)
        return "<IMG SRC=" + QuoteUserText(path) + ">";
    // The name as link text: escaped as an attribute value is, without
    // the quotes around it.
    const std::string quotedName = QuoteUserText(name);
    // The quoted name carries one quote at each end, and substr(1, size - 2) takes off exactly
    // those two.
    return "<A HREF=" + QuoteUserText(path) + ">" + quotedName.substr(1, quotedName.size() - 2) + "</A>";
}
