/*
 * Copies class and style texts from another styled element, then runs the base copy.
 */
#include "model/StyledElement.h"

void CStyledElement::CopyFrom(const CElement& other)
{
    if (const auto* styled = dynamic_cast<const CStyledElement*>(&other)) {
        m_strClassText = styled->m_strClassText;
        m_strStyleText = styled->m_strStyleText;
    }
    CTagElement::CopyFrom(other);
}
