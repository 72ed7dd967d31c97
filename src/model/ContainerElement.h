// The base class of every element that holds children. It keeps the
// element's CLASS and STYLE values. Resolving the style against the page's
// style sheets, and the box widths, layout and drawing that follow from it,
// join this class with the layout code.
#pragma once

#include <string>

#include "model/StyledElement.h"

class CContainerElement : public CStyledElement {
public:
    CContainerElement(CRazoruDoc* owner, const TagTableEntry& row) : CStyledElement(owner, row) {}
    CContainerElement() = default;

    int IsContainer() const override { return 1; }
    // Copies CLASS and STYLE when other is a container, then the styled copy.
    void CopyFrom(const CElement& other) override;
    std::unique_ptr<CElement> Clone(int newSerial) const override
    {
        return CloneAs<CContainerElement>(newSerial);
    }

    const std::string& GetClass() const { return m_strClass; }
    void SetClass(std::string value) { m_strClass = std::move(value); }
    const std::string& GetStyle() const { return m_strStyle; }
    void SetStyle(std::string value) { m_strStyle = std::move(value); }

    // --- Writing HTML (ElementWrite.cpp) --------------------------------
    // Start tag with CLASS, STYLE and the kept attributes at the open
    // phase, end tag at the close phase unless the tag's kind has none.
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // At the open phase: CLASS and STYLE (each in quotes; STYLE with its
    // URLs made relative to the page unless only the selection or a copy
    // is written), then every kept attribute. Writers call it after their
    // own attributes.
    void WriteStyleAttributes(CSource& out, int phase);
    // The STYLE value with its URLs made relative to the page's base.
    std::string WriteStyleText(const std::string& value) const;

private:
    std::string m_strClass;
    std::string m_strStyle;
};
