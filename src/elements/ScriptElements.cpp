#include "elements/ScriptElements.h"

#include "shell/RazoruApp.h"

void CStyleElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_NAME)
            SetName(CRazoruApp::StripQuotes(row.value));
        else if (row.code == ATTR_TYPE)
            m_strType = row.value;
        else
            KeepAttribute(row);
    }
}

void CStyleElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CStyleElement*>(&other)) {
        m_strType = o->m_strType;
        m_styleRules = o->m_styleRules;
    }
    CTagElement::CopyFrom(other);
}

void CScriptElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_NAME)
            SetName(row.value);
        else if (row.code == ATTR_LANGUAGE)
            m_strLanguage = row.value;
        else
            KeepAttribute(row);
    }
}

void CScriptElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CScriptElement*>(&other)) {
        m_strLanguage = o->m_strLanguage;
        m_strLoadCall = o->m_strLoadCall;
    }
    CElement::CopyFrom(other);
}

void CNoScriptElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        KeepAttribute(row);
}

void CServerScriptElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        KeepAttribute(row);
}
