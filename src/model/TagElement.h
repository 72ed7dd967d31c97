// The direct base of the element classes that need nothing beyond the root
// class (HTML, HEAD, META, LINK, FRAME, MAP, BR, FONT, OPTION, ...).
#pragma once

#include "model/Element.h"

class CTagElement : public CElement {
public:
    CTagElement(CRazoruDoc* owner, const TagTableEntry& row) : CElement(owner, row) {}
    CTagElement() = default;

    std::unique_ptr<CElement> Clone(int newSerial) const override { return CloneAs<CTagElement>(newSerial); }

    // --- Writing HTML (ElementWrite.cpp) --------------------------------
    // Start tag with the kept attributes at the open phase, end tag at the
    // close phase unless the tag's kind has none.
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
};
