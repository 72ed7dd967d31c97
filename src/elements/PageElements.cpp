#include "elements/PageElements.h"

#include <array>

#include "elements/FrameElements.h"
#include "model/RazoruDoc.h"
#include "util/AppHoldings.h"
#include "util/HtmlColor.h"

void CHtmlElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CHtmlElement*>(&other))
        m_strFolder = o->m_strFolder;
    CTagElement::CopyFrom(other);
}

// --- TITLE ----------------------------------------------------------------

void CTitleElement::TakeReadTitle()
{
    std::string title;
    for (char c : GetText())
        if (c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r')
            title += c;
    if (title == kPlaceholderPageName)
        return;
    SetText(title);
    static constexpr std::array<int, 2> kHead{TAG_HEAD, 0};
    if (CElement* head = FindEnclosing(kHead, true))
        head->SetText(title);
}

// --- META -----------------------------------------------------------------

void CMetaElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_HTTP_EQUIV)
            m_strHttpEquiv = row.value;
        else if (row.code == ATTR_NAME)
            SetName(row.value);
        else
            TakeRootAttribute(*this, row); // CONTENT becomes the text
    }
}

void CMetaElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CMetaElement*>(&other)) {
        m_strHttpEquiv = o->m_strHttpEquiv;
        m_strLang = o->m_strLang;
        m_strScheme = o->m_strScheme;
    }
    CTagElement::CopyFrom(other);
}

// --- BODY -----------------------------------------------------------------

CBodyElement::CBodyElement(CRazoruDoc* owner, const TagTableEntry& row) : CElementClass(owner, row)
{
    if (AppHoldings()) {
        m_crBackground = AppHoldings()->m_crPageBack;
        m_crText = AppHoldings()->m_crPageText;
        m_crLink = AppHoldings()->m_crLink;
        m_crALink = AppHoldings()->m_crALink;
        m_crVLink = AppHoldings()->m_crVLink;
    }
}

void CBodyElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_BGCOLOR:
            m_strBgColor = row.value;
            m_crBackground = ParseHtmlColor(row.value);
            break;
        case ATTR_TEXT:
            m_strText = row.value;
            m_crText = ParseHtmlColor(row.value);
            if (GetDocument())
                GetDocument()->SetTextColor(m_crText);
            break;
        case ATTR_LINK:
            m_strLink = row.value;
            m_crLink = ParseHtmlColor(row.value);
            break;
        case ATTR_ALINK:
            m_strALink = row.value;
            m_crALink = ParseHtmlColor(row.value);
            break;
        case ATTR_VLINK:
            m_strVLink = row.value;
            m_crVLink = ParseHtmlColor(row.value);
            break;
        case ATTR_BACKGROUND:
            SetPictureSource(row.value);
            break;
        case ATTR_ONLOAD:
            m_strOnLoad = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CBodyElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CBodyElement*>(&other)) {
        m_strBgColor = o->m_strBgColor;
        m_strText = o->m_strText;
        m_strLink = o->m_strLink;
        m_strALink = o->m_strALink;
        m_strVLink = o->m_strVLink;
        m_strTopMargin = o->m_strTopMargin;
        m_strLeftMargin = o->m_strLeftMargin;
        m_strOnLoad = o->m_strOnLoad;
        m_crBackground = o->m_crBackground;
        m_crText = o->m_crText;
        m_crLink = o->m_crLink;
        m_crALink = o->m_crALink;
        m_crVLink = o->m_crVLink;
    }
    CPictureContainerElement::CopyFrom(other);
}
