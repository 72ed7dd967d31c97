// Paragraph-like and block elements (P, headings, ADDRESS, BLOCKQUOTE,
// CENTER, DIV, SPAN, PRE, LISTING) and the rules and breaks (HR, BR, NOBR).
#pragma once

#include <string>

#include "elements/ElementClass.h"
#include "model/TextFormat.h"

// P. Always carries the P code; laid out as one box.
class CParagraphElement : public CElementClass<CParagraphElement, CContainerElement> {
public:
    CParagraphElement(CRazoruDoc* owner, const TagTableEntry& row);
    CParagraphElement() = default;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nSavedAlignment = ALIGN_LEFT; // the document's alignment before the open phase
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// H1 to H6.
class CHeadingElement : public CElementClass<CHeadingElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nHeadingGap = 20; // pixels below the heading
    int m_nSavedHeading = 0;
    int m_nSavedFontSize = 0;
    int m_nSavedAlignment = 0;
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// ADDRESS made by the Address paragraph-format command.
class CAddressElement : public CElementClass<CAddressElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    TextFormat m_savedFormat; // the document's format at the open phase
};

class CBlockquoteElement : public CElementClass<CBlockquoteElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
};

class CCenterElement : public CElementClass<CCenterElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int m_nSavedAlignment = 0;
};

// DIV and SPAN keep their mouse handlers; both keep their ID on copies.
class CDivElement : public CElementClass<CDivElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strOnMouseOver;
    std::string m_strOnMouseOut;
    int m_nSavedAlignment = 0;
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CSpanElement : public CElementClass<CSpanElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strOnMouseOver;
    std::string m_strOnMouseOut;
};

class CPreformattedElement : public CElementClass<CPreformattedElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strWidth;
    bool m_bSavedPreformatted = false;
    // --- Layout (BlockLayout.cpp) ---
    TextFormat m_savedFormat; // the document's format before the open phase
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CListingElement : public CElementClass<CListingElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    bool m_bSavedPreformatted = false;
};

class CHorizontalRuleElement : public CElementClass<CHorizontalRuleElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strSize;
    std::string m_strWidth;
    std::string m_strNoShade; // "1" when NOSHADE was given
    // Parsed by layout.
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nNoShade = 0;
    std::string m_strEffectiveAlign;
    // --- Drawing (BlockDraw.cpp) ---
    void Draw(CInputView* view, CDeviceContext& dc, int phase) override;
};

class CLineBreakElement : public CElementClass<CLineBreakElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strClear;
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CNoBreakElement : public CElementClass<CNoBreakElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    bool m_bSavedNoWrap = false;
};
