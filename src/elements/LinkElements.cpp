#include "elements/LinkElements.h"

#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- A --------------------------------------------------------------------

std::span<const AttributeRow> CAnchorElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CAnchorElement::m_strHref).Written(W::Link),
        AttributeRow(ATTR_ID, "ID", V::Text, AttributeHome::Id),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_REL, "REL", V::Text, &CAnchorElement::m_strRel),
        AttributeRow(ATTR_TITLE, "TITLE", V::Text, &CAnchorElement::m_strTitle),
        AttributeRow(ATTR_TARGET, "TARGET", V::Text, &CAnchorElement::m_strTarget).Written(W::QuotedIfBare),
        AttributeRow(ATTR_REV, "REV", V::Text, &CAnchorElement::m_strRev),
        AttributeRow(ATTR_ONMOUSEOVER, "onMouseOver", V::Text, &CAnchorElement::m_strOnMouseOver),
        AttributeRow(ATTR_ONMOUSEOUT, "onMouseOut", V::Text, &CAnchorElement::m_strOnMouseOut),
    };
    return kRows;
}

void CAnchorElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAnchorElement*>(&other))
        m_nPictureEdited = o->m_nPictureEdited;
    CElementClass::CopyFrom(other);
}

int CAnchorElement::IsSameLink(const CAnchorElement& other) const
{
    const bool same = m_strHref == other.m_strHref && GetName() == other.GetName() && m_strRel == other.m_strRel &&
                      m_strTitle == other.m_strTitle && m_strRev == other.m_strRev &&
                      m_strTarget == other.m_strTarget && m_strOnMouseOut == other.m_strOnMouseOut &&
                      m_strOnMouseOver == other.m_strOnMouseOver;
    return same ? 1 : 0;
}

// --- LINK and BASE --------------------------------------------------------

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

void CLinkElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CLinkElement*>(&other)) {
        m_styleRules = o->m_styleRules;
        m_nRemoteSheet = o->m_nRemoteSheet;
    }
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CBaseHrefElement::OwnAttributes()
{
    // HREF's own rule: a web address without a scheme gets "http://", a
    // local path becomes a "file://" address, in quotes. TARGET's own
    // rule: written without the quotes it was read with, then quoted.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CBaseHrefElement::m_strHref)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                std::string link = StripQuotes(static_cast<CBaseHrefElement&>(e).m_strHref);
                if (link.empty())
                    return;
                if (IsWebAddress(link) && GetUrlScheme(link).empty())
                    link = "http://" + link.substr(link.find_first_not_of(" \t"));
                CElementAttributes::WriteQuoted(out, row, MakeFileUrl(link));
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
