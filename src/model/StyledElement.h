// A tag element with a class text and a style text; the base of the
// container elements.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "model/TagElement.h"

class CStyledElement : public CTagElement {
public:
    CStyledElement(CRazoruDoc* owner, const TagTableEntry& row) : CTagElement(owner, row) {}
    CStyledElement() = default;

    std::unique_ptr<CElement> Clone(int newSerial) const override
    {
        return CloneAs<CStyledElement>(newSerial);
    }

    const std::string& GetClassText() const { return m_strClassText; }
    void SetClassText(std::string text) { m_strClassText = std::move(text); }
    const std::string& GetStyleText() const { return m_strStyleText; }
    void SetStyleText(std::string text) { m_strStyleText = std::move(text); }

protected:
    // (Read, copied and written by the container's attribute rows.)
    LeanString m_strClassText;
    LeanString m_strStyleText;
};
