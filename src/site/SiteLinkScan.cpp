// The text rules of the site crawl.
#include "site/SiteLinkScan.h"

#include "util/Utf8.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Only text is upper-cased, so tail must be given in upper case.
bool EndsWithNoCase(const std::string& text, std::string_view tail)
{
    return text.size() >= tail.size() && AsciiUpper(text.substr(text.size() - tail.size())) == tail;
}

bool StopsLink(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'' || c == '=';
}

// The value of an attribute begins after the stop at `at`: "=" or a quote,
// or blanks after "=". A word of the text that merely ends in ".htm" does
// not.
bool OpensValue(std::string_view text, size_t at, size_t tagStart)
{
    const char c = text[at];
    if (c == '=' || c == '"' || c == '\'')
        return true;
    // Steps back over blanks only. In "href= a.htm" it reaches the '=' and the value counts; after
    // a closing quote and a blank it stops at the quote, and the word does not.
    while (at > tagStart && StopsLink(text[at]) && text[at] != '=' && text[at] != '"' && text[at] != '\'')
        --at;
    return text[at] == '=';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string SiteBaseOf(const std::string& address)
{
    if (address.size() < 5)
        return address;
    size_t extension = std::string::npos;
    if (EndsWithNoCase(address, "HTM"))
        extension = address.size() - 3;
    else if (address.back() == 'l' && EndsWithNoCase(address.substr(0, address.size() - 1), "HTM"))
        extension = address.size() - 4;
    if (extension == std::string::npos)
        return address;
    for (size_t i = extension; i-- > 0;)
        if (IsSeparator(address[i]))
            return address.substr(0, i);
    return address;
}

std::string ResolveSiteAddress(const std::string& address, const std::string& base)
{
    const std::string upper = AsciiUpper(address);
    if (upper.find("WWW") != std::string::npos)
        return address;
    if (upper.rfind("FILE:\\\\", 0) == 0)
        return address.substr(7);
    const bool joins = upper.find("FILE:\\\\") == std::string::npos &&
                       address.find(':') == std::string::npos && address.rfind("//", 0) != 0 &&
                       address.rfind("\\\\", 0) != 0;
    if (!joins)
        return address;
    // Just one separator ends up between the parts: "d/" and "/a.htm" give "d/a.htm", as do "d"
    // and "a.htm".
    const bool baseEnds = !base.empty() && IsSeparator(base.back());
    const bool addressBegins = !address.empty() && IsSeparator(address.front());
    if (baseEnds && addressBegins)
        return base.substr(0, base.size() - 1) + address;
    if (baseEnds || addressBegins)
        return base + address;
    return base + "/" + address;
}

std::vector<std::string> FindSiteLinks(std::string_view text)
{
    std::string upper;
    // From here text views the upper-cased copy, so links of a long page come out in capitals. The
    // copy must live as long as text is used; the links themselves are copied out.
    if (text.size() > kUpperCasedPageSize) {
        upper = AsciiUpper(text);
        text = upper;
    }
    static const std::string_view kKinds[] = {".HTM", ".GIF", ".JPG", ".htm", ".gif", ".jpg"};
    std::vector<std::string> links;
    // Where the last "<" and ">" before the place looked at stand: a link
    // is an attribute value, so it lies inside a tag.
    size_t scanned = 0;
    size_t lastOpen = std::string_view::npos;
    size_t lastClose = std::string_view::npos;
    // Every occurrence of any kind, in text order: a dot begins at most one.
    for (size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', dot + 1)) {
        bool matches = false;
        for (std::string_view kind : kKinds)
            matches = matches || text.substr(dot, kind.size()) == kind;
        if (!matches)
            continue;
        // scanned only moves forward, so the page is searched for brackets once, however many dots
        // it has.
        for (; scanned < dot; ++scanned) {
            if (text[scanned] == '<')
                lastOpen = scanned;
            else if (text[scanned] == '>')
                lastClose = scanned;
        }
        const bool inTag = lastOpen != std::string_view::npos &&
                           (lastClose == std::string_view::npos || lastClose < lastOpen);
        if (!inTag)
            continue;
        size_t start = dot;
        while (start > lastOpen + 1 && !StopsLink(text[start - 1]))
            --start;
        // Dropped are a bare ".htm" with no name before it, a run that reaches back to the '<'
        // without a stop, and a word that no '=' or quote introduces.
        if (start == dot || start <= lastOpen + 1 || !OpensValue(text, start - 1, lastOpen))
            continue;
        // Taking all letters keeps ".html" whole although the match was ".htm". In <a
        // href="b/c.html#t"> the link runs from 9 up to the '#' at 17, giving "b/c.html".
        size_t end = dot + 1;
        while (end < text.size() && IsLetter(text[end]))
            ++end;
        if (end - start <= kMaxSiteLinkLength)
            links.emplace_back(text.substr(start, end - start));
    }
    return links;
}

std::string AddressOfLinkItem(const std::string& itemText)
{
    const size_t close = itemText.find(']');
    if (close == std::string::npos)
        return itemText;
    // Undoes the "[...] " prefix that CSiteLinkTree::ItemText puts before the address of a named
    // link.
    size_t from = close + 1;
    while (from < itemText.size() && itemText[from] == ' ')
        ++from;
    return itemText.substr(from);
}
