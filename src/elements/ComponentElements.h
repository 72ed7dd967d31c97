// Tags without a class of their own and components.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"

// Any tag without a class of its own (NEXTID, COL, COLGROUP, !DOCTYPE and
// names not in the tag table). It keeps its tag name (for an unknown name
// the name as read) and every attribute.
class CUnknownElement : public CElementClass<CUnknownElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nNoEndTag = 0; // 1 when no matching end tag follows
};

// A component: its content between the two RAZADI comments
// (POSITION=START and POSITION=END).
class CBotElement : public CElementClass<CBotElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // An empty component takes a small box on its line (62 wide with a
    // BORDER, else 1) where its name shows.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // An empty component with a NAME shows the name engraved at the bottom
    // of its box and the box's frame.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // The value of the first kept attribute called name (compared in upper
    // case), as read; empty when there is none.
    std::string GetKeptAttribute(const std::string& name) const;

    LeanString m_strBorder;
    int m_nExtra = 0; // copied with the element
};

// The bounds of element's laid-out subtree (the page tree's subtree
// bounds); a box without extent when nothing of it is laid out.
CRect SubtreeBounds(CLayoutContext* view, CElement& element);
