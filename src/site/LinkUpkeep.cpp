/*
 * Finds, checks and rewrites the links of a site's pages when a file or folder of the site is
 * renamed or deleted, and reports which pages link to a file. Page files on disk go from WalkPages
 * through the text scanner, open pages go through WalkTreeLinks, and both resolve a link to an
 * absolute path before comparing it. A rename moves the entry first, then rewrites the page files,
 * then the open pages; that last step reads m_rewritten, filled by the one before, to decide
 * whether a page still needs saving. Callbacks answer false to stop a scan or walk, so the checks
 * negate the result: a stopped walk means a link was found.
 */
#include "site/LinkUpkeep.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/PageFileStamps.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/DialogCore.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/Trash.h"
#include "site/LocalFolderListing.h"
#include "site/SiteReportSink.h"
#include "text/CssValues.h"
#include "util/AtomicFile.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

namespace {

// With no pages to hand out, the loops over open pages run zero times, so the callers need no null
// check or special case when there is no shell.
class CNoOpenPages : public IOpenPages {
public:
    std::vector<CRazoruDoc*> OpenPages() override { return {}; }
    void PageFileRenamed(CRazoruDoc&, const std::string&) override {}
    void PageLinksChanged(CRazoruDoc&) override {}
};

ServiceSlot<IOpenPages, CNoOpenPages>& Slot()
{
    // Built on the first call, so code that runs during another file's static initialisation still
    // finds a ready slot.
    static ServiceSlot<IOpenPages, CNoOpenPages> slot;
    return slot;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string NameOf(const std::string& path)
{
    // A path ending in "/" gives an empty name, which InsertFilesIntoFolder and
    // RewriteLinksInOpenPages both test for.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // A file directly under the root keeps "/" as its folder: "/a.html" gives "/", not an empty
    // string, which would read as no folder.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// path is folder itself or lies inside it (whole components compared).
bool IsInFolder(const std::string& path, const std::string& folder)
{
    // An empty folder contains nothing here. A path shorter than folder also fails the comparison,
    // so the index into path below stays in range.
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0)
        return false;
    // The character after the prefix decides: for the folder "/s/img", "/s/img/a.png" has "/"
    // there and is inside, while "/s/img2" has "2" and is not. A folder that ends in "/", such as
    // the root, has already matched its separator.
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

// A value names path as written, or percent-decoded (a name that holds a
// quote is written encoded).
bool ResolvesTo(const std::string& value, const std::string& folder, const std::string& path)
{
    // Without a page folder there is nothing to resolve against, so the link is compared as it
    // stands.
    const auto resolve = [&](const std::string& link) {
        return folder.empty() ? link : ResolveLinkPath(link, folder);
    };
    // The written form is tried first, because a file name may itself hold a "%" sequence that
    // decoding would change.
    if (resolve(value) == path)
        return true;
    if (value.find('%') == std::string::npos)
        return false;
    const std::string decoded = DecodePercentEscapes(value);
    // Decoding can leave the value as it was, for example when the "%" starts no escape; resolving
    // it again would then only repeat the failed comparison.
    return decoded != value && resolve(decoded) == path;
}

// A link value of a page file in folder names path, as written or
// percent-decoded; a web address never does.
bool PageValueNames(const std::string& value, const std::string& folder, const std::string& path)
{
    // A web address resolves to an empty string, which equals no real path, so path must not be
    // empty here.
    if (ResolvePageLink(value, folder) == path)
        return true;
    if (value.find('%') == std::string::npos)
        return false;
    const std::string decoded = DecodePercentEscapes(value);
    return decoded != value && ResolvePageLink(decoded, folder) == path;
}

// The folder an open page's links resolve against: its HTML element's,
// unless that is empty or a pair of quotes alone.
std::string PageFolderOf(CRazoruDoc& doc)
{
    CTreeNode* html = doc.GetHtmlNode();
    CElement* element = html ? html->GetElement() : nullptr;
    // When the HTML node gives no element, the search starts again from the tree's root element.
    // If that finds nothing either, the folder is empty and the callers compare links unresolved.
    if (!element && doc.GetPageTree() && doc.GetPageTree()->GetRoot()) {
        static const int kHtml[] = {TAG_HTML};
        if (CElement* rootElement = doc.GetPageTree()->GetRoot()->GetElement())
            element = rootElement->FindEnclosing(kHtml, true);
    }
    if (!element)
        return {};
    const std::string base = element->GetPageBasePath();
    if (base.empty() || base == "\"\"")
        return {};
    return StripQuotes(base);
}

CTreeNode* PageRoot(CRazoruDoc& doc)
{
    return doc.GetPageTree() ? doc.GetPageTree()->GetRoot() : nullptr;
}

// An A element's HREF or an IMG element's SRC, without quotes; empty for
// any other element. isAnchor says which.
std::string LinkOfElement(CElement& e, bool& isAnchor)
{
    isAnchor = e.GetTagCode() == TAG_A;
    if (isAnchor)
        if (auto* a = dynamic_cast<CAnchorElement*>(&e))
            return StripQuotes(a->m_strHref);
    if (e.GetTagCode() == TAG_IMG)
        if (auto* img = dynamic_cast<CImageElement*>(&e))
            return StripQuotes(img->m_strSrc);
    return {};
}

// Walks the A and IMG links of the tree from node; test gets each link as
// the element holds it, and its element, when the link is one to look at:
// an A's HREF must hold name in one of its forms. Stops when test answers
// false.
bool WalkTreeLinks(CTreeNode* node, const std::string& name, const std::string& pageFolder,
                   const std::function<bool(CElement&, bool isAnchor, const std::string& link)>& test)
{
    // Worked out once for the whole walk. The forms only filter anchors cheaply before test does
    // the resolving; an image with a source reaches test whatever its name.
    const std::vector<std::string> forms = LinkNameForms(name);
    // A null node makes the walk end at once with true, the same answer as a walk in which nothing
    // stopped it.
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        bool isAnchor = false;
        const std::string link = LinkOfElement(*e, isAnchor);
        if (link.empty() ||
            (isAnchor && std::none_of(forms.begin(), forms.end(), [&](const std::string& form) {
                 return link.find(form) != std::string::npos;
             })))
            continue;
        if (!test(*e, isAnchor, link))
            return false;
    }
    return true;
}

void ShowFileReferred()
{
    GetPromptService().MessageBox(LoadString(IDS_FILE_REFERRED), PromptButtons::OK, PromptIcon::Warning);
}

std::string WithValue(std::string text, const std::string& value)
{
    // Only the first "%s" is filled, so a text with two of them takes two nested calls, as in
    // DeleteEntry. A text without one comes back unchanged.
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// Copies the file at from to a new file at to (never over an existing
// one), with from's permissions. A failed copy leaves nothing at to.
bool CopyFileExclusive(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    // Opening a folder for reading succeeds on POSIX, so folders must be turned away here, before
    // anything is created at the destination.
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return false;
    }
    // O_EXCL joins the test for an existing file and the creation into one step, so a file that
    // appears at the last moment is not overwritten. The process's umask still applies to the mode
    // passed.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        // A signal can interrupt the read before any byte arrives; that is no failure, so the read
        // is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero bytes mean the end of the file and a complete copy; a negative count is a read
            // error and makes the copy fail.
            ok = got == 0;
            break;
        }
        // A write may take fewer bytes than asked. If 65536 were read and the first write takes
        // 40000, the next one starts at offset 40000 with the remaining 25536.
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
        if (!ok)
            break;
    }
    ::close(in);
    // Some file systems report a failed write only when the file is closed, so this result counts
    // towards success too.
    if (::close(out) != 0)
        ok = false;
    // Reached only after the exclusive open succeeded, so the file removed is the one created here
    // and not one that was there before.
    if (!ok)
        ::unlink(to.c_str());
    return ok;
}

