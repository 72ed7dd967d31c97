// Tags without a class of their own and components.
#pragma once

#include <string>

#include "elements/ElementClass.h"

// Any tag without a class of its own (NEXTID, COL, COLGROUP, !DOCTYPE and
// names not in the tag table). It keeps its tag name (for an unknown name
// the name as read) and every attribute.
class CUnknownElement : public CElementClass<CUnknownElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    int m_nNoEndTag = 0; // 1 when no matching end tag follows
};

// A component (RAZADI comment pair).
class CBotElement : public CElementClass<CBotElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    std::string m_strBorder;
};
