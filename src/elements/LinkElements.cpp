/*
 * Reads, holds and writes the link elements: anchors, LINK with its style sheet, and BASE.
 * Attribute tables tie each name to its field and, where plain text will not do, to a function
 * that reads or writes it. A LINK that names a style sheet loads it once its attributes are set,
 * keeping the text with the file's own addresses and parsed rules with absolute ones. The size and
 * time of the sheet's file are remembered at reading, and a later write to it goes ahead only
 * while they still match. When an edited sheet cannot go back to its file, its text is written
 * into the page instead.
 */
#include "elements/LinkElements.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "elements/StyleSheetFiles.h"
#include "model/RazoruDoc.h"
#include "text/Source.h"
#include "text/CssValues.h"
#include "util/AppHoldings.h"
#include "util/AddressAttributes.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/RecentLists.h"
#include "util/UrlHelpers.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- A --------------------------------------------------------------------


std::string HeldAbsoluteLink(CElement& element, const std::string& value)
{
    const std::string v = StripQuotes(value);
    const std::string folder = StripQuotes(PageFolderOf(element));
    // A link with a blank is held as read too: held absolute, a save
    // would write it back with its blanks as %20, and the page saved
    // again would not read back as the first save wrote it.
    if (v.empty() || folder.empty() || v.find(':') != std::string::npos || v.find(' ') != std::string::npos ||
        !element.GetTreeNode())
        return value;
    // The link is made absolute and then relative again. Only when that gives back the text as
    // read, slashes aside, is the absolute form held, so that writing the page does not change how
    // the link is spelled.
    const std::string absolute = MakeAbsoluteLink(folder, v);
    std::string slashed = v;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    if (absolute == v || MakeRelativeLink(base, absolute) != slashed)
        return value;
    // Attribute values are held with their quotes, so the new one gets them too.
    return "\"" + absolute + "\"";
}

namespace {

void ReadAnchorHref(CElement& e, const ParsedAttribute& attribute)
{
    static_cast<CAnchorElement&>(e).m_strHref = HeldAbsoluteLink(e, attribute.value);
}

// In a temporary copy of the page a link with a linked picture names the
// picture's temporary copy.
void WriteAnchorHref(CElement& e, CSource& out, const AttributeRow& row)
{
    auto& a = static_cast<CAnchorElement&>(e);
    if (out.m_bDerivedCopy && a.m_pLinkedPicture && !a.m_strLinkedPictureCopy.empty())
        WriteLinkAttribute(e, out, row.name, StripQuotes(a.m_strLinkedPictureCopy));
    else if (!a.m_strHref.empty())
        WriteLinkAttribute(e, out, row.name, a.m_strHref);
}

// Which is 0 for onMouseOver and 1 for onMouseOut, as the rows below use it. An empty result
// leaves the attribute out.
template <int Which> void WriteAnchorHandler(CElement& e, CSource& out, const AttributeRow& row)
{
    auto& a = static_cast<CAnchorElement&>(e);
    const std::string handler = a.WrittenHandler(out, Which);
    if (!handler.empty())
        CElementAttributes::WriteValue(out, row, handler);
}

} // namespace

// The anchor owns its linked picture and gives it back here.
CAnchorElement::~CAnchorElement()
{
    if (m_pLinkedPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pLinkedPicture);
}

// The table is static, so the span returned stays valid after the call.
std::span<const AttributeRow> CAnchorElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CAnchorElement::m_strHref)
            .ReadBy(&ReadAnchorHref)
            .WrittenBy(&WriteAnchorHref),
        AttributeRow(ATTR_ID, "ID", V::Text, AttributeHome::Id),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_REL, "REL", V::Text, &CAnchorElement::m_strRel),
        AttributeRow(ATTR_TITLE, "TITLE", V::Text, &CAnchorElement::m_strTitle),
        AttributeRow(ATTR_TARGET, "TARGET", V::Text, &CAnchorElement::m_strTarget).Written(W::QuotedIfBare),
        AttributeRow(ATTR_REV, "REV", V::Text, &CAnchorElement::m_strRev),
        AttributeRow(ATTR_ONMOUSEOVER, "onMouseOver", V::Text, &CAnchorElement::m_strOnMouseOver)
            .WrittenBy(&WriteAnchorHandler<0>),
        AttributeRow(ATTR_ONMOUSEOUT, "onMouseOut", V::Text, &CAnchorElement::m_strOnMouseOut)
            .WrittenBy(&WriteAnchorHandler<1>),
    };
    return kRows;
}

// The base class goes first, because it sets the NAME that IsNamedAnchor looks at. A named anchor
// is then entered in the document's list of anchor names.
void CAnchorElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    CElementClass::SetAttributes(rows);
    if (CRazoruDoc* doc = GetDocument(); doc && IsNamedAnchor())
        doc->m_nAnchorNameIndex = AddRecentEntry(StripQuotes(GetName()), kRecentListSize, doc->m_anchorNames);
}

void CAnchorElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAnchorElement*>(&other)) {
        m_nPictureEdited = o->m_nPictureEdited;
        // A copy holds a picture of its own: a private temporary copy of
        // the source's.
        if (o->m_pLinkedPicture && GetDocument() && AppHoldings()) {
            // The pointer is about to be overwritten, so the picture held until now has to be
            // released first.
            if (m_pLinkedPicture)
                AppHoldings()->ReleasePicture(m_pLinkedPicture);
            m_strLinkedPictureCopy.clear();
            m_pLinkedPicture = AppHoldings()->CopyPictureToTemp(*o->m_pLinkedPicture, m_strLinkedPictureCopy);
            m_strLinkedPictureText = o->m_strLinkedPictureText;
        }
    }
    CElementClass::CopyFrom(other);
}

// Values are compared as held, so a difference in quotes or case makes two links differ. Linked
// pictures are compared by pointer: two anchors with separate copies of one picture are not the
// same link.
int CAnchorElement::IsSameLink(const CAnchorElement& other) const
{
    const bool same = m_strHref == other.m_strHref && GetName() == other.GetName() && m_strRel == other.m_strRel &&
                      m_strTitle == other.m_strTitle && m_strRev == other.m_strRev &&
                      m_strTarget == other.m_strTarget && m_pLinkedPicture == other.m_pLinkedPicture &&
                      m_strOnMouseOut == other.m_strOnMouseOut && m_strOnMouseOver == other.m_strOnMouseOver;
    return same ? 1 : 0;
}

std::string CAnchorElement::TypedHref(const std::string& typed)
{
    const std::string link = ascii::TrimLeft(typed);
    if (ascii::StartsWithNoCase(link, "www."))
        return "http://" + link;
    return typed;
}

// The quotes are stripped before the test, so an empty NAME in quotes does not make a named
// anchor.
bool CAnchorElement::IsNamedAnchor() const
{
    return !StripQuotes(GetName()).empty();
}

// --- LINK and BASE --------------------------------------------------------

namespace {

// The sizes are compared first; for a text shorter than the ending the subtraction would wrap
// around.
bool EndsWithNoCase(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && ascii::EqualsNoCase(std::string_view(text).substr(text.size() - end.size()), end);
}

} // namespace

// A fetch still under way is cancelled along with the element that asked for it.
CLinkElement::~CLinkElement()
{
    if (m_nSheetFetch && AppHoldings())
        AppHoldings()->CancelPictureFetch(m_nSheetFetch);
}

// HREF is read here without a function of its own; LoadStyleSheet makes it absolute afterwards,
// and only for a style sheet link.
std::span<const AttributeRow> CLinkElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_REL, "REL", V::Text, &CLinkElement::m_strRel),
        AttributeRow(ATTR_REV, "REV", V::Text, &CLinkElement::m_strRev),
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CLinkElement::m_strHref).Written(W::Link),
        AttributeRow(ATTR_TITLE, "TITLE", V::Text, &CLinkElement::m_strTitle),
    };
    return kRows;
}

// REL and HREF must be in place before LoadStyleSheet can tell whether there is a sheet to load.
void CLinkElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    CElementClass::SetAttributes(rows);
    LoadStyleSheet();
}

void CLinkElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CLinkElement*>(&other)) {
        m_styleRules = o->m_styleRules;
        m_importedRules = o->m_importedRules;
        m_nRemoteSheet = o->m_nRemoteSheet;
        m_nSheetEdited = o->m_nSheetEdited;
        // What is known of the file is not taken back by an undo: a save
        // may have written it since the copy was made.
        if (o->m_strSheetFile != m_strSheetFile || o->m_nSheetFileTime >= m_nSheetFileTime) {
            // The stamp is taken over for a different file, or for the same file when the copy's
            // time is not older. With time 200 here and 100 in the copy, 200 stays, so a save made
            // in between is not mistaken for a change from outside.
            m_nSheetFileSize = o->m_nSheetFileSize;
            m_nSheetFileTime = o->m_nSheetFileTime;
        }
        // Set only after the test above, which needs the old file name.
        m_strSheetFile = o->m_strSheetFile;
        m_bSheetCut = o->m_bSheetCut;
    }
    CElementClass::CopyFrom(other);
}

// REL must be exactly this word, in any case; a list of several words does not count. HREF is
// tested with its quotes on, so an empty quoted one passes here and is stopped in LoadStyleSheet.
bool CLinkElement::IsStyleSheetLink() const
{
    return ascii::EqualsNoCase(StripQuotes(m_strRel), "stylesheet") && !m_strHref.empty();
}