// The copy-and-delete move for file systems without an exclusive rename.
bool CopyThenDelete(const std::string& oldPath, const std::string& newPath)
{
    struct stat st {};
    if (::lstat(oldPath.c_str(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        if (::mkdir(newPath.c_str(), st.st_mode & 0777) != 0)
            return false;
        if (::rmdir(oldPath.c_str()) != 0) {
            ::rmdir(newPath.c_str());
            return false;
        }
        return true;
    }
    if (!CopyFileExclusive(oldPath, newPath))
        return false;
    // If the old file cannot be deleted, the copy is taken back, so a failed move leaves the file
    // under its old path and not under both.
    if (::unlink(oldPath.c_str()) != 0) {
        ::unlink(newPath.c_str());
        return false;
    }
    return true;
}

} // namespace

IOpenPages& GetOpenPages()
{
    return Slot().Get();
}

IOpenPages* SetOpenPages(IOpenPages* pages)
{
    return Slot().Set(pages);
}

bool ScanPageLinks(std::string_view text, std::string_view name, bool folderVariant,
                   const std::function<bool(size_t begin, size_t end)>& onValue)
{
    // An empty name would be found at the same position again and again, since the search advances
    // by the name's length, and the loop would not end.
    if (name.empty())
        return true;
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + name.size())) {
        const size_t end = at + name.size();
        // An occurrence that ends with the text has no character after it to close the value, and
        // no later occurrence can follow.
        if (end >= text.size())
            break;
        const char after = text[end];
        const bool quote = after == '"' || after == '\'';
        // This passes over longer names that merely begin with name, such as "a.html5" when
        // looking for "a.html".
        if (!quote && !IsBlank(after) && !(folderVariant && (after == '/' || after == '\\')))
            continue;
        // The opening: the same character before the occurrence (for a
        // folder the nearest blank or quote); the first character of the
        // file is never one.
        size_t open = 0;
        // The loop body sees the indexes from at - 1 down to 1. Index 0 is left out, which lets
        // open == 0 mean that no opening was found.
        for (size_t i = at; i-- > 1;) {
            const char c = text[i];
            if (folderVariant ? (IsBlank(c) || c == '"' || c == '\'') : c == after) {
                open = i;
                break;
            }
        }
        if (open == 0)
            continue;
        // In <a href="docs/a.html"> the name "a.html" starts at 14 and ends before 20, and the
        // quote before it is at 8, so the value is 9 to 20: "docs/a.html". A longer name with the
        // same ending arrives whole, as "data.html" would, and it is for the caller's path
        // comparison to reject it.
        if (!onValue(open + 1, end))
            return false;
    }
    return true;
}

