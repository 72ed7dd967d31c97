/*
 * Reads pages of a site, pulls the link targets out of their anchors, checks where they lead and
 * writes the outcome as rows to the current report sink. Both reports run the same chain: extract
 * the links, gather the page's anchor names, sort the links into good, broken and remote. The site
 * report sums this over the folder tree, while the file report first merges duplicates and keeps
 * their counts. Symbolic links leading out of the site are dropped in the tree walk. The sink is
 * cleared before the rows go in and shown after them.
 */
#include "site/SiteReports.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "site/LocalFolderListing.h"
#include "site/SiteReportSink.h"
#include "text/CssValues.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/FileHelpers.h"
#include "util/HtmlScan.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

namespace {

// A symbolic link that leads out of the site (or nowhere): what lies
// behind it is no part of the site, as the upload leaves it out too.
bool LeadsOutOfSite(const std::string& site, const std::string& path)
{
    struct stat info {};
    // lstat describes the link itself where stat would follow it, so plain files and folders pass
    // without the inside check, and a dangling link is still recognised as a link.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && !IsInsideFolder(site, path);
}

// Takes out of the list the entries that lead out of the site.
void DropOutsideLinks(const std::string& site, std::vector<std::string>& paths)
{
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&site](const std::string& path) { return LeadsOutOfSite(site, path); }),
                paths.end());
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The folder of a path: up to its last "/" ("/" for a file at the root);
// empty when it has none.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The value of the first HREF in one anchor's text (upper is its
// upper-case copy); false when there is none to take.
bool FirstHref(std::string_view anchor, std::string_view upper, std::string& value)
{
    // Positions found in upper serve for anchor as well, since both are the same stretch of text
    // with equal length. The value is cut from anchor and so keeps its case.
    size_t at = upper.find("HREF");
    if (at == std::string_view::npos)
        return false;
    at += 4;
    while (at < anchor.size() && IsBlank(anchor[at]))
        ++at;
    if (at >= anchor.size() || anchor[at] != '=')
        return false;
    ++at;
    while (at < anchor.size() && IsBlank(anchor[at]))
        ++at;
    if (at >= anchor.size())
        return false;
    const char first = anchor[at];
    if (first == '"' || first == '\'') {
        // The closing quote must be the same character as the opening one, so href="it's.htm"
        // gives it's.htm. An empty or unclosed value counts as no link.
        const size_t close = anchor.find(first, at + 1);
        if (close == std::string_view::npos || close == at + 1)
            return false;
        value = anchor.substr(at + 1, close - at - 1);
        return true;
    }
    // A bare value ends at the first blank or ">", whichever comes first.
    size_t end = at;
    while (end < anchor.size() && !IsBlank(anchor[end]) && anchor[end] != '>')
        ++end;
    // A bare value that runs to the end of the stretch has no delimiter and is refused.
    if (end >= anchor.size())
        return false;
    value = anchor.substr(at, end - at);
    return true;
}

// A regular file at path that this process can open for reading.
bool CanOpenFile(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Opening for reading can succeed on a directory too, so the type is checked on the open
    // descriptor. A link that names a folder therefore does not count as openable.
    struct stat st {};
    const bool file = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return file;
}

void ShowRows()
{
    GetSiteReportSink().ShowReport();
}

} // namespace

void ExtractAnchorLinksFromText(std::string_view text, const std::string& folder, SiteLinkList& list)
{
    list.clear();
    // The search runs on an upper-case copy of the same length, so tags match in either case while
    // the links are cut from the untouched text.
    std::string upper(text);
    for (char& c : upper)
        c = ascii::ToUpper(c);
    size_t from = 0;
    for (;;) {
        const size_t open = upper.find("<A", from);
        if (open == std::string::npos)
            return;
        const size_t close = upper.find("</A", open);
        if (close == std::string::npos)
            return;
        std::string value;
        if (FirstHref(text.substr(open, close - open), std::string_view(upper).substr(open, close - open),
                      value))
            list.push_back(folder.empty() ? value : ResolveLinkPath(value, folder));
        // Goes on behind "</A", so the next search cannot find the same anchor again. In <a
        // href="x.htm">X</a> open is 0, close is 17 and from becomes 20.
        from = close + 3;
    }
}

void ExtractAnchorLinks(const std::string& path, SiteLinkList& list, bool resolveAgainstFolder)
{
    list.clear();
    std::string text;
    // ReadWholeFile returns true on failure, not on success.
    if (ReadWholeFile(path, text))
        return;
    ExtractAnchorLinksFromText(text, resolveAgainstFolder ? FolderOf(path) : std::string(), list);
}

