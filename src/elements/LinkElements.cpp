#include "elements/LinkElements.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "elements/StyleSheetFiles.h"
#include "model/RazoruDoc.h"
#include "text/Source.h"
#include "text/CssValues.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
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
    if (v.empty() || folder.empty() || v.find(':') != std::string::npos || !element.GetTreeNode())
        return value;
    const std::string absolute = MakeAbsoluteLink(folder, v);
    std::string slashed = v;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    if (absolute == v || MakeRelativeLink(base, absolute) != slashed)
        return value;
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

template <int Which> void WriteAnchorHandler(CElement& e, CSource& out, const AttributeRow& row)
{
    auto& a = static_cast<CAnchorElement&>(e);
    const std::string handler = a.WrittenHandler(out, Which);
    if (!handler.empty())
        CElementAttributes::WriteValue(out, row, handler);
}

} // namespace

CAnchorElement::~CAnchorElement()
{
    if (m_pLinkedPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pLinkedPicture);
}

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
            if (m_pLinkedPicture)
                AppHoldings()->ReleasePicture(m_pLinkedPicture);
            m_strLinkedPictureCopy.clear();
            m_pLinkedPicture = AppHoldings()->CopyPictureToTemp(*o->m_pLinkedPicture, m_strLinkedPictureCopy);
            m_strLinkedPictureText = o->m_strLinkedPictureText;
        }
    }
    CElementClass::CopyFrom(other);
}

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

bool CAnchorElement::IsNamedAnchor() const
{
    return !StripQuotes(GetName()).empty();
}

// --- LINK and BASE --------------------------------------------------------

namespace {

bool EndsWithNoCase(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && ascii::EqualsNoCase(std::string_view(text).substr(text.size() - end.size()), end);
}

} // namespace

CLinkElement::~CLinkElement()
{
    if (m_nSheetFetch && AppHoldings())
        AppHoldings()->CancelPictureFetch(m_nSheetFetch);
}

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
    }
    CElementClass::CopyFrom(other);
}

bool CLinkElement::IsStyleSheetLink() const
{
    return ascii::EqualsNoCase(StripQuotes(m_strRel), "stylesheet") && !m_strHref.empty();
}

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
        path = MakeAbsoluteLink(folder, path);
        m_strHref = HeldAbsoluteLink(*this, m_strHref);
    }
    if (IsWebAddress(path)) {
        FetchWebSheet(path);
        return;
    }
    // Only a style sheet file: a page read from anywhere must not pull
    // another local file into the sheet text it writes.
    if (EndsWithNoCase(path, ".css"))
        ReadSheetFile(path);
}

bool CLinkElement::ReadSheetFile(const std::string& path)
{
    std::string text;
    if (!ReadStyleSheetFile(path, text))
        return false;
    m_styleRules.clear();
    ParseStyleSheet(text, m_styleRules);
    m_importedRules.clear();
    std::set<std::string> seen{std::filesystem::path(path).lexically_normal().string()};
    ReadImportedRules(text, std::filesystem::path(path).parent_path().string() + "/", seen, m_importedRules);
    if (const std::string folder = StripQuotes(PageFolderOf(*this)); !folder.empty()) {
        if (MakeSheetUrlsAbsolute(folder, m_styleRules))
            text = FormatStyleSheet(m_styleRules);
    }
    SetText(std::move(text));
    return true;
}

int CLinkElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // The sheet goes into the page itself once it was edited, and in the
    // editor's own copies of the page (which must show it wherever they
    // are); a LINK without a sheet read stays a LINK.
    const bool embedded = (m_nSheetEdited || out.m_bDerivedCopy) && IsStyleSheetLink() && !GetText().empty();
    if (!embedded)
        return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
    if (IsLeftOutOfWrite())
        return 1;
    if (phase == WRITE_OPEN) {
        out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
        out.AppendText("style", CSource::TagColor(), PIECE_MARKUP);
        out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
        out.AppendText(EscapeStyleEnd(EmbeddedSheetText(out)), CSource::TagColor(), PIECE_TEXT);
    } else {
        out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
        out.AppendText("style", CSource::TagColor(), PIECE_MARKUP);
        out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
    }
    return 1;
}

std::string CLinkElement::EmbeddedSheetText(const CSource& out)
{
    if (out.m_bDerivedCopy)
        return GetText();
    return RelativeSheetText(GetText(), StripQuotes(PageFolderOf(*this)), m_styleRules);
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
                if (!target.empty())
                    CElementAttributes::WriteQuoted(out, row, target);
            }),
    };
    return kRows;
}
