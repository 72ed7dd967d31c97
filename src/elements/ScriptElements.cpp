#include "elements/ScriptElements.h"

#include "elements/PageElements.h"
#include "html/CssValues.h"
#include "html/Source.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"

void CStyleElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_NAME)
            SetName(StripQuotes(row.value));
        else if (row.code == ATTR_TYPE)
            m_strType = row.value;
        else
            KeepAttribute(row);
    }
}

void CStyleElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CStyleElement*>(&other))
        m_strType = o->m_strType;
    CTagElement::CopyFrom(other);
    // The copy's rules come from its own text, never shared.
    m_styleRules.clear();
    ParseStyleSheet(GetText(), m_styleRules);
}

void CStyleElement::TakeReadStyle()
{
    m_styleRules.clear();
    ParseStyleSheet(GetText(), m_styleRules);
    const std::string folder = StripQuotes(PageFolderOf(*this));
    if (folder.empty())
        return;
    bool changed = false;
    for (StyleRule& rule : m_styleRules)
        changed = MakeStyleUrlsAbsolute(folder, rule.declarations) || changed;
    if (changed)
        SetText(FormatStyleSheet(m_styleRules));
}

std::string CStyleElement::TextForOutput(const CSource& out)
{
    const CRazoruDoc* doc = GetDocument();
    if (out.m_bDerivedCopy || (doc && doc->m_bWriteSelectionOnly))
        return GetText();
    m_styleRules.clear();
    ParseStyleSheet(GetText(), m_styleRules);
    const std::string folder = StripQuotes(PageFolderOf(*this));
    if (folder.empty())
        return GetText();
    bool changed = false;
    for (StyleRule& rule : m_styleRules)
        changed = MakeStyleUrlsRelative(folder, rule.declarations) || changed;
    return changed ? FormatStyleSheet(m_styleRules) : GetText();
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

// --- Layout: none of these takes room ------------------------------------

CSize CScriptElement::Layout(CInputView* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}

CSize CNoScriptElement::Layout(CInputView* view, int, int phase, CDeviceContext*, int, int* removeRequest)
{
    NoteZeroSizePosition(*this, view, phase);
    if (removeRequest && GetText().empty() && GetKeptAttributes().empty())
        *removeRequest = 1;
    return {};
}

CSize CServerScriptElement::Layout(CInputView* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}

CSize CServerTagElement::Layout(CInputView* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}
