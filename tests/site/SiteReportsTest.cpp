// The site reports over a fixture site: anchor extraction and link
// classification as tables, then "Site Re&port" and "Report &Links In
// File" filling the Inventory panel's summary list through the shell's
// sink.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "../util/TempFolder.h"
#include "shell/InventoryList.h"
#include "shell/InventoryReportSink.h"
#include "site/SiteReports.h"

namespace {

TEST(SiteReports, ExtractsTheFirstHrefOfEachAnchor)
{
    struct Case {
        const char* why;
        const char* text;
        SiteLinkList links;
    };
    const Case cases[] = {
        {"double, single quotes and a bare value ending at a blank",
         "<a href=\"a.htm\">1</a><A HREF='b.htm'>2</A><a href=c.htm title=x>3</a>",
         {"a.htm", "b.htm", "c.htm"}},
        {"a bare value ends at the tag's end even when its text has blanks",
         "<a href=d.htm>some text</a>",
         {"d.htm"}},
        {"blanks around the equals sign", "<a href \n= \"e.htm\">x</a>", {"e.htm"}},
        {"only the first HREF of an anchor counts", "<a href=\"f.htm\" href=\"g.htm\">x</a>", {"f.htm"}},
        {"an anchor without HREF gives nothing", "<a name=\"top\">x</a><a href=\"h.htm\">y</a>", {"h.htm"}},
        {"an empty quoted value is not taken", "<a href=\"\">x</a>", {}},
        {"AREA and ADDRESS match \"<A\" too, up to the next \"</A\"",
         "<address><area href=\"i.htm\"></address>",
         {"i.htm"}},
        {"an anchor never closed ends the extraction", "<a href=\"j.htm\">x", {}},
        {"duplicates are kept", "<a href=k.htm>1</a><a href=k.htm>2</a>", {"k.htm", "k.htm"}},
        {"HREF is found in any letter case", "<a hReF=\"l.htm\">1</a>", {"l.htm"}},
    };
    for (const Case& c : cases) {
        SiteLinkList links = {"left over"};
        ExtractAnchorLinksFromText(c.text, {}, links);
        EXPECT_EQ(links, c.links) << c.why;
    }
    // With the page's folder, links are resolved; web addresses and file
    // URLs keep their own place.
    SiteLinkList links;
    ExtractAnchorLinksFromText("<a href=\"../x.htm\">1</a><a href=\"http://h.com/y\">2</a>"
                               "<a href=\"file:///etc/z\">3</a><a href=\"/abs/w.htm\">4</a>",
                               "/site/sub", links);
    EXPECT_EQ(links, (SiteLinkList{"/site/x.htm", "http://h.com/y", "/etc/z", "/abs/w.htm"}));
}

TEST(SiteReports, CountsDistinctLinksInOrderOfFirstAppearance)
{
    SiteLinkList distinct = {"stale"};
    std::vector<int32_t> counts = {9};
    CountDistinctLinks({"b", "a", "b", "B", "b"}, distinct, counts);
    EXPECT_EQ(distinct, (SiteLinkList{"b", "a", "B"}));
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 1, 1}));
}

