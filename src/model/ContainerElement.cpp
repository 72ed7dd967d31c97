#include "model/ContainerElement.h"

void CContainerElement::CopyFrom(const CElement& other)
{
    if (other.IsContainer()) {
        if (const auto* container = dynamic_cast<const CContainerElement*>(&other)) {
            m_strClass = container->m_strClass;
            m_strStyle = container->m_strStyle;
        }
    }
    CStyledElement::CopyFrom(other);
}