std::vector<std::string> LinkNameForms(const std::string& name)
{
    // The plain name comes first, and a second form exists only for a name with a quote:
    // "it's.html" gives itself and "it%27s.html". ScanLinksToName relies on a single entry meaning
    // that the plain scan is enough.
    std::vector<std::string> forms{name};
    const std::string encoded = LinkForAttribute(name);
    if (encoded != name)
        forms.push_back(encoded);
    return forms;
}

std::string LinkForAttribute(const std::string& link)
{
    // A link without quotes keeps its "%" as it is, so an already encoded "a%20b.html" is not
    // encoded a second time.
    if (link.find_first_of("\"'") == std::string::npos)
        return link;
    std::string out;
    for (const char c : link) {
        if (c == '"')
            out += "%22";
        else if (c == '\'')
            out += "%27";
        else if (c == '%')
            out += "%25";
        else
            out += c;
    }
    return out;
}

bool ScanLinksToName(std::string_view text, const std::string& name, bool folderVariant,
                     const std::function<bool(size_t begin, size_t end)>& onValue)
{
    const std::vector<std::string> forms = LinkNameForms(name);
    // With a single form the values already come in text order, so onValue can be called during
    // the scan and can end it early.
    if (forms.size() == 1)
        return ScanPageLinks(text, name, folderVariant, onValue);
    // Both forms, in the order they stand in the text.
    std::vector<std::pair<size_t, size_t>> values;
    for (const std::string& form : forms)
        ScanPageLinks(text, form, folderVariant, [&](size_t begin, size_t end) {
            values.emplace_back(begin, end);
            return true;
        });
    // Each form was scanned over the whole text by itself. The rewriters copy the text forward
    // from one value to the next and would skip a value that came late, so the two lists are
    // merged by position before onValue sees them.
    std::sort(values.begin(), values.end());
    for (const auto& [begin, end] : values)
        if (!onValue(begin, end))
            return false;
    return true;
}

std::string ResolvePageLink(const std::string& value, const std::string& folder)
{
    if (IsWebAddress(value))
        return {};
    return ResolveLinkPath(value, folder);
}

std::string RewrittenLink(const std::string& folder, const std::string& newPath)
{
    std::string link = MakeRelativeLink(folder, newPath);
    // When MakeRelativeLink gives back nothing, the absolute path is used so that a link is still
    // written.
    if (link.empty())
        link = newPath;
    // Quotes are encoded last, on the finished link, since the encoding covers every part of it,
    // folder names included.
    return LinkForAttribute(ReplaceChar(link, '\\', '/'));
}

