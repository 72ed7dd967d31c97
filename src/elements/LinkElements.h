// Links: the anchor A and the head links LINK and BASE.
#pragma once

#include "util/LeanString.h"
#include <string>
#include <vector>

#include "elements/ElementClass.h"
#include "text/StyleSheet.h"
#include "util/ColorRef.h"

class CAnchorElement : public CElementClass<CAnchorElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    // Nonzero when both name the same link: HREF, NAME, REL, TITLE, REV,
    // TARGET and the mouse handlers equal as held (case counts). Adjacent
    // anchors that answer so are merged.
    int IsSameLink(const CAnchorElement& other) const;

    LeanString m_strHref; // with its quotes, as held
    LeanString m_strRel;
    LeanString m_strRev;
    LeanString m_strTitle;
    LeanString m_strTarget;
    LeanString m_strOnMouseOver;
    LeanString m_strOnMouseOut;
    int m_nPictureEdited = 0;
    // Saved by layout and restored at the close phase.
    int m_nSavedLink = 0;
    COLORREF m_crSavedText = 0;
    COLORREF m_crSavedLink = 0;
};

class CLinkElement : public CElementClass<CLinkElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    LeanString m_strHref;
    LeanString m_strRel;
    LeanString m_strRev;
    LeanString m_strTitle;
    // The rules of the linked style sheet, and 1 when the sheet was
    // fetched from the web to a local copy.
    std::vector<StyleRule> m_styleRules;
    int m_nRemoteSheet = 0;
};

class CBaseHrefElement : public CElementClass<CBaseHrefElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    LeanString m_strHref;
    LeanString m_strTarget;
};
