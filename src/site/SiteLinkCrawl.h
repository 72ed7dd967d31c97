// The crawl that fills a site link tree: from a start page, each page is
// fetched below the download folder, its links are found, and each link is
// crawled in turn below the page's item, depth first. A page met again is
// a leaf of image kListedElsewhere; addresses outside the site base are
// listed and not fetched. The crawl keeps a work list instead of
// recursing, and asks its fetcher between pages whether to stop.
#pragma once

#include <string>

#include "site/SiteLinkTree.h"

// Where the crawl's pages come from.
class ISiteCrawlFetcher {
public:
    virtual ~ISiteCrawlFetcher() = default;
    // Fetches a resolved address of the site (a picture when the flag is
    // set); true with the path of the local copy when one now exists.
    virtual bool FetchSitePage(const std::string& address, bool picture, std::string& localCopy) = 0;
    // Asked before each page: true stops the crawl.
    virtual bool CrawlCancelled() { return false; }
};

// One page to crawl: its address as found and its local copy (empty: not
// fetched yet).
struct SiteCrawlPage {
    std::string address;
    std::string localCopy;
};

class CSiteLinkCrawl {
public:
    // siteBase as SiteBaseOf gives it for the start address.
    CSiteLinkCrawl(CSiteLinkTree& tree, ISiteCrawlFetcher& fetcher, std::string siteBase);

    // Resolves the page's address against the site base (stored back) and
    // fetches it when it lies below the base and names no program library
    // (".DLL"). False when nothing was fetched.
    bool FetchPage(SiteCrawlPage& page);
    // Crawls from start (fetched first unless its local copy is set) at
    // the top level of the tree: 1 when done, -1 when cancelled (the items
    // made so far stay). Every page is fetched before it is known to be a
    // repeat. Repeats are neither removed nor merged here.
    int Crawl(SiteCrawlPage start);

private:
    CSiteLinkTree& m_tree;
    ISiteCrawlFetcher& m_fetcher;
    std::string m_base;
};