void CountDistinctLinks(const SiteLinkList& links, SiteLinkList& distinct, std::vector<int32_t>& counts)
{
    distinct.clear();
    counts.clear();
    for (const std::string& link : links) {
        // The linear search keeps distinct in order of first appearance, with counts[i] belonging
        // to distinct[i]: the links a, b, a give a, b with counts 2, 1.
        size_t i = 0;
        while (i < distinct.size() && distinct[i] != link)
            ++i;
        if (i < distinct.size()) {
            ++counts[i];
        } else {
            distinct.push_back(link);
            counts.push_back(1);
        }
    }
}

SiteAnchorNames PageAnchorNames(std::string_view text)
{
    SiteAnchorNames names;
    for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
        // Only a letter after "<" starts a tag here, which passes over "</a>" and "<!--". The
        // search then resumes one character on, whereas after a whole tag it resumes behind its
        // ">".
        if (lt + 1 >= text.size() || !ascii::IsAlpha(text[lt + 1]))
            continue;
        const size_t gt = text.find('>', lt);
        if (gt == std::string_view::npos)
            break;
        const std::string tag(text.substr(lt, gt + 1 - lt));
        if (std::string id = StripQuotes(GetTagAttributeValue(tag, "ID")); !id.empty())
            names.insert(std::move(id));
        // The letter A must stand alone: <a name=top> has a blank at tag[2] and counts, <area
        // name=top> has an "r" there and does not. The ID above is taken from whichever tag
        // carries it.
        const bool anchor = tag.size() > 2 && ascii::ToUpper(tag[1]) == 'A' && !ascii::IsAlpha(tag[2]);
        if (std::string name = anchor ? StripQuotes(GetTagAttributeValue(tag, "NAME")) : std::string();
            !name.empty())
            names.insert(std::move(name));
        lt = gt;
    }
    return names;
}

void ClassifySiteLinks(const SiteLinkList& links, const std::string& folder, SiteLinkList& good,
                       SiteLinkList& broken, SiteLinkList& remote, const SiteAnchorNames& anchors)
{
    good.clear();
    broken.clear();
    remote.clear();
    for (const std::string& link : links) {
        // A web address goes into both lists without a check that it answers. So good plus broken
        // equals the number of links, and remote is a part of good, not a third share.
        if (IsWebAddress(link)) {
            remote.push_back(link);
            good.push_back(link);
            continue;
        }
        std::string text = ascii::TrimLeft(link);
        // "#a%20b" is good when the page has a place named "a b" or one spelled "a%20b" literally,
        // as both forms are looked up.
        if (!text.empty() && text.front() == '#') {
            // A place in the page itself.
            const std::string place = DecodePercentEscapes(text.substr(1));
            (place.empty() || anchors.count(place) || anchors.count(text.substr(1)) ? good : broken)
                .push_back(link);
            continue;
        }
        // The last "#" starts the fragment: "page.htm#top" is looked up as "page.htm". Only this
        // copy is cut; the lists receive the link as it came in, which ShowLinksInFileReport needs
        // to find it again by exact text.
        if (const size_t hash = text.rfind('#'); hash != std::string::npos && hash > 0)
            text.erase(hash);
        // File URLs and absolute paths name their file; relative links lie
        // below the folder.
        bool opened = CanOpenFile(ResolveLinkPath(text, folder));
        // The spelling as written goes first, so a file really named "my%20page.htm" is found.
        // Only then is "my page.htm" tried, and only when decoding changed something.
        if (!opened) {
            const std::string decoded = DecodePercentEscapes(text);
            opened = decoded != text && CanOpenFile(ResolveLinkPath(decoded, folder));
        }
        (opened ? good : broken).push_back(link);
    }
}

bool ContainsLink(const std::string& text, const SiteLinkList& list)
{
    for (const std::string& entry : list)
        if (entry == text)
            return true;
    return false;
}

