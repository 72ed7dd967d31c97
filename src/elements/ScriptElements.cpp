#include "elements/ScriptElements.h"

#include <set>

#include "elements/PageElements.h"
#include "elements/StyleSheetFiles.h"
#include "text/CssValues.h"
#include "text/Source.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"

using V = AttributeValue;

std::span<const AttributeRow> CStyleElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_TYPE, "TYPE", V::Text, &CStyleElement::m_strType),
        // Held without its quotes: written quoted, so that a value with a
        // blank or a quote in it reads back whole.
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name)
            .Read(AttributeRead::WithoutQuotes)
            .Written(AttributeWrite::QuotedIfBare),
    };
    return kRows;
}

void CStyleElement::CopyFrom(const CElement& other)
{
    CElementClass::CopyFrom(other);
    if (const auto* o = dynamic_cast<const CStyleElement*>(&other))
        m_importedRules = o->m_importedRules;
    // The copy's rules come from its own text, never shared.
    m_styleRules.clear();
    ParseStyleSheet(GetText(), m_styleRules);
}

void CStyleElement::TakeReadStyle()
{
    m_styleRules.clear();
    m_importedRules.clear();
    ParseStyleSheet(GetText(), m_styleRules);
    std::string folder = StripQuotes(PageFolderOf(*this));
    if (folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    std::set<std::string> seen;
    ReadImportedRules(GetText(), folder, seen, m_importedRules);
}

std::string CStyleElement::TextForOutput(const CSource& out)
{
    const CRazoruDoc* doc = GetDocument();
    if (out.m_bDerivedCopy || (doc && doc->m_bWriteSelectionOnly))
        return GetText();
    // A picture chosen in the editor may be held as a file URL: the rule
    // that names it names it relative to the page; the rest stays as is.
    StyleRuleList rules;
    return RelativeSheetText(GetText(), StripQuotes(PageFolderOf(*this)), rules);
}

std::span<const AttributeRow> CScriptElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_LANGUAGE, "LANGUAGE", V::Text, &CScriptElement::m_strLanguage),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
    };
    return kRows;
}

void CScriptElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CScriptElement*>(&other))
        m_strLoadCall = o->m_strLoadCall;
    CElementClass::CopyFrom(other);
}

// --- Layout: none of these takes room ------------------------------------

CSize CScriptElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}

CSize CNoScriptElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int* removeRequest)
{
    NoteZeroSizePosition(*this, view, phase);
    if (removeRequest && GetText().empty() && GetKeptAttributes().empty())
        *removeRequest = 1;
    return {};
}

CSize CServerScriptElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}

CSize CServerTagElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}
