// The site crawl over a fixture site on disk: pages and pictures below
// their linking page, repeats as leaves of image 2, addresses of another
// server listed and not fetched, pictures fetched as pictures, a long page
// searched upper-cased, and Cancel keeping the items made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../platform/TestFolder.h"
#include "LinkTreeFixture.h"
#include "site/SiteLinkCrawl.h"
#include "site/SiteLinkScan.h"

namespace {

const std::string kBase = "http://s.test/d";

// Serves the site's addresses from a folder, and stops after a number of
// pages when asked to.
class FolderFetcher : public ISiteCrawlFetcher {
public:
    explicit FolderFetcher(std::string folder) : m_folder(std::move(folder)) {}
    bool FetchSitePage(const std::string& address, bool picture, std::string& localCopy) override
    {
        fetched.push_back(address + (picture ? " (picture)" : ""));
        if (address.rfind(kBase + "/", 0) != 0)
            return false;
        const std::string path = m_folder + address.substr(kBase.size());
        if (ReadTestFile(path).empty())
            return false;
        localCopy = path;
        return true;
    }
    bool CrawlCancelled() override { return pagesBeforeCancel >= 0 && pagesBeforeCancel-- == 0; }

    std::vector<std::string> fetched;
    int pagesBeforeCancel = -1;

private:
    std::string m_folder;
};

class SiteLinkCrawlTest : public ::testing::Test {
protected:
    SiteLinkCrawlTest()
    {
        WriteTestFile(folder / "index.htm",
                      "<a href=\"a.htm\"> <img src=\"Pics/A.GIF\"> <a href=\"index.htm\">\n"
                      "<a href=\"http://other.test/x.htm\"> <a href=b.htm>");
        WriteTestFile(folder / "a.htm", "<a href='b.htm'><a href='index.htm'>");
        WriteTestFile(folder / "b.htm", "no links");
        std::filesystem::create_directories(folder / "Pics");
        WriteTestFile(folder / "Pics/A.GIF", "GIF89a");
    }
    int Crawl(const std::string& start)
    {
        CSiteLinkCrawl crawl(links, fetcher, SiteBaseOf(start));
        const int result = crawl.Crawl({start, {}});
        links.RemoveRepeatedSiblings();
        links.MergeRepeatedPages();
        return result;
    }
    // The shape with the site base cut from the texts.
    std::string Shape()
    {
        std::string shape = tree.Shape();
        for (size_t at; (at = shape.find(kBase + "/")) != std::string::npos;)
            shape.erase(at, kBase.size() + 1);
        return shape;
    }

    CTestFolder folder;
    CLinkTreeControl tree;
    CSiteLinkTree links{tree};
    FolderFetcher fetcher{folder.Path()};
};

TEST_F(SiteLinkCrawlTest, CrawlsTheSiteDepthFirst)
{
    ASSERT_EQ(Crawl(kBase + "/index.htm"), 1);
    // index links a (which links b and back), the picture, itself, another
    // server and b; b is expanded at its shallowest place after the merge.
    EXPECT_EQ(Shape(),
              "index.htm#0(http://other.test/x.htm#1 a.htm#0(b.htm#2 index.htm#2) b.htm#1 index.htm#2 "
              "Pics/A.GIF#1)");
    for (const std::string& address : fetcher.fetched)
        EXPECT_EQ(address.find("other.test"), std::string::npos) << "not below the site base: " << address;
    EXPECT_NE(std::find(fetcher.fetched.begin(), fetcher.fetched.end(), kBase + "/Pics/A.GIF (picture)"),
              fetcher.fetched.end());
}

TEST_F(SiteLinkCrawlTest, LongPageYieldsItsLinksUpperCased)
{
    std::string page = "<a href=\"b.htm\">";
    page += std::string(kUpperCasedPageSize, ' ');
    WriteTestFile(folder / "long.htm", page);
    ASSERT_EQ(Crawl(kBase + "/long.htm"), 1);
    EXPECT_EQ(Shape(), "long.htm#0(B.HTM#1)") << "B.HTM is no file of the site: a leaf";
}

TEST_F(SiteLinkCrawlTest, CancelKeepsTheItemsMade)
{
    fetcher.pagesBeforeCancel = 3;
    EXPECT_EQ(Crawl(kBase + "/index.htm"), -1);
    EXPECT_EQ(Shape(), "index.htm#0(a.htm#0(b.htm#1))") << "three pages, then the stop";
}

TEST_F(SiteLinkCrawlTest, StartPageThatCannotBeFetchedIsALeaf)
{
    EXPECT_EQ(Crawl(kBase + "/missing.htm"), 1);
    EXPECT_EQ(Shape(), "missing.htm#1");
}

} // namespace
