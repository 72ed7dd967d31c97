// The text rules of the site crawl that builds a site link tree: the site
// base of a start address, addresses resolved against it, the links found
// in a page's text, and the address an item's text stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The longest link text a crawl keeps; longer ones are skipped whole, as
// a cut address would name another file.
constexpr size_t kMaxSiteLinkLength = 259;
// Pages longer than this are searched upper-cased whole.
constexpr size_t kUpperCasedPageSize = 65'000;

// The site base of an address: one of at least 5 characters ending in
// "htm" (any case), or "htm" in any case and a lower-case "l", is cut
// before the last '/' or '\' ahead of the extension. Anything else stays.
std::string SiteBaseOf(const std::string& address);

// An address as the crawl fetches it: unchanged when it holds "WWW" (any
// case); without a leading "FILE:\\" (any case); joined to base with one
// separator when it holds no "FILE:\\", no colon and does not begin with
// "//" or two backslashes; else unchanged.
std::string ResolveSiteAddress(const std::string& address, const std::string& base);

// The links of a page's text in the order found, repeats included: every
// occurrence of ".HTM", ".GIF", ".JPG", ".htm", ".gif" or ".jpg" inside a
// tag with at least one character before it, widened back to a blank
// (space, tab, line break), quote or '=' and forward over the letters after
// the dot; only a value that begins after '=' or a quote is a link, so the
// words of the page's text are never taken for addresses. A text longer
// than kUpperCasedPageSize is upper-cased first. Links longer than
// kMaxSiteLinkLength are left out.
std::vector<std::string> FindSiteLinks(std::string_view text);

// The address an item's text names: the part after the first ']' with
// leading blanks skipped, else the whole text.
std::string AddressOfLinkItem(const std::string& itemText);
