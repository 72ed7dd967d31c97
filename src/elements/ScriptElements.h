// Style, script and server blocks: STYLE, SCRIPT, NOSCRIPT and the two
// server forms ("<%" blocks and server tags). Their content is the
// element's text.
#pragma once

#include "util/LeanString.h"
#include <string>
#include <vector>

#include "elements/ElementClass.h"
#include "text/StyleSheet.h"

class CStyleElement : public CElementClass<CStyleElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // After the reader took the text: the rules are parsed and the local
    // sheets the text imports are read. The text stays as it was read: its
    // relative addresses resolve against the page folder, and a save into
    // another folder rebases them (document/SavedLinks.h).
    void TakeReadStyle();
    // The text as it is written: as held, with a file URL chosen in the
    // editor made relative to the page folder, unless a copy for the
    // editor's own use or a selection is written.
    std::string TextForOutput(const CSource& out);

    LeanString m_strType;
    std::vector<StyleRule> m_styleRules; // the rules of its sheet
    // The rules of the local sheets its text imports, for layout only:
    // they come before the sheet's own rules and are never written.
    std::vector<StyleRule> m_importedRules;
};

// The script code is the element's text.
class CScriptElement : public CElementClass<CScriptElement, CElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strLanguage; // with its quotes
    LeanString m_strLoadCall; // copied into the BODY's OnLoad text by layout
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// Every attribute is kept.
class CNoScriptElement : public CElementClass<CNoScriptElement, CElement> {
public:
    using CElementClass::CElementClass;
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // An empty NOSCRIPT asks to be dropped.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// "<% ... %>" block (every attribute kept).
class CServerScriptElement : public CElementClass<CServerScriptElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// A server tag with attributes.
class CServerTagElement : public CElementClass<CServerTagElement, CElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};
