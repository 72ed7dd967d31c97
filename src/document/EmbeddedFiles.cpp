/*
 * Gathers the files a page's elements use, puts them beside the page and points the elements at
 * them. SetSaveContext comes first, because collecting needs its page path, base folder and
 * element list. One of the two collecting methods then fills m_entries, replacing what was there.
 * After that, CopyAndRelinkFiles serves a copy of the page, with link changes made through
 * CTemporaryLinks, while SaveAndRelinkFiles changes the elements themselves. Entries do not store
 * their elements: these are found again by local file, link text or picture pointer, so links must
 * not change between collecting and relinking.
 */
#include "document/EmbeddedFiles.h"

#include <algorithm>
#include <filesystem>

#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "model/PictureElement.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/PictureCache.h"
#include "text/StyleSheet.h"
#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "document/SavedLinks.h"
#include "util/AddressAttributes.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/FileHelpers.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

namespace fs = std::filesystem;

namespace {

// Pictures never come from programs.
bool NamesProgram(const std::string& link)
{
    // The search covers the whole text in upper case, not just its end, so "tool.exe?x=1" is
    // caught as well as "TOOL.EXE".
    std::string upper = link;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(".EXE") != std::string::npos || upper.find(".DLL") != std::string::npos ||
           upper.find(".BAT") != std::string::npos;
}

// Replaces the last extension or adds one: "photo.bmp" with ".jpg" gives "photo.jpg", and "photo"
// gives the same. A leading dot does not start an extension, so ".pic" becomes ".pic.jpg". The
// name must come without a folder, whose dots would be found too.
std::string WithExtension(const std::string& name, const std::string& extension)
{
    const size_t dot = name.rfind('.');
    return (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + extension;
}

bool IsRegularFile(const std::string& path)
{
    // The error code form keeps an unreadable path from throwing; it simply counts as no file.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Copies source to target; never over an existing file unless overwrite.
// why says what went wrong when it returns false.
bool CopyFile(const std::string& source, const std::string& target, bool overwrite,
              std::string* why = nullptr)
{
    // A file that is already its own target needs no work, and the library would report copying it
    // onto itself as an error.
    std::error_code ec;
    if (source == target)
        return true;
    if (fs::copy_file(source, target,
                      overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec) &&
        !ec) {
        // The copy is the user's file, also of a read-only original (an
        // installed program's clip).
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
        // Failing to add the write permission does not undo the success: the copy itself is
        // complete.
        return true;
    }
    if (why)
        *why = !IsRegularFile(source) ? source + " is gone" : ec ? ec.message() : "not copied";
    return false;
}

// The name a file is saved under: a picture fetched from the web keeps the
// name its address gives it, not its local copy's (a cache file may carry
// a fetch number); other files keep their own.
std::string SavedNameOf(const std::string& link, const std::string& local)
{
    // An address ending in "pics/a.gif?v=2" gives "a.gif", since the query and fragment are cut
    // off first. If the last part has no short extension, the local file's name is used after all.
    if (link.find("://") != std::string::npos && IsWebAddress(link)) {
        std::string path = link.substr(0, link.find_first_of("?#"));
        const std::string name = CEmbeddedFiles::FileNamePart(path);
        if (HasShortExtension(name))
            return name;
    }
    return CEmbeddedFiles::FileNamePart(local);
}

bool SavePicture(CPicture* picture, const std::string& target)
{
    // Both ways report success as a non-zero number; the run's holdings do the saving whenever
    // they exist.
    if (AppHoldings())
        return AppHoldings()->SavePictureAs(target, picture) != 0;
    return picture && picture->SavePictureAs(target) != 0;
}

// The picture holders whose background or picture is a file.
CPictureContainerElement* PictureHolder(CElement* e)
{
    // Class and tag must both fit: an element of the right class whose tag is not in the list is
    // treated as having no picture.
    auto* holder = dynamic_cast<CPictureContainerElement*>(e);
    return holder && e->IsTagIn(kPictureContainerTags) ? holder : nullptr;
}

} // namespace

// Must run before collecting. The elements are kept as plain pointers, so they have to outlive the
// work done with this object.
void CEmbeddedFiles::SetSaveContext(CRazoruDoc* document, const std::string& pagePath,
                                    std::vector<CElement*> elements)
{
    m_pDocument = document;
    m_strPagePath = pagePath;
    m_elements = std::move(elements);
    m_strPageBase.clear();
    if (document) {
        std::string local;
        document->GetPagePath(local, true);
        // Relative links resolve against the document's own base location if it has one, otherwise
        // against the place of the page. Without a document the base stays empty.
        m_strPageBase = !document->m_strBaseLocation.empty() ? document->m_strBaseLocation
                                                              : CRazoruDoc::BaseLocationOf(local);
    }
}

// The result has no closing slash, and callers add it: "/site/page.htm" gives "/site". A file
// directly under the root gives an empty string, which becomes "/" again when the slash is added.
std::string CEmbeddedFiles::FolderOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Drops a quote at either end, then cuts after the last slash of either kind, so "pics\a.gif" also
// gives "a.gif". A path that ends in a slash gives an empty name, for which callers may need a
// substitute.
std::string CEmbeddedFiles::FileNamePart(const std::string& path)
{
    std::string p = path;
    if (!p.empty() && p.front() == '"')
        p.erase(0, 1);
    if (!p.empty() && p.back() == '"')
        p.pop_back();
    const size_t slash = p.find_last_of("/\\");
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// A name must be free both among the entries and on disk, because the entries' files are not
// written yet while names are being chosen.
bool CEmbeddedFiles::IsNameFree(const std::string& name) const
{
    for (const EmbeddedFileEntry& entry : m_entries)
        if (entry.name == name)
            return false;
    std::error_code ec;
    return !fs::exists(FolderOfPath(m_strPagePath) + "/" + name, ec);
}

std::string CEmbeddedFiles::MakeUniqueName(const std::string& name) const
{
    return FirstFreeName(name, [this](const std::string& candidate) { return IsNameFree(candidate); });
}

std::string CEmbeddedFiles::FirstFreeName(const std::string& name, const std::function<bool(const std::string&)>& free)
{
    if (free(name))
        return name;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    // The number goes before the last dot: if "a.gif" is taken, "a0.gif" is tried next, then
    // "a1.gif" up to "a99.gif". A name without a dot, or one with all hundred forms taken, comes
    // back unchanged, so the result is not guaranteed to be free.
    for (int n = 0; n < 100; ++n) {
        const std::string candidate = name.substr(0, dot) + std::to_string(n) + name.substr(dot);
        if (free(candidate))
            return candidate;
    }
    return name;
}

bool CEmbeddedFiles::IsSourceCollected(const std::string& path) const
{
    // Paths are compared as text, so two spellings of one file count as two sources.
    for (const EmbeddedFileEntry& entry : m_entries)
        if (entry.source == path)
            return true;
    return false;
}

std::string CEmbeddedFiles::LocalFileOf(const std::string& link) const
{
    // Turns a link into the path of an existing local file. Once a file scheme is stripped, a
    // remaining "://" means some other scheme, which has no local file here. An empty result
    // stands for every kind of miss, including a file that does not exist.
    std::string path = CRazoruDoc::StripFileScheme(link);
    if (path.empty() || NamesProgram(path) || path.find("://") != std::string::npos)
        return {};
    if (path[0] != '/')
        path = MakeAbsoluteLink(m_strPageBase, path);
    return IsRegularFile(path) ? path : std::string();
}

CPicture* CEmbeddedFiles::EditedPictureOf(const std::string& path)
{
    // Edited pictures are looked up in the cache by local path. Without holdings, a cache or an
    // entry the result is null, and CollectEmbeddedFiles then treats the picture as an ordinary
    // file.
    const CPictureCache* cache = AppHoldings() ? AppHoldings()->GetPictureCache() : nullptr;
    const PictureCacheEntry* entry = cache && !path.empty() ? cache->FindEntry(path) : nullptr;
    return entry ? entry->GetPicture() : nullptr;
}

// Unlike MakeUniqueName, this keeps a name that exists only on disk, so SaveAndRelinkFiles can
// compare that file or ask about it. Only a clash with another entry leads to a new name.
std::string CEmbeddedFiles::NameNoEntryHas(const std::string& name) const
{
    for (const EmbeddedFileEntry& entry : m_entries)
        if (entry.name == name)
            return MakeUniqueName(name);
    return name;
}

void CEmbeddedFiles::CollectEmbeddedFiles()
{
    m_entries.clear();
    if (!m_pDocument || m_strPagePath.empty())
        return;
    const std::string folder = FolderOfPath(m_strPagePath);
    for (CElement* e : m_elements) {
        if (auto* img = dynamic_cast<CImageElement*>(e)) {
            const std::string link = StripQuotes(img->m_strSrc);
            if (link.empty() || NamesProgram(link))
                continue;
            const std::string local = LocalFileOfElement(img);
            CPicture* edited = img->m_nPictureEdited ? EditedPictureOf(local) : nullptr;
            // An unedited picture needs one entry per file, since ElementsUsing later finds all
            // the elements that share it. An edited picture is entered even if its file is already
            // listed. When only modified images are wanted, unedited ones drop out here.
            if (local.empty() || (m_bModifiedImages && !edited) || (IsSourceCollected(local) && !edited))
                continue;
            std::string name = SavedNameOf(link, local);
            if (edited) {
                // A changed picture is saved in a format the library writes.
                if (!IsImageFileName(name))
                    name = WithExtension(name, ".jpg");
                // Transparency comes last so that it overrides the other choices: JPEG cannot hold
                // it, so even "logo.jpg" becomes "logo.png".
                if (edited->m_bTransparent)
                    name = WithExtension(name, ".png");
                // The name must be free on disk as well, so that the edited picture does not land
                // on its own original in the page's folder.
                name = MakeUniqueName(name);
            } else {
                name = NameNoEntryHas(name);
            }
            m_entries.push_back({link, local, name, folder, edited, false});
        } else if (auto* anchor = dynamic_cast<CAnchorElement*>(e)) {
            // Linked pictures are held in memory, so they are collected in the modified images
            // mode too; sheets and backgrounds are not.
            CollectLinkedPicture(*anchor, folder);
        } else if (auto* sheet = dynamic_cast<CLinkElement*>(e)) {
            if (!m_bModifiedImages)
                CollectWebSheet(*sheet, folder);
        } else if (CPictureContainerElement* holder = PictureHolder(e); holder && !m_bModifiedImages) {
            const std::string link = StripQuotes(holder->GetPictureSource());
            const std::string local = LocalFileOfElement(holder);
            if (local.empty() || IsSourceCollected(local))
                continue;
            m_entries.push_back({link, local, NameNoEntryHas(SavedNameOf(link, local)), folder, nullptr, false});
        }
    }
}

// Collects only files lying inside one of the given folders; other files get no entry and their
// links stay. The result replaces any earlier collection, as both methods fill the same list.
void CEmbeddedFiles::CollectProgramFiles(const std::vector<std::string>& folders)
{
    m_entries.clear();
    if (!m_pDocument || m_strPagePath.empty())
        return;
    const auto isProgramFile = [&folders](const std::string& path) {
        return std::any_of(folders.begin(), folders.end(),
                           [&path](const std::string& folder) { return IsInsideFolder(folder, path); });
    };
    const std::string folder = FolderOfPath(m_strPagePath);
    // The file's name, or a free one: a file there with the same bytes is
    // the copy already.
    const auto nameFor = [&](const std::string& local) {
        // A name held by another entry is refused whatever its bytes. If two theme folders each
        // bring a different "bg.gif", the second becomes "bg0.gif", or keeps that name for an
        // identical "bg0.gif" already on disk.
        return FirstFreeName(FileNamePart(local), [&](const std::string& candidate) {
            std::error_code ec;
            const std::string target = folder + "/" + candidate;
            for (const EmbeddedFileEntry& entry : m_entries)
                if (entry.name == candidate)
                    return false;
            return !fs::exists(target, ec) || HoldSameBytes(local, target);
        });
    };
    for (CElement* e : m_elements) {
        if (auto* style = dynamic_cast<CStyleElement*>(e)) {
            // A theme's sheet names its pictures beside it: they go beside
            // the page with the sheet's text.
            RebaseSheetUrls(style->GetText(), [&](const std::string& url) {
                std::string local = CRazoruDoc::StripFileScheme(url);
                if (!local.empty() && local[0] != '/')
                    local = MakeAbsoluteLink(folder + "/", local);
                bool taken = false;
                // Style entries are told apart by the address text rather than the file, because
                // Relink later looks for exactly this text in the sheets.
                for (const EmbeddedFileEntry& entry : m_entries)
                    taken = taken || (entry.kind == EmbeddedFileEntry::Kind::StyleFile && entry.link == url);
                if (!taken && IsRegularFile(local) && isProgramFile(local))
                    m_entries.push_back({url, local, nameFor(local), folder, nullptr, false,
                                         EmbeddedFileEntry::Kind::StyleFile});
                // The rewriting helper only serves to visit the addresses here: each goes back
                // unchanged and the resulting text is dropped. Relink does the real rewriting once
                // the files are in place.
                return url;
            });
            continue;
        }
        auto* img = dynamic_cast<CImageElement*>(e);
        CPictureContainerElement* holder = img ? nullptr : PictureHolder(e);
        // An edited picture is saved as one (the modified images).
        if ((!img && !holder) || (img && img->m_nPictureEdited))
            continue;
        const std::string local = LocalFileOfElement(e);
        if (local.empty() || IsSourceCollected(local) || !isProgramFile(local))
            continue;
        const std::string link = StripQuotes(img ? img->m_strSrc.str() : holder->GetPictureSource());
        m_entries.push_back({link, local, nameFor(local), folder, nullptr, false});
    }
}

void CEmbeddedFiles::CollectLinkedPicture(CAnchorElement& anchor, const std::string& folder)
{
    const std::string href = ascii::Trim(StripQuotes(anchor.m_strHref));
    // The picture lives in memory and is saved from there, so the path it came from need not
    // exist.
    if (!anchor.m_pLinkedPicture || href.empty())
        return;
    std::string path = CRazoruDoc::StripFileScheme(href);
    // A colon marks an address that already has a scheme, which must not be joined to the page's
    // base.
    if (!path.empty() && path[0] != '/' && path.find(':') == std::string::npos)
        path = MakeAbsoluteLink(m_strPageBase, path);
    // "show/pic?id=3" is cut to "pic" and then given ".jpg". An address ending in a slash leaves
    // no name and becomes "picture.jpg".
    std::string name = FileNamePart(path.substr(0, path.find_first_of("?#")));
    if (name.empty())
        name = "picture";
    if (!IsImageFileName(name))
        name = WithExtension(name, ".jpg");
    m_entries.push_back({href, path, MakeUniqueName(name), folder, anchor.m_pLinkedPicture, false,
                         EmbeddedFileEntry::Kind::LinkedPicture});
}

void CEmbeddedFiles::CollectWebSheet(CLinkElement& link, const std::string& folder)
{
    const std::string address = StripQuotes(link.m_strHref);
    // A web sheet can be saved only from its local copy, so one without that file is left out and
    // keeps its address.
    if (!link.m_nRemoteSheet || address.empty() || !IsRegularFile(link.m_strSheetFile))
        return;
    std::string name = FileNamePart(address.substr(0, address.find_first_of("?#")));
    if (name.empty())
        name = "style.css";
    m_entries.push_back({address, link.m_strSheetFile, MakeUniqueName(name), folder, nullptr, false,
                         EmbeddedFileEntry::Kind::WebSheet});
}

std::string CEmbeddedFiles::LocalFileOfElement(CElement* e) const
{
    if (auto* img = dynamic_cast<CImageElement*>(e)) {
        const std::string link = StripQuotes(img->m_strSrc);
        if (link.empty())
            return {};
        // The file already loaded for the element goes first: a picture from the web has one,
        // while LocalFileOf finds nothing for a web address. An element without a link has no
        // file, even if an old local path is still noted.
        return IsRegularFile(img->m_strLocalPicture) ? img->m_strLocalPicture.str() : LocalFileOf(link);
    }
    if (CPictureContainerElement* holder = PictureHolder(e)) {
        const std::string link = StripQuotes(holder->GetPictureSource());
        if (link.empty())
            return {};
        return IsRegularFile(holder->GetLoadedPath()) ? holder->GetLoadedPath() : LocalFileOf(link);
    }
    return {};
}

// The answer is worked out from the elements' present links each time, so it has to be asked for
// before those links are rewritten.
std::vector<CElement*> CEmbeddedFiles::ElementsUsing(const std::string& source) const
{
    std::vector<CElement*> users;
    for (CElement* e : m_elements)
        if (!source.empty() && LocalFileOfElement(e) == source)
            users.push_back(e);
    return users;
}

// Works without questions. An entry whose file cannot be put in place is skipped, and its elements
// keep their links.
void CEmbeddedFiles::CopyAndRelinkFiles(CTemporaryLinks& changes)
{
    for (const EmbeddedFileEntry& entry : m_entries) {
        const std::string target = entry.Target();
        if (entry.kind == EmbeddedFileEntry::Kind::LinkedPicture) {
            // The copy's link names the picture saved beside it.
            if (!SavePicture(entry.picture, target))
                continue;
            for (CElement* e : m_elements)
                if (auto* a = dynamic_cast<CAnchorElement*>(e);
                    a && a->m_pLinkedPicture == entry.picture && StripQuotes(a->m_strHref) == entry.link)
                    changes.Set(a->m_strLinkedPictureCopy, target);
            continue;
        }
        // Style files and web sheets are left to SaveAndRelinkFiles.
        if (entry.kind != EmbeddedFileEntry::Kind::Picture)
            continue;
        // The users are gathered before the first link changes. An ordinary file is never
        // overwritten here; one already at the target is used as it stands.
        const std::vector<CElement*> users = ElementsUsing(entry.source);
        bool there = false;
        if (entry.picture)
            there = SavePicture(entry.picture, target);
        else if (!m_bModifiedImages)
            there = CopyFile(entry.source, target, false) || IsRegularFile(target);
        if (!there)
            continue; // the copy keeps pointing at the original file
        // An image's source is a field that can be edited directly, while a holder's text is set
        // by a method, so that method is handed along with the new value.
        for (CElement* e : users) {
            if (auto* img = dynamic_cast<CImageElement*>(e))
                changes.Set(img->m_strSrc.Edit(), QuotedText(target));
            else if (CPictureContainerElement* holder = PictureHolder(e))
                changes.Set(holder->GetPictureSource(), QuotedText(target),
                            [holder](std::string v) { holder->SetPictureSourceText(std::move(v)); });
        }
    }
}

bool CEmbeddedFiles::WriteEntry(const EmbeddedFileEntry& entry, const std::string& target, std::string& why) const
{
    if (entry.picture) {
        // The reason is filled in before the attempt, so it means something only when the result
        // is false.
        why = "the picture could not be saved";
        return SavePicture(entry.picture, target);
    }
    if (entry.kind == EmbeddedFileEntry::Kind::WebSheet) {
        // The sheet's own addresses named files beside it on the web: they
        // go on naming them from its local copy.
        std::string text;
        if (const std::error_code error = ReadWholeFile(entry.source, text)) {
            why = error.message();
            return false;
        }
        // Keeps everything up to and including the last slash: "css/site.css" gives "css/".
        // Without a slash, npos + 1 wraps to 0 and the folder is empty.
        const std::string webFolder = entry.link.substr(0, entry.link.rfind('/') + 1);
        text = RebaseSheetUrls(text, [&webFolder](const std::string& url) { return MakeAbsoluteLink(webFolder, url); });
        if (const std::error_code error = WriteFileAtomically(target, text)) {
            why = error.message();
            return false;
        }
        return true;
    }
    // Overwriting is allowed because SaveAndRelinkFiles has already settled what happens to a file
    // at the target.
    return m_bModifiedImages || CopyFile(entry.source, target, true, &why);
}

// Changes the elements for good, so it may run only once the target holds the entry's file.
void CEmbeddedFiles::Relink(const EmbeddedFileEntry& entry, const std::string& target)
{
    switch (entry.kind) {
    // The list of users is made once, before the loop, so rewriting one element's link cannot drop
    // the others from it.
    case EmbeddedFileEntry::Kind::Picture:
        // The page now points at the file beside it; a changed picture is
        // saved, so its mark goes.
        for (CElement* e : ElementsUsing(entry.source)) {
            // A theme's picture name now stands for the copy, which the
            // save writes, not the theme's file.
            if (auto* img = dynamic_cast<CImageElement*>(e)) {
                img->m_strSrc = QuotedText(target);
                img->m_strThemeFile.clear();
                if (entry.picture) {
                    // The saved file becomes the one LocalFileOfElement finds for this image, in
                    // place of the file from before the edit.
                    img->m_strLocalPicture = target;
                    img->m_nPictureEdited = 0;
                }
            } else if (CPictureContainerElement* holder = PictureHolder(e)) {
                holder->SetPictureSourceText(QuotedText(target));
                holder->ForgetThemeFile();
            }
        }
        break;
    case EmbeddedFileEntry::Kind::LinkedPicture:
        // The link names the saved picture, which it no longer holds.
        for (CElement* e : m_elements) {
            auto* a = dynamic_cast<CAnchorElement*>(e);
            // Picture and link text must both match, so an anchor that holds the same picture
            // under another address is not changed by this entry.
            if (!a || a->m_pLinkedPicture != entry.picture || StripQuotes(a->m_strHref) != entry.link)
                continue;
            a->m_strHref = QuotedText(target);
            if (AppHoldings())
                AppHoldings()->ReleasePicture(a->m_pLinkedPicture);
            a->m_pLinkedPicture = nullptr;
            a->m_strLinkedPictureCopy.clear();
            a->m_nPictureEdited = 0;
        }
        break;
    case EmbeddedFileEntry::Kind::StyleFile:
        // The sheets name the copy beside the page.
        for (CElement* e : m_elements) {
            auto* style = dynamic_cast<CStyleElement*>(e);
            if (!style)
                continue;
            // Sheets get the bare name rather than the full target the other kinds use, because
            // the sheet's text lies in the page and the file beside it.
            const std::string text = RebaseSheetUrls(style->GetText(), [&](const std::string& url) {
                return url == entry.link ? entry.name : url;
            });
            if (text == style->GetText())
                continue;
            style->SetText(text);
            // The parsed rules have to follow the text, so the old ones are emptied before the new
            // text is parsed.
            style->m_styleRules.clear();
            ParseStyleSheet(text, style->m_styleRules);
        }
        break;
    case EmbeddedFileEntry::Kind::WebSheet:
        for (CElement* e : m_elements) {
            auto* link = dynamic_cast<CLinkElement*>(e);
            if (!link || !link->m_nRemoteSheet || StripQuotes(link->m_strHref) != entry.link)
                continue;
            link->m_strHref = QuotedText(target);
            // With the mark gone, the sheet counts as local and a later collection passes it over.
            link->m_nRemoteSheet = 0;
            link->m_strSheetFile = target;
        }
        break;
    }
}

// Returns false only when the user cancels; entries handled before that keep their new files and
// links. A failed write is noted in m_failed and the remaining entries still run. Without an ask
// function, a differing file at a target is left alone.
bool CEmbeddedFiles::SaveAndRelinkFiles(const std::function<int(const std::string& target)>& ask)
{
    bool yesToAll = false;
    m_failed.clear();
    // The targets written in this save, and the file each holds.
    std::vector<std::pair<std::string, std::string>> written;
    // Two entries may share a target if they have the same source, as when a picture is used by
    // both an image and a sheet.
    const auto takenByOther = [&written](const std::string& target, const std::string& source) {
        return std::any_of(written.begin(), written.end(),
                           [&](const auto& w) { return w.first == target && w.second != source; });
    };
    for (EmbeddedFileEntry& entry : m_entries) {
        entry.verify = true;
        std::string name = entry.name;
        if (!name.empty() && name.front() == '/')
            name.erase(0, 1);
        if (!name.empty() && name.back() == '/')
            name.pop_back();
        const std::string folder =
            entry.folder.empty() || entry.folder.back() != '/' ? entry.folder + "/" : entry.folder;
        std::string target = folder + name;
        if (takenByOther(target, entry.source)) {
            // Renamed alike in the dialog: the later file takes a free name.
            entry.name = name = FirstFreeName(name, [&](const std::string& candidate) {
                std::error_code ec;
                return !takenByOther(folder + candidate, entry.source) && !fs::exists(folder + candidate, ec);
            });
            // The target is rebuilt from the new name. The entry took that name too, because
            // Relink writes it into the sheets.
            target = folder + name;
        }
        // Noted before the question is asked, so the name stays reserved even if the file there is
        // kept.
        written.emplace_back(target, entry.source);
        bool there = false; // the file there is this one already
        std::error_code ec;
        if (entry.source != target && fs::exists(target, ec)) {
            // Identical bytes need neither a question nor a write, only the relinking. The
            // comparison would mislead for an edited picture, whose source holds the old image,
            // and for a web sheet, whose addresses are rewritten when it is saved.
            there = !entry.picture &&
                    (entry.kind == EmbeddedFileEntry::Kind::Picture ||
                     entry.kind == EmbeddedFileEntry::Kind::StyleFile) &&
                    HoldSameBytes(entry.source, target);
            if (!there && !yesToAll) {
                const int answer = ask ? ask(target) : OVERWRITE_NO;
                if (answer == OVERWRITE_CANCEL)
                    return false;
                if (answer == OVERWRITE_NO)
                    continue; // another file stays there: the page keeps its own
                // After Yes to all, later existing targets are replaced without asking, though
                // identical files are still recognised and left unwritten.
                yesToAll = answer == OVERWRITE_YES_TO_ALL;
            }
        }
        std::string why;
        if (!there && !WriteEntry(entry, target, why)) {
            // Nothing there to point at: the elements keep their links.
            m_failed.push_back(target + ": " + why);
            continue;
        }
        Relink(entry, target);
    }
    return true;
}