// Works out where the sheet is, then fetches a web address or reads a local file. If it is
// neither, nothing is loaded and the element stays a plain link.
void CLinkElement::LoadStyleSheet()
{
    if (!IsStyleSheetLink())
        return;
    std::string path = ascii::TrimLeft(StripQuotes(m_strHref));
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty())
        return;
    if (path.size() > 7 && ascii::StartsWithNoCase(path, "file://")) {
        path.erase(0, 7);
    } else if (const std::string folder = StripQuotes(PageFolderOf(*this)); !folder.empty()) {
        // The local path is made absolute in any case, while HREF changes only where
        // HeldAbsoluteLink finds that it can be written back as read.
        path = MakeAbsoluteLink(folder, path);
        m_strHref = HeldAbsoluteLink(*this, m_strHref);
    }
    // Tested after the folder was applied, since a relative link may only now have become a web
    // address.
    if (IsWebAddress(path)) {
        FetchWebSheet(path);
        return;
    }
    // Only a style sheet file: a page read from anywhere must not pull
    // another local file into the sheet text it writes.
    if (EndsWithNoCase(path, ".css"))
        ReadSheetFile(path);
}

namespace {

// The size and last-write time (nanoseconds) of a file; false when it has
// none.
bool FileStamp(const std::string& path, long long& size, long long& time)
{
    struct stat st {
    };
    // Only a regular file has a stamp. On failure size and time keep what the caller put in them.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = static_cast<long long>(st.st_size);
    // Nanoseconds tell apart two writes within the same second.
    time = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

} // namespace

// Takes the sheet's text, rules and stamp from the file. If the file cannot be read, it returns
// before any member is changed, so a sheet loaded earlier stays.
bool CLinkElement::ReadSheetFile(const std::string& path)
{
    std::string text;
    if (!ReadStyleSheetFile(path, text))
        return false;
    m_strSheetFile = path;
    // A size of -1 stands for a file without a stamp, and the next step then treats the sheet as
    // cut.
    if (!FileStamp(path, m_nSheetFileSize, m_nSheetFileTime))
        m_nSheetFileSize = -1;
    // A file larger than the text was read only in part: 300 bytes on disk against 200 read sets
    // the flag. CanWriteSheetFile then refuses, as writing would lose the rest.
    m_bSheetCut = m_nSheetFileSize < 0 || static_cast<std::uintmax_t>(m_nSheetFileSize) > text.size();
    m_styleRules.clear();
    ParseStyleSheet(text, m_styleRules);
    m_importedRules.clear();
    // The sheet's own path is entered from the start, in normal form, so an import that leads back
    // to it can be recognised.
    std::set<std::string> seen{std::filesystem::path(path).lexically_normal().string()};
    ReadImportedRules(text, std::filesystem::path(path).parent_path().string() + "/", seen, m_importedRules);
    // The text is moved away here, so the rules and imports have to be read from it before.
    SetText(std::move(text));
    // Layout finds the sheet's pictures beside the sheet; the text keeps
    // its addresses as the file has them.
    MakeSheetUrlsAbsolute(SheetFolder(), m_styleRules);
    // Loading is not an edit, so every rule starts out unchanged.
    for (StyleRule& rule : m_styleRules)
        rule.changed = false;
    return true;
}

// Gives the folder with its slash at the end, or an empty string when there is none. A web address
// loses its query and fragment first, because a slash in them would be taken for the last one:
// css/a.css?v=1/2 has the folder css/.
std::string CLinkElement::SheetFolder() const
{
    const std::string href = ascii::TrimLeft(StripQuotes(m_strHref));
    if (IsWebAddress(href)) {
        const std::string address = href.substr(0, href.find_first_of("?#"));
        return address.substr(0, address.rfind('/') + 1);
    }
    const size_t slash = m_strSheetFile.rfind('/');
    return slash == std::string::npos ? std::string() : m_strSheetFile.substr(0, slash + 1);
}

// Copies the text with its addresses made absolute; the text held stays as it is. Local paths
// become file addresses, while those of a web sheet, and those that absolute form leaves
// unchanged, are passed on directly. Without a folder the text is returned as held.
std::string CLinkElement::AbsoluteSheetText() const
{
    const std::string folder = SheetFolder();
    if (folder.empty())
        return GetText();
    const bool web = folder.find("://") != std::string::npos;
    return RebaseSheetUrls(GetText(), [&folder, web](const std::string& url) {
        const std::string absolute = MakeAbsoluteLink(folder, url);
        if (absolute == url || web)
            return absolute;
        return MakeFileUrl(absolute);
    });
}

// The caller may pass null when it does not need the reason, as WriteHtml does.
bool CLinkElement::CanWriteSheetFile(std::string* why) const
{
    const auto no = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (m_nRemoteSheet || m_strSheetFile.empty() || IsWebAddress(ascii::TrimLeft(StripQuotes(m_strHref))))
        return no("the sheet came from the web");
    if (m_bSheetCut)
        return no("the sheet is longer than the part that was read");
    long long size = -1, time = 0;
    // Size and time must both match the stamp from the last read or write; otherwise writing would
    // overwrite what someone else put in the file.
    if (!FileStamp(m_strSheetFile, size, time) || size != m_nSheetFileSize || time != m_nSheetFileTime)
        return no("the file was changed or removed since the page was opened");
    return true;
}

// Replaces the text and parses the rules anew, made absolute and unchanged just as ReadSheetFile
// leaves them. Rules obtained earlier from the old list are gone after this call. The file itself
// is not touched.
void CLinkElement::SetSheetText(std::string text)
{
    SetText(std::move(text));
    m_styleRules.clear();
    // The argument was moved from above, so the text is taken from the element.
    ParseStyleSheet(GetText(), m_styleRules);
    MakeSheetUrlsAbsolute(SheetFolder(), m_styleRules);
    for (StyleRule& rule : m_styleRules)
        rule.changed = false;
}

// Writes the text as held, with the addresses relative as the file had them. On failure the reason
// is in why and the sheet still counts as edited, so WriteHtml goes on putting it into the page.
bool CLinkElement::WriteSheetFile(std::string& why)
{
    if (!CanWriteSheetFile(&why))
        return false;
    if (const std::error_code error = WriteFileAtomically(m_strSheetFile, GetText())) {
        why = error.message();
        return false;
    }
    // The new stamp keeps the next CanWriteSheetFile from taking this write for a change made by
    // others.
    FileStamp(m_strSheetFile, m_nSheetFileSize, m_nSheetFileTime);
    m_nSheetEdited = 0;
    return true;
}

int CLinkElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // The sheet goes into the editor's own copies of the page (which must
    // show it wherever they are), and into the page itself when it was
    // edited and cannot go back to its file, or for the source view, whose
    // text may be read back as the page before a save writes the file. A
    // LINK without a sheet read stays a LINK.
    const bool embedded =
        IsStyleSheetLink() && !GetText().empty() &&
        (out.m_bDerivedCopy || (m_nSheetEdited && (!out.IsPlainMode() || !CanWriteSheetFile())));
    // An unedited sheet in the page itself ends up here, and so does an edited one in plain mode
    // whose file can still be written.
    if (!embedded)
        return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
    if (IsLeftOutOfWrite())
        return 1;
    if (phase == WRITE_OPEN) {
        out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
        out.AppendText("style", CSource::TagColor(), PIECE_MARKUP);
        out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
        // The whole sheet goes out in the opening phase. Anything in it that would end the STYLE
        // element early is escaped.
        out.AppendText(EscapeStyleEnd(EmbeddedSheetText(out)), CSource::TagColor(), PIECE_TEXT);
    } else {
        out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
        out.AppendText("style", CSource::TagColor(), PIECE_MARKUP);
        out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
    }
    return 1;
}