bool MoveWithoutReplacing(const std::string& oldPath, const std::string& newPath)
{
    // Equal paths count as nothing moved, so the caller does not go on to rewrite links.
    if (oldPath.empty() || newPath.empty() || oldPath == newPath)
        return false;
    // The test for an existing entry and the rename are one step in the kernel, so nothing can
    // appear at newPath between them.
    if (::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these errors mean that the exclusive rename is not supported. Others, such as EEXIST
    // for an occupied path, are real refusals, and the fallbacks below must not try to get past
    // them.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A folder with content cannot be copied file by file here: where the
    // file system has no exclusive rename, a plain rename is used when
    // nothing is at the new path.
    struct stat st {};
    if (::lstat(oldPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        struct stat there {};
        // lstat does not follow links, so a symbolic link whose target is gone still counts as
        // occupying the path. A failure other than ENOENT does not show that the path is free, so
        // it refuses the move too.
        if (::lstat(newPath.c_str(), &there) == 0 || errno != ENOENT)
            return false;
        return ::rename(oldPath.c_str(), newPath.c_str()) == 0;
    }
    return CopyThenDelete(oldPath, newPath);
}

int InsertFilesIntoFolder(const std::vector<std::string>& files, const std::string& folder)
{
    int copied = 0;
    const std::string base = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    for (const std::string& file : files) {
        const std::string name = NameOf(file);
        // A file that cannot be read, is a folder or has its name taken in the destination is
        // simply not counted; the loop goes on with the next one.
        if (!name.empty() && CopyFileExclusive(file, base + name))
            ++copied;
    }
    return copied;
}

CLinkUpkeep::CLinkUpkeep(std::string siteFolder)
    : m_trash(
          [](const std::string& path, std::string* error) { return DeleteToRecycleBin(path, false, error); }),
      m_strSiteFolder(std::move(siteFolder))
{
    // The flows compare paths with the site folder as strings, so "/s/site/" is kept as "/s/site".
    // The size test leaves the root "/" whole.
    while (m_strSiteFolder.size() > 1 && m_strSiteFolder.back() == '/')
        m_strSiteFolder.pop_back();
}

bool CLinkUpkeep::WalkPages(const std::string& folder, const std::string& skipFolder,
                            const std::function<bool(const std::string&, const std::string&)>& onPage)
{
    // No folder means no pages, and the answer is true because nothing stopped the walk.
    if (folder.empty())
        return true;
    VisitedFolders visited;
    // A work list of folders instead of recursion: deep trees cost no stack.
    std::vector<std::string> work = {folder};
    while (!work.empty()) {
        // Taken from the end of the list, so a folder's whole subtree is finished before its next
        // sibling begins.
        const std::string current = work.back();
        work.pop_back();
        // The skipped folder is dropped before it is listed, so nothing below it is visited
        // either. It has to be spelled exactly as the listing builds its paths.
        if (!skipFolder.empty() && current == skipFolder)
            continue;
        std::vector<std::string> files;
        std::vector<std::string> folders;
        // A folder that cannot be listed is passed over, and the walk goes on with the others.
        if (!ListLocalFolder(current, files, folders, visited))
            continue;
        for (const std::string& file : files)
            if (GetFileKind(NameOf(file)) == kFilePage && !onPage(file, current))
                return false;
        // Sub-folders in their listed order.
        work.insert(work.end(), folders.rbegin(), folders.rend());
    }
    return true;
}

// --- Rewriting -----------------------------------------------------------

namespace {

// The page file's text with every value that resolves to oldPath
// replaced; false (and out untouched) when there is none or the file
// cannot be read.
bool RewrittenPageText(const std::string& pagePath, const std::string& oldName, const std::string& oldPath,
                       const std::string& newPath, const std::string& folder, std::string& out)
{
    std::string text;
    // ReadWholeFile answers with an error value, so a true result here means that the read failed.
    if (ReadWholeFile(pagePath, text) || text.empty())
        return false;
    const std::string replacement = RewrittenLink(folder, newPath);
    std::string result;
    size_t copied = 0;
    ScanLinksToName(text, oldName, false, [&](size_t begin, size_t end) {
        // A value reaching back over one already replaced stays as it is.
        if (begin < copied || !PageValueNames(text.substr(begin, end - begin), folder, oldPath))
            return true;
        // For a value at 9 to 20 with nothing copied yet, this takes bytes 0 to 9, then adds the
        // new link, and copied becomes 20. The append after the scan adds the rest from there, so
        // all bytes outside the values stay the same.
        result.append(text, copied, begin - copied);
        result += replacement;
        copied = end;
        return true;
    });
    // A replaced value ends past the start of the text, so zero can only mean that nothing was
    // replaced.
    if (copied == 0)
        return false;
    result.append(text, copied, std::string::npos);
    out = std::move(result);
    return true;
}

} // namespace

bool CLinkUpkeep::RewriteLinksInPage(const std::string& pagePath, const std::string& oldName,
                                     const std::string& oldPath, const std::string& newPath,
                                     const std::string& folder)
{
    std::string text;
    if (!RewrittenPageText(pagePath, oldName, oldPath, newPath, folder, text) ||
        WriteFileAtomically(pagePath, text))
        return false;
    // Recorded only after the write succeeded: a page whose write failed has to be marked modified
    // if it is open, or its new link would not be saved.
    m_rewritten.insert(pagePath);
    return true;
}

int CLinkUpkeep::RewriteLinksInSite(const std::string& oldName, const std::string& oldPath,
                                    const std::string& newPath, const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> pages; // path, new text
    // The new texts are gathered first and written after the walk, so no page file changes while
    // the folders are still being listed. Only changed pages are kept in memory.
    WalkPages(folder, {}, [&](const std::string& page, const std::string& pageFolder) {
        std::string text;
        if (RewrittenPageText(page, oldName, oldPath, newPath, pageFolder, text))
            pages.emplace_back(page, std::move(text));
        return true;
    });
    return WritePages(pages);
}

int CLinkUpkeep::RewriteLinksIntoFolder(const std::string& oldFolder, const std::string& newFolder)
{
    const std::string oldName = NameOf(oldFolder);
    std::vector<std::pair<std::string, std::string>> pages; // path, new text
    // Call this after the folder has moved, since the walk finds its pages under the new path.
    // With "/s/img" renamed to "/s/pics", a page in "/s/pics/sub" has its links resolved from
    // "/s/img/sub", the place they were written for.
    WalkPages(m_strSiteFolder, {}, [&](const std::string& page, const std::string& pageFolder) {
        // A page of the moved folder reads its links from where it was:
        // the folder kept its place, so a link written there holds here.
        const std::string folder =
            IsInFolder(pageFolder, newFolder) ? oldFolder + pageFolder.substr(newFolder.size()) : pageFolder;
        std::string text;
        if (ReadWholeFile(page, text) || text.empty())
            return true;
        const std::string replacement = RewrittenLink(folder, newFolder);
        std::string result;
        size_t copied = 0;
        // The folder variant ends a value at the folder's name, so for "img/a.png" only "img" is
        // replaced and "/a.png" is copied on unchanged with the text that follows.
        ScanLinksToName(text, oldName, true, [&](size_t begin, size_t end) {
            // Only a value in quotes is a link: the folder's name as a word
            // of the text stays. The link's part up to the folder's name
            // must name the folder.
            const char open = text[begin - 1];
            // Looking one character back is in range because the scanner does not accept the first
            // character of the text as an opening.
            if (begin < copied || (open != '"' && open != '\'') ||
                !PageValueNames(text.substr(begin, end - begin), folder, oldFolder))
                return true;
            result.append(text, copied, begin - copied);
            result += replacement;
            copied = end;
            return true;
        });
        if (copied == 0)
            return true;
        result.append(text, copied, std::string::npos);
        pages.emplace_back(page, std::move(result));
        return true;
    });
    return WritePages(pages);
}

int CLinkUpkeep::WritePages(const std::vector<std::pair<std::string, std::string>>& pages)
{
    // Each safe write waits for its file to reach the disk: a few writers
    // side by side keep a rename linked from hundreds of pages quick.
    std::vector<char> written(pages.size(), 0);
    std::atomic<size_t> next{0};
    const auto writer = [&] {
        // The atomic counter gives each index to one writer only, so no page is written twice and
        // the slots of written need no lock.
        for (size_t i = next++; i < pages.size(); i = next++)
            written[i] = WriteFileAtomically(pages[i].first, pages[i].second) ? 0 : 1;
    };
    std::vector<std::thread> threads;
    // Fewer than 4 pages start no thread and the caller writes them alone; 4 pages start one
    // helper, and from 32 pages on there are 8 helpers beside the caller.
    const size_t count = std::min<size_t>(8, pages.size() / 4);
    for (size_t t = 0; t < count; ++t)
        threads.emplace_back(writer);
    writer();
    // The results may be read only after every helper has ended. m_rewritten is therefore filled
    // below, on the calling thread alone.
    for (std::thread& thread : threads)
        thread.join();
    int total = 0;
    for (size_t i = 0; i < pages.size(); ++i)
        if (written[i]) {
            m_rewritten.insert(pages[i].first);
            ++total;
        }
    return total;
}

int CLinkUpkeep::RewriteLinksInTree(const std::string& oldName, const std::string& oldPath,
                                    const std::string& newPath, CTreeNode* node,
                                    const std::string& pageFolder)
{
    // The link a page file in that folder is rewritten with, read back as
    // the reader reads it (held absolute where the page has a folder).
    const std::string value =
        "\"" + (pageFolder.empty() ? LinkForAttribute(newPath) : RewrittenLink(pageFolder, newPath)) + "\"";
    int changed = 0;
    WalkTreeLinks(node, oldName, pageFolder, [&](CElement& e, bool isAnchor, const std::string& link) {
        // A link to something else answers true, and so does a changed one, because the walk has
        // to reach every link and not stop at the first match.
        if (!ResolvesTo(link, pageFolder, oldPath))
            return true;
        const ParsedAttribute attribute =
            isAnchor ? ParsedAttribute{ATTR_HREF, "HREF", value} : ParsedAttribute{ATTR_SRC, "SRC", value};
        // The quotes are part of the value handed over; LinkOfElement strips them again when the
        // link is read.
        e.SetAttributes({&attribute, 1});
        ++changed;
        return true;
    });
    return changed;
}

void CLinkUpkeep::RewriteLinksInOpenPages(const std::string& oldName, const std::string& oldPath,
                                          const std::string& newPath)
{
    std::string newName = NameOf(newPath);
    // A new path ending in "/" has no last name, and the page then keeps the old name as its
    // title.
    if (newName.empty())
        newName = oldName;
    IOpenPages& pages = GetOpenPages();
    for (CRazoruDoc* doc : pages.OpenPages()) {
        if (!doc || !PageRoot(*doc))
            continue;
        // This comes before the link step so that the test against m_rewritten below uses the new
        // path, the one under which the site walk found the file.
        if (doc->GetPathName() == oldPath) {
            doc->SetPathName(newPath);
            doc->SetTitle(newName);
            doc->SetLocalPath(newPath);
            pages.PageFileRenamed(*doc, newPath);
            // The page's own file, moved: not another program's change.
            StampPageFile(*doc);
        }
        // Without a changed link the page is neither marked modified nor laid out again, even if
        // its own file was just renamed.
        if (RewriteLinksInTree(oldName, oldPath, newPath, PageRoot(*doc), PageFolderOf(*doc)) == 0)
            continue;
        std::string local;
        doc->GetPagePath(local, true);
        // The page counts as rewritten on disk if either of its two paths is in the set. Run the
        // site rewrite first: with an empty set every changed page would be marked modified.
        if (!m_rewritten.count(local) && !m_rewritten.count(doc->GetPathName()))
            doc->SetModified(true);
        else // its file was rewritten as the page now stands
            StampPageFile(*doc);
        pages.PageLinksChanged(*doc);
    }
}

void CLinkUpkeep::RewriteLinksIntoFolderInOpenPages(const std::string& oldFolder,
                                                    const std::string& newFolder)
{
    const std::string oldName = NameOf(oldFolder);
    IOpenPages& pages = GetOpenPages();
    for (CRazoruDoc* doc : pages.OpenPages()) {
        if (!doc || !PageRoot(*doc))
            continue;
        // A page of the moved folder takes its new path.
        const std::string path = doc->GetPathName();
        if (IsInFolder(path, oldFolder) && path != oldFolder) {
            // The part after the old folder is kept with its leading "/": "/s/img/a.html" becomes
            // "/s/pics" plus "/a.html".
            const std::string newPath = newFolder + path.substr(oldFolder.size());
            doc->SetPathName(newPath);
            doc->SetLocalPath(newPath);
            pages.PageFileRenamed(*doc, newPath);
            // The page's own file, moved with its folder: not another
            // program's change.
            StampPageFile(*doc);
        }
        const std::string pageFolder = PageFolderOf(*doc);
        int changed = 0;
        WalkTreeLinks(
            PageRoot(*doc), oldName, pageFolder, [&](CElement& e, bool isAnchor, const std::string& link) {
                // Here the whole link is resolved, with the part after the folder's name, whereas
                // in a page file only the text up to that name is looked at.
                std::string resolved = pageFolder.empty() ? link : ResolveLinkPath(link, pageFolder);
                if (!IsInFolder(resolved, oldFolder)) {
                    const std::string decoded = DecodePercentEscapes(link);
                    resolved = pageFolder.empty() ? decoded : ResolveLinkPath(decoded, pageFolder);
                    // The decoded form counts only if decoding changed the link and the result
                    // lies in the old folder; otherwise the link points elsewhere and stays as it
                    // is.
                    if (decoded == link || !IsInFolder(resolved, oldFolder))
                        return true;
                }
                // resolved holds whichever form matched, so this cut is made on a path known to
                // begin with oldFolder.
                const std::string target = newFolder + resolved.substr(oldFolder.size());
                const std::string value =
                    "\"" +
                    (pageFolder.empty() ? LinkForAttribute(target) : RewrittenLink(pageFolder, target)) +
                    "\"";
                const ParsedAttribute attribute = isAnchor ? ParsedAttribute{ATTR_HREF, "HREF", value}
                                                           : ParsedAttribute{ATTR_SRC, "SRC", value};
                e.SetAttributes({&attribute, 1});
                ++changed;
                return true;
            });
        if (changed == 0)
            continue;
        std::string local;
        doc->GetPagePath(local, true);
        if (!m_rewritten.count(local) && !m_rewritten.count(doc->GetPathName()))
            doc->SetModified(true);
        else // its file was rewritten as the page now stands
            StampPageFile(*doc);
        pages.PageLinksChanged(*doc);
    }
}

// --- Checks --------------------------------------------------------------

bool CLinkUpkeep::PageLinksToFile(const std::string& pagePath, const std::string& name,
                                  const std::string& path, const std::string& folder)
{
    std::string text;
    // A page that cannot be read counts as having no link.
    if (ReadWholeFile(pagePath, text))
        return false;
    // The callback answers false at the first value that names path, which ends the scan; the
    // negation turns that into true, a link was found.
    return !ScanLinksToName(text, name, false, [&](size_t begin, size_t end) {
        return !PageValueNames(text.substr(begin, end - begin), folder, path);
    });
}

bool CLinkUpkeep::SiteLinksToFile(const std::string& name, const std::string& path, const std::string& folder)
{
    return !WalkPages(folder, {}, [&](const std::string& page, const std::string& pageFolder) {
        // The file's own page is left out, so a page on disk that links to itself does not hold
        // back its own deletion.
        return page == path || !PageLinksToFile(page, name, path, pageFolder);
    });
}

bool CLinkUpkeep::TreeLinksToFile(const std::string& name, const std::string& path, CTreeNode* node,
                                  const std::string& pageFolder)
{
    return !WalkTreeLinks(node, name, pageFolder, [&](CElement&, bool, const std::string& link) {
        return !ResolvesTo(link, pageFolder, path);
    });
}

bool CLinkUpkeep::OpenPagesLinkToFile(const std::string& name, const std::string& path)
{
    for (CRazoruDoc* doc : GetOpenPages().OpenPages())
        if (doc && PageRoot(*doc) && TreeLinksToFile(name, path, PageRoot(*doc), PageFolderOf(*doc)))
            return true;
    return false;
}

bool CLinkUpkeep::PageLinksIntoFolder(const std::string& pagePath, const std::string& name,
                                      const std::string& folderPath, const std::string& walkFolder)
{
    std::string text;
    if (ReadWholeFile(pagePath, text))
        return false;
    return !ScanLinksToName(text, name, true, [&](size_t begin, size_t end) {
        const std::string value = text.substr(begin, end - begin);
        // A web address resolves to an empty path, which lies in no folder, so it does not match.
        return !IsInFolder(ResolvePageLink(value, walkFolder), folderPath) &&
               !IsInFolder(ResolvePageLink(DecodePercentEscapes(value), walkFolder), folderPath);
    });
}

bool CLinkUpkeep::SiteLinksIntoFolder(const std::string& name, const std::string& folderPath,
                                      const std::string& walkFolder)
{
    // The folder itself is skipped because its pages go away together with it; only links from
    // outside matter.
    return !WalkPages(walkFolder, folderPath, [&](const std::string& page, const std::string& pageFolder) {
        return !PageLinksIntoFolder(page, name, folderPath, pageFolder);
    });
}

bool CLinkUpkeep::TreeLinksIntoFolder(const std::string& name, const std::string& folderPath, CTreeNode* node,
                                      const std::string& pageFolder)
{
    return !WalkTreeLinks(node, name, pageFolder, [&](CElement&, bool, const std::string& link) {
        const auto resolve = [&](const std::string& l) {
            return pageFolder.empty() ? l : ResolveLinkPath(l, pageFolder);
        };
        return !IsInFolder(resolve(link), folderPath) &&
               !IsInFolder(resolve(DecodePercentEscapes(link)), folderPath);
    });
}

bool CLinkUpkeep::OpenPagesLinkIntoFolder(const std::string& name, const std::string& folderPath)
{
    for (CRazoruDoc* doc : GetOpenPages().OpenPages())
        if (doc && PageRoot(*doc) &&
            TreeLinksIntoFolder(name, folderPath, PageRoot(*doc), PageFolderOf(*doc)))
            return true;
    return false;
}

void CLinkUpkeep::FindPagesLinkingTo(const std::string& name, const std::string& path,
                                     const std::string& folder, std::vector<std::string>& list)
{
    WalkPages(folder, {}, [&](const std::string& page, const std::string& pageFolder) {
        if (PageLinksToFile(page, name, path, pageFolder))
            list.push_back(page);
        // Answers true even after a match, since the list needs every linking page where
        // SiteLinksToFile needs just one.
        return true;
    });
}

// --- Flows ---------------------------------------------------------------

std::string CLinkUpkeep::RenameEntry(const std::string& oldPath, const std::string& newLabel, bool isFolder)
{
    // The site folder itself cannot be renamed here, as every later walk starts from the path kept
    // in m_strSiteFolder.
    if (oldPath.empty() || newLabel.empty() || oldPath == m_strSiteFolder)
        return {};
    // The rules of a folder name: no separators, no "." or "..".
    DialogControls controls;
    CDataExchange exchange(controls, true);
    std::string label = newLabel;
    DDV_FolderName(exchange, 0, label, 255);
    if (exchange.Failed() || label.empty())
        return {};
    const std::string oldName = NameOf(oldPath);
    // The separator is left out under the root, so "/a.html" with the label "b.html" gives
    // "/b.html" and not "//b.html".
    const std::string newPath = FolderOf(oldPath) + (FolderOf(oldPath) == "/" ? "" : "/") + label;
    if (newPath == oldPath)
        return {};
    if (isFolder) {
        // The folder moves with everything in it; the links into it then
        // name the new folder.
        if (!MoveWithoutReplacing(oldPath, newPath))
            return {};
        // Cleared only once the move has succeeded, so the set describes this rename alone. The
        // page files come next and the open pages last, because the open pages read what the page
        // files step recorded.
        m_rewritten.clear();
        RewriteLinksIntoFolder(oldPath, newPath);
        RewriteLinksIntoFolderInOpenPages(oldPath, newPath);
        return newPath;
    }
    struct stat st {};
    // The look at newPath refuses a taken name before any move is tried; the move then refuses
    // again by itself if something appeared in between.
    if (::lstat(newPath.c_str(), &st) == 0 || !MoveWithoutReplacing(oldPath, newPath))
        return {};
    m_rewritten.clear();
    RewriteLinksInSite(oldName, oldPath, newPath, m_strSiteFolder);
    RewriteLinksInOpenPages(oldName, oldPath, newPath);
    return newPath;
}

bool CLinkUpkeep::DeleteEntry(const std::string& path, bool isFolder)
{
    if (path.empty() || path == m_strSiteFolder)
        return false;
    const std::string name = NameOf(path);
    // Pages on disk are asked first and the search ends at the first link found. Open pages are
    // asked as well, because they may hold links that have not been saved yet.
    const bool referred =
        isFolder ? SiteLinksIntoFolder(name, path, m_strSiteFolder) || OpenPagesLinkIntoFolder(name, path)
                 : SiteLinksToFile(name, path, m_strSiteFolder) || OpenPagesLinkToFile(name, path);
    if (referred) {
        ShowFileReferred();
        return false;
    }
    std::string error;
    // m_trash is called only when no link was found, and it is the single step here that changes
    // the disk.
    if (m_trash(path, &error))
        return true;
    GetPromptService().MessageBox(WithValue(WithValue(LoadString(IDS_TRASH_FAILED), path), error),
                                  PromptButtons::OK, PromptIcon::Error);
    return false;
}

void CLinkUpkeep::ReportLinkedFiles(const std::string& path)
{
    const std::string name = NameOf(path);
    std::vector<std::string> pages;
    // The list is complete before the report is cleared, so the old rows stay in place while the
    // site is being searched.
    FindPagesLinkingTo(name, path, m_strSiteFolder, pages);
    ISiteReportSink& sink = GetSiteReportSink();
    sink.ClearReport();
    for (const std::string& page : pages) {
        std::string shown = MakeRelativeLink(m_strSiteFolder, page);
        // A page is shown by its full path when MakeRelativeLink gives back nothing, so no row
        // lacks a file name.
        sink.AddReportRow(shown.empty() ? page : shown, 1, 0, "The file with links to " + name);
    }
    sink.ShowReport();
}
