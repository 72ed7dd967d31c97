// The Site tab's rules: filters and icons, the order inside a folder, the
// next free "NewFold" name in a real folder and the HTML a file dragged
// into the page becomes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "site/SitePanelTabs.h"
#include "site/SiteTreeRules.h"

namespace {

namespace fs = std::filesystem;

// Runs each name through all three filters. The mixed-case endings .HTM and .Jpeg must still be
// recognised, and a name with no extension, such as Makefile, counts as an other file.
TEST(SiteTreeRules, FiltersShowTheirKindOnly)
{
    using namespace SitePanelIcon;
    // Expected icon under each filter, where -1 means the filter leaves the file out.
    struct Case {
        const char* name;
        int all, pages, pictures;
    };
    const Case cases[] = {
        {"index.HTM", kPage, kPage, -1},       {"shop.asp", kPage, kPage, -1},
        {"logo.Jpeg", kPicture, -1, kPicture}, {"clip.wmf", kPicture, -1, kPicture},
        {"notes.txt", kOtherFile, -1, -1},     {"Makefile", kOtherFile, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SiteFileIcon(c.name, kSiteAllFiles), c.all) << c.name;
        EXPECT_EQ(SiteFileIcon(c.name, kSitePagesOnly), c.pages) << c.name;
        EXPECT_EQ(SiteFileIcon(c.name, kSitePicturesOnly), c.pictures) << c.name;
    }
}

TEST(SiteTreeRules, FoldersThenPagesPicturesAndOtherFilesEachByUpperCasedName)
{
    using namespace SitePanelIcon;
    struct Case {
        int iconA;
        const char* a;
        int iconB;
        const char* b;
        int order; // sign of the comparison
        const char* why;
    };
    // Names decide only between items of equal rank. In the last row the first byte, 0xC3, counts
    // as -61 when signed, so it sorts before 'Z' at 90.
    const Case cases[] = {
        {kFolder, "zeta", kPage, "a.htm", -1, "a folder before any page"},
        {kPage, "z.htm", kPicture, "a.gif", -1, "pages before pictures"},
        {kPicture, "z.gif", kOtherFile, "a.txt", -1, "pictures before other files"},
        {kSiteRoot, "x", kFolder, "a", 1, "an unknown icon sorts with the folders, by name"},
        {kPage, "abc.htm", kPage, "ABD.htm", -1, "case does not count"},
        {kPage, "Index.htm", kPage, "index.htm", 0, "names equal but for case"},
        {kFolder, "img", kFolder, "img2", -1, "a prefix first"},
        {kFolder, "_x", kFolder, "a", 1, "'a' is upper-cased to 65 before '_' (95) is compared"},
        {kOtherFile, "\xC3\xA9.txt", kOtherFile, "z.txt", -1, "bytes above 127 are negative: before letters"},
    };
    for (const Case& c : cases) {
        const int got = CompareSiteItems(c.iconA, c.a, c.iconB, c.b);
        // Only the sign is compared, so the size of the result is free to change: 32 becomes 1 - 0
        // = 1 and -32 becomes 0 - 1 = -1.
        EXPECT_EQ((got > 0) - (got < 0), c.order) << c.why;
        // Swapping the two items must flip the sign, and a tie must stay 0; a sort needs this to
        // give a consistent order.
        const int back = CompareSiteItems(c.iconB, c.b, c.iconA, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.order) << c.why;
    }
}

TEST(SiteTreeRules, NewFolderNamesSkipFilesFoldersAndLinks)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vivadov-newfold-" + std::to_string(getpid()));
    fs::create_directories(folder / "NewFold0");
    // The temporary stream closes at the end of the statement, so the file exists before a name is
    // asked for.
    std::ofstream(folder / "NewFold1") << "a file";
    // The link's target is never created. A check that follows links, as fs::exists does, would
    // take NewFold2 for free.
    fs::create_symlink(folder / "missing", folder / "NewFold2");
    EXPECT_EQ(FreeNewFolderName(folder.string()), "NewFold3");
    fs::remove_all(folder);
}

TEST(SiteTreeRules, ADraggedFileBecomesAPictureOrALinkWithQuotedTexts)
{
    // A picture gives only its path, while other files also show their name as the link text.
    EXPECT_EQ(SiteFileDragHtml("/site/img/a.gif", "a.gif"), "<IMG SRC=\"/site/img/a.gif\">");
    EXPECT_EQ(SiteFileDragHtml("/site/notes.txt", "notes.txt"), "<A HREF=\"/site/notes.txt\">notes.txt</A>");
    // A quote or bracket in a name no longer ends the attribute or the tag.
    EXPECT_EQ(SiteFileDragHtml("/site/say \"hi\".htm", "say \"hi\".htm"),
              "<A HREF=\"/site/say &quot;hi&quot;.htm\">say &quot;hi&quot;.htm</A>");
    // Only '<' is escaped here; '>' stays as it is, which inside a quoted attribute does not end
    // the tag.
    EXPECT_EQ(SiteFileDragHtml("/site/a<b>.gif", "a<b>.gif"), "<IMG SRC=\"/site/a&lt;b>.gif\">");
}

} // namespace