TEST(SiteReports, ClassifiesLinksByWhetherTheirFileOpens)
{
    TempFolder tmp;
    const std::string site = tmp.Path();
    std::filesystem::create_directories(site + "/sub");
    TempFolder::Write(site + "/there.htm", "x");
    TempFolder::Write(site + "/two words.gif", "x");
    TempFolder::Write(site + "/sub/in.htm", "x");
    struct Case {
        const char* why;
        std::string link;
        char kind; // 'r' remote (and good), 'g' good, 'b' broken
    };
    const Case cases[] = {
        {"a web address is remote and good", "http://www.example.com/none.htm", 'r'},
        {"mail is remote too", "mailto:someone@example.org", 'r'},
        {"an existing relative file", "there.htm", 'g'},
        {"a missing relative file", "missing.htm", 'b'},
        {"the fragment is cut off", "there.htm#part", 'g'},
        {"'/' separators into a sub-folder", "sub/in.htm", 'g'},
        {"blanks on the left are trimmed", "   there.htm", 'g'},
        {"a file known only by its decoded name", "two%20words.gif", 'g'},
        {"a file URL names its path", "file://" + site + "/there.htm", 'g'},
        {"an absolute path", site + "/sub/in.htm", 'g'},
        {"a folder is no file", "sub", 'b'},
        // Places in the page itself, which has "top" and "café".
        {"a place the page has", "#top", 'g'},
        {"a place the page lacks", "#bottom", 'b'},
        {"the top of the page", "#", 'g'},
        {"a place written with escapes", "#caf%C3%A9", 'g'},
    };
    const SiteAnchorNames anchors = PageAnchorNames("<a name=\"top\">t</a><h2 id='café'>c</h2><p title=x>");
    EXPECT_EQ(anchors, (SiteAnchorNames{"café", "top"}));
    for (const Case& c : cases) {
        SiteLinkList good, broken, remote;
        ClassifySiteLinks({c.link}, site, good, broken, remote, anchors);
        EXPECT_EQ(ContainsLink(c.link, remote), c.kind == 'r') << c.why;
        EXPECT_EQ(ContainsLink(c.link, good), c.kind != 'b') << c.why;
        EXPECT_EQ(ContainsLink(c.link, broken), c.kind == 'b') << c.why;
    }
}

// A site: two pages and a picture at the top, a page in a sub-folder.
class SiteReportFixture : public ::testing::Test {
protected:
    SiteReportFixture()
    {
        std::filesystem::create_directories(site + "/sub");
        // 2 anchors to b.htm, a remote one, a broken one, a named anchor
        // and links to a place it has and one it lacks.
        TempFolder::Write(site + "/a.htm", "<html><body><a href=\"b.htm\">1</a> <a href=\"b.htm\">2</a>"
                                           "<a href=\"http://www.example.com/\">3</a>"
                                           "<a href=\"gone.htm\">4</a><a name=\"n\">5</a>"
                                           "<a href=\"#n\">6</a><a href=\"#nowhere\">7</a></body></html>");
        TempFolder::Write(site + "/b.htm", "<a href=\"pic.gif\">p</a>");
        TempFolder::Write(site + "/pic.gif", std::string(500, 'g'));
        TempFolder::Write(site + "/notes.txt", std::string(2048, 't'));
        TempFolder::Write(site + "/sub/c.htm", "<a href=\"../a.htm\">up</a><a href=\"nowhere.htm\">x</a>");
    }
    TempFolder tmp;
    std::string site = tmp.Path();
    CInventory inventory;
    int shown = 0;
    CInventoryReportSink sink{inventory, [this] { ++shown; }};
    CSiteReportSinkScope scope{sink};
};

TEST_F(SiteReportFixture, SiteReportCountsTheFilesOfEveryFolder)
{
    inventory.AddRow("earlier", 1, 0, "row of another report");
    ASSERT_TRUE(ShowSiteReport(site));
    using Row = std::array<std::string, 4>;
    const std::vector<Row> expected = {
        {"All files", "5", "2KB", "All files in the current site"},
        {"Html files", "3", "0KB", "Html files in the current site"},
        // 500 bytes show as "0KB"; link rows have no size.
        {"Pictures", "1", "0KB", "Images in the current site"},
        // sub/c.htm counts too, its links resolved against its own folder.
        {"Total hyperlinks", "9", "", "Total hyperlinks in the current site"},
        // Good includes the remote one: good + broken = total.
        {"Good hyperlinks", "6", "", "Good hyperlinks in the current site"},
        {"Broken hyperlinks", "3", "", "Broken hyperlinks in the current site"},
        {"Remote hyperlinks", "1", "", "Remote hyperlinks in the current site"},
    };
    EXPECT_EQ(inventory.m_summaryRows, expected);
    EXPECT_TRUE(inventory.m_bSummaryShown);
    EXPECT_EQ(shown, 1);

    // A site whose pages all lie in sub-folders is no empty site.
    TempFolder nested;
    std::filesystem::create_directories(nested.File("en/guide"));
    TempFolder::Write(nested.File("en/guide/intro.htm"), "<a href=\"../index.htm\">up</a>");
    TempFolder::Write(nested.File("en/index.htm"), "<a href=\"guide/intro.htm\">in</a>");
    SiteReportTotals totals;
    ASSERT_TRUE(CollectSiteReport(nested.Path(), totals));
    EXPECT_EQ(totals.files, 2u);
    EXPECT_EQ(totals.pages, 2u);
    EXPECT_EQ(totals.links, 2u);
    EXPECT_EQ(totals.good, 2u);
}

