#include "elements/PhraseElements.h"

bool FontAttributes::Take(const ParsedAttribute& row)
{
    switch (row.code) {
    case ATTR_SIZE:
        size = row.value;
        return true;
    case ATTR_COLOR:
        color = row.value;
        return true;
    case ATTR_FACE:
        face = row.value;
        return true;
    default:
        return false;
    }
}

void CFontElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!m_font.Take(row))
            TakeRootAttribute(*this, row);
}

void CFontElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CFontElement*>(&other))
        m_font = o->m_font;
    CTagElement::CopyFrom(other);
}

void CBaseFontElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!m_font.Take(row))
            TakeRootAttribute(*this, row);
}

void CBaseFontElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CBaseFontElement*>(&other))
        m_font = o->m_font;
    CTagElement::CopyFrom(other);
}
