#include "elements/ComponentElements.h"

#include "shell/RazoruApp.h"

void CUnknownElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_NAME)
            SetName(CRazoruApp::StripQuotes(row.value));
        KeepAttribute(row); // NAME too: it is written back from here
    }
}

void CUnknownElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CUnknownElement*>(&other))
        m_nNoEndTag = o->m_nNoEndTag;
    CTagElement::CopyFrom(other);
}

void CBotElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_BORDER)
            m_strBorder = row.value;
        else if (row.code == ATTR_NAME)
            SetName(row.value);
        else
            TakeRootAttribute(*this, row);
    }
}

void CBotElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CBotElement*>(&other))
        m_strBorder = o->m_strBorder;
    CTagElement::CopyFrom(other);
}