TEST_F(SiteReportFixture, SiteReportLeavesOutWhatLiesBehindALinkOutOfTheSite)
{
    namespace fs = std::filesystem;
    // Outside: a folder with a page and a picture, and a single page.
    TempFolder away;
    fs::create_directories(away.File("pages"));
    TempFolder::Write(away.File("pages/far.htm"), "<a href=\"x.htm\">x</a>");
    TempFolder::Write(away.File("pages/far.gif"), "GIF");
    TempFolder::Write(away.File("one.htm"), "<a href=\"y.htm\">y</a>");
    fs::create_directory_symlink(away.File("pages"), site + "/outside");
    fs::create_symlink(away.File("one.htm"), site + "/sub/one.htm");
    fs::create_symlink(site + "/nowhere", site + "/dangling.htm");
    // A link to a file of the site itself still counts.
    fs::create_symlink(site + "/b.htm", site + "/sub/same.htm");
    SiteReportTotals totals;
    ASSERT_TRUE(CollectSiteReport(site, totals));
    EXPECT_EQ(totals.files, 6u) << "the five files and the link inside the site";
    EXPECT_EQ(totals.pages, 4u);
    EXPECT_EQ(totals.pictures, 1u);
    EXPECT_EQ(totals.links, 10u);
}

TEST_F(SiteReportFixture, SiteReportWithoutAReadableFolderKeepsTheList)
{
    inventory.AddRow("earlier", 1, 0, "kept");
    EXPECT_FALSE(ShowSiteReport(""));
    EXPECT_FALSE(ShowSiteReport(site + "/no such folder"));
    ASSERT_EQ(inventory.m_summaryRows.size(), 1u);
    EXPECT_EQ(shown, 0);
}

TEST_F(SiteReportFixture, LinksInFileListsEachDistinctLinkWithItsState)
{
    ASSERT_TRUE(ShowLinksInFileReport(site + "/a.htm"));
    using Row = std::array<std::string, 4>;
    const std::vector<Row> expected = {
        {site + "/b.htm", "2", "", "Good Local Hyperlink"},
        {"http://www.example.com/", "1", "", "Remote Hyperlink"},
        {site + "/gone.htm", "1", "", "Broken Local Hyperlink"},
        {"#n", "1", "", "Good Local Hyperlink"},
        {"#nowhere", "1", "", "Broken Local Hyperlink"},
    };
    EXPECT_EQ(inventory.m_summaryRows, expected);
    EXPECT_EQ(shown, 1);

    // A page in a sub-folder: its links resolve against its own folder.
    ASSERT_TRUE(ShowLinksInFileReport(site + "/sub/c.htm"));
    const std::vector<Row> sub = {
        {site + "/a.htm", "1", "", "Good Local Hyperlink"},
        {site + "/sub/nowhere.htm", "1", "", "Broken Local Hyperlink"},
    };
    EXPECT_EQ(inventory.m_summaryRows, sub);

    // A page that cannot be read: an empty list is shown.
    ASSERT_TRUE(ShowLinksInFileReport(site + "/missing.htm"));
    EXPECT_TRUE(inventory.m_summaryRows.empty());
    EXPECT_FALSE(ShowLinksInFileReport("nofolder.htm"));
}

} // namespace
