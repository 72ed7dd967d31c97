// The crawl that fills a site link tree.
#include "site/SiteLinkCrawl.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "site/SiteLinkScan.h"
#include "util/AtomicFile.h"
#include "util/Utf8.h"

CSiteLinkCrawl::CSiteLinkCrawl(CSiteLinkTree& tree, ISiteCrawlFetcher& fetcher, std::string siteBase)
    : m_tree(tree), m_fetcher(fetcher), m_base(std::move(siteBase))
{
}

bool CSiteLinkCrawl::FetchPage(SiteCrawlPage& page)
{
    page.address = ResolveSiteAddress(page.address, m_base);
    const std::string upper = AsciiUpper(page.address);
    if (page.address.find(m_base) == std::string::npos || upper.find(".DLL") != std::string::npos)
        return false;
    const bool picture = upper.find(".GIF") != std::string::npos || upper.find(".JPG") != std::string::npos;
    std::string localCopy;
    if (!m_fetcher.FetchSitePage(page.address, picture, localCopy) || localCopy.empty())
        return false;
    page.localCopy = localCopy;
    return true;
}

int CSiteLinkCrawl::Crawl(SiteCrawlPage start)
{
    // A page whose links are still being crawled: its item and its links.
    struct Open {
        TreeItemHandle item;
        std::vector<std::string> links;
        size_t next = 0;
    };
    std::vector<Open> open;
    // The texts of the tree's items: a page listed already is a repeat.
    std::unordered_set<std::string> listed;
    ITreeControl& control = m_tree.Control();
    std::vector<TreeItemHandle> walk;
    for (TreeItemHandle top = control.GetFirstChild(nullptr); top; top = control.GetNextSibling(top))
        walk.push_back(top);
    while (!walk.empty()) {
        const TreeItemHandle item = walk.back();
        walk.pop_back();
        listed.insert(m_tree.GetText(item));
        for (TreeItemHandle child = control.GetFirstChild(item); child; child = control.GetNextSibling(child))
            walk.push_back(child);
    }
    // Makes a page's item; a page with links is opened for its children.
    auto visit = [&](SiteCrawlPage page, TreeItemHandle parent) {
        if (m_fetcher.CrawlCancelled())
            return false;
        if (page.localCopy.empty())
            FetchPage(page);
        std::string text;
        if (ReadWholeFile(page.localCopy.empty() ? page.address : page.localCopy, text))
            text.clear();
        std::vector<std::string> links = FindSiteLinks(text);
        const std::string itemText = CSiteLinkTree::ItemText(page.address);
        if (!listed.insert(itemText).second) {
            m_tree.InsertSorted(parent, itemText, CSiteLinkTree::kListedElsewhere);
            return true;
        }
        // A page whose links all come to nothing is still a page with
        // links: each child counts once crawled, repeat or not.
        TreeItemHandle item = m_tree.InsertSorted(
            parent, itemText, links.empty() ? CSiteLinkTree::kNoLinks : CSiteLinkTree::kLinksBelow);
        if (item && !links.empty())
            open.push_back({item, std::move(links)});
        return true;
    };
    if (!visit(std::move(start), nullptr))
        return -1;
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next == top.links.size()) {
            open.pop_back();
            continue;
        }
        const TreeItemHandle parent = top.item;
        SiteCrawlPage child{top.links[top.next++], {}};
        if (!visit(std::move(child), parent))
            return -1;
    }
    return 1;
}
