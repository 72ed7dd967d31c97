// The site panel's two reports into the Inventory panel's report list:
// "Site Re&port" (the files, pages and pictures of the site folder with
// their sizes, and the hyperlinks of its pages counted as good, broken and
// remote) and "Report &Links In File" (each distinct hyperlink of one page
// with its count and state). Both read the page files themselves and take
// the HREF of every anchor; a local link is good when the file it names
// can be opened.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using SiteLinkList = std::vector<std::string>;

// Empties list, then appends the HREF of every anchor of the page file at
// path, duplicates kept, resolved against the page's folder when
// resolveAgainstFolder is set (else as written). A file that cannot be
// read leaves the list empty.
void ExtractAnchorLinks(const std::string& path, SiteLinkList& list, bool resolveAgainstFolder = true);
// The same over a page's text; folder empty: links as written.
void ExtractAnchorLinksFromText(std::string_view text, const std::string& folder, SiteLinkList& list);

// Empties the outputs, then lists each distinct link (exact comparison) in
// order of first appearance with the number of times it occurs.
void CountDistinctLinks(const SiteLinkList& links, SiteLinkList& distinct, std::vector<int32_t>& counts);

// The places a page's links may name after "#": the NAME of its anchors
// and the ID of any of its elements.
using SiteAnchorNames = std::set<std::string>;
SiteAnchorNames PageAnchorNames(std::string_view text);

// Empties the three lists, then sorts each link: a web address is remote
// and good; a link to a place in the page itself ("#name") is good when
// anchors holds the name (percent-decoded; "#" alone names the top), else
// broken; any other is good when the file it names (relative links against
// folder, the fragment cut off, else its percent-decoded form) can be
// opened for reading, else broken.
void ClassifySiteLinks(const SiteLinkList& links, const std::string& folder, SiteLinkList& good,
                       SiteLinkList& broken, SiteLinkList& remote, const SiteAnchorNames& anchors = {});

// True when text equals an entry of list exactly.
bool ContainsLink(const std::string& text, const SiteLinkList& list);

// The totals of "Site Re&port" over the files of a folder and all its
// sub-folders; each page's links resolve against its own folder.
struct SiteReportTotals {
    uint32_t files = 0, fileBytes = 0;
    uint32_t pages = 0, pageBytes = 0;
    uint32_t pictures = 0, pictureBytes = 0;
    uint32_t links = 0, good = 0, broken = 0, remote = 0;
};
// False when the folder cannot be listed.
bool CollectSiteReport(const std::string& siteFolder, SiteReportTotals& totals);

// "Site Re&port" for the site folder: the report list gets the seven rows
// of the totals and is shown. Nothing happens without a site folder or
// when it cannot be listed (false).
bool ShowSiteReport(const std::string& siteFolder);

// "Report &Links In File" for the page at pagePath: a row per distinct
// link with its count and state, and the report list is shown. Nothing
// happens for a path without a folder (false).
bool ShowLinksInFileReport(const std::string& pagePath);
