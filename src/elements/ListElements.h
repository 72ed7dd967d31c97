// Lists: UL, OL, DIR, MENU, LI and the definition lists DL, DT, DD.
// Attribute texts are held as read; the enclosing-list links are working
// state of layout that copies start without.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"
#include "util/Geometry.h"

// UL bullet kinds from TYPE.
enum BulletKind : int {
    BULLET_NONE = 0,
    BULLET_DISC = 1,
    BULLET_CIRCLE = 2,
    BULLET_SQUARE = 3,
};

// The bullet kind a UL's TYPE names: one pair of quotes removed, at most
// 20 characters, compared with DISC, CIRCLE, SQUARE without regard to case
// over the shorter of the two lengths; BULLET_NONE when empty or none.
int BulletKindOf(const std::string& type);

class CUnorderedListElement : public CElementClass<CUnorderedListElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strType;
    int m_nCompact = 0;
    int m_nBulletKind = BULLET_NONE;
    int m_nItemCount = 0;
    int m_nItemLeft = 0;
    CRect m_rcSavedLayout;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class COrderedListElement : public CElementClass<COrderedListElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // The TYPE text as held (quotes included).
    std::string GetTypeAttribute() const { return m_strType; }

    LeanString m_strType;
    LeanString m_strStart;
    int m_nCompact = 0;
    int m_nNextItem = 0; // zero-based
    int m_nItemLeft = 0;
    CRect m_rcSavedLayout;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// DIR and MENU take COMPACT only and keep everything else.
class CDirectoryListElement : public CElementClass<CDirectoryListElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    // CLASS and STYLE are kept as read, not taken.
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Root;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nCompact = 0;
    int m_nItemLeft = 0;
    CRect m_rcSavedLayout;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CMenuListElement : public CElementClass<CMenuListElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nCompact = 0;
    int m_nItemLeft = 0;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CListItemElement : public CElementClass<CListItemElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strType;
    LeanString m_strValue;
    int m_nSavedWidth = 0; // measured content width and height
    int m_nSavedHeight = 0;
    // Working state of layout.
    CElement* m_pList = nullptr;
    CRect m_rcSavedLayout;
    int m_nSavedIndent = 0;
    int m_nTextStart = 0;
    int m_nItemNumber = 0;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // The marker text of a numbered item: its number in the enclosing OL's
    // style; empty for other items.
    std::string NumberMarker() const;
    // --- Drawing (ListDraw.cpp) ---
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
};

class CDefinitionListElement : public CElementClass<CDefinitionListElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nCompact = 0;
    CRect m_rcSavedLayout;
    CDefinitionListElement* m_pEnclosingList = nullptr;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CDefinitionTermElement : public CElementClass<CDefinitionTermElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CDefinitionDescElement : public CElementClass<CDefinitionDescElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    CRect m_rcSavedLayout;
    // --- Layout (ListLayout.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};