// Only a failure on the site folder itself gives false; a sub-folder that cannot be listed is
// skipped and the scan still succeeds. The totals are reset before the first listing, so after
// false they are zero.
bool CollectSiteReport(const std::string& siteFolder, SiteReportTotals& totals)
{
    totals = {};
    VisitedFolders visited;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    if (siteFolder.empty() || !ListLocalFolder(siteFolder, files, folders, visited))
        return false;
    DropOutsideLinks(siteFolder, files);
    DropOutsideLinks(siteFolder, folders);
    SiteLinkList links, good, broken, remote;
    // A work list of folders: the site's own files first, then each
    // sub-folder's, as deep as they go.
    std::vector<std::string> pending(folders.rbegin(), folders.rend());
    // pending is a stack filled in reverse, so folders come off it in listing order and a folder's
    // own sub-folders go before its siblings. With a and b in the site and x in a, the order is a,
    // a/x, b.
    for (;;) {
        for (const std::string& path : files) {
            struct stat st {};
            // stat follows links, so a link that stays inside the site counts with the size of its
            // target. An entry gone since the listing is skipped.
            if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
                continue;
            const auto size = static_cast<uint32_t>(st.st_size);
            ++totals.files;
            totals.fileBytes += size;
            switch (GetFileKind(path.substr(path.rfind('/') + 1))) {
            case kFilePage: {
                ++totals.pages;
                totals.pageBytes += size;
                std::string text;
                // A page that cannot be read still counts as a file and a page but adds no links.
                if (ReadWholeFile(path, text))
                    text.clear();
                // Relative links name files of the page's own folder.
                ExtractAnchorLinksFromText(text, {}, links);
                // The links come in as written, so the tests for web addresses and "#" see the
                // page's own spelling.
                ClassifySiteLinks(links, FolderOf(path), good, broken, remote, PageAnchorNames(text));
                totals.links += static_cast<uint32_t>(links.size());
                totals.good += static_cast<uint32_t>(good.size());
                totals.broken += static_cast<uint32_t>(broken.size());
                totals.remote += static_cast<uint32_t>(remote.size());
                break;
            }
            case kFilePicture:
                ++totals.pictures;
                totals.pictureBytes += size;
                break;
            default:
                break;
            }
        }
        if (pending.empty())
            break;
        const std::string folder = pending.back();
        pending.pop_back();
        files.clear();
        folders.clear();
        // When the listing fails, files is emptied again so that the next round counts nothing
        // from it, and the loop goes on with the other pending folders.
        if (ListLocalFolder(folder, files, folders, visited)) {
            DropOutsideLinks(siteFolder, files);
            DropOutsideLinks(siteFolder, folders);
            pending.insert(pending.end(), folders.rbegin(), folders.rend());
        } else
            files.clear();
    }
    return true;
}

bool ShowSiteReport(const std::string& siteFolder)
{
    SiteReportTotals t;
    // Collecting comes before the sink is cleared, so a failure leaves the report list as it was.
    if (!CollectSiteReport(siteFolder, t))
        return false;
    ISiteReportSink& sink = GetSiteReportSink();
    sink.ClearReport();
    const auto count = [](uint32_t n) { return static_cast<int>(n); };
    sink.AddReportRow("All files", count(t.files), t.fileBytes, "All files in the current site");
    sink.AddReportRow("Html files", count(t.pages), t.pageBytes, "Html files in the current site");
    sink.AddReportRow("Pictures", count(t.pictures), t.pictureBytes, "Images in the current site");
    // Links have no size of their own; the 0 makes the sink show none.
    sink.AddReportRow("Total hyperlinks", count(t.links), 0, "Total hyperlinks in the current site");
    sink.AddReportRow("Good hyperlinks", count(t.good), 0, "Good hyperlinks in the current site");
    sink.AddReportRow("Broken hyperlinks", count(t.broken), 0, "Broken hyperlinks in the current site");
    sink.AddReportRow("Remote hyperlinks", count(t.remote), 0, "Remote hyperlinks in the current site");
    ShowRows();
    return true;
}

bool ShowLinksInFileReport(const std::string& pagePath)
{
    const size_t slash = pagePath.rfind('/');
    // Refuses "page.htm" and also "/page.htm", a page directly at the root, before the report list
    // is touched.
    if (slash == std::string::npos || slash == 0)
        return false;
    SiteLinkList links, distinct, good, broken, remote;
    std::vector<int32_t> counts;
    std::string text;
    // An unreadable page is treated as an empty one: the old report is cleared, the list is shown
    // without rows and the result is true.
    if (ReadWholeFile(pagePath, text))
        text.clear();
    ExtractAnchorLinksFromText(text, FolderOf(pagePath), links);
    // Merging comes before classifying, so each distinct link is checked once however often the
    // page repeats it.
    CountDistinctLinks(links, distinct, counts);
    ClassifySiteLinks(distinct, FolderOf(pagePath), good, broken, remote, PageAnchorNames(text));
    ISiteReportSink& sink = GetSiteReportSink();
    sink.ClearReport();
    for (size_t i = 0; i < distinct.size(); ++i) {
        // Remote is asked first because a remote link is in good as well and would otherwise be
        // reported as local.
        const char* state = ContainsLink(distinct[i], remote) ? "Remote Hyperlink"
                            : ContainsLink(distinct[i], good) ? "Good Local Hyperlink"
                                                              : "Broken Local Hyperlink";
        sink.AddReportRow(distinct[i], counts[i], 0, state);
    }
    ShowRows();
    return true;
}
