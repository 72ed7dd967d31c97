#include "elements/LinkElements.h"

// --- A --------------------------------------------------------------------

void CAnchorElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_HREF:
            m_strHref = row.value;
            break;
        case ATTR_NAME:
            SetName(row.value);
            break;
        case ATTR_REL:
            m_strRel = row.value;
            break;
        case ATTR_REV:
            m_strRev = row.value;
            break;
        case ATTR_TITLE:
            m_strTitle = row.value;
            break;
        case ATTR_ONMOUSEOUT:
            m_strOnMouseOut = row.value;
            break;
        case ATTR_ONMOUSEOVER:
            m_strOnMouseOver = row.value;
            break;
        case ATTR_ID:
            SetId(row.value);
            break;
        case ATTR_TARGET:
            m_strTarget = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CAnchorElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAnchorElement*>(&other)) {
        m_strHref = o->m_strHref;
        m_strRel = o->m_strRel;
        m_strRev = o->m_strRev;
        m_strTitle = o->m_strTitle;
        m_strTarget = o->m_strTarget;
        m_strOnMouseOver = o->m_strOnMouseOver;
        m_strOnMouseOut = o->m_strOnMouseOut;
        m_nPictureEdited = o->m_nPictureEdited;
    }
    SetId(other.GetId());
    CContainerElement::CopyFrom(other);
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

void CLinkElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_HREF:
            m_strHref = row.value;
            break;
        case ATTR_REL:
            m_strRel = row.value;
            break;
        case ATTR_REV:
            m_strRev = row.value;
            break;
        case ATTR_TITLE:
            m_strTitle = row.value;
            break;
        default:
            TakeRootAttribute(*this, row);
            break;
        }
    }
}

void CLinkElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CLinkElement*>(&other)) {
        m_strHref = o->m_strHref;
        m_strRel = o->m_strRel;
        m_strRev = o->m_strRev;
        m_strTitle = o->m_strTitle;
        m_styleRules = o->m_styleRules;
        m_nRemoteSheet = o->m_nRemoteSheet;
    }
    CTagElement::CopyFrom(other);
}

void CBaseHrefElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_HREF)
            m_strHref = row.value;
        else if (row.code == ATTR_TARGET)
            m_strTarget = row.value;
        else
            TakeRootAttribute(*this, row);
    }
}

void CBaseHrefElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CBaseHrefElement*>(&other)) {
        m_strHref = o->m_strHref;
        m_strTarget = o->m_strTarget;
    }
    CTagElement::CopyFrom(other);
}