// A derived copy may lie in any folder and needs absolute addresses. For the page itself they are
// first made absolute from the sheet's folder and then relative to the page's, since the two
// folders can differ. The rules list is only there for the call and is dropped.
std::string CLinkElement::EmbeddedSheetText(const CSource& out)
{
    if (out.m_bDerivedCopy)
        return AbsoluteSheetText();
    StyleRuleList rules;
    return RelativeSheetText(AbsoluteSheetText(), StripQuotes(PageFolderOf(*this)), rules);
}

std::span<const AttributeRow> CBaseHrefElement::OwnAttributes()
{
    // HREF as held, its "\\" written as "/" and a local path as a
    // "file://" address (a root-relative "/..." names the server's root
    // and stays), in quotes. TARGET without the quotes it was read with,
    // then quoted.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CBaseHrefElement::m_strHref)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                std::string link = StripQuotes(static_cast<CBaseHrefElement&>(e).m_strHref);
                if (link.empty())
                    return;
                std::replace(link.begin(), link.end(), '\\', '/');
                if (link.front() != '/')
                    link = MakeFileUrl(link);
                CElementAttributes::WriteQuoted(out, row, link);
            }),
        AttributeRow(ATTR_TARGET, "TARGET", V::Text, &CBaseHrefElement::m_strTarget)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                const std::string target = StripQuotes(static_cast<CBaseHrefElement&>(e).m_strTarget);
                // An empty TARGET is left out, whether it was missing or just a pair of quotes.
                if (!target.empty())
                    CElementAttributes::WriteQuoted(out, row, target);
            }),
    };
    return kRows;
}
