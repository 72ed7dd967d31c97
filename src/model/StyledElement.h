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

    // Copies both texts, then the root fields.
    void CopyFrom(const CElement& other) override;
    std::unique_ptr<CElement> Clone(int newSerial) const override
    {
        return CloneAs<CStyledElement>(newSerial);
    }

    const std::string& GetClassText() const { return m_strClassText; }
    void SetClassText(std::string text) { m_strClassText = std::move(text); }
    const std::string& GetStyleText() const { return m_strStyleText; }
    void SetStyleText(std::string text) { m_strStyleText = std::move(text); }

private:
    LeanString m_strClassText;
    LeanString m_strStyleText;
};
