#include "elements/ListElements.h"

int BulletKindOf(const std::string& type)
{
    static constexpr const char* kKinds[] = {"DISC", "CIRCLE", "SQUARE"};
    return MatchKeywordPrefix(type, kKinds) + 1;
}

namespace {

// COMPACT sets the flag whatever its value.
bool TakeCompact(int& compact, const ParsedAttribute& row)
{
    if (row.code != ATTR_COMPACT)
        return false;
    compact = 1;
    return true;
}

} // namespace

void CUnorderedListElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (TakeCompact(m_nCompact, row))
            continue;
        if (row.code == ATTR_TYPE) {
            m_strType = row.value;
            m_nBulletKind = BulletKindOf(row.value);
        } else {
            TakeContainerAttribute(*this, row);
        }
    }
}

void CUnorderedListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CUnorderedListElement*>(&other)) {
        m_strType = o->m_strType;
        m_nCompact = o->m_nCompact;
        m_nItemLeft = o->m_nItemLeft;
        m_nBulletKind = o->m_nBulletKind;
        m_nItemCount = o->m_nItemCount;
    }
    CContainerElement::CopyFrom(other);
}

void COrderedListElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (TakeCompact(m_nCompact, row))
            continue;
        if (row.code == ATTR_START)
            m_strStart = row.value;
        else if (row.code == ATTR_TYPE)
            m_strType = row.value;
        else
            TakeContainerAttribute(*this, row);
    }
}

void COrderedListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const COrderedListElement*>(&other)) {
        m_strType = o->m_strType;
        m_strStart = o->m_strStart;
        m_nCompact = o->m_nCompact;
        m_nNextItem = o->m_nNextItem;
        m_nItemLeft = o->m_nItemLeft;
    }
    CContainerElement::CopyFrom(other);
}

void CDirectoryListElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!TakeCompact(m_nCompact, row))
            TakeRootAttribute(*this, row);
}

void CDirectoryListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CDirectoryListElement*>(&other)) {
        m_nCompact = o->m_nCompact;
        m_nItemLeft = o->m_nItemLeft;
    }
    CContainerElement::CopyFrom(other);
}

void CMenuListElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!TakeCompact(m_nCompact, row))
            TakeContainerAttribute(*this, row);
}

void CMenuListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CMenuListElement*>(&other)) {
        m_nCompact = o->m_nCompact;
        m_nItemLeft = o->m_nItemLeft;
    }
    CContainerElement::CopyFrom(other);
}

void CListItemElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_TYPE)
            m_strType = row.value;
        else if (row.code == ATTR_VALUE)
            m_strValue = row.value;
        else
            TakeContainerAttribute(*this, row);
    }
}

void CListItemElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CListItemElement*>(&other)) {
        m_strType = o->m_strType;
        m_strValue = o->m_strValue;
        m_nSavedWidth = o->m_nSavedWidth;
        m_nSavedHeight = o->m_nSavedHeight;
    }
    m_pList = nullptr;
    CContainerElement::CopyFrom(other);
}

void CDefinitionListElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!TakeCompact(m_nCompact, row))
            TakeContainerAttribute(*this, row);
}

void CDefinitionListElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CDefinitionListElement*>(&other))
        m_nCompact = o->m_nCompact;
    CContainerElement::CopyFrom(other);
}
