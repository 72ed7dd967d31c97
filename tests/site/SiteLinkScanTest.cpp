// The site crawl's text rules: the site base, resolving against it, the
// links found in a page, and the address of an item's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/SiteLinkScan.h"

namespace {

using Links = std::vector<std::string>;

// A page address loses its file name together with the separator before it, while a folder address
// keeps its closing separator. Bases therefore come in both forms, and ResolveSiteAddress has to
// cope with either.
TEST(SiteLinkScan, SiteBase)
{
    struct Case {
        const char* address;
        const char* base;
        const char* why;
    };
    // Each element names Case, because the type of a braced list in a range-for cannot be deduced
    // from bare inner braces.
    for (const Case& c : {
             Case{"http://site.test/dir/index.htm", "http://site.test/dir", "a page address loses its file"},
             Case{"http://site.test/dir/Index.HTML", "http://site.test/dir/Index.HTML",
                  "the closing l must be lower-case"},
             Case{"http://site.test/dir/index.HTMl", "http://site.test/dir", "\"HTM\" in any case, then l"},
             Case{"C:\\site\\a.htm", "C:\\site", "backslashes count too"},
             Case{"http://site.test/dir/", "http://site.test/dir/", "a folder stays"},
             Case{"a.htm", "a.htm", "no separator before the extension"},
             Case{"x.htm", "x.htm", "shorter than 5 characters"},
         })
        EXPECT_EQ(SiteBaseOf(c.address), c.base) << c.why;
}

// An address is either joined to the base with exactly one separator or taken as complete.
// "/a.htm" is joined as well: it ends up below the base folder and not at the root of the server.
TEST(SiteLinkScan, ResolveAgainstTheSiteBase)
{
    struct Case {
        const char* address;
        const char* base;
        const char* resolved;
        const char* why;
    };
    // The FILE case shows the order of the rules: the prefix goes although the rest, "C:/x/a.htm",
    // has a colon and counts as complete.
    for (const Case& c : {
             Case{"a.htm", "http://s.test/d", "http://s.test/d/a.htm", "joined with one '/'"},
             Case{"/a.htm", "http://s.test/d", "http://s.test/d/a.htm", "the address has the separator"},
             Case{"a.htm", "http://s.test/d/", "http://s.test/d/a.htm", "the base has it"},
             Case{"/a.htm", "http://s.test/d/", "http://s.test/d/a.htm", "both have one: one goes"},
             Case{"www.other.test/a.htm", "http://s.test/d", "www.other.test/a.htm", "WWW stays as it is"},
             Case{"file:\\\\C:/x/a.htm", "http://s.test/d", "C:/x/a.htm", "a leading FILE:\\\\ goes"},
             Case{"http://o.test/a.htm", "http://s.test/d", "http://o.test/a.htm", "a colon: another server"},
             Case{"mailto:me@s.test.htm", "http://s.test/d", "mailto:me@s.test.htm",
                  "a colon without separator"},
             Case{"//o.test/a.htm", "http://s.test/d", "//o.test/a.htm", "a network address"},
             Case{"\\\\host\\a.htm", "http://s.test/d", "\\\\host\\a.htm", "two backslashes"},
         })
        EXPECT_EQ(ResolveSiteAddress(c.address, c.base), c.resolved) << c.why;
}

TEST(SiteLinkScan, LinksOfAPage)
{
    struct Case {
        // A std::string and not a pointer like the other tables, since one case builds its text at
        // run time.
        std::string text;
        Links links;
        const char* why;
    };
    // The links are expected in page order with their extension. The length case marks the limit
    // from both sides: 255 letters plus ".htm" make 259 characters and are kept, 256 plus ".htm"
    // make 260 and are dropped. In "x.htm.gif" both dots end a link that starts at the same x, so
    // two come out.
    const std::vector<Case> cases = {
        {"<img SRC=\"img/a.gif\">", {"img/a.gif"}, "in double quotes"},
        {"<a href=page.html#top>", {"page.html"}, "letters after the dot, no further"},
        {"<a href='x.htm'><a href='x.htm'>", {"x.htm", "x.htm"}, "repeats stay"},
        {"<a href=\"b.htm\"><img src=\"P/A.GIF\"><a href=\"c.Jpg\">",
         {"b.htm", "P/A.GIF"},
         "kinds in either case as a whole, not mixed"},
        {"<a href=.htm>", {}, "nothing before the dot"},
        {"<a href=a\n.htm>", {}, "a line break stops the link before the dot"},
        {"<a\nhref=\nlinks.htm>", {"links.htm"}, "a line break before the value"},
        {"<a href=\"x.htm.gif\">", {"x.htm", "x.htm.gif"}, "each occurrence is one link"},
        {"<a href=\"" + std::string(255, 'a') + ".htm\"><a href=\"" + std::string(256, 'b') + ".htm\">",
         {std::string(255, 'a') + ".htm"},
         "a link longer than its slot is left out"},
        // The page's words are no addresses.
        {"<p>See /manual/en/<code>getting-started.html</code> or links.htm.</p>", {}, "text between tags"},
        {"<a href=\"a.htm\">b.htm</a>", {"a.htm"}, "a link's own text"},
        {"<img alt=\"see x.gif\" src=\"y.gif\">", {"y.gif"}, "a word of an attribute's text"},
        {"x.htm <a href=\"a.htm\"", {"a.htm"}, "before any tag, and a tag the page leaves open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSiteLinks(c.text), c.links) << c.why;
}

TEST(SiteLinkScan, LongPageIsSearchedUpperCased)
{
    std::string page = "<a href=\"sub/page.htm\"><img src=\"pics/x.gif\">";
    // Blanks fill the page to exactly the limit. The markup has to be shorter than
    // kUpperCasedPageSize, or the unsigned subtraction would wrap round to a huge count.
    page += std::string(kUpperCasedPageSize - page.size(), ' ');
    EXPECT_EQ(FindSiteLinks(page), (Links{"sub/page.htm", "pics/x.gif"})) << "at the limit: as written";
    page += ' ';
    // One more blank tips the page over. The links themselves change, so on a site that tells
    // upper from lower case they may no longer name a file.
    EXPECT_EQ(FindSiteLinks(page), (Links{"SUB/PAGE.HTM", "PICS/X.GIF"})) << "beyond it: upper-cased";
}

// The address is what follows the first "]", without the blanks after it, or the whole text if
// there is no bracket. In "x]y] z.htm" the cut comes after the x, so the second bracket stays in
// the result.
TEST(SiteLinkScan, AddressOfAnItem)
{
    EXPECT_EQ(AddressOfLinkItem("[Name: top]   a/b.htm"), "a/b.htm");
    EXPECT_EQ(AddressOfLinkItem("a/b.htm"), "a/b.htm");
    EXPECT_EQ(AddressOfLinkItem("x]y] z.htm"), "y] z.htm");
}

} // namespace
