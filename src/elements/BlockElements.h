// Paragraph-like and block elements (P, headings, ADDRESS, BLOCKQUOTE,
// CENTER, DIV, SPAN, PRE, LISTING) and the rules and breaks (HR, BR, NOBR).
#pragma once

#include "util/LazyRecord.h"
#include "util/LeanString.h"
#include <cstddef>
#include <string>
#include <string_view>

#include "elements/ElementClass.h"
#include "model/TextFormat.h"

// P. Always carries the P code; laid out as one box.
class CParagraphElement : public CElementClass<CParagraphElement, CContainerElement> {
public:
    CParagraphElement(CRazoruDoc* owner, const TagTableEntry& row);
    CParagraphElement() = default;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nSavedAlignment = ALIGN_LEFT; // the document's alignment before the open phase
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// H1 to H6.
class CHeadingElement : public CElementClass<CHeadingElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nHeadingGap = 20; // pixels below the heading
    int m_nSavedHeading = 0;
    int m_nSavedFontSize = 0;
    int m_nSavedAlignment = 0;
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// ADDRESS made by the Address paragraph-format command.
class CAddressElement : public CElementClass<CAddressElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    LazyRecord<TextFormat> m_savedFormat; // the document's format at the open phase (made by the first layout)
    // --- Layout (BlockContainerLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// Indents its content by the block indent from both sides.
class CBlockquoteElement : public CElementClass<CBlockquoteElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    CRect m_rcSavedLayout; // the view's layout rectangle before the open phase
    // --- Layout (BlockContainerLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CCenterElement : public CElementClass<CCenterElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    // Centres what it holds while it is written, too.
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    int m_nSavedAlignment = -1; // -1: nothing saved
    // --- Layout (BlockContainerLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// DIV and SPAN keep their mouse handlers; both keep their ID on copies and
// write CLASS and STYLE among their own attributes.
class CDivElement : public CElementClass<CDivElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strOnMouseOver;
    LeanString m_strOnMouseOut;
    int m_nSavedAlignment = 0;
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CSpanElement : public CElementClass<CSpanElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strOnMouseOver;
    LeanString m_strOnMouseOut;
    // --- Layout (BlockContainerLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CPreformattedElement : public CElementClass<CPreformattedElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strWidth;
    bool m_bSavedPreformatted = false;
    // --- Layout (BlockLayout.cpp) ---
    LazyRecord<TextFormat> m_savedFormat; // the document's format before the open phase (made by the first layout)
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// Its content is one raw text, laid out in a fixed-pitch italic face.
class CListingElement : public CElementClass<CListingElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // Reads the raw text from pos up to "</LISTING>" (any case), leading
    // white space skipped and trailing blanks dropped; pos ends past the
    // end tag, or at the end of the text when there is none.
    void ReadListingText(size_t& pos, std::string_view text);
    bool m_bSavedPreformatted = false;
    // --- Layout (BlockContainerLayout.cpp) ---
    LazyRecord<TextFormat> m_savedFormat; // the document's format before the open phase (made by the first layout)
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CHorizontalRuleElement : public CElementClass<CHorizontalRuleElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSize;
    LeanString m_strWidth;
    LeanString m_strNoShade; // "1" when NOSHADE was given
    // Parsed by layout.
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nNoShade = 0;
    LeanString m_strEffectiveAlign;
    // --- Drawing (BlockDraw.cpp) ---
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // --- Layout (BlockRuleLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CLineBreakElement : public CElementClass<CLineBreakElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strClear;
    // --- Layout (BlockLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// Keeps its content on one line. Read with an end tag it holds what
// stands before it, and writes the end tag back; read without one it is
// empty and written as its start tag alone.
class CNoBreakElement : public CElementClass<CNoBreakElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    int m_nNoEndTag = 0; // 1 when no end tag followed it
    bool m_bSavedNoWrap = false;
    // --- Layout (BlockRuleLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};
